// The analog input's collections, menus, unit relation, block item and method
// items, in id order.
#include "items/analog_input/analog_input.h"
#include "items/analog_input/shared_texts.h"
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/physical_block/shared_texts.h"

namespace ddm::items::analog_input {
namespace {

using namespace item;
using namespace texts;

constexpr char kFunctionBlock1[] =
    "Function Block 1 - Analog Input  |fr|Bloc fonctionnel 1 - Entrée analogique  |it|Blocco funzionale 1 - Ingresso "
    "analogico  |es|Bloque de función 1 - Entrada analógica";

constexpr char kOverviewHelp[] =
    "Column 1: limit, column 2: state, column 3: alarm value  |de|Spalte 1: Grenzwert, Spalte 2: Zustand, Spalte 3: "
    "Alarmwert  |fr|Colonne 1 : Valeur limite, Colonne 2 : Etat, Colonne 3 : Valeur de l'alarme  |it|Colonna 1: "
    "Valore limite, colonna 2: stato, colonna 3: valore di allarme  |es|Columna 1: límite, Columna 2: estado, Columna "
    "3: valor alarma";

// Online menus put their access code after the label, offline menus before.
constexpr Line onlineMenu(item::Id id, const char* label) { return menu(id).access(0).label(label).accessAfterLabel(); }
constexpr Line offlineMenu(item::Id id, const char* label) { return menu(id).access(1).label(label); }

constexpr Line kLists[] = {
    // --- collections: the block's parameters under their short names
    collection(func1),
        member("actual_mode", func1_AI_actual_mode, kFunctionBlock1, ""),
        member("simulation_enabled", func1_AI_simulation_enabled, kFunctionBlock1, ""),
        member("out", func1_AI_out_value, kFunctionBlock1, ""),
        member("simulate_value", func1_AI_simulate_value, kFunctionBlock1, ""),
    collection(func1_short),
        member("alarm_sum", func1_AI_current_state_alarm_sum, kAlarmSummaryLabel, ""),
    collection(func1_blank),
        member("actual_mode", func1_AI_actual_mode, kActualModeLabel, ""),
        member("simulation_enabled", func1_AI_simulation_enabled, kSimulationLabel, ""),
        member("out", func1_AI_out_value, kOutputValueLabel, ""),
        member("lo_lo_alm_state", func1_AI_lo_lo_alm_state, kLowerAlarmStateLabel, ""),
        member("lo_alm_state", func1_AI_lo_alm_state, kLowerWarningStateLabel, ""),
        member("hi_alm_state", func1_AI_hi_alm_state, kUpperWarningStateLabel, ""),
        member("hi_hi_alm_state", func1_AI_hi_hi_alm_state, kUpperAlarmStateLabel, ""),
        member("lo_lo_alm_value", func1_AI_lo_lo_alm_value,
               "Output Value Lower Alarm  |de|Ausgangswert Alarm Unten  |fr|Valeur de sortie d'alarme inférieure  "
               "|it|Valore di uscita inferiore allarme  |es|Valor de salida inferior de la alarma", ""),
        member("lo_alm_value", func1_AI_lo_alm_value,
               "Output Value Lower Warning  |de|Ausgangswert Warnung Unten  |fr|Valeur de sortie d'avertissement "
               "inférieure  |it|Valore di uscita inferiore avviso  |es|Valor de salida inferior de advertencia", ""),
        member("hi_alm_value", func1_AI_hi_alm_value,
               "Output Value Upper Warning  |de|Ausgangswert Warnung Oben  |fr|Valeur de sortie d'avertissement "
               "supérieure  |it|Valore di uscita superiore  avviso  |es|Valor de salida superior de advertencia", ""),
        member("hi_hi_alm_value", func1_AI_hi_hi_alm_value,
               "Output Value Upper Alarm  |de|Ausgangswert Alarm Oben  |fr|Valeur de sortie d'alarme supérieure  "
               "|it|Valore di uscita superiore allarme  |es|Valor de salida superior de la alarma", ""),

    // --- output displays, diagnosis and alarm windows and pages
    onlineMenu(Val_func1_out_display, kOutputLabel).help(kOutputValueHelp),
        entry(func1_AI_out_value),
    onlineMenu(BarVal_out_display_func1, kOutputValueLabel).help(kOutputValueHelp),
        readOnly(func1_AI_out_value),
        readOnly(func1_AI_out_lower_range_value),
        readOnly(func1_AI_out_upper_range_value),
    onlineMenu(Page_diagnosis_func1, kOutputLabel),
        entry(func1_AI_blk_object),
        entry(func1_AI_blk_parent_class),
        entry(func1_AI_blk_class),
        entry(func1_AI_blk_dd_reference),
        entry(func1_AI_blk_dd_rev),
        entry(func1_AI_blk_profile),
        entry(func1_AI_blk_profile_rev),
        entry(func1_AI_st_rev),
        entry(func1_AI_actual_mode),
        readOnly(func1_AI_simulation_enabled),
    onlineMenu(OnlineWindow_S_alarm_func1, kOutputLabel),
        entry(Page_alarm_overview_func1),
        entry(Page_alarm_sum_func1),
        entry(Page_alarm_hi_hi_alm_func1),
        entry(Page_alarm_hi_alm_func1),
        entry(Page_alarm_lo_alm_func1),
        entry(Page_alarm_lo_lo_alm_func1),
    onlineMenu(OnlineWindow_M_alarm_func1, kOutputLabel),
        entry(Page_alarm_overview_func1),
        entry(Page_alarm_sum_func1),
        entry(Page_alarm_hi_hi_alm_func1),
        entry(Page_alarm_hi_alm_func1),
        entry(Page_alarm_lo_alm_func1),
        entry(Page_alarm_lo_lo_alm_func1),
    onlineMenu(Page_alarm_overview_func1, "Overview  |de|Übersicht  |fr|Synopsis  |it|Panoramica  |es|Sinopsis")
        .help(kOverviewHelp),
        readOnly(func1_AI_hi_hi_lim),
        readOnly(func1_AI_hi_lim),
        readOnly(func1_AI_lo_lim),
        readOnly(func1_AI_lo_lo_lim),
        memberEntry(func1_blank, "hi_hi_alm_state"),
        memberEntry(func1_blank, "hi_alm_state"),
        memberEntry(func1_blank, "lo_alm_state"),
        memberEntry(func1_blank, "lo_lo_alm_state"),
        memberEntry(func1_blank, "hi_hi_alm_value"),
        memberEntry(func1_blank, "hi_alm_value"),
        memberEntry(func1_blank, "lo_alm_value"),
        memberEntry(func1_blank, "lo_lo_alm_value"),
    onlineMenu(Page_alarm_hi_hi_alm_func1, kUpperAlarmLimitLabel),
        entry(func1_AI_hi_hi_alm_unacknowledged),
        entry(func1_AI_hi_hi_alm_state),
        entry(func1_AI_hi_hi_alm_subcode),
        readOnly(func1_AI_hi_hi_lim),
        entry(func1_AI_hi_hi_alm_value),
    onlineMenu(Page_alarm_hi_alm_func1, kUpperWarningLimitLabel),
        entry(func1_AI_hi_alm_unacknowledged),
        entry(func1_AI_hi_alm_state),
        entry(func1_AI_hi_alm_subcode),
        readOnly(func1_AI_hi_lim),
        entry(func1_AI_hi_alm_value),
    onlineMenu(Page_alarm_lo_alm_func1, kLowerWarningLimitLabel),
        entry(func1_AI_lo_alm_unacknowledged),
        entry(func1_AI_lo_alm_state),
        entry(func1_AI_lo_alm_subcode),
        readOnly(func1_AI_lo_lim),
        entry(func1_AI_lo_alm_value),
    onlineMenu(Page_alarm_lo_lo_alm_func1, kLowerAlarmLimitLabel),
        entry(func1_AI_lo_lo_alm_unacknowledged),
        entry(func1_AI_lo_lo_alm_state),
        entry(func1_AI_lo_lo_alm_subcode),
        readOnly(func1_AI_lo_lo_lim),
        entry(func1_AI_lo_lo_alm_value),
    onlineMenu(Page_alarm_sum_func1, kAlarmSummaryLabel),
        entry(func1_AI_current_state_alarm_sum),
        entry(func1_AI_unacknowledged_state_alarm_sum),
        entry(func1_AI_unreported_state_alarm_sum),
        entry(func1_AI_disabled_state_alarm_sum),

    // --- display groups, simulation pages and the configuration tabs
    onlineMenu(Page_display_func1, kOutputLabel),
        entry(BarVal_out_display_func1),
        entry(Group_display_func1_out),
        entry(Group_display_func1_in),
    onlineMenu(Group_display_func1, kOutputLabel),
        entry(BarVal_out_display_func1),
        readOnly(func1_AI_out_status_quality),
        readOnly(func1_AI_out_status_limit),
    offlineMenu(Group_display_func1_out, kOutputLabel),
        entry(func1_AI_actual_mode),
        readOnly(func1_AI_out_status_quality),
        readOnly(func1_AI_out_status_limit),
        memberEntry(func1_short, "alarm_sum"),
    offlineMenu(Group_display_func1_in, "Input  |de|Eingang  |fr|Entrée  |it|Ingresso  |es|Entrada"),
        readOnly(func1_AI_channel),
        readOnly(func1_AI_simulation_enabled),
    onlineMenu(OnlineDialog_simulation_func1, kOutputLabel),
        entry(Page_simulation_input_func1),
        entry(Page_simulation_output_func1),
    offlineMenu(Page_simulation_input_func1,
                "Simulation (Measured Value)  |de|Simulation (Meßwert)  |fr|Simulation (Valeur de mesure)  "
                "|it|Simulazione (valore di misura)  |es|Simulación (valor medido)"),
        entry(func1_AI_simulation_enabled),
        entry(Group_simulate_input_func1),
    offlineMenu(Group_simulate_input_func1, kSimulationValueLabel),
        entry(func1_AI_simulate_value),
        entry(func1_AI_simulate_status_quality),
        entry(func1_AI_simulate_status_limit),
    offlineMenu(Page_simulation_output_func1,
                "Simulation (Output)  |de|Simulation (Ausgang)  |fr|Simulation (Sortie)  |it|Simulazione (uscita)  "
                "|es|Simulación (salida)"),
        entry(func1_AI_target_mode),
        entry(func1_AI_actual_mode),
        entry(Group_simulate_output_func1),
    offlineMenu(Group_simulate_output_func1, kOutputValueLabel),
        entry(func1_AI_out_value),
        entry(func1_AI_out_status_quality),
        entry(func1_AI_out_status_limit),
    offlineMenu(Tab_m_func1, kOutputLabel),
        entry(func1_AI_st_rev),
        readOnly(func1_AI_channel),
        readOnly(func1_AI_out_unit),
        readOnly(func1_AI_out_unit_text),
        readOnly(func1_AI_pv_ftime),
        entry(Tab_s_func1_batch),
        entry(Tab_m_func1_pv_range),
        entry(Tab_m_func1_outscale),
        entry(Tab_m_func1_limits),
        entry(Tab_m_func1_FSafe),
        entry(Tab_s_func1_interface),
    offlineMenu(Tab_m_func1_pv_range,
                "Process Value Scale  |de|Meßwertskalierung  |fr|Fenêtre de mesure  |it|Scala di valori di misura  "
                "|es|Escala v. medidos"),
        readOnly(func1_AI_pv_lower_range_value),
        readOnly(func1_AI_pv_upper_range_value),
    offlineMenu(Tab_m_func1_outscale,
                "Output scale  |de|Ausgangsskalierung  |fr|Echelle des valeurs de sortie  |it|Scala di valori di "
                "uscita  |es|Escala de salida"),
        readOnly(func1_AI_out_lower_range_value),
        readOnly(func1_AI_out_upper_range_value),
    offlineMenu(Tab_m_func1_FSafe, kFailSafeModeLabel),
        readOnly(func1_AI_FSafeType),
        readOnly(func1_AI_FSafeValue),
    offlineMenu(Tab_m_func1_limits,
                "Output Limits  |de|Ausgangsgrenzwerte  |fr|Valeurs de sortie limites  |it|Limiti di uscita  "
                "|es|Límites de salida"),
        readOnly(func1_AI_lo_lo_lim),
        readOnly(func1_AI_lo_lim),
        readOnly(func1_AI_hi_lim),
        readOnly(func1_AI_hi_hi_lim),
        readOnly(func1_AI_alarm_hys),

    // --- the unit relation: what the host reads again when the output unit changes
    unitRelation(AI_1_OUT_SCALE_UNIT, func1_AI_out_unit),
        reread(func1_AI_out_value),
        reread(func1_AI_out_upper_range_value),
        reread(func1_AI_out_lower_range_value),
        reread(func1_AI_alarm_hys),
        reread(func1_AI_hi_hi_lim),
        reread(func1_AI_hi_lim),
        reread(func1_AI_lo_lim),
        reread(func1_AI_lo_lo_lim),
        reread(func1_AI_hi_hi_alm_value),
        reread(func1_AI_hi_alm_value),
        reread(func1_AI_lo_alm_value),
        reread(func1_AI_lo_lo_alm_value),
        reread(func1_AI_FSafeValue),
};

constexpr BlockRow kBlocks[] = {
    block(function_block_1, 2, 1, 0),  // a function block, number 1
};

constexpr MethodItemRow kMethods[] = {
    methodItem(method_check_func1_AI_alarm_hys).order(kLabelAccessClass).access(1).classes(2),
    methodItem(method_set_status_limit_1).order(kLabelAccessClass).access(1).classes(2),
    methodItem(func1_AI_out_value_RereadUnits).order(kLabelClassAccess).access(0).classes(14),
};

}  // namespace

void bind(AttributeTable& table) {
    bindVariables(table);
    bindAlarmRecords(table);
    bindRows<kLists>(table);
    bindRows<kBlocks>(table);
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::analog_input
