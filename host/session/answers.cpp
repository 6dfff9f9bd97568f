/*
 * Builds the JSON that answers questions about a session's items, the catalogue and the module's
 * information object. The describe, validity and catalogue answers are written member by member,
 * in document order, into a JsonTape; their overloads that return a Json fill a tape of their own
 * and convert it with toJson. Describing an item or judging its validity can leave error reports
 * in the session, so both functions empty that store at a set point, and moving those calls would
 * put reports into the wrong answer. The name lists and the information answer are built as Json
 * directly.
 */
#include "host/session/answers.h"

#include <algorithm>
#include <memory>

#include "host/json/json.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// An empty list still writes an empty array, so the key a caller has just written always gets its
// value.
void writeNames(JsonTape& out, const std::vector<std::string>& names) {
    out.beginArray();
    for (const std::string& name : names) out.value(Latin1(name));
    out.endArray();
}

void writeRelations(JsonTape& out, const std::vector<refhost::Relation>& relations) {
    out.beginArray();
    for (const auto& r : relations) {
        out.beginObject();
        out.member("command", Latin1(r.key.name()));
        out.key("variables");
        out.beginArray();
        for (const auto& d : r.items) out.value(Latin1(d.name()));
        out.endArray();
        out.endObject();
    }
    out.endArray();
}

// The non-empty answers of an indexed getter over the index ranges.
template <class Getter>
Json indexedNames(Getter get, std::initializer_list<std::pair<int, int>> ranges, Language language) {
    // An object keyed by index rather than an array, since indices can be negative and have gaps.
    // Both ends of a range are asked: {-10, 99} makes 110 calls, and only the indices that answer
    // get a member.
    Json names = Json::object();
    for (const auto& [first, last] : ranges) {
        for (int index = first; index <= last; ++index) {
            const CStrPP name = get(index);
            if (!name.isEmpty()) names[std::to_string(index)] = textIn(name, language);
        }
    }
    return names;
}

}  // namespace

Json namesJson(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names) list.push_back(latin1ToUtf8(name));
    return list;
}

Json namesJson(const std::vector<CDDDefinition>& items) {
    Json list = Json::array();
    for (const CDDDefinition& d : items) list.push_back(latin1ToUtf8(d.name().str()));
    return list;
}

void describeJson(Session& session, const std::vector<std::string>& items, JsonTape& out) {
    out.beginArray();
    for (const std::string& name : items) {
        // An unknown name throws here with the array already begun, so a caller that catches the
        // refusal must discard the tape.
        const Session::Described described = session.describe(*session.item(name).getcDefinition());
        out.beginObject();
        writeItemMembers(out, *described.object, session.language(), described.state ? &*described.state : nullptr);
        out.key("reads");
        writeNames(out, described.reads);
        out.endObject();
    }
    out.endArray();
    session.takeErrors();  // a fill's reports belong to no answer of describe
}

// The tape is local, so a refusal thrown midway leaves the caller nothing half written.
Json describeJson(Session& session, const std::vector<std::string>& items) {
    JsonTape out;
    describeJson(session, items, out);
    return toJson(out);
}

void validityJson(Session& session, const std::vector<std::string>& items, JsonTape& out,
                  std::optional<enumDDObjectKind> viaSwitch) {
    // Drops reports left by earlier work, so that "errors" holds only what this call brings about.
    session.takeErrors();
    out.beginObject();
    out.key("items");
    out.beginArray();
    for (const std::string& name : items) {
        const CDDDefinition& item = *session.item(name).getcDefinition();
        const Session::Validity validity = session.validity(item, viaSwitch);
        out.beginObject();
        writeDefinitionMembers(out, item);
        out.member("valid", validity.valid);
        out.key("reads");
        writeNames(out, validity.reads);
        out.endObject();
    }
    out.endArray();
    out.key("errors");
    // Taken after the last item, so the reports belong to the call as a whole and are not tied to
    // single items.
    writeNames(out, session.takeErrors());
    out.endObject();
}

Json validityJson(Session& session, const std::vector<std::string>& items, std::optional<enumDDObjectKind> viaSwitch) {
    JsonTape out;
    validityJson(session, items, out, viaSwitch);
    return toJson(out);
}

void catalogueJson(const Session& session, const CatalogueOptions& options, JsonTape& out) {
    const refhost::ReferenceHost& host = session.host();
    out.beginObject();
    out.key("items");
    out.beginArray();
    for (const auto& object : host.items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        // The kind narrows the items only; the relations further down are written in full whatever
        // kind is asked for.
        if (options.kind && definition.getKind() != *options.kind) continue;
        out.beginObject();
        writeDefinitionMembers(out, definition);
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            const CDDType* type = v->getTypeInfo();
            // -1 stands for a variable without type information. A type whose name is empty keeps
            // its code and gets no "typeName".
            out.member("type", type ? static_cast<int>(type->getType()) : -1);
            if (type && *typeName(type->getType())) out.member("typeName", typeName(type->getType()));
            out.key("classes");
            out.beginArray();
            for (int code = 0; code < DD_CLASS_CODE_COUNT; ++code) {
                if (v->classes().getClassInfo(code)) out.value(code);
            }
            out.endArray();
        }
        // Three outcomes stay distinct: no function given leaves the member out, a null answer
        // writes JSON null, and a source is written as text.
        if (options.where) {
            const char* source = options.where(definition.getID());
            if (source)
                out.member("where", source);
            else
                out.member("where", nullptr);
        }
        out.endObject();
    }
    out.endArray();
    if (options.relations) {
        out.key("requestRelations");
        writeRelations(out, host.requestRelations());
        out.key("replyRelations");
        writeRelations(out, host.replyRelations());
        out.key("variableRelations");
        out.beginArray();
        // Only the keys are listed here, unlike the two relation lists above, which also name each
        // relation's variables.
        for (const auto& r : host.variableRelations()) out.value(Latin1(r.key.name()));
        out.endArray();
    }
    out.endObject();
}

Json catalogueJson(const Session& session, const CatalogueOptions& options) {
    JsonTape out;
    catalogueJson(session, options, out);
    return toJson(out);
}

Json informationJson(const refhost::LoadedModule& module, Language language) {
    // The caller owns the object the module hands out; the unique_ptr frees it on every way out.
    const std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    if (!info) throw Refusal(Refusal::Kind::Failed, "the module made no information object");
    const auto text = [language](const CStrPP& t) { return textIn(t, language); };
    Json values = Json::object();
    const std::string list = info->getNameList().str();
    // Splits at commas without trimming. For "A,B" the first pass takes "A" and sets start to 2;
    // the second finds no comma, so end is the size, 3, and start becomes 4, which ends the loop.
    // A trailing comma adds no empty name, but two commas in a row do.
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const CStrPP name(list.substr(start, end - start));
        // The module is asked with the name as it spelt it; only the JSON key is converted to
        // UTF-8.
        values[latin1ToUtf8(name.str())] = text(info->getValueByName(name));
        start = end + 1;
    }
    // The language touches only the texts; numbers go out as the getters give them. Menu names
    // cost 210 calls (110 for -10 to 99, 100 for 10000 to 10099), special item names 110.
    return Json{
        {"firstCode", info->getFirstCode()},
        {"manufacturerId", info->getManufacturerId()},
        {"thirdCode", info->getThirdCode()},
        {"logoBitmapId", info->getLogoBitmapId()},
        {"makerName", text(info->getMakerName())},
        {"identNumber", info->getIdentNumber()},
        {"iconId", info->getIconId()},
        {"deviceBitmapId", info->getDeviceBitmapId()},
        {"deviceName", text(info->getDeviceName())},
        {"deviceTypeText", text(info->getDeviceTypeText())},
        {"eleventhCode", info->getEleventhCode()},
        {"helpFileName", text(info->getHelpFileName())},
        {"menuNames", indexedNames([&](int i) { return info->getMenuName(i); }, {{-10, 99}, {10000, 10099}}, language)},
        {"nameList", text(info->getNameList())},
        {"values", std::move(values)},
        {"specialItemNames", indexedNames([&](int i) { return info->getSpecialItemName(i); }, {{-10, 99}}, language)},
        {"moduleBasePath", text(info->getModuleBasePath())},
        {"modulePath", text(info->getModulePath())},
        {"versionLabel", text(info->getVersionLabel())},
        {"fileVersion", text(info->getFileVersion())},
        {"secondVersion", text(info->getSecondVersion())},
        {"technicalDescription", text(info->getTechnicalDescription())},
        {"buildDate", text(info->getBuildDate())},
    };
}

}  // namespace ddm::host
