#include "relations/command_table.h"

#include <array>
#include <iterator>

namespace ddm {
namespace {

using namespace item;

#define PENDING CommandAddressing{}
#define BLOCK(block, index) CommandAddressing{CommandAddressing::Block, block, index}
#define SLOT(slot, index) CommandAddressing{CommandAddressing::Slot, slot, index}
#define MASKED(variable, mask) CommandPlace{variable, mask}
#define COMMAND(command, addressing, side, ...) {command, addressing, CommandEntry::side, {__VA_ARGS__}},

const CommandEntry kCommandTable[] = {
#include "relations/command_table.def"
};

#undef COMMAND
#undef MASKED
#undef SLOT
#undef BLOCK
#undef PENDING

const std::array<const CommandEntry*, kItemTableSize>& entriesById() {
    static const auto table = [] {
        std::array<const CommandEntry*, kItemTableSize> byId{};
        for (const CommandEntry& entry : kCommandTable) byId[static_cast<std::size_t>(entry.command)] = &entry;
        return byId;
    }();
    return table;
}

}  // namespace

const CommandEntry* commandTableBegin() { return std::begin(kCommandTable); }
const CommandEntry* commandTableEnd() { return std::end(kCommandTable); }
std::size_t commandTableSize() { return std::size(kCommandTable); }

const CommandEntry* commandEntry(DDLong command) {
    return isItemId(command) ? entriesById()[static_cast<std::size_t>(command)] : nullptr;
}

}  // namespace ddm
