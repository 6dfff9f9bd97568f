// The data items of every command: which variables its transaction 0 carries,
// on which side, in which order and with which masks, and how the command
// addresses the device. Registered relations and built transactions both come
// from here.
#pragma once

#include <cstddef>

#include "engine/catalogue.h"
#include "engine/span.h"

namespace ddm {

// One data item of a command: a variable, and the part of its value it
// carries (0: the whole value).
struct CommandPlace {
    DDLong variable;
    DDLong mask;
    constexpr CommandPlace(item::Id v) : variable(v), mask(0) {}  // NOLINT: rows list bare names
    constexpr CommandPlace(item::Id v, DDLong m) : variable(v), mask(m) {}
};

struct CommandAddressing {
    enum Kind { Block, Slot };
    Kind kind = Block;
    DDLong target = 0;  // the block item, or the slot number
    DDLong index = 0;   // relative to the block, or absolute in the slot
};

struct CommandEntry {
    enum Side { REQUEST, REPLY };

    DDLong command = 0;
    CommandAddressing addressing{};
    Side side = REQUEST;  // the side that carries the data items; the other is empty
    Span<CommandPlace> places{};

    // Read commands carry their data items in the reply, write commands in the request.
    constexpr enumDDCommandOperationType operation() const {
        return side == REPLY ? DD_OPERATION_READ : DD_OPERATION_WRITE;
    }
};

// All command entries, in ascending command id: one per command of the
// catalogue (checked when the table compiles, with the kinds of the items its
// rows name).
const CommandEntry* commandTableBegin();
const CommandEntry* commandTableEnd();
std::size_t commandTableSize();

// The entry of a command id, or null.
const CommandEntry* commandEntry(DDLong command);

}  // namespace ddm
