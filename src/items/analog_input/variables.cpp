// The analog input's variables (but the alarm records), one row each, in id
// order.
#include "items/analog_input/analog_input.h"
#include "items/analog_input/shared_tables.h"
#include "items/analog_input/shared_texts.h"
#include "items/common/binding.h"
#include "items/common/variable_frame.h"
#include "items/physical_block/shared_tables.h"
#include "items/physical_block/shared_texts.h"

namespace ddm::items::analog_input {
namespace {

using namespace item;
using namespace texts;

// The block's output, its status and the output scale are written by hand
// only while the target mode is MAN.
constexpr Rule kManualMode = manualModeWriteAccess(func1_AI_target_mode);

// --- help texts of this block's own

constexpr char kParentClassHelp[] =
    "Parent Class: Defines the function block parent class (Input, Output,   Control etc.)."
    "  |de|Hauptklasse: Legt die Hauptklasse des Funktionsblocks fest (Eingang, Ausgang, Regelung usw.)."
    "  |fr|Catégorie principale : définit la catégorie principale du bloc fonctionnel (entrée, sortie, régulation, "
    "etc.)."
    "  |it|Classe principale: definisce la classe principale del blocco funzionale (ingresso, uscita, regolazione "
    "ecc.)."
    "  |es|Clase principal: define la clase principal del bloque de función (entrada, salida, regulación, etc.).";

constexpr char kClassHelp[] =
    "Class: Defines the function block class (Analog Input, Discrete Input etc.)."
    "  |de|Klasse: Legt die Klasse des Funktionsblocks fest (Analogeingang, Digitaleingang usw.)."
    "  |fr|Catégorie : définit la catégorie du bloc fonctionnel (entrée analogique, entrée TOR, etc.)."
    "  |it|Classe: definisce la classe del blocco funzionale (ingresso analogico, ingresso digitale ecc.)."
    "  |es|Clase: define la clase del bloque de función (entrada analógica, entrada digital, etc.).";

constexpr char kUpperAlarmLimitHelp[] =
    "The setting for the upper alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein oberer Alarm erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle une alarme supérieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme superiore."
    "  |es|Valor de salida a partir del cual se genera una alarma superior.";
constexpr char kUpperWarningLimitHelp[] =
    "The setting for the upper warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine obere Warnung erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle un avertissement supérieur est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso superiore."
    "  |es|Valor de salida a partir del cual se genera una advertencia superior.";
constexpr char kLowerWarningLimitHelp[] =
    "The setting for the lower warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine untere Warnung erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle un avertissement inférieur est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso inferiore."
    "  |es|Valor de salida a partir del cual se genera una advertencia inferior.";
constexpr char kLowerAlarmLimitHelp[] =
    "The setting for the lower alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein unterer Alarm erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle une alarme inférieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme inferiore."
    "  |es|Valor de salida a partir del cual se genera una alarma inferior.";

constexpr char kFilterTimeHelp[] =
    "This parameter contains the time constant for the rise time of the   output up to a value of 63.21% resulting "
    "from a jump at the filter   input. The engineering unit of this parameter is always seconds."
    "  |de|Dieser Parameter enthält die Zeitkonstante für die Anstiegszeit des Ausgangs bis auf 63,21 % des Werts "
    "nach einem Sprung am Filtereingang. Die Einheit dieses Parameters ist immer Sekunden."
    "  |fr|Ce paramètre contient la constante de temps du temps de montée de la sortie jusqu'à 63,21 % de la valeur "
    "après un échelon à l'entrée du filtre. L'unité de ce paramètre est toujours la seconde."
    "  |it|Questo parametro contiene la costante di tempo per il tempo di salita dell'uscita fino al 63,21% del valore "
    "in seguito a un gradino all'ingresso del filtro. L'unità di questo parametro è sempre il secondo."
    "  |es|Este parámetro contiene la constante de tiempo para el tiempo de subida de la salida hasta el 63,21 % del "
    "valor tras un salto en la entrada del filtro. La unidad de este parámetro es siempre el segundo.";

constexpr char kBatchIdHelp[] =
    "Identifies a certain batch to allow assignment of equipment-related   information (e.g. faults, alarms ...) to "
    "the batch."
    "  |de|Kennzeichnet eine bestimmte Charge, damit ihr anlagenbezogene Informationen (z. B. Fehler, Alarme ...) "
    "zugeordnet werden können."
    "  |fr|Identifie un lot donné afin de pouvoir lui affecter des informations relatives à l'équipement (p. ex. "
    "défauts, alarmes ...)."
    "  |it|Identifica un determinato lotto per consentire di assegnargli informazioni relative all'apparecchiatura "
    "(ad es. guasti, allarmi ...)."
    "  |es|Identifica un lote determinado para poder asignarle información relativa al equipo (p. ej. fallos, "
    "alarmas ...).";
constexpr char kBatchUnitHelp[] =
    "Identifies the active Control Recipe Unit Procedure or the related   Unit (e.g. reactor, centrifuge, drier)."
    "  |de|Kennzeichnet die aktive Teilrezeptprozedur des Steuerrezepts oder die zugehörige Teilanlage (z. B. Reaktor, "
    "Zentrifuge, Trockner)."
    "  |fr|Identifie la procédure d'unité active de la recette de commande ou l'unité correspondante (p. ex. "
    "réacteur, centrifugeuse, séchoir)."
    "  |it|Identifica la procedura di unità attiva della ricetta di controllo o l'unità corrispondente (ad es. "
    "reattore, centrifuga, essiccatore)."
    "  |es|Identifica el procedimiento de unidad activo de la receta de control o la unidad correspondiente (p. ej. "
    "reactor, centrifugadora, secador).";
constexpr char kBatchOperationHelp[] =
    "Identifies the active Control Recipe Operation."
    "  |de|Kennzeichnet die aktive Rezeptoperation des Steuerrezepts."
    "  |fr|Identifie l'opération active de la recette de commande."
    "  |it|Identifica l'operazione attiva della ricetta di controllo."
    "  |es|Identifica la operación activa de la receta de control.";
constexpr char kBatchPhaseHelp[] =
    "Identifies the active Control Recipe Phase."
    "  |de|Kennzeichnet die aktive Rezeptphase des Steuerrezepts."
    "  |fr|Identifie la phase active de la recette de commande."
    "  |it|Identifica la fase attiva della ricetta di controllo."
    "  |es|Identifica la fase activa de la receta de control.";

constexpr char kLowerRangeValueHelp[] =
    "Defines the operational lower range value of the input value (0%)   in engineering units."
    "  |de|Legt den Anfangswert des Messbereichs des Eingangswerts (0 %) in physikalischen Einheiten fest."
    "  |fr|Définit la valeur initiale de la plage de fonctionnement de la valeur d'entrée (0 %) en unités physiques."
    "  |it|Definisce il valore iniziale del campo operativo del valore di ingresso (0%) in unità ingegneristiche."
    "  |es|Define el valor inicial del rango de funcionamiento del valor de entrada (0 %) en unidades físicas.";
constexpr char kOutUpperRangeValueHelp[] =
    "Upper Value (Output Signal Range): Upper range value of the process   variable (100%) in engineering units."
    "  |de|Endwert (Ausgangssignalbereich): oberer Bereichswert der Prozessgröße (100 %) in physikalischen Einheiten."
    "  |fr|Valeur finale (plage du signal de sortie) : valeur haute de la plage de la grandeur de process (100 %) en "
    "unités physiques."
    "  |it|Valore finale (campo del segnale di uscita): valore superiore del campo della variabile di processo (100%) "
    "in unità ingegneristiche."
    "  |es|Valor final (rango de la señal de salida): valor superior del rango de la variable de proceso (100 %) en "
    "unidades físicas.";
constexpr char kOutLowerRangeValueHelp[] =
    "Lower Value (Output Signal Range): Lower range value of the process   variable (0%) in engineering units."
    "  |de|Anfangswert (Ausgangssignalbereich): unterer Bereichswert der Prozessgröße (0 %) in physikalischen "
    "Einheiten."
    "  |fr|Valeur initiale (plage du signal de sortie) : valeur basse de la plage de la grandeur de process (0 %) en "
    "unités physiques."
    "  |it|Valore iniziale (campo del segnale di uscita): valore inferiore del campo della variabile di processo (0%) "
    "in unità ingegneristiche."
    "  |es|Valor inicial (rango de la señal de salida): valor inferior del rango de la variable de proceso (0 %) en "
    "unidades físicas.";
constexpr char kLowerValueLabel[] =
    "Lower Value  |de|Anfangswert  |fr|Valeur initiale  |it|Valore iniziale  |es|Valor inicial";

constexpr char kLinearisationHelp[] =
    "Selects the type of linearization. The selection LINEAR means no   linearization."
    "  |de|Wählt die Art der Linearisierung. Die Auswahl LINEAR bedeutet keine Linearisierung."
    "  |fr|Sélectionne le type de linéarisation. Le choix LINEAR signifie qu'aucune linéarisation n'est effectuée."
    "  |it|Seleziona il tipo di linearizzazione. La selezione LINEAR significa nessuna linearizzazione."
    "  |es|Selecciona el tipo de linealización. La selección LINEAR significa que no se realiza ninguna "
    "linealización.";
constexpr char kFailSafeModeHelp[] =
    "Fail safe mode: Defines reaction of device if failure of the actual   used setpoint is still detected after "
    "'Fail safe time' or if the   status of the actual used setpoint is 'Initiate fail safe'."
    "  |de|Ausfallverhalten: Legt die Reaktion des Geräts fest, wenn nach Ablauf der 'Fail-Safe-Zeit' weiterhin ein "
    "Fehler des aktuell verwendeten Sollwerts erkannt wird oder wenn sein Status 'Gehe in Fail-Safe' lautet."
    "  |fr|Comportement en cas de panne : définit la réaction de l'appareil si une défaillance de la consigne utilisée "
    "est encore détectée après le 'temps de sécurité' ou si l'état de cette consigne est 'Initialiser le dispositif de "
    "sécurité'."
    "  |it|Comportamento in caso di guasto: definisce la reazione del dispositivo se un guasto del setpoint "
    "attualmente utilizzato viene ancora rilevato dopo il 'tempo di sicurezza' o se il suo stato è 'Vai in posizione "
    "di sicurezza'."
    "  |es|Comportamiento en caso de fallo: define la reacción del aparato si tras el 'tiempo de autoprotección' se "
    "sigue detectando un fallo del valor de consigna utilizado o si el estado de este es 'Pasa a autoprotección'.";
// Its Spanish part is not given.
constexpr char kFailSafeValueHelp[] =
    "Default value for the OUT parameter, if sensor or sensor electronic   fault is detected. The unit of this "
    "parameter is the same as the OUT one."
    "  |de|Vorgabewert für den Parameter OUT, wenn ein Fehler des Sensors oder der Sensorelektronik erkannt wird. Die "
    "Einheit dieses Parameters ist dieselbe wie die von OUT."
    "  |fr|Valeur par défaut du paramètre OUT en cas de défaut détecté du capteur ou de son électronique. L'unité de "
    "ce paramètre est la même que celle de OUT."
    "  |it|Valore prefissato per il parametro OUT se viene rilevato un guasto del sensore o dell'elettronica del "
    "sensore. L'unità di questo parametro è la stessa di OUT.";

constexpr char kSimulationValueHelp[] =
    "Simulation Value: Instead of the transmitter output value, the simulation   value is used as the input to the "
    "function block."
    "  |de|Simulationswert: Anstelle des Ausgangswerts des Messumformers wird der Simulationswert als Eingang des "
    "Funktionsblocks verwendet."
    "  |fr|Valeur de simulation : au lieu de la valeur de sortie du transmetteur, la valeur de simulation est utilisée "
    "comme entrée du bloc fonctionnel."
    "  |it|Valore di simulazione: al posto del valore di uscita del trasmettitore, come ingresso del blocco funzionale "
    "viene utilizzato il valore di simulazione."
    "  |es|Valor de simulación: en lugar del valor de salida del transmisor, se utiliza el valor de simulación como "
    "entrada del bloque de función.";
constexpr char kSimulationHelp[] =
    "Enable or disable of the Simulation"
    "  |de|Freigeben oder Sperren der Simulation"
    "  |fr|Validation ou inhibition de la simulation"
    "  |it|Abilitazione o disabilitazione della simulazione"
    "  |es|Habilitación o inhibición de la simulación";
constexpr char kOutUnitTextHelp[] =
    "If a specific unit of OUT parameter is not in the code list (see   General Requirement) the user has the "
    "possibility to write the specific   text in this parameter. The unit code is then equal to the 'textual   unit "
    "definition'."
    "  |de|Ist eine bestimmte Einheit des Parameters OUT nicht in der Codeliste enthalten (siehe Allgemeine "
    "Anforderungen), kann der Anwender den Text der Einheit in diesen Parameter schreiben. Der Einheitencode ist dann "
    "gleich 'textuelle Einheitendefinition'."
    "  |fr|Si une unité spécifique du paramètre OUT ne figure pas dans la liste des codes (voir Exigences générales), "
    "l'utilisateur peut écrire le texte de l'unité dans ce paramètre. Le code d'unité est alors égal à 'définition "
    "textuelle de l'unité'."
    "  |it|Se un'unità specifica del parametro OUT non è presente nell'elenco dei codici (vedere Requisiti generali), "
    "l'utente può scrivere il testo dell'unità in questo parametro. Il codice dell'unità è quindi uguale a "
    "'definizione testuale dell'unità'."
    "  |es|Si una unidad específica del parámetro OUT no figura en la lista de códigos (véase Requisitos generales), "
    "el usuario puede escribir el texto de la unidad en este parámetro. El código de unidad es entonces igual a "
    "'definición textual de la unidad'.";

// --- enumerations of this block's own

// The modes the analog input offers: AUTO, MAN and out of service.
constexpr DDLong kModesNotOffered[] = {2, 32};
constexpr EnumTable kModes = EnumTable(kModeCodeTable).except(kModesNotOffered);

constexpr Enumerator kLinearisationTypes[] = {
    {0, "linear  |de|Linear"},
};

constexpr Enumerator kFailSafeTypes[] = {
    {0, "Default value is used as output value.  |de|Der Ersatzwert wird in den Ausgangswert übernommen  |fr|La valeur "
        "de remplacement sera prise comme valeur de sortie  |it|Il valore sostitutivo viene acquisito dall'uscita  "
        "|es|El valor de salida adopta el valor de sustitución"},
    {1, "Storing last valid Output Value.  |de|Speichern des letzten gültigen Ausgangswerts.  |fr|Enregistrement de la "
        "dernière valeur de sortie  |it|Salvataggio dell'ultimo valore di uscita.  |es|Guardando el último valor de "
        "salida."},
    {2, "The calculated output value is incorrect  |de|Am Ausgang liegt der falsch berechnete Meßwert an  |fr|La "
        "valeur de sortie est incorrecte  |it|Il valore di misura applicato all'uscita è errato  |es|La salida tiene "
        "aplicado un valor de medida incorrecto."},
};
constexpr int kStoreLastValidValue = 1;

// --- the families: one form, rows differing in texts and the little that varies

// An alarm limit: its display format follows the decimal point; after an edit
// the hysteresis is checked.
constexpr VariableRow alarmLimit(item::Id id, const char* label, const char* help, Value defaultValue) {
    return variable(id).label(label).help(help).classes(14).floating().defaultValue(defaultValue)
        .reformat(kDecimalPointFormat).readWrite().postEdit(method_check_func1_AI_alarm_hys);
}

// An alarm summary is first labelled empty and classed 14 alone; the fill that
// follows puts its texts and classes 9 and 14.
void labelEmptyAndClassFourteen(Frame&, CDDVariable& variable) {
    variable.putLabel(CStrPP(""));
    AttributeCalculation::resetVariableClasses(*variable.getClass());
    variable.getClass()->putClassInfo(14, true);
}
constexpr Step kAlarmSummarySteps[] = {
    Step::Hook, Step::Label, Step::Help,       Step::Classes,     Step::Type,
    Step::Size, Step::MaxIndex, Step::Enumerators, Step::Handling,
};
constexpr VariableRow alarmSummary(item::Id id, const char* label, const char* help) {
    return variable(id).label(label).help(help).classes(9, 14).bitEnumerated(2, kLargestAlarmSummaryBit)
        .enumerators(kAlarmSummaryBits).readOnly().hook(&labelEmptyAndClassFourteen).order(kAlarmSummarySteps);
}

constexpr VariableRow batchParameter(item::Id id, const char* label, const char* help, DDLong size) {
    return variable(id).label(label).help(help).classes(14).unsignedInt(size).defaultInt(0).readWrite();
}

constexpr VariableRow kVariables[] = {
    // --- block header fields at ids 240 to 247 and the standard parameters
    variable(func1_AI_blk_dd_reference).label(kDdReferenceLabel).help(kDdReferenceHelp).classes(14)
        .unsignedInt(4).readOnly(),
    variable(func1_AI_blk_dd_rev).label(kDdRevisionLabel).help(kDdRevisionHelp).classes(14)
        .unsignedInt(2).readOnly(),
    variable(func1_AI_blk_profile).label(kProfileLabel).help(kProfileHelp).classes(14)
        .enumerated(2, kLargestProfileCode).enumerators(kProfileCodeTable).readOnly(),
    variable(func1_AI_blk_profile_rev).label(kProfileRevisionLabel).help(kProfileRevisionHelp).classes(14)
        .enumerated(2, 0).defaultInt(kProfileRevision30).enumerators(kProfileRevisionTable).readOnly(),
    variable(func1_AI_blk_execution_time).label(kExecutionTimeLabel).help(kExecutionTimeHelp).classes(14)
        .unsignedInt(1).readOnly(),
    variable(func1_AI_blk_num_parameters).label(kNumParametersLabel).help(kNumParametersHelp).classes(14)
        .unsignedInt(2).readOnly(),
    variable(func1_AI_blk_index_view_1).label(kIndexView1Label).help(kIndexView1Help).classes(14)
        .unsignedInt(2).readOnly(),
    variable(func1_AI_blk_num_view_lists).label(kNumViewListsLabel).help(kNumViewListsHelp).classes(14)
        .unsignedInt(1).readOnly(),
    variable(func1_AI_st_rev).label(kStaticRevisionLabel).help(kStaticRevisionHelp).classes(14)
        .unsignedInt(2).defaultInt(0).readOnly(),
    variable(func1_AI_tag_desc).label(kTagLabel).help(kTagHelp).classes(14)
        .string(32).writeUnder(kWriteLockingAccess).postEdit(phys_tag_desc_post_edit),
    variable(func1_AI_strategy).label(kStrategyLabel).help(kStrategyHelp).classes(14)
        .unsignedInt(2).defaultInt(0).readWrite(),
    variable(func1_AI_alert_key).label(kAlertKeyLabel).help(kAlertKeyHelp).classes(14)
        .unsignedInt(1).defaultInt(0).readWrite(),

    // --- block header fields at ids 281 to 284
    variable(func1_AI_blk_reserve).label(kReservedParameterLabel).help(kReservedParameterHelp).classes(14)
        .unsignedInt(1).readOnly(),
    variable(func1_AI_blk_object).label(kBlockObjectLabel).help(kBlockObjectHelp).classes(14)
        .enumerated(1, 2).enumerators(kFunctionBlockObject).readOnly(),
    variable(func1_AI_blk_parent_class).label(kParentClassLabel).help(kParentClassHelp).classes(14)
        .enumerated(1, 1).enumerators(kInputParentClass).readOnly(),
    variable(func1_AI_blk_class).label(kClassLabel).help(kClassHelp).classes(14)
        .enumerated(1, 1).enumerators(kAnalogInputClass).readOnly(),

    // --- alarm limits and filter time
    alarmLimit(func1_AI_hi_hi_lim, kUpperAlarmLimitLabel, kUpperAlarmLimitHelp, kUpperLimitDefault),
    alarmLimit(func1_AI_hi_lim, kUpperWarningLimitLabel, kUpperWarningLimitHelp, kUpperLimitDefault),
    alarmLimit(func1_AI_lo_lim, kLowerWarningLimitLabel, kLowerWarningLimitHelp, kLowerLimitDefault),
    alarmLimit(func1_AI_lo_lo_lim, kLowerAlarmLimitLabel, kLowerAlarmLimitHelp, kLowerLimitDefault),
    variable(func1_AI_pv_ftime)
        .label("Filter Time Const  |de|Filterzeitkonstante  |fr|Constante de temps de filtre  |it|Costante tempo "
               "filtro  |es|Constante de periodo de filtro")
        .help(kFilterTimeHelp).classes(14).floating().defaultInt(1).range(doubleValue(0.0), intValue(300))
        .unit("s").readWrite(),

    // --- modes
    variable(func1_AI_target_mode).label(kTargetModeLabel).help(kTargetModeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kModeAuto).enumerators(kModes).readWrite(),
    variable(func1_AI_actual_mode).label(kActualModeLabel).help(kActualModeHelp).classes(9, 14)
        .enumerated(1, 0).defaultInt(kModeAuto).enumerators(kModes).readOnly(),
    variable(func1_AI_permitted_mode).label(kPermittedModeLabel).help(kPermittedModeHelp).classes(14)
        .bitEnumerated(1, 0).defaultInt(kModeAuto).enumerators(kModes).readOnly(),
    variable(func1_AI_normal_mode).label(kNormalModeLabel).help(kNormalModeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kModeAuto).enumerators(kModes).readOnly(),

    // --- alarm summaries (one 8-byte record)
    alarmSummary(func1_AI_current_state_alarm_sum, kCurrentAlarmSumLabel, kCurrentAlarmSumHelp),
    alarmSummary(func1_AI_unacknowledged_state_alarm_sum, kUnacknowledgedAlarmSumLabel, kUnacknowledgedAlarmSumHelp),
    alarmSummary(func1_AI_unreported_state_alarm_sum, kUnreportedAlarmSumLabel, kUnreportedAlarmSumHelp),
    alarmSummary(func1_AI_disabled_state_alarm_sum, kDisabledAlarmSumLabel, kDisabledAlarmSumHelp),

    // --- batch record (10 bytes; the labels have no German part)
    batchParameter(func1_AI_batch_id, "Batch ID  |fr|Batch ID  |it|Batch ID  |es|Batch ID", kBatchIdHelp, 4),
    batchParameter(func1_AI_batch_unit, "Batch Unit  |fr|Batch Unit  |it|Batch Unit  |es|Batch Unit", kBatchUnitHelp,
                   2),
    batchParameter(func1_AI_batch_operation,
                   "Batch Operation  |fr|Batch Operation  |it|Batch Operation  |es|Batch Operation",
                   kBatchOperationHelp, 2),
    batchParameter(func1_AI_batch_phase, "Batch Phase  |fr|Batch Phase  |it|Batch Phase  |es|Batch Phase",
                   kBatchPhaseHelp, 2),

    // --- output value and its status (written by hand in MAN only)
    variable(func1_AI_out_value).label(kOutputValueLabel).help(kOutputValueHelp).classes(9, 15)
        .floating().defaultDouble(0.0)
        .reformatChosen(customRule(&outputValueIsLarge), kOutputValueLargeFormat, kOutputValueFormat)
        .writeUnder(kManualMode).postRead(func1_AI_out_value_RereadUnits),
    variable(func1_AI_out_status_quality).label(kQualityLabel).help(kStatusHelp).classes(9, 15)
        .enumerated(1, 0).defaultInt(0).enumeratorsChosen(kManualMode, kQualityCodesFullManual, kQualityCodesFull)
        .postEditWhen(kManualMode, method_set_status_limit_1).writeUnder(kManualMode)
        .order(kActionsBeforeHandlingSteps),
    variable(func1_AI_out_status_limit).label(kStatusLabel).help(kStatusHelp).classes(9, 15)
        .enumerated(1, 3)
        .enumeratorsChosen(goodQuality(func1_AI_out_status_quality), kStatusLimitsWhenGood, kStatusLimits)
        .postEditWhen(kManualMode, method_set_status_limit_1).writeUnder(kManualMode)
        .order(kActionsBeforeHandlingSteps),

    // --- scaling
    variable(func1_AI_pv_lower_range_value).label(kLowerValueLabel).help(kLowerRangeValueHelp).classes(14)
        .floating().defaultDouble(0.0).readWrite(),
    variable(func1_AI_out_upper_range_value)
        .label("Upper Value  |de|Endwert  |fr|Valeur finale  |it|Valore finale  |es|Valor final")
        .help(kOutUpperRangeValueHelp).classes(14).floating().defaultDouble(1.0).readWrite(),
    variable(func1_AI_out_lower_range_value).label(kLowerValueLabel).help(kOutLowerRangeValueHelp).classes(14)
        .floating().defaultDouble(0.0).readWrite(),

    // --- linearisation and fail-safe
    variable(func1_AI_lin_type)
        .label("Characterization Type  |de|Kennlinientyp  |fr|Type de caractéristique  |it|Tipo curve "
               "caratteristiche  |es|Tipo de característica")
        .help(kLinearisationHelp).classes(14).enumerated(1, 0).defaultInt(0).enumerators(kLinearisationTypes)
        .readWrite(),
    variable(func1_AI_FSafeType).label(kFailSafeModeLabel).help(kFailSafeModeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kStoreLastValidValue).enumerators(kFailSafeTypes).readWrite(),
    variable(func1_AI_FSafeValue)
        .label("Fail Safe Default Value  |de|Sicherheits-Vorgabewert  |fr|Valeur de sécurité par défaut  |it|Valore "
               "di sicurezza prefissato  |es|Valor predeterminado de autoprotección")
        .help(kFailSafeValueHelp).classes(14).floating().defaultInt(0).readWrite(),

    // --- simulation (writable in every mode) and the output unit text
    variable(func1_AI_simulate_value).label(kSimulationValueLabel).help(kSimulationValueHelp).classes(11, 14)
        .floating().defaultDouble(0.0).readWrite(),
    variable(func1_AI_simulate_status_quality).label(kQualityLabel).help(kStatusHelp).classes(11, 14)
        .enumerated(1, 0).defaultInt(0).enumerators(kQualityCodesBasicManual)
        .postEdit(method_set_status_limit_1).readWrite().order(kActionsBeforeHandlingSteps),
    variable(func1_AI_simulate_status_limit).label(kStatusLabel).help(kStatusHelp).classes(11, 14)
        .enumerated(1, 3)
        .enumeratorsChosen(goodQuality(func1_AI_simulate_status_quality), kStatusLimitsWhenGood, kStatusLimits)
        .postEdit(method_set_status_limit_1).readWrite().order(kActionsBeforeHandlingSteps),
    variable(func1_AI_simulation_enabled).label(kSimulationLabel).help(kSimulationHelp).classes(14)
        .enumerated(1, 0).defaultInt(0).enumerators(kDisabledEnabled).readWrite(),
    variable(func1_AI_out_unit_text)
        .label("Out unit text  |de|Benutzerspezifische Einheit  |fr|Unité spécifique à l'utilisateur  |it|Unità "
               "specificata dall'utente  |es|Unidad personalizada")
        .help(kOutUnitTextHelp).classes(14).string(16).readWrite(),

    // --- placeholders for the fields of a record that a read does not keep:
    // an empty label, class 14 and the type, nothing else (not even handling)
    variable(dummy_2bytes_value).classes(14).unsignedInt(2),
    variable(dummy_1byte_value).classes(14).unsignedInt(1),
    variable(dummy_float_value).classes(14).floating(),
};

}  // namespace

void bindVariables(AttributeTable& table) { bindRows<kVariables>(table); }

}  // namespace ddm::items::analog_input
