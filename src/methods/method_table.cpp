/*
 * Maps method ids to their bodies and starts a run for the id that is called. The rows form a
 * constant array whose length and order are checked at compile time, because methodEntry finds a
 * row by binary search. bindMethodFunctions puts the same function, runMethod, into the slot of
 * each row; runMethod looks the row up again from the call's id and passes it to
 * MethodRun::execute. Nested runs use the same lookup but skip runMethod.
 */
#include "methods/method_table.h"

#include <algorithm>
#include <iterator>

#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;

// Every method of the catalogue, in id order. Family bodies stand for each
// method of their table.
// clang-format off
constexpr MethodEntry kMethodTable[] = {
    {pre_edit_CommErrorSetting,                      run_pre_edit_CommErrorSetting},
    {post_edit_CommErrorSetting,                     run_post_edit_CommErrorSetting},
    {method_phys_factory_reset_params,               run_factory_reset},
    {method_phys_factory_reset_warm,                 run_factory_reset},
    {method_phys_factory_reset_address,              run_factory_reset},
    {method_phys_factory_reset_device_specific,      run_factory_reset},
    {GetNumericSoftwareRevision,                     run_GetNumericSoftwareRevision},
    {phys_tag_desc_post_edit,                        run_phys_tag_desc_post_edit},
    {method_check_func1_AI_alarm_hys,                run_alarm_hysteresis_check},
    {method_set_status_limit_1,                      run_status_limit_check},
    {func1_AI_out_value_RereadUnits,                 run_func1_AI_out_value_RereadUnits},
    {func2_TOT_set_tot_abort,                        run_func2_TOT_set_tot_abort},
    {func2_TOT_set_tot_post_edit,                    run_func2_TOT_set_tot_post_edit},
    {func2_TOT_set_tot_post_read,                    run_func2_TOT_set_tot_post_read},
    {func2_reset_totalizer,                          run_totalizer_command},
    {func2_preset_totalizer,                         run_totalizer_command},
    {method_set_status_limit_func2_TOT,              run_status_limit_check},
    {HMITST_LOCAL_PostEdit,                          run_HMITST_LOCAL_PostEdit},
    {PB_SET_UNIT_TO_BUS_PostWrite,                   run_PB_SET_UNIT_TO_BUS_PostWrite},
    {phys_tag_desc_vh_post_edit,                     run_phys_tag_desc_vh_post_edit},
    {SUPERVISIONRST_LOCAL_PostEdit,                  run_SUPERVISIONRST_LOCAL_PostEdit},
    {give_update_notice,                             run_give_update_notice},
    {SyncUnitTotChannel,                             run_SyncUnitTotChannel},
    {SyncUnitTotChannel_WRITE,                       run_SyncUnitTotChannel_WRITE},
    {SetUnitToBusOfflineMeth,                        run_SetUnitToBusOfflineMeth},
    {uploadVariablesPreWriteActions,                 run_uploadVariablesPreWriteActions},
    {uploadVariablesPostWriteActions,                run_uploadVariablesPostWriteActions},
    {downloadVariablesPreReadActions,                run_empty},
    {UpdateAccessCode,                               run_UpdateAccessCode},
    {UpdateAccessCodeAfterRead,                      run_UpdateAccessCodeAfterRead},
    {UpdatePrivateCode,                              run_empty},
    {meth_set_unit_to_bus,                           run_empty},
    {SetNodeAddress,                                 run_empty},
    {meth_abort,                                     run_meth_abort},
    {meth_check_lokal_limits_local,                  run_meth_check_lokal_limits_local},
    {meth_write_limits,                              run_meth_write_limits},
    {meth_read_limits,                               run_meth_read_limits},
    {meth_synchronize_func1_AI_X_X_lim_local_shadow, run_meth_synchronize_func1_AI_X_X_lim_local_shadow},
    {method_check_func1_AI_alarm_hys_local,          run_alarm_hysteresis_check},
    {check_lo_lim_local,                             run_limit_order_check},
    {check_lo_lo_lim_local,                          run_limit_order_check},
    {check_hi_lim_local,                             run_limit_order_check},
    {check_hi_hi_lim_local,                          run_limit_order_check},
};
// clang-format on

constexpr bool ascendingIds() {
    // Starts at the second row and compares each id with the one before it. The test is >= so that
    // a repeated id fails as well as a reversed pair: ids 4, 7, 7 stop at the third row.
    for (std::size_t i = 1; i < std::size(kMethodTable); ++i) {
        if (kMethodTable[i - 1].method >= kMethodTable[i].method) return false;
    }
    return true;
}
// Catches a row forgotten or left over when the catalogue changes. Together with the order check
// below, which rules out repeated ids, a doubled row cannot make up for a missing one.
static_assert(std::size(kMethodTable) == kMethodCount, "one row per method of the catalogue");
// The binary search in methodEntry relies on this; in an unsorted table it could miss an id that
// is present.
static_assert(ascendingIds(), "the method table is in id order");

}  // namespace

const MethodEntry* methodEntry(DDLong id) {
    // Finds the first row whose id is not below the wanted one, which need not be a match. With
    // ids 10, 20 and 30, a search for 20 stops at 20, a search for 25 stops at 30, and a search
    // for 35 gives the end.
    const MethodEntry* found = std::lower_bound(std::begin(kMethodTable), std::end(kMethodTable), id,
                                                [](const MethodEntry& e, DDLong wanted) { return e.method < wanted; });
    // The end test must come first, since the end cannot be dereferenced. The equality test then
    // turns a stop at the next higher id into null.
    return found != std::end(kMethodTable) && found->method == id ? found : nullptr;
}

namespace {

// What executeMethod runs for every method id: the body of the call's id in
// a run of its own.
int runMethod(Call& call, CDDObject& method, DDLong argument, bool ignoreAbort) {
    // All slots hold this one function, so the call's id alone tells which method is meant. The
    // row found also supplies MethodRun::method(), by which a body shared by several methods picks
    // its own case, as the limit order check does.
    const MethodEntry* entry = methodEntry(call.id());
    if (!entry) throw std::logic_error("a method id without a body was bound");
    // The argument struct is a temporary that lives until execute returns, and the row lies in the
    // static table, so the references the run keeps stay valid throughout.
    return MethodRun::execute({call, *method.getcDefinition(), argument, ignoreAbort}, *entry);
}

}  // namespace

void bindMethodFunctions(MethodTable& table) {
    // The id itself is the index, so the table must reach beyond the highest method id. Slots of
    // other ids are left as they were.
    for (const MethodEntry& entry : kMethodTable) table[static_cast<std::size_t>(entry.method)] = &runMethod;
}

// The two functions give a half-open range: the end pointer lies one past the last row.
const MethodEntry* methodTableBegin() { return std::begin(kMethodTable); }
const MethodEntry* methodTableEnd() { return std::end(kMethodTable); }

}  // namespace ddm::methods
