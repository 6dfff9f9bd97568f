/*
 * Writes description objects as JSON onto a tape, member by member, with texts in one language and
 * the values of secret variables masked. The definition's members come first; then the object's
 * class selects one method of the writer, which adds the attributes that class has. The tape is
 * filled strictly in order, so a key has to be followed at once by its value and every opened
 * object or array has to be closed before the next member. Codes are written as numbers, many with
 * a readable name beside them taken from the tables at the top. The functions that return Json
 * wrap these members in an object and convert the finished tape.
 */
#include "host/json/item_json.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// A table row. The code's type is a parameter so that one lookup serves the library's enums and
// plain int codes alike.
template <class Code>
struct Named {
    Code code;
    const char* name;
};

// The first row with the code wins. An unknown code gives an empty string and never null, which is
// why callers test the first character before they write a name.
template <class Code, std::size_t N>
const char* nameIn(const Named<Code> (&table)[N], Code code) {
    const auto found = std::find_if(std::begin(table), std::end(table), [&](const auto& n) { return n.code == code; });
    return found == std::end(table) ? "" : found->name;
}

// clang-format off
constexpr Named<enumDDObjectKind> kKinds[] = {
#define DDM_KIND(code, symbol, name, validity) {DD_OBJECT_##symbol, name},
#include "host/words.def"
};

// Includes words.def a second time, now with DDM_TYPE defined in place of DDM_KIND. That file
// therefore has to remain includable repeatedly with just one of the macros set.
constexpr Named<enumDDVariableType> kTypes[] = {
#define DDM_TYPE(code, symbol, name) {DD_TYPE_##symbol, name},
#include "host/words.def"
};

// A menu's or a method's access, a command's operation, a data item's kind,
// a block's type, a menu entry's qualification bits.
constexpr Named<int> kAccesses[] = {{0, "online"}, {1, "offline"}};
constexpr Named<int> kOperations[] = {{DD_OPERATION_READ, "read"}, {DD_OPERATION_WRITE, "write"}};
constexpr Named<int> kDataItemKinds[] = {{DD_DATA_ITEM_CONSTANT, "constant"}, {DD_DATA_ITEM_REFERENCE, "reference"}};
constexpr Named<int> kBlockTypes[] = {{0, "physical"}, {1, "transducer"}, {2, "function"}};
// The code here is a bit's number, not its mask: an entry is read-only when bit 1 is set, that is,
// when the mask contains 2.
constexpr Named<int> kQualifications[] = {{1, "read-only"}};
// clang-format on

// A list of the definitions' names.
void writeNames(JsonTape& out, const std::vector<CDDDefinition>& definitions) {
    out.beginArray();
    for (const CDDDefinition& d : definitions) out.value(Latin1(d.name()));
    out.endArray();
}

// The numbers of the bits set in a mask, from 0.
void writeCodes(JsonTape& out, std::uint32_t mask) {
    out.beginArray();
    for (int code = 0; code < 32; ++code) {
        if (mask >> code & 1u) out.value(code);
    }
    out.endArray();
}

// A code and, where the library names it, its name under `key`Name.
template <std::size_t N>
void putCode(JsonTape& out, const char* key, int code, const Named<int> (&table)[N]) {
    out.member(key, code);
    // With the key "access", code 1 adds "accessName": "offline"; a code the table lacks is
    // written as the bare number.
    if (const char* name = nameIn(table, code); *name) out.member(std::string(key) + "Name", name);
}

// Holds the tape by reference, so the tape must outlive it; the methods can be const because they
// change the tape and not the writer. Except for the one that writes a type, which opens its own
// object, they expect the tape to stand inside an open object and add members to it.
class ItemWriter {
public:
    ItemWriter(JsonTape& out, Language language) : out_(out), language_(language) {}

    // For texts a person reads, of which only the chosen language's part is written. Names and
    // formats bypass this and go out whole.
    void text(const char* key, const CStrPP& t) const { out_.member(key, textPart(t, language_)); }

    void texts(const CDDTexts& t) const {
        if (t.label()) text("label", *t.label());
        if (t.help()) text("help", *t.help());
    }

    void actions(const CDDActions& a) const {
        const std::pair<const char*, CDDDefinitionList*> lists[] = {
            {"preEditActions", a.getPreEditActions()},   {"postEditActions", a.getPostEditActions()},
            {"preReadActions", a.getPreReadActions()},   {"postReadActions", a.getPostReadActions()},
            {"preWriteActions", a.getPreWriteActions()}, {"postWriteActions", a.getPostWriteActions()},
        };
        for (const auto& [key, list] : lists) {
            // Skips a list that was not set; one that is set but empty still gets its key and an
            // empty array.
            if (!list) continue;
            out_.key(key);
            writeNames(out_, list->items());
        }
    }

    // Under `key`, a list of an object for each of the items, its members
    // put by members(item).
    template <class Items, class Members>
    void objects(const char* key, const Items& items, Members members) const {
        out_.key(key);
        out_.beginArray();
        for (const auto& item : items) {
            out_.beginObject();
            // The callback may only add complete members: whatever it opens it must close, or the
            // closing call below would end the wrong level.
            members(item);
            out_.endObject();
        }
        out_.endArray();
    }

    // An enumerator's members; a bit enumerator adds its own.
    void enumerator(const CDDEnumerator& e) const {
        out_.key("value");
        writeTagged(out_, e.getValue());
        text("description", e.getDescription());
        text("help", e.getHelp());
    }

    // A value of the type; a secret's masked.
    void typeValue(const char* key, const CDDCommonVariant& v, bool secret) const {
        out_.key(key);
        // For a secret the value is not read at all, so nothing of it can reach the tape.
        if (secret)
            out_.value(facts::kMasked);
        else
            writeTagged(out_, v);
    }

    // Ranges by their numbers (a code's too: its range is no secret).
    void ranges(const char* key, const std::map<DDLong, CDDCommonVariant>& values) const {
        // A type without ranges gets no key, not an empty object.
        if (values.empty()) return;
        out_.key(key);
        out_.beginObject();
        // The map is ordered by number, so range 2 comes before range 10 although both are written
        // as string keys.
        for (const auto& [range, v] : values) typeValue(std::to_string(range).c_str(), v, false);
        out_.endObject();
    }

    // The type; a secret's default and initial value masked.
    void type(const CDDType& t, bool secret) const {
        out_.beginObject();
        out_.member("code", static_cast<int>(t.getType()));
        if (const char* name = typeName(t.getType()); *name) out_.member("codeName", name);
        if (t.size()) out_.member("size", *t.size());
        if (t.scalingFactor()) out_.member("scalingFactor", *t.scalingFactor());
        if (t.displayFormat()) out_.member("displayFormat", Latin1(*t.displayFormat()));
        if (t.editFormat()) out_.member("editFormat", Latin1(*t.editFormat()));
        if (t.maxRangeNo()) out_.member("maxRangeNo", *t.maxRangeNo());
        ranges("minValues", t.minValues());
        ranges("maxValues", t.maxValues());
        // Only the default and the initial value depend on the secret flag; a new attribute that
        // holds a value of the variable has to pass it on too.
        if (t.defaultValue()) typeValue("default", *t.defaultValue(), secret);
        if (t.initialValue()) typeValue("initialValue", *t.initialValue(), secret);
        if (t.maxEnumIndex()) out_.member("maxEnumIndex", *t.maxEnumIndex());
        if (t.maxBitEnumIndex()) out_.member("maxBitEnumIndex", *t.maxBitEnumIndex());
        // An empty list leaves no key here, unlike the action lists, where an empty one is
        // written.
        if (t.enumerators().size()) {
            objects("enumerators", t.enumerators().items(), [&](const CDDEnumerator& e) { enumerator(e); });
        }
        if (t.bitEnumerators().size()) {
            objects("bitEnumerators", t.bitEnumerators().items(), [&](const CDDBitEnumerator& e) {
                // The shared members go first into the object already open, and the method joins
                // them only where one is named.
                enumerator(e);
                if (!e.getMethod().isEmpty()) out_.member("method", Latin1(e.getMethod().name()));
            });
        }
        out_.endObject();
    }

    void dataItems(const char* key, const CDDDataItemList* list) const {
        // A missing list is written as null, so request and reply both appear in each transaction
        // and differ from an empty list.
        if (!list) {
            out_.member(key, nullptr);
            return;
        }
        objects(key, list->items(), [&](const CDDDataItem& item) {
            putCode(out_, "kind", item.getKind(), kDataItemKinds);
            out_.member("variable", Latin1(item.reference().getDefinition().name()));
            out_.member("mask", item.getMask());
        });
    }

    void variable(const CDDVariable& v, const VariableState* state) const {
        // The decision rests on the name in the object's own definition and is made once, then
        // handed to the type. The current value does not use it: the state brings its own mark.
        const bool secret = facts::isSecret(v.getcDefinition()->name().str());
        texts(v);
        out_.key("classes");
        // Written even for a mask of 0, as an empty array; the handling below appears only where
        // it was put.
        writeCodes(out_, v.classes().mask());
        if (v.handlingPut()) {
            out_.key("handling");
            out_.beginObject();
            out_.member("read", v.getHandling(DD_HANDLING_READ));
            out_.member("write", v.getHandling(DD_HANDLING_WRITE));
            out_.endObject();
        }
        if (v.constantUnit()) text("constantUnit", *v.constantUnit());
        if (const CDDType* t = v.getTypeInfo()) {
            out_.key("type");
            type(*t, secret);
        }
        actions(v);
        // Without a state only the description is written, with no value members at all.
        if (state) putState(*state);
    }

    // The state as it was made (a code's masked there).
    void putState(const VariableState& s) const {
        // A missing text becomes null and is not left out, so "valueText" and "editText" are
        // present whenever a state is written.
        const auto shown = [&](const char* key, const std::optional<std::string>& text) {
            if (text)
                out_.member(key, *text);
            else
                out_.member(key, nullptr);
        };
        // The mask is tested before the value, so a masked state shows the mask even if it also
        // holds a value, or holds none.
        if (s.masked)
            out_.member("value", facts::kMasked);
        else if (!s.value)
            out_.member("value", nullptr);
        else
            typeValue("value", *s.value, false);
        shown("valueText", s.text);
        shown("editText", s.editText);
        // Unit, relation and format problem are plain strings: empty means there is none, and the
        // key is left out.
        if (!s.unit.empty()) out_.member("unit", s.unit);
        if (!s.unitRelation.empty()) out_.member("unitRelation", s.unitRelation);
        if (!s.formatProblem.empty()) out_.member("formatProblem", s.formatProblem);
    }

    void command(const CDDCommand& c) const {
        if (const CDDBlock* b = c.getBlock()) out_.member("block", Latin1(b->getcDefinition()->name()));
        if (const CDDSlot* s = c.getSlot()) out_.member("slot", s->getSlot());
        if (const CDDIndex* i = c.getIndex()) out_.member("index", i->getIndex());
        if (c.getOperation()) putCode(out_, "operation", static_cast<int>(*c.getOperation()), kOperations);
        // No set means no key; a set without transactions gives an empty array.
        if (const CDDTransactionSet* set = c.getTransactionSet()) {
            objects("transactions", set->items(), [&](const CDDTransaction& t) {
                out_.member("number", t.getNumber());
                dataItems("request", t.getRequest());
                dataItems("reply", t.getReply());
            });
        }
    }

    void menu(const CDDMenu& m) const {
        if (m.getAccess()) putCode(out_, "access", *m.getAccess(), kAccesses);
        texts(m);
        actions(m);
        if (const CDDMenuItemList* list = m.getMenuItems()) {
            objects("entries", list->items(), [&](const CDDMenuItem& item) {
                out_.member("item", Latin1(item.getDefinition().name()));
                out_.key("qualifications");
                writeCodes(out_, item.qualifications());
                out_.key("qualificationNames");
                out_.beginArray();
                // Runs over the same mask again for the names. Bits without a name are skipped, so
                // the two arrays need not line up: a mask of 3 gives the qualifications [0, 1] but
                // only the name "read-only".
                for (int code = 0; code < 32; ++code) {
                    if (!(item.qualifications() >> code & 1u)) continue;
                    if (const char* name = nameIn(kQualifications, code); *name) out_.value(name);
                }
                out_.endArray();
                if (item.description()) text("description", *item.description());
                if (item.help()) text("help", *item.help());
            });
        }
    }

    void method(const CDDMethod& m) const {
        // Access and validity appear only when set, while the classes are always written.
        if (m.getAccess()) putCode(out_, "access", *m.getAccess(), kAccesses);
        texts(m);
        out_.key("classes");
        writeCodes(out_, m.classes().mask());
        if (m.getValidity()) out_.member("validity", *m.getValidity());
    }

    void collection(const CDDCollection& c) const {
        texts(c);
        if (const CDDMemberSet* set = c.getMemberSet()) {
            objects("members", set->items(), [&](const CDDMember& m) {
                // The member's name is an identifier and is written whole; only its description
                // and help are reduced to the language.
                out_.member("name", Latin1(m.getName()));
                out_.member("item", Latin1(m.getDefinition().name()));
                text("description", m.getDescription());
                text("help", m.getHelp());
            });
        }
    }

    void unit(const CDDUnit& u) const {
        if (u.getUnit()) out_.member("unit", Latin1(u.getUnit()->name()));
        // The list to reread is optional: unset it leaves no key, empty it gives an empty array.
        if (const CDDVariableDefinitionSet* reread = u.getReread()) {
            out_.key("reread");
            writeNames(out_, reread->items());
        }
    }

    void itemArray(const CDDItemArray& a) const {
        texts(a);
        if (const CDDElementSet* set = a.getElementSet()) {
            objects("elements", set->items(), [&](const auto& indexed) {
                // The set yields pairs of an index and an element, and both the index and the
                // element's own value are written.
                const CDDElement& e = indexed.second;
                out_.member("index", indexed.first);
                out_.member("value", e.getValue());
                out_.member("item", Latin1(e.getDefinition().name()));
                text("description", e.getDescription());
                text("help", e.getHelp());
            });
        }
    }

    void block(const CDDBlock& b) const {
        // Type 1, for example, is written with the name "transducer" beside it; the block's kind
        // below is always written and gets no name.
        if (b.getType()) putCode(out_, "blockType", *b.getType(), kBlockTypes);
        if (b.getNumber()) out_.member("number", *b.getNumber());
        out_.member("blockKind", static_cast<int>(b.getBlockKind()));
    }

private:
    JsonTape& out_;
    Language language_;
};

}  // namespace

std::vector<std::string> kindNames() {
    std::vector<std::string> out;
    for (const auto& k : kKinds) out.emplace_back(k.name);
    return out;
}

const char* kindName(enumDDObjectKind kind) { return nameIn(kKinds, kind); }

// Searches the table that also gives the names, so what the listing returns is accepted here. The
// match is exact, case included; any other name gives none.
std::optional<enumDDObjectKind> kindNamed(std::string_view name) {
    for (const auto& k : kKinds) {
        if (name == k.name) return k.code;
    }
    return std::nullopt;
}

const char* typeName(enumDDVariableType type) { return nameIn(kTypes, type); }

// The language's part is chosen on the ISO 8859-1 text, before any conversion, and stays in that
// encoding.
Latin1 textPart(const CStrPP& text, Language language) { return Latin1(languagePart(Latin1(text).text, language)); }

// Converts to UTF-8 only after the part is chosen, so the other languages' text is never
// converted.
std::string textIn(const CStrPP& text, Language language) { return latin1ToUtf8(textPart(text, language).text); }

// Writes members without the braces around them: the caller must have opened an object and may add
// more members after these.
void writeDefinitionMembers(JsonTape& out, const CDDDefinition& d) {
    out.member("id", d.getID());
    out.member("name", Latin1(d.name()));
    out.member("kind", static_cast<int>(d.getKind()));
    if (const char* name = kindName(d.getKind()); *name) out.member("kindName", name);
}

Json definitionJson(const CDDDefinition& d) {
    JsonTape out;
    out.beginObject();
    writeDefinitionMembers(out, d);
    out.endObject();
    return toJson(out);
}

// The caller opens and closes the object, which lets it put members of its own beside these. The
// state is used for a variable and ignored for every other class.
void writeItemMembers(JsonTape& out, const CDDObject& object, Language language, const VariableState* state) {
    const ItemWriter write(out, language);
    writeDefinitionMembers(out, *object.getcDefinition());
    out.member("available", object.getAttributesAvailable());
    // The first class that matches decides and the rest are not tried. An object of none of these
    // classes ends after "available".
    if (auto* v = dynamic_cast<const CDDVariable*>(&object))
        write.variable(*v, state);
    else if (auto* c = dynamic_cast<const CDDCommand*>(&object))
        write.command(*c);
    else if (auto* m = dynamic_cast<const CDDMenu*>(&object))
        write.menu(*m);
    else if (auto* m = dynamic_cast<const CDDMethod*>(&object))
        write.method(*m);
    else if (auto* c = dynamic_cast<const CDDCollection*>(&object))
        write.collection(*c);
    else if (auto* u = dynamic_cast<const CDDUnit*>(&object))
        write.unit(*u);
    else if (auto* a = dynamic_cast<const CDDItemArray*>(&object))
        write.itemArray(*a);
    else if (auto* b = dynamic_cast<const CDDBlock*>(&object))
        write.block(*b);
}

// The state may be null, which leaves a variable's value members out. The tape is converted only
// after the object is closed, when it holds one complete value.
Json itemJson(const CDDObject& object, Language language, const VariableState* state) {
    JsonTape out;
    out.beginObject();
    writeItemMembers(out, object, language, state);
    out.endObject();
    return toJson(out);
}

}  // namespace ddm::host
