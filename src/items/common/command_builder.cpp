/*
 * Turns entries of the command table into the attributes of command objects. bindCommands
 * registers one shared function, commandAttributes, under each entry's id; when called, that
 * function finds the entry again by the call's id and hands it to fillCommand. The side of the
 * entry decides which list of the single transaction takes the data items.
 */
#include "items/common/command_builder.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/call.h"

namespace ddm::items {
namespace {

// The rows that bind the commands: the command table's (ddhost catalogue --where).
constexpr char kCommandRowsFile[] = "src/relations/command_table.def";

// The member pointer picks the request or the reply list. That list must be set on the transaction
// beforehand, because the getter's result is used without a null check.
void addDataItems(Call& call, const CommandEntry& entry, CDDTransaction& transaction,
                  CDDDataItemList* (CDDTransaction::*list)() const) {
    (transaction.*list)()->reserve(entry.places.size());
    for (const CommandPlace& place : entry.places) {
        CDDDataItem item;
        item.putKind(DD_DATA_ITEM_REFERENCE);
        item.getReference()->putDefinition(call.definition(place.variable));
        item.putMask(place.mask);
        (transaction.*list)()->Add(std::move(item), -1, -1);
    }
}

}  // namespace

CDDObject* fillCommand(Call& call, CDDObject* object, const CommandEntry& entry) {
    CDDCommand& command = objectAs<CDDCommand>(call, object);
    const CommandAddressing& at = entry.addressing;
    switch (at.kind) {
        case CommandAddressing::Block: command.setBlock(call.blockObjectToKeep(at.target).release()); break;
        case CommandAddressing::Slot: command.setSlot(new CDDSlot(at.target)); break;
    }
    command.setIndex(new CDDIndex(at.index));
    command.putOperation(entry.operation());
    command.setTransactionSet(new CDDTransactionSet());

    CDDTransaction transaction(0);
    transaction.setRequest(new CDDDataItemList());
    if (entry.side == CommandEntry::REPLY) {
        transaction.setReply(new CDDDataItemList());
        addDataItems(call, entry, transaction, &CDDTransaction::getReply);
    } else {
        addDataItems(call, entry, transaction, &CDDTransaction::getRequest);
        transaction.setReply(new CDDDataItemList());
    }
    // Moved in only after both lists are set and filled; the local transaction must not be used
    // after this.
    command.getTransactionSet()->Insert(std::move(transaction));
    command.putAttributesAvailable(true);
    return object;
}

CDDObject* commandAttributes(Call& call, CDDObject* object) {
    const CommandEntry* entry = commandEntry(call.id());
    // A missing entry throws before the object is touched, so no partly filled command results.
    if (!entry) throw std::logic_error("item " + std::to_string(call.id()) + " is no command of the table");
    return fillCommand(call, object, *entry);
}

void bindCommands(AttributeTable& table) {
    for (const CommandEntry* entry = commandTableBegin(); entry != commandTableEnd(); ++entry) {
        table.bind(entry->command, &commandAttributes, kCommandRowsFile);
    }
}

}  // namespace ddm::items
