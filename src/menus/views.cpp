// The main tables and the two device views they open, each with its offline
// twin: the identification view, which chooses editable or read-only tabs by
// the customer write access, and the parameter matrix, whose service-analysis
// group only service access sees.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "menus/texts.h"
#include "menus/tree.h"
#include "menus/tree_lines.h"

namespace ddm::menus::tree {
namespace {

using namespace item;
using namespace items;
using namespace texts;

constexpr Line kViews[] = {
    labelledMenu(Table_Main_Specialist, kSpecialistTableLabel),
        entry(VH_S_Matrix),
        entry(mnuVhIdent_combined),
    // Online the rule is tested once; offline twice, the read-only tabs
    // following the second test.
    labelledMenu(mnuVhIdent_combined, kMeasuringSystemLabel),
        when(kCustomerWriteAccess),
            entry(Tab_s_ident),
            entry(Tab_s_trans1),
            entry(Tab_s_func1),
            entry(Tab_s_func2),
        orElse(),
            entry(Tab_ro_ident),
            entry(Tab_ro_trans1),
            entry(Tab_ro_func1),
            entry(Tab_ro_func2),
        endWhen(),
    labelledMenu(mnuVhIdent_combined_offline, kMeasuringSystemLabel),
        when(kCustomerWriteAccess),
            entry(Tab_s_ident),
            entry(Tab_s_trans1_OFFLINE),
            entry(Tab_s_func1_offline),
            entry(Tab_s_func2),
        orElseRetest(),
            entry(Tab_ro_ident),
            entry(Tab_ro_trans1),
            entry(Tab_ro_func1_offline),
            entry(Tab_ro_func2),
        endWhen(),
    labelledMenu(VH_S_Matrix, kStandardViewLabel),
        entry(MeasVar_Menu1),
        entry(SysUnit_Menu1),
        entry(OperationMode_Menu1),
        entry(Disp_Menu1),
        entry(TotX_Menu1),
        entry(Comm_Menu1),
        entry(ProcPara_Menu1),
        entry(SysPara_Menu1),
        entry(SensData_Menu1),
        entry(Supervision_Menu1),
        entry(SimSys_Menu1),
        entry(SensorVersion_Menu1),
        entry(AmplifierVersion_Menu1),
        when(kServiceOnlyMenuItem),
            entry(ServiceAnalysis_Menu1),
        endWhen(),
    // The groups without an offline twin appear as themselves.
    labelledMenu(VH_S_Matrix_offline, kStandardViewLabel),
        entry(MeasVar_Menu1),
        entry(SysUnit_Menu1_OFFLINE),
        entry(OperationMode_Menu1_OFFLINE),
        entry(Disp_Menu1_offline),
        entry(TotX_Menu1_OFFLINE),
        entry(Comm_Menu1_OFFLINE),
        entry(ProcPara_Menu1),
        entry(SysPara_Menu1_offline),
        entry(SensData_Menu1_OFFLINE),
        entry(Supervision_Menu1_offline),
        entry(SimSys_Menu1_offline),
        entry(SensorVersion_Menu1_OFFLINE),
        entry(AmplifierVersion_Menu1),
        when(kServiceOnlyMenuItem),
            entry(ServiceAnalysis_Menu1_OFFLINE),
        endWhen(),
    labelledMenu(Table_Main_Maintenance, kMaintenanceTableLabel),
        entry(VH_S_Matrix),
};

}  // namespace

void bindViews(AttributeTable& table) { bindRows<kViews>(table); }

}  // namespace ddm::menus::tree
