// The list builders: menus, collections, unit relations and item arrays, written
// as lines. A head line opens an item; the lines up to the next head are its
// entries, members, re-read variables or elements, in order.
//
// Menus (CDDMenu):
//   menu(item::Page_reset).access(1).label("Master Reset  |de|...").help("Commands ..."),
//       entry(item::phys_diagnosis),                      // plain menu item
//       readOnly(item::phys_tag_desc),                    // putQualification(1, true)
//       qualified(item::func2_TOT_set_tot, 3),            // putQualification(3, true)
//       memberEntry(item::func1_blank, "hi_alm_state"),   // definition, description, help of a
//       readOnlyMemberEntry(item::func1_blank, "..."),    //   host collection member
//       when(kServiceAccess), entry(a), endWhen(),        // only while the condition holds
//       when(kCustomerWriteAccess), entry(a),             // a while it holds,
//           orElse(), readOnly(a), endWhen(),             //   else the read-only twin
//       when(condition), entry(a), orElseRetest(),        // the condition is tested again for
//           readOnly(a), endWhen(),                       //   the second block
//       entries(kIds),                                    // a plain entry per id of a list
//       readOnlyEntries(kIds),                            // a read-only entry per id of a list
//       preWriteAction(item::m1), preWriteAction(item::m2), postWriteAction(item::m3),
// The fill: access (first, or after the label with accessAfterLabel(), or
// after the last entry with accessAfterEntries()), the empty label and the
// label, the help when given ("" first), the action lists (consecutive action
// lines of one kind form one list, its room reserved, handed over in the
// order written), a new
// item list with room reserved for every entry line (CDDSequence::reserve;
// those of blocks left out counted too), the entries, and the attributes
// marked available. Conditions (engine/condition.h) are tested only where
// their block is reached, each test reading afresh. A table whose when blocks
// do not balance, or a line of another kind under a head, does not compile
// (checkTable, below).
//
// Collections (CDDCollection):
//   collection(item::func1_blank).label("..."),
//       member("hi_alm_state", item::func1_AI_hi_alm_state, "description", "help"),
//       members(kMembers),                                // a member per MemberRow of a table
// The fill: the label texts, a new member set with room reserved for every
// member, one member per line or row.
//
// Unit relations (CDDUnit), no label:
//   unitRelation(item::AI_1_OUT_SCALE_UNIT, item::func1_AI_out_unit),
//       reread(item::func1_AI_out_value),
// The fill: the unit variable, a new reread set with room reserved for every
// line, one variable per line.
//
// Item arrays (CDDItemArray), label kOnlyEmpty unless given:
//   itemArray(item::id_trans_st_rev),
//       element(1, item::id_trans01_st_rev),             // value and index 1, "" texts
//       elements(kIds),                                   // element k names kIds[k - 1], value
//                                                         //   and index k (from 1), "" texts
//
// Label texts follow the three forms of row texts (null: no call; kOnlyEmpty:
// "" once; a text: "" then the text).
#pragma once

#include <cstdint>
#include <stdexcept>

#include "items/common/row_types.h"

namespace ddm::items {

// One member of a collection, as a table states it: the name by which menus
// find it, its variable, its description and its help.
struct MemberRow {
    const char* name;
    item::Id variable;
    const char* description;
    const char* help;
};

struct Line {
    enum Kind : std::uint8_t {
        // heads
        Menu,
        Collection,
        UnitRelation,
        ItemArray,
        // menu lines
        Entry,
        ReadOnlyEntry,
        MemberEntry,
        ReadOnlyMemberEntry,
        When,
        OrElse,
        OrElseRetest,
        EndWhen,
        PreReadAction,
        PostReadAction,
        PreWriteAction,
        PostWriteAction,
        // collection, unit relation and item array lines
        Member,
        Reread,
        Element,
        // lines that stand for one line per id of a list, or per row of a table
        Entries,
        ReadOnlyEntries,
        Elements,
        Members,
    };
    enum AccessPlace : std::uint8_t { AccessFirst, AccessAfterLabel, AccessAfterEntries };

    constexpr explicit Line(Kind k, DDLong item = 0, DDLong second = 0) : kind(k), id(item), other(second) {}
    constexpr bool head() const { return kind <= ItemArray; }
    constexpr enumDDObjectKind headKind() const {
        switch (kind) {
            case Menu: return DD_OBJECT_MENU;
            case Collection: return DD_OBJECT_COLLECTION;
            case UnitRelation: return DD_OBJECT_UNIT;
            default: return DD_OBJECT_ITEM_ARRAY;
        }
    }
    constexpr bool isAction() const { return kind >= PreReadAction && kind <= PostWriteAction; }
    // One menu entry (a plain, read-only or member entry), not a list of them.
    constexpr bool isEntry() const { return kind >= Entry && kind <= ReadOnlyMemberEntry; }

    // --- head settings
    // Each a copy changed by one function, defined before its first use:
    // clang instantiates it too late for the tables otherwise.
    template <class Change>
    constexpr Line with(Change change) const {
        Line l = *this;
        change(l);
        return l;
    }
    constexpr Line access(int code) const {
        return with([&](Line& l) { l.access_ = code; });
    }
    constexpr Line label(const char* text) const {
        return with([&](Line& l) { l.label_ = text; });
    }
    constexpr Line help(const char* text) const {
        return with([&](Line& l) { l.help_ = text; });
    }
    constexpr Line accessAfterLabel() const {
        return with([](Line& l) { l.place_ = AccessAfterLabel; });
    }
    constexpr Line accessAfterEntries() const {
        return with([](Line& l) { l.place_ = AccessAfterEntries; });
    }

    // --- the line's data, as the builders read it
    Kind kind;
    DDLong id;     // the head's item; the item an entry, member, re-read or element names;
                   // the collection of a member entry; the method of an action
    DDLong other;  // unit relation: the unit variable; element: its value and index
    const char* label_ = kOnlyEmpty;
    const char* help_ = nullptr;         // heads; the help of a member or element
    const char* name_ = nullptr;         // member name
    const char* description_ = nullptr;  // member and element description
    int access_ = 1;
    AccessPlace place_ = AccessFirst;
    const Condition* condition_ = nullptr;  // When
    Span<DDLong> ids_{};                    // the items of Entries, ReadOnlyEntries and Elements
    Span<MemberRow> members_{};             // the rows of Members
};

constexpr Line menu(item::Id id) { return Line(Line::Menu, id); }
// A menu head in the common form, online or offline: access code 1 first,
// then the label; no help.
constexpr Line labelledMenu(item::Id id, const char* label) { return menu(id).access(1).label(label); }
constexpr Line collection(item::Id id) { return Line(Line::Collection, id); }
constexpr Line unitRelation(item::Id id, item::Id unitVariable) {
    return Line(Line::UnitRelation, id, unitVariable).label(nullptr);
}
constexpr Line itemArray(item::Id id) { return Line(Line::ItemArray, id); }

constexpr Line entry(item::Id id) { return Line(Line::Entry, id); }
constexpr Line readOnly(item::Id id) { return Line(Line::ReadOnlyEntry, id); }
// A plain entry with a qualification of its own (not 0; 1 is readOnly).
constexpr Line qualified(item::Id id, int qualification) { return Line(Line::Entry, id, qualification); }
constexpr Line memberEntry(item::Id collection, const char* member) {
    return Line(Line::MemberEntry, collection).with([&](Line& l) { l.name_ = member; });
}
constexpr Line readOnlyMemberEntry(item::Id collection, const char* member) {
    return Line(Line::ReadOnlyMemberEntry, collection).with([&](Line& l) { l.name_ = member; });
}
constexpr Line when(const Condition& condition) {
    return Line(Line::When).with([&](Line& l) { l.condition_ = &condition; });
}
constexpr Line entries(Span<DDLong> ids) {
    return Line(Line::Entries).with([&](Line& l) { l.ids_ = ids; });
}
constexpr Line readOnlyEntries(Span<DDLong> ids) {
    return Line(Line::ReadOnlyEntries).with([&](Line& l) { l.ids_ = ids; });
}
// The block that follows runs when the condition did not hold: orElse takes
// the when's answer; orElseRetest tests the condition anew, reading again.
constexpr Line orElse() { return Line(Line::OrElse); }
constexpr Line orElseRetest() { return Line(Line::OrElseRetest); }
constexpr Line endWhen() { return Line(Line::EndWhen); }
constexpr Line preReadAction(item::Id method) { return Line(Line::PreReadAction, method); }
constexpr Line postReadAction(item::Id method) { return Line(Line::PostReadAction, method); }
constexpr Line preWriteAction(item::Id method) { return Line(Line::PreWriteAction, method); }
constexpr Line postWriteAction(item::Id method) { return Line(Line::PostWriteAction, method); }

constexpr Line member(const char* name, item::Id id, const char* description, const char* help) {
    return Line(Line::Member, id).with([&](Line& l) {
        l.name_ = name;
        l.description_ = description;
        l.help_ = help;
    });
}
constexpr Line members(Span<MemberRow> rows) {
    return Line(Line::Members).with([&](Line& l) { l.members_ = rows; });
}
constexpr Line reread(item::Id variable) { return Line(Line::Reread, variable); }
constexpr Line elements(Span<DDLong> ids) {
    return Line(Line::Elements).with([&](Line& l) {
        l.ids_ = ids;
        l.description_ = "";
        l.help_ = "";
    });
}
constexpr Line element(DDLong index, item::Id id, const char* description = "", const char* help = "") {
    return Line(Line::Element, id, index).with([&](Line& l) {
        l.description_ = description;
        l.help_ = help;
    });
}

// --------------------------------------------------------------- checks

// The checks a line table passes when it compiles (through bindRows): it
// starts with a head; under a menu stand menu lines only, under a collection
// members, under a unit relation re-read variables, under an item array
// elements; a menu's when blocks balance (when, at most one orElse or
// orElseRetest, endWhen; nested blocks close before their enclosing one);
// action lines stand outside condition blocks; entries name variables, menus
// or methods, member entries collections, members and re-reads variables,
// actions methods.
namespace lines {

constexpr void expect(bool ok, const char* what) {
    if (!ok) throw std::logic_error(what);
}

constexpr bool isEntryItem(DDLong id) {
    return isOfKind(id, DD_OBJECT_VARIABLE) || isOfKind(id, DD_OBJECT_MENU) || isOfKind(id, DD_OBJECT_METHOD);
}

constexpr void checkMenuLine(const Line& line, int& depth, bool (&elseSeen)[8]) {
    switch (line.kind) {
        case Line::Entry:
        case Line::ReadOnlyEntry: expect(isEntryItem(line.id), "a menu entry names no variable, menu or method"); break;
        case Line::MemberEntry:
        case Line::ReadOnlyMemberEntry:
            expect(isOfKind(line.id, DD_OBJECT_COLLECTION), "a member entry names no collection");
            break;
        case Line::Entries:
        case Line::ReadOnlyEntries:
            for (DDLong id : line.ids_) expect(isEntryItem(id), "a menu entry names no variable, menu or method");
            break;
        case Line::When:
            expect(depth < 7, "condition blocks nested too deep");
            elseSeen[++depth] = false;
            break;
        case Line::OrElse:
        case Line::OrElseRetest:
            expect(depth > 0, "an orElse outside a when block");
            expect(!elseSeen[depth], "a second orElse in one when block");
            elseSeen[depth] = true;
            break;
        case Line::EndWhen:
            expect(depth > 0, "an endWhen without its when");
            --depth;
            break;
        case Line::PreReadAction:
        case Line::PostReadAction:
        case Line::PreWriteAction:
        case Line::PostWriteAction:
            expect(depth == 0, "an action line inside a condition block");
            expect(isOfKind(line.id, DD_OBJECT_METHOD), "an action names no method");
            break;
        default: expect(false, "a line of another item kind under a menu"); break;
    }
}

constexpr void checkLine(const Line& head, const Line& line, int& depth, bool (&elseSeen)[8]) {
    switch (head.kind) {
        case Line::Menu: checkMenuLine(line, depth, elseSeen); break;
        case Line::Collection:
            expect(line.kind == Line::Member || line.kind == Line::Members,
                   "a line of another item kind under a collection");
            if (line.kind == Line::Member) expect(isOfKind(line.id, DD_OBJECT_VARIABLE), "a member names no variable");
            for (const MemberRow& row : line.members_) {
                expect(isOfKind(row.variable, DD_OBJECT_VARIABLE), "a member names no variable");
            }
            break;
        case Line::UnitRelation:
            expect(line.kind == Line::Reread, "a line of another item kind under a unit relation");
            expect(isOfKind(line.id, DD_OBJECT_VARIABLE), "a re-read names no variable");
            break;
        default:
            expect(line.kind == Line::Element || line.kind == Line::Elements,
                   "a line of another item kind under an item array");
            break;
    }
}

}  // namespace lines

constexpr void checkTable(const Line* table, std::size_t count) {
    const Line* head = nullptr;
    int depth = 0;
    bool elseSeen[8] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const Line& line = table[i];
        if (line.head()) {
            lines::expect(depth == 0, "a when block without its endWhen");
            head = &line;
            continue;
        }
        lines::expect(head != nullptr, "a line table starts with a head");
        lines::checkLine(*head, line, depth, elseSeen);
    }
    lines::expect(depth == 0, "a when block without its endWhen");
}

// Fills the item that the head line opens (the object must be of its class).
CDDObject* fillRow(Call& call, CDDObject* object, const Line* head, const Line* end);

}  // namespace ddm::items
