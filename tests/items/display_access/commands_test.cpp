// The display, access and identification parameters' 37 commands: the slot
// or block each addresses, its index, and its one variable, as built and as
// registered.
#include <iterator>
#include <vector>

#include "items/display_access/parameter_commands.h"

namespace ddm {
namespace {

using namespace item;
using test::block;
using test::kRead;
using test::kWrite;
using test::ParameterCommand;
using test::slot;

// Both bounds are inclusive, since tableCommands keeps an id when it is >= first and <= last. The
// span holds 66 ids, variables and methods among them; the 37 in kCommands are its commands.
constexpr DDLong kFirst = 613;
constexpr DDLong kLast = 678;
constexpr DDLong kOfflineUnitTransfer = 744;  // the block's one item beyond its range; no command

class DisplayAccessCommands : public test::ParameterCommands {};

// clang-format off
const ParameterCommand kCommands[] = {
    {read_func1_AI_alarm_hys, block(function_block_1), 19, kRead, func1_AI_alarm_hys},
    {write_func1_AI_alarm_hys, block(function_block_1), 19, kWrite, func1_AI_alarm_hys},
    {read_func1_AI_channel, block(function_block_1), 14, kRead, func1_AI_channel},
    {write_func1_AI_channel, block(function_block_1), 14, kWrite, func1_AI_channel},
    {read_func2_TOT_channel_vh, block(function_block_2), 12, kRead, func2_TOT_channel_vh},
    {write_func2_TOT_channel_vh, block(function_block_2), 12, kWrite, func2_TOT_channel_vh},
    {read_HMIACCESSCODE, slot(1), 130, kRead, HMIACCESSCODE},
    {write_HMIACCESSCODE, slot(1), 130, kWrite, HMIACCESSCODE},
    {read_HMIASSIGNLINE, slot(1), 133, kRead, HMIASSIGNLINE},
    {write_HMIASSIGNLINE, slot(1), 133, kWrite, HMIASSIGNLINE},
    {read_HMIASSIGNLINE2, slot(1), 134, kRead, HMIASSIGNLINE2},
    {write_HMIASSIGNLINE2, slot(1), 134, kWrite, HMIASSIGNLINE2},
    {read_HMIDAMPING, slot(1), 137, kRead, HMIDAMPING},
    {write_HMIDAMPING, slot(1), 137, kWrite, HMIDAMPING},
    {read_HMIFORMAT, slot(1), 136, kRead, HMIFORMAT},
    {write_HMIFORMAT, slot(1), 136, kWrite, HMIFORMAT},
    {read_HMIHUNDREDPERCENTVAL, slot(1), 135, kRead, HMIHUNDREDPERCENTVAL},
    {write_HMIHUNDREDPERCENTVAL, slot(1), 135, kWrite, HMIHUNDREDPERCENTVAL},
    {read_HMIHUNDREDPERCENTVALMULTMAIN, slot(1), 184, kRead, HMIHUNDREDPERCENTVALMULTMAIN},
    {write_HMIHUNDREDPERCENTVALMULTMAIN, slot(1), 184, kWrite, HMIHUNDREDPERCENTVALMULTMAIN},
    {read_HMILANGUAGE, slot(1), 129, kRead, HMILANGUAGE},
    {write_HMILANGUAGE, slot(1), 129, kWrite, HMILANGUAGE},
    {read_HMILCDCONTRAST, slot(1), 138, kRead, HMILCDCONTRAST},
    {write_HMILCDCONTRAST, slot(1), 138, kWrite, HMILCDCONTRAST},
    {read_HMIPRIVATECODE, slot(1), 131, kRead, HMIPRIVATECODE},
    {write_HMIPRIVATECODE, slot(1), 131, kWrite, HMIPRIVATECODE},
    {read_HMISTATELOCKING, slot(1), 132, kRead, HMISTATELOCKING},
    {read_HMITST, slot(1), 139, kRead, HMITST},
    {write_HMITST, slot(1), 139, kWrite, HMITST},
    {read_OnlineTest, slot(1), 132, kRead, OnlineTest},
    {read_PB_DEV_BUS_ADDR, slot(0), 54, kRead, PB_DEV_BUS_ADDR},
    {read_PB_SET_UNIT_TO_BUS, slot(0), 56, kRead, PB_SET_UNIT_TO_BUS},
    {write_PB_SET_UNIT_TO_BUS, slot(0), 56, kWrite, PB_SET_UNIT_TO_BUS},
    {read_phys_hardware_rev, block(physical_block), 9, kRead, phys_hardware_rev},
    {read_phys_software_rev, block(physical_block), 8, kRead, phys_software_rev},
    {read_phys_tag_desc_vh, block(physical_block), 2, kRead, phys_tag_desc_vh},
    {write_phys_tag_desc_vh, block(physical_block), 2, kWrite, phys_tag_desc_vh},
};
// clang-format on

TEST_F(DisplayAccessCommands, EachCommandAddressesItsParameterWithItsOneVariable) {
    ASSERT_EQ(std::size(kCommands), 37u);
    // Collected in row order because the comparison below is of vectors, not sets: the rows must
    // stand in the order of the command table. Swapping a read row with its write row would fail
    // there although each row passes by itself.
    std::vector<DDLong> ids;
    for (const ParameterCommand& c : kCommands) {
        // A fatal check inside expectCommand returns from that function alone, so the loop goes
        // on, the id is still recorded and the range comparison below stays meaningful.
        expectCommand(c);
        ids.push_back(c.id);
    }
    // Every command of the block's range is here, addressed.
    EXPECT_EQ(tableCommands(kFirst, kLast), ids);
}

TEST_F(DisplayAccessCommands, TheAccessStateAndTheOnlineTestReadOneParameter) {
    // The parameter that brings the access state is read as a two-byte
    // integer too; the two reads differ only in their variable.
    const CommandEntry* state = commandEntry(read_HMISTATELOCKING);
    const CommandEntry* online = commandEntry(read_OnlineTest);
    // Both pointers are dereferenced below, so a command that is not in the table has to end the
    // test here.
    ASSERT_TRUE(state && online);
    // With the kind fixed as Slot, target is a slot number. The online test is then compared with
    // the state's values, not with literals; the numbers themselves, slot 1 and index 132, are
    // held by the two rows in kCommands.
    EXPECT_EQ(state->addressing.kind, CommandAddressing::Slot);
    EXPECT_EQ(online->addressing.kind, state->addressing.kind);
    EXPECT_EQ(online->addressing.target, state->addressing.target);
    EXPECT_EQ(online->addressing.index, state->addressing.index);
    // The access state has no write command: the access-code methods set it.
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        // A write carries its variable in the request, while read_HMISTATELOCKING has the state
        // outside its request and so passes. The walk covers the whole table, not just kFirst to
        // kLast, so a write of the state under an id of another block fails too.
        if (e->side == CommandEntry::REQUEST) {
            for (const CommandPlace& p : e->places) EXPECT_NE(p.variable, HMISTATELOCKING) << e->command;
        }
    }
}

TEST_F(DisplayAccessCommands, HostFailuresPassOutAndLeaveNothing) {
    // The range goes in whole, ids that are no commands included. Item 744 lies past 678 and so
    // needs the call of its own below.
    expectHostFailuresLeaveNothing(kFirst, kLast);
    expectEveryHostFailurePassesOut(kOfflineUnitTransfer);
}

}  // namespace
}  // namespace ddm
