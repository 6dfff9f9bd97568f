// The transducer's collection, menus, unit relations and block item, in id
// order.
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/list_builder.h"
#include "items/transducer/texts.h"
#include "items/transducer/transducer.h"

namespace ddm::items::transducer {
namespace {

using namespace item;
using namespace texts;


// The array is flat: a collection, labelledMenu or unitRelation line opens an item, and the
// member, entry, readOnly or reread lines after it name no owner, so they belong to the header
// above them. Moving a header or slipping one in between hands the following lines to another
// item. For example, unitrelation_trans1_volume_flow_units owns three reread lines, the value and
// its lower and upper limits.
constexpr Line kLists[] = {
    collection(trans1),
        member("actual_mode", trans1_actual_mode, kTransducerBlock1Label, ""),
    labelledMenu(Page_diagnosis_trans1, kTransducerBlock1Label),
        entry(trans1_blk_object),
        entry(trans1_blk_parent_class),
        entry(trans1_blk_class),
        entry(trans1_blk_dd_reference),
        entry(trans1_blk_dd_rev),
        entry(trans1_blk_profile),
        entry(trans1_blk_profile_rev),
        entry(trans1_st_rev),
        entry(trans1_actual_mode),

    // --- unit relations: what the host reads again when a unit changes
    unitRelation(unitrelation_trans1_nominal_size, trans1_nominal_size_units),
        reread(trans1_nominal_size),
    unitRelation(unitrelation_trans1_volume_flow_units, trans1_volume_flow_units),
        reread(trans1_volume_flow_value),
        reread(trans1_volume_flow_lower_limit),
        reread(trans1_volume_flow_upper_limit),
    unitRelation(unitrelation_trans1_vortex_frequency, trans1_vortex_frequency_units),
        reread(trans1_vortex_frequency),

    // --- display page and tab
    labelledMenu(Page_display_trans1, kMeasuredValuePageLabel),
        entry(Val_pv_display),
        entry(trans1_actual_mode),
        entry(trans1_vortex_frequency),
    labelledMenu(Val_pv_display, kMeasuredValueLabel),
        entry(trans1_volume_flow_value),
    labelledMenu(Tab_m_trans1, kFlowLabel),
        entry(trans1_volume_flow_unit),
        readOnly(trans1_vortex_frequency_unit),
        readOnly(trans1_flow_direction),
        entry(trans1_low_flow_cutoff),
        readOnly(trans1_nominal_size),
        readOnly(trans1_nominal_size_units),
        readOnly(trans1_volume_flow_lower_limit),
        readOnly(trans1_volume_flow_upper_limit),
};

// Held apart from kLists because its element type is BlockRow, not Line, so it needs a bindRows
// call of its own.
constexpr BlockRow kBlocks[] = {
    block(transducer_block_1, 1, 1, 0),  // a transducer block, number 1
};

}  // namespace

// Fills the caller's table in three steps: variables, then lists, then the block item.
void bind(AttributeTable& table) {
    bindVariables(table);
    // The array is a template argument, so it must stay constexpr; a further array here has no
    // effect until it gets such a call.
    bindRows<kLists>(table);
    bindRows<kBlocks>(table);
}

}  // namespace ddm::items::transducer
