// The method bodies, by the files that hold them. A body named after its
// method runs that method alone; a family body runs the methods of its table
// and takes its row by the method that runs.
#pragma once

#include <stdexcept>

#include "methods/method_run.h"

namespace ddm::methods {

// The row of a family table that belongs to the method being run.
template <class Row, std::size_t N>
const Row& rowOf(const Row (&rows)[N], const MethodRun& run) {
    for (const Row& row : rows) {
        if (row.method == run.method()) return row;
    }
    throw std::logic_error("a family body runs a method outside its table");
}

// comm_error_methods.cpp
void run_pre_edit_CommErrorSetting(MethodRun& run);
void run_post_edit_CommErrorSetting(MethodRun& run);

// physical_block_methods.cpp
void run_factory_reset(MethodRun& run);
void run_GetNumericSoftwareRevision(MethodRun& run);
void run_phys_tag_desc_post_edit(MethodRun& run);
void run_phys_tag_desc_vh_post_edit(MethodRun& run);

// function_block_methods.cpp
void run_alarm_hysteresis_check(MethodRun& run);
void run_status_limit_check(MethodRun& run);
void run_func1_AI_out_value_RereadUnits(MethodRun& run);
void run_func2_TOT_set_tot_abort(MethodRun& run);
void run_func2_TOT_set_tot_post_edit(MethodRun& run);
void run_func2_TOT_set_tot_post_read(MethodRun& run);
void run_totalizer_command(MethodRun& run);

// unit_methods.cpp
void run_PB_SET_UNIT_TO_BUS_PostWrite(MethodRun& run);
void run_SyncUnitTotChannel(MethodRun& run);
void run_SyncUnitTotChannel_WRITE(MethodRun& run);
void run_SetUnitToBusOfflineMeth(MethodRun& run);

// local_operation_methods.cpp
void run_HMITST_LOCAL_PostEdit(MethodRun& run);
void run_SUPERVISIONRST_LOCAL_PostEdit(MethodRun& run);
void run_give_update_notice(MethodRun& run);
void run_meth_abort(MethodRun& run);

// access_methods.cpp
void run_uploadVariablesPreWriteActions(MethodRun& run);
void run_uploadVariablesPostWriteActions(MethodRun& run);
void run_UpdateAccessCode(MethodRun& run);
void run_UpdateAccessCodeAfterRead(MethodRun& run);

// local_limit_methods.cpp
void run_meth_check_lokal_limits_local(MethodRun& run);
void run_meth_write_limits(MethodRun& run);
void run_meth_read_limits(MethodRun& run);
void run_meth_synchronize_func1_AI_X_X_lim_local_shadow(MethodRun& run);
void run_limit_order_check(MethodRun& run);

// Methods without statements: a run only begins and ends.
inline void run_empty(MethodRun&) {}

}  // namespace ddm::methods
