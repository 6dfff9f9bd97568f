#include "host/session/answers.h"

#include <algorithm>
#include <memory>

#include "host/text.h"

namespace ddm::host {
namespace {

Json relationsJson(const std::vector<refhost::Relation>& relations) {
    Json list = Json::array();
    for (const auto& r : relations) {
        list.push_back(Json{{"command", latin1ToUtf8(r.key.name().str())}, {"variables", namesJson(r.items)}});
    }
    return list;
}

// The non-empty answers of an indexed getter over the index ranges.
template <class Getter>
Json indexedNames(Getter get, std::initializer_list<std::pair<int, int>> ranges, Language language) {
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

Json describeJson(Session& session, const std::vector<std::string>& items) {
    Json out = Json::array();
    for (const std::string& name : items) {
        const Session::Described described = session.describe(*session.item(name).getcDefinition());
        Json entry = itemJson(*described.object, session.language(), described.state ? &*described.state : nullptr);
        entry["reads"] = namesJson(described.reads);
        out.push_back(std::move(entry));
    }
    session.takeErrors();  // a fill's reports belong to no answer of describe
    return out;
}

Json validityJson(Session& session, const std::vector<std::string>& items, std::optional<enumDDObjectKind> viaSwitch) {
    session.takeErrors();
    Json list = Json::array();
    for (const std::string& name : items) {
        const CDDDefinition& item = *session.item(name).getcDefinition();
        const Session::Validity validity = session.validity(item, viaSwitch);
        Json entry = definitionJson(item);
        entry["valid"] = validity.valid;
        entry["reads"] = namesJson(validity.reads);
        list.push_back(std::move(entry));
    }
    return Json{{"items", std::move(list)}, {"errors", namesJson(session.takeErrors())}};
}

Json catalogueJson(const Session& session, const CatalogueOptions& options) {
    const refhost::ReferenceHost& host = session.host();
    Json items = Json::array();
    for (const auto& object : host.items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        if (options.kind && definition.getKind() != *options.kind) continue;
        Json entry = definitionJson(definition);
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            const CDDType* type = v->getTypeInfo();
            entry["type"] = type ? static_cast<int>(type->getType()) : -1;
            if (type && *typeName(type->getType())) entry["typeName"] = typeName(type->getType());
            Json classes = Json::array();
            for (int code = 0; code < DD_CLASS_CODE_COUNT; ++code) {
                if (v->classes().getClassInfo(code)) classes.push_back(code);
            }
            entry["classes"] = std::move(classes);
        }
        if (options.where) {
            const char* source = options.where(definition.getID());
            entry["where"] = source ? Json(source) : Json();
        }
        items.push_back(std::move(entry));
    }
    Json out{{"items", std::move(items)}};
    if (options.relations) {
        out["requestRelations"] = relationsJson(host.requestRelations());
        out["replyRelations"] = relationsJson(host.replyRelations());
        Json variables = Json::array();
        for (const auto& r : host.variableRelations()) variables.push_back(latin1ToUtf8(r.key.name().str()));
        out["variableRelations"] = std::move(variables);
    }
    return out;
}

Json informationJson(const refhost::LoadedModule& module, Language language) {
    const std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    if (!info) throw Refusal(Refusal::Kind::Failed, "the module made no information object");
    const auto text = [language](const CStrPP& t) { return textIn(t, language); };
    Json values = Json::object();
    const std::string list = info->getNameList().str();
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const CStrPP name(list.substr(start, end - start));
        values[latin1ToUtf8(name.str())] = text(info->getValueByName(name));
        start = end + 1;
    }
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
