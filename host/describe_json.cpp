/*
 * Builds an ordered JSON tree from description objects and maps the kinds of items to names and
 * back. An object's tree starts with its definition and its available attributes; then the object
 * is tested against each supported class, and the matching put function adds its attributes to the
 * same tree. Those functions share small helpers for texts, actions, name lists and bit masks.
 * Library strings pass through the conversion from ISO 8859-1 to UTF-8 before they enter the tree,
 * because the JSON library expects UTF-8.
 */
#include "host/describe_json.h"

#include <stdexcept>

namespace refhost {

// Every ISO 8859-1 byte is its own code point, so a byte from 0x80 up becomes exactly two UTF-8
// bytes: 0xE9 gives 0xC3 0xA9. No input can fail.
std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The bytes are taken as unsigned char: where char is signed, a byte from 0x80 up would be
    // negative and pass for ASCII below.
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Only the lead bytes 0xC2 and 0xC3 encode U+0080 to U+00FF, so these two are the only ones
// accepted, each with a continuation byte after it.
std::string utf8ToLatin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // The lead byte's two low bits return to the top: 0xC3 0xA9 gives 3 << 6 | 0x29, which
            // is 0xE9.
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            // Skips the continuation byte just used; read by itself it would be refused as a stray
            // one.
            ++i;
        } else {
            // A stray continuation byte, a lead byte cut off at the end of the text and any longer
            // sequence end up here. Nothing converted so far is returned.
            throw std::invalid_argument("text holds a character outside ISO 8859-1");
        }
    }
    return out;
}

namespace {

Json text(const CStrPP& t) { return latin1ToUtf8(t.str()); }

Json names(const std::vector<CDDDefinition>& definitions) {
    // Starting from an array makes an empty list come out as [] and not as null, which is what a
    // default Json holds.
    Json list = Json::array();
    for (const CDDDefinition& d : definitions) list.push_back(text(d.name()));
    return list;
}

// Lists the numbers of the bits set, lowest first: a mask of 0x5 gives [0, 2], a mask of 0 an
// empty array.
Json classCodes(std::uint32_t mask) {
    Json codes = Json::array();
    for (int code = 0; code < 32; ++code) {
        if (mask >> code & 1u) codes.push_back(code);
    }
    return codes;
}

// A text that is not set leaves no key, so a reader can tell it from one that is set but empty.
void putTexts(Json& j, const CDDTexts& t) {
    if (t.label()) j["label"] = text(*t.label());
    if (t.help()) j["help"] = text(*t.help());
}

void putActions(Json& j, const CDDActions& a) {
    const std::pair<const char*, CDDDefinitionList*> lists[] = {
        {"preEditActions", a.getPreEditActions()},   {"postEditActions", a.getPostEditActions()},
        {"preReadActions", a.getPreReadActions()},   {"postReadActions", a.getPostReadActions()},
        {"preWriteActions", a.getPreWriteActions()}, {"postWriteActions", a.getPostWriteActions()},
    };
    for (const auto& [key, list] : lists) {
        // A list that was not set leaves no key; one that was set but holds nothing gives an empty
        // array.
        if (list) j[key] = names(list->items());
    }
}

Json enumeratorJson(const CDDEnumerator& e) {
    return Json{
        {"value", toJson(e.getValue())}, {"description", text(e.getDescription())}, {"help", text(e.getHelp())}};
}

Json typeJson(const CDDType& t) {
    // A single pair of key and value in the inner braces makes the library build an object, not an
    // array.
    Json j{{"code", static_cast<int>(t.getType())}};
    if (t.size()) j["size"] = *t.size();
    if (t.scalingFactor()) j["scalingFactor"] = *t.scalingFactor();
    if (t.displayFormat()) j["displayFormat"] = text(*t.displayFormat());
    if (t.editFormat()) j["editFormat"] = text(*t.editFormat());
    if (t.maxRangeNo()) j["maxRangeNo"] = *t.maxRangeNo();
    // Indexing creates the inner object with the first range, so a type without ranges has no such
    // key. Range numbers become strings because JSON keys must be strings.
    for (const auto& [range, v] : t.minValues()) j["minValues"][std::to_string(range)] = toJson(v);
    for (const auto& [range, v] : t.maxValues()) j["maxValues"][std::to_string(range)] = toJson(v);
    if (t.defaultValue()) j["default"] = toJson(*t.defaultValue());
    if (t.initialValue()) j["initialValue"] = toJson(*t.initialValue());
    if (t.maxEnumIndex()) j["maxEnumIndex"] = *t.maxEnumIndex();
    if (t.maxBitEnumIndex()) j["maxBitEnumIndex"] = *t.maxBitEnumIndex();
    if (t.enumerators().size()) {
        // push_back turns the member, null when first indexed, into an array; a type without
        // enumerators therefore shows no key.
        for (const CDDEnumerator& e : t.enumerators().items()) j["enumerators"].push_back(enumeratorJson(e));
    }
    if (t.bitEnumerators().size()) {
        for (const CDDBitEnumerator& e : t.bitEnumerators().items()) {
            // The members shared with a plain enumerator come first; the method follows only where
            // one is named.
            Json b = enumeratorJson(e);
            if (!e.getMethod().isEmpty()) b["method"] = text(e.getMethod().name());
            j["bitEnumerators"].push_back(b);
        }
    }
    return j;
}

Json dataItemsJson(const CDDDataItemList* list) {
    // A missing list is an explicit null, so each transaction shows both request and reply, and
    // null stays distinct from an empty list.
    if (!list) return nullptr;
    Json items = Json::array();
    for (const CDDDataItem& item : list->items()) {
        items.push_back(Json{{"kind", static_cast<int>(item.getKind())},
                             {"variable", text(item.reference().getDefinition().name())},
                             {"mask", item.getMask()}});
    }
    return items;
}

void putVariable(Json& j, const CDDVariable& v) {
    putTexts(j, v);
    // The classes are written even when the mask is 0, as an empty array, whereas handling, unit
    // and type appear only when set.
    j["classes"] = classCodes(v.classes().mask());
    if (v.handlingPut()) {
        j["handling"] = Json{{"read", v.getHandling(DD_HANDLING_READ)}, {"write", v.getHandling(DD_HANDLING_WRITE)}};
    }
    if (v.constantUnit()) j["constantUnit"] = text(*v.constantUnit());
    if (const CDDType* t = v.getTypeInfo()) j["type"] = typeJson(*t);
    putActions(j, v);
}

void putCommand(Json& j, const CDDCommand& c) {
    if (const CDDBlock* b = c.getBlock()) j["block"] = text(b->getcDefinition()->name());
    if (const CDDSlot* s = c.getSlot()) j["slot"] = s->getSlot();
    if (const CDDIndex* i = c.getIndex()) j["index"] = i->getIndex();
    if (c.getOperation()) j["operation"] = static_cast<int>(*c.getOperation());
    // A set that exists but holds no transactions still gives an empty array; without a set there
    // is no key.
    if (const CDDTransactionSet* set = c.getTransactionSet()) {
        Json transactions = Json::array();
        for (const CDDTransaction& t : set->items()) {
            transactions.push_back(Json{{"number", t.getNumber()},
                                        {"request", dataItemsJson(t.getRequest())},
                                        {"reply", dataItemsJson(t.getReply())}});
        }
        j["transactions"] = transactions;
    }
}

void putMenu(Json& j, const CDDMenu& m) {
    if (m.getAccess()) j["access"] = *m.getAccess();
    putTexts(j, m);
    putActions(j, m);
    if (const CDDMenuItemList* list = m.getMenuItems()) {
        Json entries = Json::array();
        for (const CDDMenuItem& item : list->items()) {
            // The qualifications are a bit mask too, so the helper for classes expands them into
            // bit numbers.
            Json e{{"item", text(item.getDefinition().name())}, {"qualifications", classCodes(item.qualifications())}};
            if (item.description()) e["description"] = text(*item.description());
            if (item.help()) e["help"] = text(*item.help());
            entries.push_back(e);
        }
        j["entries"] = entries;
    }
}

void putMethod(Json& j, const CDDMethod& m) {
    if (m.getAccess()) j["access"] = *m.getAccess();
    putTexts(j, m);
    j["classes"] = classCodes(m.classes().mask());
    if (m.getValidity()) j["validity"] = *m.getValidity();
}

void putCollection(Json& j, const CDDCollection& c) {
    putTexts(j, c);
    if (const CDDMemberSet* set = c.getMemberSet()) {
        Json members = Json::array();
        for (const CDDMember& m : set->items()) {
            members.push_back(Json{{"name", text(m.getName())},
                                   {"item", text(m.getDefinition().name())},
                                   {"description", text(m.getDescription())},
                                   {"help", text(m.getHelp())}});
        }
        j["members"] = members;
    }
}

void putUnit(Json& j, const CDDUnit& u) {
    if (u.getUnit()) j["unit"] = text(u.getUnit()->name());
    if (const CDDVariableDefinitionSet* reread = u.getReread()) j["reread"] = names(reread->items());
}

void putItemArray(Json& j, const CDDItemArray& a) {
    putTexts(j, a);
    if (const CDDElementSet* set = a.getElementSet()) {
        Json elements = Json::array();
        // The set yields pairs of an index and an element. Both the index and the element's own
        // value are written.
        for (const auto& [index, e] : set->items()) {
            elements.push_back(Json{{"index", index},
                                    {"value", e.getValue()},
                                    {"item", text(e.getDefinition().name())},
                                    {"description", text(e.getDescription())},
                                    {"help", text(e.getHelp())}});
        }
        j["elements"] = elements;
    }
}

void putBlock(Json& j, const CDDBlock& b) {
    if (b.getType()) j["blockType"] = *b.getType();
    if (b.getNumber()) j["number"] = *b.getNumber();
    j["blockKind"] = b.getBlockKind();
}

}  // namespace

// The single key names the type held, so a reader can tell the Int 1, {"int": 1}, from the
// Unsigned 1, {"unsigned": 1}.
Json toJson(const CDDCommonVariant& v) {
    switch (v.kind()) {
        case CDDCommonVariant::Bool: return Json{{"bool", v.toBool()}};
        case CDDCommonVariant::Int: return Json{{"int", v.toInt()}};
        case CDDCommonVariant::Long: return Json{{"long", v.toLong()}};
        case CDDCommonVariant::Unsigned: return Json{{"unsigned", v.toUnsigned()}};
        // Float and Double are read by the same call; only the key keeps them apart.
        case CDDCommonVariant::Float: return Json{{"float", v.toDouble()}};
        case CDDCommonVariant::Double: return Json{{"double", v.toDouble()}};
        case CDDCommonVariant::Text: return Json{{"text", text(v.toText())}};
        case CDDCommonVariant::IdList: return Json{{"ids", v.idList()}};
        // Leaves the switch for the null below, where a kind without a case would end as well.
        case CDDCommonVariant::Empty: break;
    }
    return nullptr;
}

Json toJson(const CDDDefinition& d) {
    return Json{{"id", d.getID()}, {"name", text(d.name())}, {"kind", static_cast<int>(d.getKind())}};
}

// The object must have a definition, as it is dereferenced unchecked. The class tests are
// independent of one another, and an object that matches none keeps just the definition's members
// and "available".
Json toJson(const CDDObject& object) {
    Json j = toJson(*object.getcDefinition());
    j["available"] = object.getAttributesAvailable();
    if (auto* v = dynamic_cast<const CDDVariable*>(&object)) putVariable(j, *v);
    if (auto* c = dynamic_cast<const CDDCommand*>(&object)) putCommand(j, *c);
    if (auto* m = dynamic_cast<const CDDMenu*>(&object)) putMenu(j, *m);
    if (auto* m = dynamic_cast<const CDDMethod*>(&object)) putMethod(j, *m);
    if (auto* c = dynamic_cast<const CDDCollection*>(&object)) putCollection(j, *c);
    if (auto* u = dynamic_cast<const CDDUnit*>(&object)) putUnit(j, *u);
    if (auto* a = dynamic_cast<const CDDItemArray*>(&object)) putItemArray(j, *a);
    if (auto* b = dynamic_cast<const CDDBlock*>(&object)) putBlock(j, *b);
    return j;
}

namespace {

// One row of the table that the three lookups below share, so a name added there is listed and
// found in both directions.
struct KindName {
    const char* name;
    enumDDObjectKind kind;
};

// clang-format off
constexpr KindName kKinds[] = {
    {"variable", DD_OBJECT_VARIABLE},
    {"command", DD_OBJECT_COMMAND},
    {"menu", DD_OBJECT_MENU},
    {"edit-display", DD_OBJECT_EDIT_DISPLAY},
    {"method", DD_OBJECT_METHOD},
    {"refresh", DD_OBJECT_REFRESH},
    {"unit", DD_OBJECT_UNIT},
    {"write-as-one", DD_OBJECT_WRITE_AS_ONE},
    {"array", DD_OBJECT_ARRAY},
    {"collection", DD_OBJECT_COLLECTION},
    {"item-array", DD_OBJECT_ITEM_ARRAY},
    {"connection", DD_OBJECT_CONNECTION},
    {"block", DD_OBJECT_BLOCK},
    {"record", DD_OBJECT_RECORD},
    {"variable-list", DD_OBJECT_VARIABLE_LIST},
    {"response-codes", DD_OBJECT_RESPONSE_CODES},
};
// clang-format on

}  // namespace

std::vector<std::string> kindNames() {
    std::vector<std::string> names;
    for (const KindName& k : kKinds) names.emplace_back(k.name);
    return names;
}

// A kind without a row gives an empty string and never null, so the result can be printed or
// compared without a check.
const char* kindName(enumDDObjectKind kind) {
    for (const KindName& k : kKinds) {
        if (kind == k.kind) return k.name;
    }
    return "";
}

std::optional<enumDDObjectKind> kindNamed(const std::string& name) {
    for (const KindName& k : kKinds) {
        // The name must match exactly, case included: "item-array" is found, "Item-Array" is not.
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

}  // namespace refhost
