/*
 * Builds menus, collections, unit relations and item arrays from flat runs of lines, each run
 * being a head and the lines up to the next head or the table's end. fillRow chooses the filler by
 * the head's kind. A menu's lines are walked twice: putActionLists takes the action lines and
 * counts the entries, then appendBlock adds the entries and follows nested condition blocks by
 * recursion. Collections and unit relations also count first, to reserve room, while item arrays
 * add their elements in a single walk.
 */
#include "items/common/list_builder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "items/common/builder_parts.h"

namespace ddm::items {
namespace {

// --------------------------------------------------------------- menus

// A member's definition comes from the member object the host returns; its
// description and help from the member of a second copy of the collection,
// which is released as soon as they are read.
void fillFromMember(Call& call, CDDMenuItem& item, const Line& line) {
    CDDCollection& kept = call.collection(line.id);
    CDDObject& memberObject = call.collectionMember(kept, CStrPP::Constant(line.name_));
    const CDDDefinition* definition = memberObject.getDefinition();
    if (!definition) throw HostContractError("collection member without a definition");
    item.putDefinition(*definition);

    // This copy comes straight from the registry and is owned here, so the unique_ptr frees it on
    // return and also when a throw below leaves early.
    const std::unique_ptr<CDDCollection> second(
        call.registry().getCollection(call.context(), &call.definition(line.id)));
    if (!second) throw HostContractError("host returned no collection");
    const CDDMemberSet* members = second->getMemberSet();
    // A null member set and an unknown name both end in the throw below.
    const CDDMember* member = members ? members->getItem(CStrPP::Constant(line.name_)) : nullptr;
    if (!member) throw HostContractError(std::string("collection has no member ") + line.name_);
    item.putDescription(member->getDescription());
    item.putHelp(member->getHelp());
}

void appendEntry(Call& call, CDDMenu& menu, const Line& line) {
    const bool member = line.kind == Line::MemberEntry || line.kind == Line::ReadOnlyMemberEntry;
    // For a member entry line.id names the collection, not the item shown, so the item starts
    // without a definition and fillFromMember supplies the member's.
    CDDMenuItem item = member ? CDDMenuItem() : CDDMenuItem(call.definition(line.id));
    if (member) fillFromMember(call, item, line);
    if (line.kind == Line::ReadOnlyEntry || line.kind == Line::ReadOnlyMemberEntry) item.putQualification(1, true);
    // A plain entry has 0 in other and gets no qualification; qualified(id, 3) arrives here with
    // 3.
    if (line.kind == Line::Entry && line.other != 0) {
        item.putQualification(static_cast<enumDDMenuItemQualificationType>(line.other), true);
    }
    menu.getMenuItems()->Add(std::move(item), -1, -1);
}

void appendEntries(Call& call, CDDMenu& menu, const Line& line) {
    for (DDLong id : line.ids_) {
        CDDMenuItem item(call.definition(id));
        if (line.kind == Line::ReadOnlyEntries) item.putQualification(1, true);
        menu.getMenuItems()->Add(std::move(item), -1, -1);
    }
}

// Appends the entries from `at` on while `active`, until the end of the menu
// or a line that closes the enclosing block (OrElse, OrElseRetest, EndWhen),
// which it returns. Conditions are tested only in active blocks. The blocks
// balance: checkTable made sure when the table compiled.
const Line* appendBlock(Call& call, CDDMenu& menu, const Line* at, const Line* end, bool active) {
    for (; at != end && !at->head(); ++at) {
        switch (at->kind) {
            case Line::OrElse:
            case Line::OrElseRetest:
            case Line::EndWhen: return at;
            case Line::When: {
                const Condition& condition = *at->condition_;
                const bool holds = active && condition.holds(call);
                // The recursive call returns the line that closes the block, not the one after it.
                // For when(c), a, orElse, b, endWhen with c false, this call walks a inactive and
                // stops at orElse; the next walks b active and stops at endWhen, which the loop's
                // ++at then passes. The result is read without comparing it to end, which relies
                // on balanced blocks.
                at = appendBlock(call, menu, at + 1, end, holds);
                if (at->kind == Line::OrElse || at->kind == Line::OrElseRetest) {
                    // The test of active is needed again because holds is also false when an outer
                    // block is left out; without it the else lines of a skipped block would be
                    // added.
                    const bool otherwise = active && (at->kind == Line::OrElse ? !holds : !condition.holds(call));
                    at = appendBlock(call, menu, at + 1, end, otherwise);
                }
                break;
            }
            case Line::Entry:
            case Line::ReadOnlyEntry:
            case Line::MemberEntry:
            case Line::ReadOnlyMemberEntry:
                if (active) appendEntry(call, menu, *at);
                break;
            case Line::Entries:
            case Line::ReadOnlyEntries:
                if (active) appendEntries(call, menu, *at);
                break;
            default: break;  // action lines: putActionLists
        }
    }
    return at;
}

// Consecutive action lines of one kind form one list; lists are handed over
// in the order they are written. Returns the entries the lines append at
// most (every entry line and every id of an entries line, whichever blocks
// their conditions leave out): the room the item list reserves, counted on
// the same walk over the lines.
std::size_t putActionLists(Call& call, CDDMenu& menu, const Line* at, const Line* end) {
    std::size_t entries = 0;
    while (at != end && !at->head()) {
        if (!at->isAction()) {
            if (at->kind == Line::Entries || at->kind == Line::ReadOnlyEntries) {
                entries += at->ids_.size();
            } else if (at->isEntry()) {
                ++entries;
            }
            ++at;
            continue;
        }
        // A run ends at the first line of another kind: two pre-write lines and then a post-write
        // line give lists of two and one. An entry between two lines of one kind would split them
        // into two lists, both passed to the same setter, so keep such lines adjacent.
        const Line::Kind kind = at->kind;
        const Line* last = at;
        while (last != end && last->kind == kind) ++last;
        // Held by a unique_ptr while it fills, so that a throw from call.definition does not leak
        // the list; release hands it to the menu.
        auto list = std::make_unique<CDDDefinitionList>();
        list->reserve(static_cast<std::size_t>(last - at));
        for (; at != last; ++at) list->Add(call.definition(at->id), -1, -1);
        switch (kind) {
            case Line::PreReadAction: menu.setPreReadActions(list.release()); break;
            case Line::PostReadAction: menu.setPostReadActions(list.release()); break;
            case Line::PreWriteAction: menu.setPreWriteActions(list.release()); break;
            // Only PostWriteAction is left here, since isAction admits just the four action kinds.
            default: menu.setPostWriteActions(list.release()); break;
        }
    }
    return entries;
}

CDDObject* fillMenu(Call& call, CDDObject* object, const Line& head, const Line* end) {
    CDDMenu& menu = objectAs<CDDMenu>(call, object);
    // The lines are reached by stepping on from the head's address, so head must be the element of
    // the table itself, never a copy.
    const Line* first = &head + 1;
    if (head.place_ == Line::AccessFirst) menu.putAccess(head.access_);
    putText(menu, &CDDTexts::putLabel, head.label_);
    if (head.place_ == Line::AccessAfterLabel) menu.putAccess(head.access_);
    putText(menu, &CDDTexts::putHelp, head.help_);
    // Runs before the item list is made because its count sizes that list. The count is an upper
    // bound: when, entry, orElse, readOnly, endWhen counts 2 but adds 1.
    const std::size_t entries = putActionLists(call, menu, first, end);
    menu.setMenuItems(new CDDMenuItemList());
    menu.getMenuItems()->reserve(entries);
    appendBlock(call, menu, first, end, true);
    if (head.place_ == Line::AccessAfterEntries) menu.putAccess(head.access_);
    // Marked last, so a throw on the way here leaves this step undone.
    menu.putAttributesAvailable(true);
    return object;
}

// --------------------------------------------------------------- the others

// The parts the lines below a head add, by what each line adds: the room
// a set reserves before its first part.
template <class PartsOf>
std::size_t linesBelow(const Line& head, const Line* end, PartsOf partsOf) {
    std::size_t parts = 0;
    for (const Line* at = &head + 1; at != end && !at->head(); ++at) parts += partsOf(*at);
    return parts;
}

void addElement(Call& call, CDDItemArray& array, DDLong index, DDLong id, const Line& line) {
    CDDElement element;
    element.putValue(index);
    element.putDefinition(call.definition(id));
    element.putDescription(CStrPP::Constant(line.description_));
    element.putHelp(CStrPP::Constant(line.help_));
    array.getElementSet()->Add(index, std::move(element));
}

void addMember(Call& call, CDDCollection& collection, const MemberRow& row) {
    CDDMember member(CStrPP::Constant(row.name));
    member.putDefinition(call.definition(row.variable));
    member.putDescription(CStrPP::Constant(row.description));
    member.putHelp(CStrPP::Constant(row.help));
    collection.getMemberSet()->Add(std::move(member));
}

CDDObject* fillCollection(Call& call, CDDObject* object, const Line& head, const Line* end) {
    CDDCollection& collection = objectAs<CDDCollection>(call, object);
    putText(collection, &CDDTexts::putLabel, head.label_);
    collection.setMemberSet(new CDDMemberSet());
    // A Members line counts its rows and a single member line counts 1: one member line and a
    // table of five rows reserve room for 6.
    collection.getMemberSet()->reserve(linesBelow(
        head, end, [](const Line& at) { return at.kind == Line::Members ? at.members_.size() : std::size_t{1}; }));
    for (const Line* at = &head + 1; at != end && !at->head(); ++at) {
        if (at->kind == Line::Members) {
            for (const MemberRow& row : at->members_) addMember(call, collection, row);
            continue;
        }
        // Repacked as a row so that single lines and tables share addMember; the cast is needed
        // because a Line keeps its id as a DDLong.
        addMember(call, collection, MemberRow{at->name_, static_cast<item::Id>(at->id), at->description_, at->help_});
    }
    collection.putAttributesAvailable(true);
    return object;
}

CDDObject* fillUnitRelation(Call& call, CDDObject* object, const Line& head, const Line* end) {
    CDDUnit& unit = objectAs<CDDUnit>(call, object);
    // In a unit relation's head, id is the relation itself and other is the unit variable.
    unit.putUnit(call.definition(head.other));
    unit.setReread(new CDDVariableDefinitionSet());
    unit.getReread()->reserve(linesBelow(head, end, [](const Line&) { return std::size_t{1}; }));
    for (const Line* at = &head + 1; at != end && !at->head(); ++at) {
        unit.getReread()->Insert(call.definition(at->id));
    }
    unit.putAttributesAvailable(true);
    return object;
}

CDDObject* fillItemArray(Call& call, CDDObject* object, const Line& head, const Line* end) {
    CDDItemArray& array = objectAs<CDDItemArray>(call, object);
    putText(array, &CDDTexts::putLabel, head.label_);
    array.setElementSet(new CDDElementSet());
    for (const Line* at = &head + 1; at != end && !at->head(); ++at) {
        if (at->kind == Line::Elements) {
            DDLong index = 0;
            // Incremented before use, so the ids {a, b} get the indexes 1 and 2. The counter
            // restarts for each Elements line, so two such lines under one head would both number
            // from 1.
            for (DDLong id : at->ids_) addElement(call, array, ++index, id, *at);
            continue;
        }
        addElement(call, array, at->other, at->id, *at);
    }
    array.putAttributesAvailable(true);
    return object;
}

}  // namespace

CDDObject* fillRow(Call& call, CDDObject* object, const Line* head, const Line* end) {
    switch (head->kind) {
        case Line::Menu: return fillMenu(call, object, *head, end);
        case Line::Collection: return fillCollection(call, object, *head, end);
        case Line::UnitRelation: return fillUnitRelation(call, object, *head, end);
        // Among heads only ItemArray is left. A line that is no head would land here too, so
        // callers must pass a head, as rowAttributes does by its position table.
        default: return fillItemArray(call, object, *head, end);
    }
}

}  // namespace ddm::items
