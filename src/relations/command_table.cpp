#include "relations/command_table.h"

#include <array>
#include <initializer_list>
#include <stdexcept>

// The rows: the command table, or a table of its form given when compiling.
#ifndef DDM_COMMAND_TABLE
#define DDM_COMMAND_TABLE "relations/command_table.def"
#endif

namespace ddm {
namespace {

using namespace item;

#define BLOCK(block, index) \
    CommandAddressing { CommandAddressing::Block, block, index }
#define SLOT(slot, index) \
    CommandAddressing { CommandAddressing::Slot, slot, index }
#define MASKED(variable, mask) \
    CommandPlace { variable, mask }

// Every command's data items, one after the other in table order.
// clang-format off
constexpr CommandPlace kPlaces[] = {
#define COMMAND(command, addressing, side, ...) __VA_ARGS__,
#include DDM_COMMAND_TABLE
#undef COMMAND
};
// clang-format on

// Each row but its data items, and how many data items it has.
struct Row {
    DDLong command;
    CommandAddressing addressing;
    CommandEntry::Side side;
    std::size_t places;
};

// clang-format off
constexpr Row kRows[] = {
#define COMMAND(command, addressing, side, ...) \
    {command, addressing, CommandEntry::side, std::initializer_list<CommandPlace>{__VA_ARGS__}.size()},
#include DDM_COMMAND_TABLE
#undef COMMAND
};
// clang-format on

#undef MASKED
#undef SLOT
#undef BLOCK

constexpr std::size_t kCommandCount = countOfKind(DD_OBJECT_COMMAND);
using CommandTable = std::array<CommandEntry, kCommandCount>;

constexpr void expect(bool ok, const char* what) {
    if (!ok) throw std::logic_error(what);
}

// The entries, checked against the catalogue when they compile: every command
// once, in ascending id order; blocks that are block items; data items that
// are variables.
constexpr CommandTable makeCommandTable() {
    CommandTable table{};
    std::size_t first = 0;
    DDLong previous = 0;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        expect(isOfKind(row.command, DD_OBJECT_COMMAND), "a command row names an item that is no command");
        expect(row.command > previous, "command rows out of id order");
        expect(row.addressing.kind != CommandAddressing::Block || isOfKind(row.addressing.target, DD_OBJECT_BLOCK),
               "a command addresses a block that is no block item");
        const Span<CommandPlace> places(kPlaces + first, row.places);
        for (const CommandPlace& place : places) {
            expect(isOfKind(place.variable, DD_OBJECT_VARIABLE), "a data item of a command is no variable");
        }
        if (i < table.size()) table[i] = CommandEntry{row.command, row.addressing, row.side, places};
        previous = row.command;
        first += row.places;
    }
    expect(std::size(kRows) == kCommandCount, "the command table holds another number of commands than the catalogue");
    return table;
}

constexpr CommandTable kCommandTable = makeCommandTable();

constexpr std::array<const CommandEntry*, kItemTableSize> makeIndex() {
    std::array<const CommandEntry*, kItemTableSize> byId{};
    for (const CommandEntry& entry : kCommandTable) byId[static_cast<std::size_t>(entry.command)] = &entry;
    return byId;
}

constexpr std::array<const CommandEntry*, kItemTableSize> kEntriesById = makeIndex();

}  // namespace

const CommandEntry* commandTableBegin() { return kCommandTable.data(); }
const CommandEntry* commandTableEnd() { return kCommandTable.data() + kCommandTable.size(); }
std::size_t commandTableSize() { return kCommandTable.size(); }

const CommandEntry* commandEntry(DDLong command) {
    return isItemId(command) ? kEntriesById[static_cast<std::size_t>(command)] : nullptr;
}

}  // namespace ddm
