// Texts of the analog input that several of its items carry (a variable's
// label as a menu's label or a collection member's description, a variable's
// help as a menu's help) and that the other function blocks may carry too.
#pragma once

namespace ddm::items::texts {

// --- output
inline constexpr char kOutputLabel[] = "Output  |de|Ausgang  |fr|Sortie  |it|Uscita  |es|Salida";
// Labels BarVal_out_display_func1 and Group_simulate_output_func1 and describes the member "out"
// of func1_blank, so a change shows in all three. Being inline, it is one object however many
// sources include the header.
inline constexpr char kOutputValueLabel[] =
    "Output Value  |de|Ausgangswert  |fr|Valeur de sortie  |it|Valore di uscita  |es|Valor de salida";
// Also the help of the menus Val_func1_out_display and BarVal_out_display_func1. The sentence on
// MAN mode states the rule that kManualMode tests on the target mode, so the two have to stay in
// agreement.
inline constexpr char kOutputValueHelp[] =
    "Output Value: Process variable (including transfer function and damping   settings). In MAN mode the output "
    "value may be specified by an operator."
    "  |de|Ausgangswert: Prozessgröße (einschließlich Übertragungsfunktion und Dämpfung). Im Modus MAN kann ein "
    "Bediener den Ausgangswert vorgeben."
    "  |fr|Valeur de sortie : grandeur de process (fonction de transfert et amortissement compris). En mode MAN, la "
    "valeur de sortie peut être imposée par un opérateur."
    "  |it|Valore di uscita: variabile di processo (comprese funzione di trasferimento e smorzamento). Nel modo MAN il "
    "valore di uscita può essere impostato da un operatore."
    "  |es|Valor de salida: variable de proceso (incluidas la función de transferencia y la amortiguación). En modo "
    "MAN, un operador puede especificar el valor de salida.";

// --- status of a value (quality and limit)
inline constexpr char kQualityLabel[] = "Quality  |de|Qualität  |fr|Qualité  |it|Qualità  |es|Calidad";
// The bare word; the state labels of the alarm records below add the name of their limit to it.
inline constexpr char kStatusLabel[] = "Status  |de|Status  |fr|Etat  |it|Stato  |es|Status";
// Speaks only of the quality; the limit half of a status is a variable of its own, such as
// func1_AI_out_status_limit.
inline constexpr char kStatusHelp[] =
    "Contains the following states of quality: Good, Uncertain, Bad."
    "  |de|Enthält folgende Qualitätszustandsmeldungen: Gut, Unsicher, Schlecht."
    "  |fr|Contient les messages d'état de qualité suivants : bon, douteux, mauvais."
    "  |it|Contiene i seguenti messaggi di stato di qualità: buono, incerto, scarto."
    "  |es|Contiene los siguientes mensajes de estado cualitativo: bueno, inseguro, malo.";

// --- alarm limits, also the labels of their alarm pages
inline constexpr char kUpperAlarmLimitLabel[] =
    "Upper Limit Alarm  |de|Alarmgrenze Oben  |fr|Limite d'alarme supérieure  |it|Limite allarme superiore  "
    "|es|Límite superior de alarma";
// Titles Page_alarm_hi_alm_func1. The two blanks before the |es| tag stand at the end of the first
// literal and must stay there when the line is rewrapped.
inline constexpr char kUpperWarningLimitLabel[] =
    "Upper Limit Warning  |de|Warngrenze Oben  |fr|Limite d'avertissement supérieure  |it|Limite di avviso superiore  "
    "|es|Límite superior de advertencia";
// Titles Page_alarm_lo_alm_func1, which shows the limit func1_AI_lo_lim among the fields of its
// alarm record.
inline constexpr char kLowerWarningLimitLabel[] =
    "Lower Limit Warning  |de|Warngrenze Unten  |fr|Limite d'avertissement inférieure  |it|Limite di avviso inferiore  "
    "|es|Límite inferior de advertencia";
// Titles Page_alarm_lo_lo_alm_func1, the page of the low-low limit.
inline constexpr char kLowerAlarmLimitLabel[] =
    "Lower Limit Alarm  |de|Alarmgrenze Unten  |fr|Limite d'alarme inférieure  |it|Limite allarme inferiore  "
    "|es|Límite inferior de alarma";

// --- alarm records: the state labels, also the descriptions of the states as
// collection members
inline constexpr char kUpperAlarmStateLabel[] =
    "Status Upper Limit Alarm  |de|Status Oberer Alarmgrenzwert  |fr|Etat Limite d'alarme supérieure  |it|Stato "
    "Valore limite superiore allarme  |es|Status Valor límite superior de la alarma";
// Used as stateLabel of kUpperWarning and as the description of "hi_alm_state", so variable and
// member read the same.
inline constexpr char kUpperWarningStateLabel[] =
    "Status Upper Limit Warning  |de|Status Oberer Warngrenzwert  |fr|Etat Limite d'avertissement supérieure  "
    "|it|Stato Valore limite superiore avviso  |es|Status Valor límite superior de advertencia";
// The same pairing for kLowerWarning and the member "lo_alm_state".
inline constexpr char kLowerWarningStateLabel[] =
    "Status Lower Limit Warning  |de|Status Unterer Warngrenzwert  |fr|Etat Limite d'avertissement inférieure  "
    "|it|Stato Valore limite inferiore avviso  |es|Status Valor límite inferior de advertencia";
// The literal breaks inside the Italian text; the blank after "Stato" keeps the two words apart
// once the pieces are joined.
inline constexpr char kLowerAlarmStateLabel[] =
    "Status Lower Limit Alarm  |de|Status Unterer Alarmgrenzwert  |fr|Etat Limite d'alarme inférieure  |it|Stato "
    "Valore limite inferiore allarme  |es|Status Valor límite inferior de la alarma";

// --- alarm summary, simulation and fail-safe
inline constexpr char kAlarmSummaryLabel[] =
    "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada";
// Describes "simulation_enabled" in func1_blank; the collection func1 gives the same variable
// kFunctionBlock1 instead.
inline constexpr char kSimulationLabel[] =
    "Simulation  |de|Simulation  |fr|Simulation  |it|Simulazione  |es|Simulación";
// Titles Group_simulate_input_func1, where the simulated value stands together with its quality
// and limit.
inline constexpr char kSimulationValueLabel[] =
    "Simulation Value  |de|Simulationswert  |fr|Valeur de simulation  |it|Valore di simulazione  |es|Valor de "
    "simulación";
// Titles Tab_m_func1_FSafe, so it has to fit both the fail-safe type and the fail-safe value shown
// there.
inline constexpr char kFailSafeModeLabel[] =
    "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di guasto  "
    "|es|Comportamiento en caso de fallo";

}  // namespace ddm::items::texts
