#include "host/json/item_json.h"

#include <algorithm>
#include <iterator>

#include "host/device_facts.h"
#include "host/text.h"

namespace ddm::host {
namespace {

template <class Code>
struct Named {
    Code code;
    const char* name;
};

template <class Code, std::size_t N>
const char* nameIn(const Named<Code> (&table)[N], Code code) {
    const auto found = std::find_if(std::begin(table), std::end(table), [&](const auto& n) { return n.code == code; });
    return found == std::end(table) ? "" : found->name;
}

// clang-format off
constexpr Named<enumDDObjectKind> kKinds[] = {
    {DD_OBJECT_VARIABLE,        "variable"},
    {DD_OBJECT_COMMAND,         "command"},
    {DD_OBJECT_MENU,            "menu"},
    {DD_OBJECT_EDIT_DISPLAY,    "edit-display"},
    {DD_OBJECT_METHOD,          "method"},
    {DD_OBJECT_REFRESH,         "refresh"},
    {DD_OBJECT_UNIT,            "unit"},
    {DD_OBJECT_WRITE_AS_ONE,    "write-as-one"},
    {DD_OBJECT_ARRAY,           "array"},
    {DD_OBJECT_COLLECTION,      "collection"},
    {DD_OBJECT_ITEM_ARRAY,      "item-array"},
    {DD_OBJECT_CONNECTION,      "connection"},
    {DD_OBJECT_BLOCK,           "block"},
    {DD_OBJECT_RECORD,          "record"},
    {DD_OBJECT_VARIABLE_LIST,   "variable-list"},
    {DD_OBJECT_RESPONSE_CODES,  "response-codes"},
};

constexpr Named<enumDDVariableType> kTypes[] = {
    {DD_TYPE_FLOAT,           "float"},
    {DD_TYPE_INTEGER,         "integer"},
    {DD_TYPE_UNSIGNED,        "unsigned"},
    {DD_TYPE_ENUMERATED,      "enumerated"},
    {DD_TYPE_BIT_ENUMERATED,  "bit-enumerated"},
    {DD_TYPE_STRING,          "string"},
    {DD_TYPE_TIME_STAMP,      "time-stamp"},
};

// A menu's or a method's access, a command's operation, a data item's kind,
// a block's type, a menu entry's qualification bits.
constexpr Named<int> kAccesses[] = {{0, "online"}, {1, "offline"}};
constexpr Named<int> kOperations[] = {{DD_OPERATION_READ, "read"}, {DD_OPERATION_WRITE, "write"}};
constexpr Named<int> kDataItemKinds[] = {{DD_DATA_ITEM_CONSTANT, "constant"}, {DD_DATA_ITEM_REFERENCE, "reference"}};
constexpr Named<int> kBlockTypes[] = {{0, "physical"}, {1, "transducer"}, {2, "function"}};
constexpr Named<int> kQualifications[] = {{1, "read-only"}};
// clang-format on

Json text(const CStrPP& t, Language language) { return textIn(t, language); }

Json names(const std::vector<CDDDefinition>& definitions) {
    Json list = Json::array();
    for (const CDDDefinition& d : definitions) list.push_back(latin1ToUtf8(d.name().str()));
    return list;
}

std::vector<int> codesOf(std::uint32_t mask) {
    std::vector<int> codes;
    for (int code = 0; code < 32; ++code) {
        if (mask >> code & 1u) codes.push_back(code);
    }
    return codes;
}

// A code and, where the library names it, its name under `key`Name.
template <std::size_t N>
void putCode(Json& j, const char* key, int code, const Named<int> (&table)[N]) {
    j[key] = code;
    if (const char* name = nameIn(table, code); *name) j[std::string(key) + "Name"] = name;
}

class ItemWriter {
public:
    explicit ItemWriter(Language language) : language_(language) {}

    void texts(Json& j, const CDDTexts& t) const {
        if (t.label()) j["label"] = text(*t.label(), language_);
        if (t.help()) j["help"] = text(*t.help(), language_);
    }

    void actions(Json& j, const CDDActions& a) const {
        const std::pair<const char*, CDDDefinitionList*> lists[] = {
            {"preEditActions", a.getPreEditActions()},   {"postEditActions", a.getPostEditActions()},
            {"preReadActions", a.getPreReadActions()},   {"postReadActions", a.getPostReadActions()},
            {"preWriteActions", a.getPreWriteActions()}, {"postWriteActions", a.getPostWriteActions()},
        };
        for (const auto& [key, list] : lists) {
            if (list) j[key] = names(list->items());
        }
    }

    Json enumerator(const CDDEnumerator& e) const {
        return Json{{"value", taggedJson(e.getValue())},
                    {"description", text(e.getDescription(), language_)},
                    {"help", text(e.getHelp(), language_)}};
    }

    // The type; a secret's default, initial value and ranges masked.
    Json type(const CDDType& t, bool secret) const {
        const auto value = [secret](const CDDCommonVariant& v) {
            return secret ? Json(facts::kMasked) : taggedJson(v);
        };
        Json j{{"code", static_cast<int>(t.getType())}};
        if (const char* name = typeName(t.getType()); *name) j["codeName"] = name;
        if (t.size()) j["size"] = *t.size();
        if (t.scalingFactor()) j["scalingFactor"] = *t.scalingFactor();
        if (t.displayFormat()) j["displayFormat"] = latin1ToUtf8(t.displayFormat()->str());
        if (t.editFormat()) j["editFormat"] = latin1ToUtf8(t.editFormat()->str());
        if (t.maxRangeNo()) j["maxRangeNo"] = *t.maxRangeNo();
        for (const auto& [range, v] : t.minValues()) j["minValues"][std::to_string(range)] = value(v);
        for (const auto& [range, v] : t.maxValues()) j["maxValues"][std::to_string(range)] = value(v);
        if (t.defaultValue()) j["default"] = value(*t.defaultValue());
        if (t.initialValue()) j["initialValue"] = value(*t.initialValue());
        if (t.maxEnumIndex()) j["maxEnumIndex"] = *t.maxEnumIndex();
        if (t.maxBitEnumIndex()) j["maxBitEnumIndex"] = *t.maxBitEnumIndex();
        if (t.enumerators().size()) {
            Json& list = j["enumerators"] = Json::array();
            for (const CDDEnumerator& e : t.enumerators().items()) list.push_back(enumerator(e));
        }
        if (t.bitEnumerators().size()) {
            Json& list = j["bitEnumerators"] = Json::array();
            for (const CDDBitEnumerator& e : t.bitEnumerators().items()) {
                Json b = enumerator(e);
                if (!e.getMethod().isEmpty()) b["method"] = latin1ToUtf8(e.getMethod().name().str());
                list.push_back(std::move(b));
            }
        }
        return j;
    }

    static Json dataItems(const CDDDataItemList* list) {
        if (!list) return nullptr;
        Json items = Json::array();
        for (const CDDDataItem& item : list->items()) {
            Json entry;
            putCode(entry, "kind", item.getKind(), kDataItemKinds);
            entry["variable"] = latin1ToUtf8(item.reference().getDefinition().name().str());
            entry["mask"] = item.getMask();
            items.push_back(std::move(entry));
        }
        return items;
    }

    void variable(Json& j, const CDDVariable& v, const VariableState* state) const {
        const bool secret = facts::isSecret(v.getcDefinition()->name().str());
        texts(j, v);
        j["classes"] = codesOf(v.classes().mask());
        if (v.handlingPut()) {
            j["handling"] =
                Json{{"read", v.getHandling(DD_HANDLING_READ)}, {"write", v.getHandling(DD_HANDLING_WRITE)}};
        }
        if (v.constantUnit()) j["constantUnit"] = text(*v.constantUnit(), language_);
        if (const CDDType* t = v.getTypeInfo()) j["type"] = type(*t, secret);
        actions(j, v);
        if (state) putState(j, *state, secret);
    }

    static void putState(Json& j, const VariableState& s, bool secret) {
        const auto shown = [secret](const std::optional<std::string>& text) {
            return secret ? Json(facts::kMasked) : text ? Json(*text) : Json();
        };
        j["value"] = !s.value ? Json() : secret ? Json(facts::kMasked) : taggedJson(*s.value);
        j["valueText"] = shown(s.text);
        j["editText"] = shown(s.editText);
        if (!s.unit.empty()) j["unit"] = s.unit;
        if (!s.unitRelation.empty()) j["unitRelation"] = s.unitRelation;
        if (!s.formatProblem.empty()) j["formatProblem"] = s.formatProblem;
    }

    void command(Json& j, const CDDCommand& c) const {
        if (const CDDBlock* b = c.getBlock()) j["block"] = latin1ToUtf8(b->getcDefinition()->name().str());
        if (const CDDSlot* s = c.getSlot()) j["slot"] = s->getSlot();
        if (const CDDIndex* i = c.getIndex()) j["index"] = i->getIndex();
        if (c.getOperation()) putCode(j, "operation", static_cast<int>(*c.getOperation()), kOperations);
        if (const CDDTransactionSet* set = c.getTransactionSet()) {
            Json transactions = Json::array();
            for (const CDDTransaction& t : set->items()) {
                transactions.push_back(Json{{"number", t.getNumber()},
                                            {"request", dataItems(t.getRequest())},
                                            {"reply", dataItems(t.getReply())}});
            }
            j["transactions"] = std::move(transactions);
        }
    }

    void menu(Json& j, const CDDMenu& m) const {
        if (m.getAccess()) putCode(j, "access", *m.getAccess(), kAccesses);
        texts(j, m);
        actions(j, m);
        if (const CDDMenuItemList* list = m.getMenuItems()) {
            Json entries = Json::array();
            for (const CDDMenuItem& item : list->items()) {
                const std::vector<int> qualifications = codesOf(item.qualifications());
                Json e{{"item", latin1ToUtf8(item.getDefinition().name().str())}, {"qualifications", qualifications}};
                Json& named = e["qualificationNames"] = Json::array();
                for (const int code : qualifications) {
                    if (const char* name = nameIn(kQualifications, code); *name) named.push_back(name);
                }
                if (item.description()) e["description"] = text(*item.description(), language_);
                if (item.help()) e["help"] = text(*item.help(), language_);
                entries.push_back(std::move(e));
            }
            j["entries"] = std::move(entries);
        }
    }

    void method(Json& j, const CDDMethod& m) const {
        if (m.getAccess()) putCode(j, "access", *m.getAccess(), kAccesses);
        texts(j, m);
        j["classes"] = codesOf(m.classes().mask());
        if (m.getValidity()) j["validity"] = *m.getValidity();
    }

    void collection(Json& j, const CDDCollection& c) const {
        texts(j, c);
        if (const CDDMemberSet* set = c.getMemberSet()) {
            Json members = Json::array();
            for (const CDDMember& m : set->items()) {
                members.push_back(Json{{"name", latin1ToUtf8(m.getName().str())},
                                       {"item", latin1ToUtf8(m.getDefinition().name().str())},
                                       {"description", text(m.getDescription(), language_)},
                                       {"help", text(m.getHelp(), language_)}});
            }
            j["members"] = std::move(members);
        }
    }

    static void unit(Json& j, const CDDUnit& u) {
        if (u.getUnit()) j["unit"] = latin1ToUtf8(u.getUnit()->name().str());
        if (const CDDVariableDefinitionSet* reread = u.getReread()) j["reread"] = names(reread->items());
    }

    void itemArray(Json& j, const CDDItemArray& a) const {
        texts(j, a);
        if (const CDDElementSet* set = a.getElementSet()) {
            Json elements = Json::array();
            for (const auto& [index, e] : set->items()) {
                elements.push_back(Json{{"index", index},
                                        {"value", e.getValue()},
                                        {"item", latin1ToUtf8(e.getDefinition().name().str())},
                                        {"description", text(e.getDescription(), language_)},
                                        {"help", text(e.getHelp(), language_)}});
            }
            j["elements"] = std::move(elements);
        }
    }

    static void block(Json& j, const CDDBlock& b) {
        if (b.getType()) putCode(j, "blockType", *b.getType(), kBlockTypes);
        if (b.getNumber()) j["number"] = *b.getNumber();
        j["blockKind"] = b.getBlockKind();
    }

private:
    Language language_;
};

}  // namespace

std::vector<std::string> kindNames() {
    std::vector<std::string> out;
    for (const auto& k : kKinds) out.emplace_back(k.name);
    return out;
}

const char* kindName(enumDDObjectKind kind) { return nameIn(kKinds, kind); }

std::optional<enumDDObjectKind> kindNamed(std::string_view name) {
    for (const auto& k : kKinds) {
        if (name == k.name) return k.code;
    }
    return std::nullopt;
}

const char* typeName(enumDDVariableType type) { return nameIn(kTypes, type); }

std::string textIn(const CStrPP& text, Language language) {
    if (language == Language::AsGiven) return latin1ToUtf8(text.str());
    return latin1ToUtf8(inLanguage(text.str(), language));
}

Json definitionJson(const CDDDefinition& d) {
    Json j{{"id", d.getID()}, {"name", latin1ToUtf8(d.name().str())}, {"kind", static_cast<int>(d.getKind())}};
    if (const char* name = kindName(d.getKind()); *name) j["kindName"] = name;
    return j;
}

Json itemJson(const CDDObject& object, Language language, const VariableState* state) {
    const ItemWriter write(language);
    Json j = definitionJson(*object.getcDefinition());
    j["available"] = object.getAttributesAvailable();
    if (auto* v = dynamic_cast<const CDDVariable*>(&object)) write.variable(j, *v, state);
    if (auto* c = dynamic_cast<const CDDCommand*>(&object)) write.command(j, *c);
    if (auto* m = dynamic_cast<const CDDMenu*>(&object)) write.menu(j, *m);
    if (auto* m = dynamic_cast<const CDDMethod*>(&object)) write.method(j, *m);
    if (auto* c = dynamic_cast<const CDDCollection*>(&object)) write.collection(j, *c);
    if (auto* u = dynamic_cast<const CDDUnit*>(&object)) ItemWriter::unit(j, *u);
    if (auto* a = dynamic_cast<const CDDItemArray*>(&object)) write.itemArray(j, *a);
    if (auto* b = dynamic_cast<const CDDBlock*>(&object)) ItemWriter::block(j, *b);
    return j;
}

}  // namespace ddm::host
