// The analog input's 45 commands: the device addressing and data items the
// command builder builds, and the relations registered for them.
#include <vector>

#include "relations/command_table.h"
#include "support/command_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::BlockCommandCase;
using test::one;
using test::Place;
using test::unmasked;

// Compares the analog input's commands with a hand-written table, then looks at the same commands
// from the other side. The first test takes a row at a time from kCommands, giving command, index,
// read or write and expected places, and hands it to expectBlockCommand together with the block.
// The second walks the registered command table itself and picks out the entries aimed at
// function_block_1, so it also sees entries that have no row here. A place is an item id with a
// bit mask, where mask 0 means that the item is not split.
class AnalogInputCommands : public test::CommandTest {};

// The places stand in expected order, not in id order: 281 to 284 come ahead of 240 to 247.
const std::vector<Place> kHeader = {{281, 0}, {282, 0}, {283, 0}, {284, 0}, {240, 0}, {241, 0},
                                    {242, 0}, {243, 0}, {244, 0}, {245, 0}, {246, 0}, {247, 0}};
// Masks 252 (binary 11111100) and 3 (binary 00000011) share no bit and together give 255, so
// quality and limit divide one byte between them.
const std::vector<Place> kOutput = {{305, 0}, {306, 252}, {307, 3}};
// Here the two masked status places come first and the value follows, the reverse of kOutput.
const std::vector<Place> kSimulation = {{337, 252}, {338, 3}, {336, 0}, {339, 0}};

// clang-format off
const BlockCommandCase kCommands[] = {
    {read_func1_AI_pv_ftime, 16, true, one(292)},
    {write_func1_AI_pv_ftime, 16, false, one(292)},
    {read_func1_AI_blk, 0, true, kHeader},
    {read_func1_AI_st_rev, 1, true, one(248)},
    {read_func1_AI_tag_desc, 2, true, one(249)},
    {write_func1_AI_tag_desc, 2, false, one(249)},
    {read_func1_AI_strategy, 3, true, one(250)},
    {write_func1_AI_strategy, 3, false, one(250)},
    {read_func1_AI_alert_key, 4, true, one(251)},
    {write_func1_AI_alert_key, 4, false, one(251)},
    {read_func1_AI_target_mode, 5, true, one(293)},
    {write_func1_AI_target_mode, 5, false, one(293)},
    {read_func1_AI_mode, 6, true, {{294, 0}, {295, 0}, {296, 0}}},
    {read_func1_AI_alarm, 7, true, {{297, 0}, {298, 0}, {299, 0}, {300, 0}}},
    {read_func1_AI_batch_information, 8, true, {{301, 0}, {302, 0}, {303, 0}, {304, 0}}},
    {write_func1_AI_batch_information, 8, false, {{301, 0}, {302, 0}, {303, 0}, {304, 0}}},
    {read_func1_AI_out, 10, true, kOutput},
    {write_func1_AI_out, 10, false, kOutput},
    {read_func1_AI_pv, 11, true, {{620, 0}, {308, 0}}},
    {write_func1_AI_pv, 11, false, {{620, 0}, {308, 0}}},
    {read_func1_AI_out_scale, 12, true, {{309, 0}, {310, 0}, {359, 0}, {360, 0}}},
    {read_func1_AI_out_scale_2, 12, true, {{362, 0}, {362, 0}, {311, 0}, {619, 0}}},
    {write_func1_AI_out_scale, 12, false, {{309, 0}, {310, 0}, {311, 0}, {619, 0}}},
    {read_func1_AI_lin_type, 13, true, one(313)},
    {write_func1_AI_lin_type, 13, false, one(313)},
    {read_func1_AI_FSafeType, 17, true, one(314)},
    {write_func1_AI_FSafeType, 17, false, one(314)},
    {read_func1_AI_FSafeValue, 18, true, one(315)},
    {write_func1_AI_FSafeValue, 18, false, one(315)},
    {read_func1_AI_hi_hi_lim, 21, true, one(286)},
    {write_func1_AI_hi_hi_lim, 21, false, one(286)},
    {read_func1_AI_hi_lim, 23, true, one(287)},
    {write_func1_AI_hi_lim, 23, false, one(287)},
    {read_func1_AI_lo_lim, 25, true, one(288)},
    {write_func1_AI_lo_lim, 25, false, one(288)},
    {read_func1_AI_lo_lo_lim, 27, true, one(289)},
    {write_func1_AI_lo_lo_lim, 27, false, one(289)},
    {read_func1_AI_hi_hi_alm, 30, true, unmasked({316, 317, 318, 319, 320})},
    {read_func1_AI_hi_alm, 31, true, unmasked({321, 322, 323, 324, 325})},
    {read_func1_AI_lo_alm, 32, true, unmasked({326, 327, 328, 329, 330})},
    {read_func1_AI_lo_lo_alm, 33, true, unmasked({331, 332, 333, 334, 335})},
    {read_func1_AI_simulate, 34, true, kSimulation},
    {write_func1_AI_simulate, 34, false, kSimulation},
    {read_func1_AI_out_unit_text, 35, true, one(340)},
    {write_func1_AI_out_unit_text, 35, false, one(340)},
};
// clang-format on

TEST_F(AnalogInputCommands, EachCommandAddressesTheBlockAtItsIndexWithItsDataItems) {
    // Fixes the number of rows, so that a row lost from the table fails here instead of quietly
    // going unchecked.
    ASSERT_EQ(std::size(kCommands), 45u);
    for (const BlockCommandCase& c : kCommands) expectBlockCommand(function_block_1, c);
}

TEST_F(AnalogInputCommands, OnlyTheStatusBytesAreSplitByMasks) {
    // Counted because the checks inside the loop would also pass if no place carried a mask at
    // all.
    std::size_t masked = 0;
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        // The table is shared with other targets, whose entries are passed over before any
        // expectation is applied.
        if (e->addressing.target != function_block_1) continue;
        EXPECT_EQ(e->addressing.kind, CommandAddressing::Block) << e->command;
        for (const CommandPlace& p : e->places) {
            if (p.mask == 0) continue;
            ++masked;
            const bool quality =
                p.variable == func1_AI_out_status_quality || p.variable == func1_AI_simulate_status_quality;
            const bool limit = p.variable == func1_AI_out_status_limit || p.variable == func1_AI_simulate_status_limit;
            // Has to hold for the next check to make sense: once the item is known to be a quality
            // or a limit, "not quality" means limit, and the expected mask is 3.
            EXPECT_TRUE(quality || limit) << e->command;
            EXPECT_EQ(p.mask, quality ? 252 : 3) << e->command;
        }
    }
    EXPECT_EQ(masked, 8u);  // two places in each of the four output and simulation commands
}

}  // namespace
}  // namespace ddm
