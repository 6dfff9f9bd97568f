/*
 * Fills command objects from the command table through a Frame. bindAddressedCommands enters
 * commandAttributes for the entries whose addressing is known and passes over the pending ones;
 * commandAttributes looks the entry up by the frame's id and passes it to fillCommand. The one
 * transaction is completed before it is inserted into the command's set.
 */
#include "items/common/command_frame.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/frame.h"

namespace ddm::items {
namespace {

// The list chosen by the member pointer must already be set on the transaction, since it is
// dereferenced unchecked. Each item is filled before Add sees it, and the unique_ptr frees it at
// the end of its pass.
void addDataItems(Frame& frame, const CommandEntry& entry, CDDTransaction& transaction,
                  CDDDataItemList* (CDDTransaction::*list)() const) {
    for (const CommandPlace& place : entry.places) {
        const auto item = std::make_unique<CDDDataItem>();
        item->putKind(DD_DATA_ITEM_REFERENCE);
        item->getReference()->putDefinition(frame.definition(place.variable));
        item->putMask(place.mask);
        (transaction.*list)()->Add(*item, -1, -1);
    }
}

}  // namespace

CDDObject* fillCommand(Frame& frame, CDDObject* object, const CommandEntry& entry) {
    CDDCommand& command = objectAs<CDDCommand>(frame, object);
    const CommandAddressing& at = entry.addressing;
    switch (at.kind) {
        case CommandAddressing::Block: command.putBlock(frame.blockObject(at.target)); break;
        case CommandAddressing::Slot: command.setSlot(new CDDSlot(at.target)); break;
        // bindAddressedCommands leaves these entries out, so this throws only when the fill is
        // reached some other way.
        case CommandAddressing::Pending:
            throw std::logic_error("command " + std::to_string(entry.command) + " has no addressing");
    }
    command.setIndex(new CDDIndex(at.index));
    command.putOperation(entry.operation());
    command.setTransactionSet(new CDDTransactionSet());

    const auto transaction = std::make_unique<CDDTransaction>(0);
    transaction->setRequest(new CDDDataItemList());
    if (entry.side == CommandEntry::REPLY) {
        transaction->setReply(new CDDDataItemList());
        addDataItems(frame, entry, *transaction, &CDDTransaction::getReply);
    } else {
        addDataItems(frame, entry, *transaction, &CDDTransaction::getRequest);
        transaction->setReply(new CDDDataItemList());
    }
    command.getTransactionSet()->Insert(*transaction);
    command.putAttributesAvailable(true);
    return object;
}

CDDObject* commandAttributes(Frame& frame, CDDObject* object) {
    const CommandEntry* entry = commandEntry(frame.id());
    if (!entry) throw std::logic_error("item " + std::to_string(frame.id()) + " is no command of the table");
    return fillCommand(frame, object, *entry);
}

void bindAddressedCommands(AttributeTable& table) {
    for (const CommandEntry* entry = commandTableBegin(); entry != commandTableEnd(); ++entry) {
        if (entry->addressing.kind != CommandAddressing::Pending) {
            // The command's id is itself the index into the table.
            table[static_cast<std::size_t>(entry->command)] = &commandAttributes;
        }
    }
}

}  // namespace ddm::items
