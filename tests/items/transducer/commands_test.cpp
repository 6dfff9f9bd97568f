// The transducer's 64 commands: the device addressing (the transducer block by
// relative index, or a slot by absolute index) and data items the command
// builder builds, and the relations registered for them.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "relations/command_table.h"
#include "support/command_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::one;
using test::Place;
using test::unmasked;

// Gives the tests below the command fixture. One table of expected commands serves both: the first
// test builds each listed command and compares its address and transaction with the row, the
// second walks the registered relations and checks that they name the same commands. A command
// added to the block therefore needs a row here, and the expected count of 64 has to follow.
class TransducerCommands : public test::CommandTest {};

// Collides with no slot of the table, where only 0 and 1 occur.
constexpr DDLong kBlock = -1;  // addressed through transducer_block_1

// One row per command. A parameter that can be both read and written has two rows with the same
// address and items, which differ in the id and the read flag.
struct CommandCase {
    DDLong id;
    DDLong slot;  // kBlock, or the slot
    // Relative to the block when slot is kBlock, absolute within the slot otherwise, so 8 under
    // kBlock and 67 under slot 0 are on different scales.
    DDLong index;
    bool read;
    std::vector<Place> items;
};

// Twelve consecutive items, 535 to 546, come with the one header read.
const std::vector<Place> kHeader = unmasked({535, 536, 537, 538, 539, 540, 541, 542, 543, 544, 545, 546});
// The second number is a bit mask, 0 for none. 581 takes 252, the upper six bits of a byte, and
// 582 takes 3, the lower two. Together they make 255, so the two items share one byte without
// overlap.
const std::vector<Place> kVolumeFlow = {{580, 0}, {581, 252}, {582, 3}};

// clang-format off
const CommandCase kCommands[] = {
    // --- profile items: header, standard parameters, modes, alarm summaries
    {read_trans1_blk, kBlock, 0, true, kHeader},
    {read_trans1_st_rev, kBlock, 1, true, one(548)},
    {read_trans1_tag_desc, kBlock, 2, true, one(549)},
    {write_trans1_tag_desc, kBlock, 2, false, one(549)},
    {read_trans1_strategy, kBlock, 3, true, one(554)},
    {write_trans1_strategy, kBlock, 3, false, one(554)},
    {read_trans1_alert_key, kBlock, 4, true, one(555)},
    {write_trans1_alert_key, kBlock, 4, false, one(555)},
    {read_trans1_target_mode, kBlock, 5, true, one(560)},
    {write_trans1_target_mode, kBlock, 5, false, one(560)},
    {read_trans1_mode, kBlock, 6, true, unmasked({562, 563, 564})},
    {read_trans1_alarm, kBlock, 7, true, unmasked({566, 567, 568, 569})},
    // --- profile flow parameters
    {read_trans1_calibration_factor, kBlock, 8, true, one(570)},
    {write_trans1_calibration_factor, kBlock, 8, false, one(570)},
    {read_trans1_low_flow_cutoff, kBlock, 9, true, one(573)},
    {write_trans1_low_flow_cutoff, kBlock, 9, false, one(573)},
    {read_trans1_nominal_size_units, kBlock, 16, true, one(577)},
    {write_trans1_nominal_size_units, kBlock, 16, false, one(577)},
    {read_trans1_volume_flow, kBlock, 17, true, kVolumeFlow},
    {read_trans1_volume_flow_units, kBlock, 18, true, one(584)},
    {write_trans1_volume_flow_units, kBlock, 18, false, one(584)},
    {read_trans1_volume_flow_lower_limit, kBlock, 19, true, one(588)},
    {read_trans1_volume_flow_upper_limit, kBlock, 20, true, one(590)},
    {read_trans1_vortex_frequency_lower_limit, kBlock, 35, true, one(594)},
    {read_trans1_vortex_frequency_upper_limit, kBlock, 36, true, one(596)},
    {read_trans1_vortex_frequency_units, kBlock, 34, true, one(598)},
    {write_trans1_vortex_frequency_units, kBlock, 34, false, one(598)},
    // --- configuration
    {read_CHECK_CFG, 0, 84, true, one(607)},
    {read_DEVICETYPESTORED, 0, 85, true, one(609)},
    // --- maker items on the same block parameters; the value reads carry the
    // byte that follows the value in DynDummyInt1
    {read_trans1_calibration_factor_vh, kBlock, 8, true, one(802)},
    {read_trans1_low_flow_cutoff_vh, kBlock, 9, true, one(804)},
    {write_trans1_low_flow_cutoff_vh, kBlock, 9, false, one(804)},
    {read_trans1_mass_flow_vh, kBlock, 21, true, unmasked({817, 612})},
    {read_trans1_mass_flow_hi_limit, kBlock, 24, true, one(808)},
    {write_trans1_mass_flow_hi_limit, kBlock, 24, false, one(808)},
    {read_trans1_mass_flow_lo_limit, kBlock, 23, true, one(811)},
    {write_trans1_mass_flow_lo_limit, kBlock, 23, false, one(811)},
    {read_trans1_mass_flow_units_vh, kBlock, 22, true, one(814)},
    {write_trans1_mass_flow_units_vh, kBlock, 22, false, one(814)},
    {read_trans1_nominal_size, kBlock, 15, true, one(818)},
    {write_trans1_nominal_size, kBlock, 15, false, one(818)},
    {read_trans1_volume_flow_vh, kBlock, 17, true, unmasked({831, 612})},
    {read_trans1_volume_flow_lower_limit_vh, kBlock, 19, true, one(822)},
    {write_trans1_volume_flow_lower_limit_vh, kBlock, 19, false, one(822)},
    {read_trans1_volume_flow_units_vh, kBlock, 18, true, one(825)},
    {write_trans1_volume_flow_units_vh, kBlock, 18, false, one(825)},
    {read_trans1_volume_flow_upper_limit_vh, kBlock, 20, true, one(828)},
    {write_trans1_volume_flow_upper_limit_vh, kBlock, 20, false, one(828)},
    {read_trans1_vortex_frequency, kBlock, 33, true, unmasked({833, 612})},
    // --- version information
    {read_VERSIONINFOAMPHWID, 0, 67, true, one(834)},
    {read_VERSIONINFOAMPHWREV, 0, 66, true, one(836)},
    {read_VERSIONINFOAMPPRODID, 0, 70, true, one(838)},
    {read_VERSIONINFOAMPSWID, 0, 69, true, one(840)},
    {read_VERSIONINFOAMPSWREV, 0, 68, true, one(842)},
    {read_VERSIONINFODEVICEPRODID, 0, 65, true, one(844)},
    {write_VERSIONINFODEVICEPRODID, 0, 65, false, one(844)},
    {read_VERSIONINFODSCSENSNR, 1, 173, true, one(847)},
    {write_VERSIONINFODSCSENSNR, 1, 173, false, one(847)},
    {read_VERSIONINFOINPOUTPHWID, 0, 72, true, one(850)},
    {read_VERSIONINFOINPOUTPHWREV, 0, 71, true, one(852)},
    {read_VERSIONINFOINPOUTPPRODID, 0, 75, true, one(854)},
    {read_VERSIONINFOINPOUTPSWID, 0, 74, true, one(856)},
    {read_VERSIONINFOINPOUTPSWREV, 0, 73, true, one(858)},
    {read_VERSIONINFOSENSTYPE, 1, 172, true, one(860)},
};
// clang-format on

TEST_F(TransducerCommands, EachCommandAddressesItsParameterWithItsDataItems) {
    // Stops at once if a row was lost or added without the count being changed.
    ASSERT_EQ(std::size(kCommands), 64u);
    for (const CommandCase& c : kCommands) {
        const std::string name = catalogueEntry(c.id).name;
        const auto command = describeAs<CDDCommand>(c.id);
        ASSERT_TRUE(command->getAttributesAvailable()) << name;
        // The two kinds of address exclude each other: a command has a block or a slot, and the
        // pointer of the other kind stays null.
        if (c.slot == kBlock) {
            ASSERT_NE(command->getBlock(), nullptr) << name;
            EXPECT_EQ(command->getBlock()->getcDefinition()->getID(), transducer_block_1) << name;
            EXPECT_EQ(command->getSlot(), nullptr) << name;
            // One lookup per command. The count covers the last fill only, so it stays 1
            // throughout the loop.
            EXPECT_EQ(host.count("getBlockObject"), 1u) << name;
        } else {
            ASSERT_NE(command->getSlot(), nullptr) << name;
            // The first getSlot() gives the slot object, the second its number.
            EXPECT_EQ(command->getSlot()->getSlot(), c.slot) << name;
            EXPECT_EQ(command->getBlock(), nullptr) << name;
            EXPECT_TRUE(host.calls().empty()) << name;  // a slot needs nothing of the host
        }
        EXPECT_EQ(command->getIndex()->getIndex(), c.index) << name;
        EXPECT_EQ(*command->getOperation(), c.read ? DD_OPERATION_READ : DD_OPERATION_WRITE) << name;
        // Kept apart from the host calls: a block command makes a call for the block object but
        // reads no variable value, so the test puts none.
        EXPECT_TRUE(host.reads().empty()) << name;
        // Compares the built data items with the row. read_trans1_volume_flow, for instance, has
        // to bring 580 unmasked and 581 and 582 with their masks.
        expectTransaction(*command, c.read, c.items);
    }
}

// Every command of the block's ids is addressed and listed above; the block
// item addresses no command of another block.
TEST_F(TransducerCommands, TheTableAddressesEveryCommandOfTheBlock) {
    std::vector<DDLong> listed;
    for (const CommandCase& c : kCommands) listed.push_back(c.id);
    std::vector<DDLong> addressed;
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        // An entry belongs to the block if its command id lies in one of two closed ranges, so
        // this relies on the order of the ids. A transducer command numbered outside both is not
        // counted, but the check below reports it if it is addressed through the block.
        const bool ours = (e->command >= trans1 && e->command <= DynDummyInt1) ||
                          (e->command >= trans1_calibration_factor_vh && e->command <= VortexFreqMin);
        // Comes before the skip, so that an entry with an id outside the ranges is still seen
        // here. Commands addressed by slot, such as read_CHECK_CFG at slot 0, are judged by their
        // id alone.
        if (e->addressing.kind == CommandAddressing::Block && e->addressing.target == transducer_block_1) {
            EXPECT_TRUE(ours) << e->command;
        }
        if (!ours) continue;
        addressed.push_back(e->command);
    }
    // The rows are grouped by topic, so they are sorted by id first. The registered entries stay
    // in the order walked, and the comparison therefore also requires the command table to be
    // ascending. A command registered twice would make addressed longer than listed and fail.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(addressed, listed);
}

}  // namespace
}  // namespace ddm
