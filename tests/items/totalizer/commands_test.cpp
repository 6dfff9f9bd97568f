// The totalizer's 42 commands: the device addressing and data items the
// command builder builds, and the relations registered for them.
#include <iterator>
#include <set>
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

// Adds nothing to the shared fixture; it gives the tests below their suite name and lets them call
// expectBlockCommand.
class TotalizerCommands : public test::CommandTest {};

// These lists are built at start-up in the order of their definition, so they must stay above
// kCommands, which copies from them. Moved below it, they would still be empty when the cases are
// filled.
const std::vector<Place> kHeader = unmasked({422, 423, 424, 425, 426, 427, 428, 429, 430, 431, 432, 433});
// Shared by the read and the write command, which carry the same four items in the same order.
const std::vector<Place> kBatch = unmasked({446, 447, 448, 449});
// The total's value, then its status byte: the quality in bits 7 to 2, the
// limit in bits 1 and 0.
const std::vector<Place> kTotal = {{450, 0}, {451, 252}, {452, 3}};

// clang-format off
const BlockCommandCase kCommands[] = {
    {read_func2_TOT_blk, 0, true, kHeader},
    {read_func2_TOT_st_rev, 1, true, one(434)},
    {read_func2_TOT_tag_desc, 2, true, one(435)},
    {write_func2_TOT_tag_desc, 2, false, one(435)},
    {read_func2_TOT_strategy, 3, true, one(436)},
    {write_func2_TOT_strategy, 3, false, one(436)},
    {read_func2_TOT_alert_key, 4, true, one(437)},
    {write_func2_TOT_alert_key, 4, false, one(437)},
    {read_func2_TOT_target_mode, 5, true, one(438)},
    {write_func2_TOT_target_mode, 5, false, one(438)},
    {read_func2_TOT_mode, 6, true, unmasked({439, 440, 441})},
    {read_func2_TOT_alarm, 7, true, unmasked({442, 443, 444, 445})},
    {read_func2_TOT_batch_information, 8, true, kBatch},
    {write_func2_TOT_batch_information, 8, false, kBatch},
    {read_func2_TOT_total, 10, true, kTotal},
    {write_func2_TOT_total, 10, false, kTotal},
    {read_func2_TOT_unit_tot, 11, true, one(453)},
    {write_func2_TOT_unit_tot, 11, false, one(453)},
    {read_func2_TOT_channel, 12, true, one(454)},
    {write_func2_TOT_channel, 12, false, one(454)},
    {read_func2_TOT_set_tot, 13, true, one(455)},
    {write_func2_TOT_set_tot, 13, false, one(455)},
    {read_func2_TOT_mode_tot, 14, true, one(456)},
    {write_func2_TOT_mode_tot, 14, false, one(456)},
    {read_func2_TOT_fail_tot, 15, true, one(457)},
    {write_func2_TOT_fail_tot, 15, false, one(457)},
    {read_func2_TOT_preset_tot, 16, true, one(458)},
    {write_func2_TOT_preset_tot, 16, false, one(458)},
    {read_func2_TOT_alarm_hys, 17, true, one(459)},
    {write_func2_TOT_alarm_hys, 17, false, one(459)},
    {read_func2_TOT_hi_hi_lim, 18, true, one(460)},
    {write_func2_TOT_hi_hi_lim, 18, false, one(460)},
    {read_func2_TOT_hi_lim, 19, true, one(461)},
    {write_func2_TOT_hi_lim, 19, false, one(461)},
    {read_func2_TOT_lo_lim, 20, true, one(462)},
    {write_func2_TOT_lo_lim, 20, false, one(462)},
    {read_func2_TOT_lo_lo_lim, 21, true, one(463)},
    {write_func2_TOT_lo_lo_lim, 21, false, one(463)},
    {read_func2_TOT_hi_hi_alm, 22, true, unmasked({464, 465, 466, 467, 468})},
    {read_func2_TOT_hi_alm, 23, true, unmasked({469, 470, 471, 472, 473})},
    {read_func2_TOT_lo_alm, 24, true, unmasked({474, 475, 476, 477, 478})},
    {read_func2_TOT_lo_lo_alm, 25, true, unmasked({479, 480, 481, 482, 483})},
};
// clang-format on

TEST_F(TotalizerCommands, EachCommandAddressesTheBlockAtItsIndexWithItsDataItems) {
    // Pins the size of the case list itself, so that a case dropped by accident is noticed and not
    // silently left untested. The relative indexes run from 0 to 25 without 9; 16 of them have
    // both a read and a write.
    ASSERT_EQ(std::size(kCommands), 42u);
    for (const BlockCommandCase& c : kCommands) expectBlockCommand(function_block_2, c);
}

TEST_F(TotalizerCommands, TheBlocksRowsAreTheseCommandsAndOnlyTheStatusByteIsSplit) {
    // Every row of the table that addresses the block is one of the cases
    // (the maker's channel twin aside), none reaches relative index 9, and the
    // only masks are the total's status byte.
    std::set<DDLong> cases;
    // The ids go into a set so that each row of the command table can be looked up, whatever order
    // the table has.
    for (const BlockCommandCase& c : kCommands) cases.insert(c.id);
    std::size_t rows = 0;
    std::size_t masked = 0;
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        // The kind is looked at before the target, so rows with another kind of addressing are
        // passed over without reading their target as a block.
        if (e->addressing.kind != CommandAddressing::Block || e->addressing.target != function_block_2) continue;
        // This stands before the twins are skipped, so it holds for them as well.
        EXPECT_NE(e->addressing.index, 9) << e->command;
        // The twins are not among the cases, so they must be left out before the lookup and the
        // count, or the number of rows would exceed 42.
        if (e->command == read_func2_TOT_channel_vh || e->command == write_func2_TOT_channel_vh) continue;
        EXPECT_EQ(cases.count(e->command), 1u) << e->command;
        // Membership alone would not notice a case without a row; the total compared after the
        // loop does.
        ++rows;
        for (const CommandPlace& p : e->places) {
            // A mask of 0 marks an item that is not split out of a byte, as for the total's value
            // 450.
            if (p.mask == 0) continue;
            ++masked;
            EXPECT_TRUE(p.variable == func2_TOT_total_status_quality || p.variable == func2_TOT_total_status_limit)
                << e->command;
            // The masks share no bit and together cover the byte: 252 + 3 = 255. A status byte of
            // 131, for example, gives 131 & 252 = 128, which is quality 32 once moved down by two
            // bits, and 131 & 3 = 3 as the limit.
            EXPECT_EQ(p.mask, p.variable == func2_TOT_total_status_quality ? 252 : 3) << e->command;
        }
    }
    EXPECT_EQ(rows, std::size(kCommands));
    EXPECT_EQ(masked, 4u);  // quality and limit in the total's read and write
}

}  // namespace
}  // namespace ddm
