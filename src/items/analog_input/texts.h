// Texts of the analog input block (function_block_1): labels and helps of its
// collections' members, menus, variables and method items, in the order of the
// block's items. The texts of its standard pieces (header, standard
// parameters, modes, alarm summaries, batch, the common texts of its alarm
// records, its limits and status) are the profile's (items/profile/texts.h).
//
// Texts stand as the device gives them, blanks and language markers included.
// Of the helps the English part is the device's and the other languages follow
// it.
#pragma once

namespace ddm::items::analog_input::texts {

// --- collections: the description of the block's members in func1, and of
// the alarm values in func1_blank
inline constexpr char kFunctionBlock1[] =
    "Function Block 1 - Analog Input  |fr|Bloc fonctionnel 1 - Entrée analogique  |it|Blocco funzionale 1 - Ingresso "
    "analogico  |es|Bloque de función 1 - Entrada analógica";
// English comes first without a marker, and each further language opens with its own two-letter
// marker between bars. The adjacent literals join into one string with nothing added between them,
// so the two blanks before the Italian marker have to stand at the end of the first literal. The
// array is one inline object with static storage, so a table may keep a pointer to it for the
// whole run.
inline constexpr char kLowerAlarmValueLabel[] =
    "Output Value Lower Alarm  |de|Ausgangswert Alarm Unten  |fr|Valeur de sortie d'alarme inférieure  "
    "|it|Valore di uscita inferiore allarme  |es|Valor de salida inferior de la alarma";
// The source line breaks inside the French part here. The blank after "d'avertissement" is what
// keeps it apart from "inférieure"; without it the joined literals would show one run-together
// word.
inline constexpr char kLowerWarningValueLabel[] =
    "Output Value Lower Warning  |de|Ausgangswert Warnung Unten  |fr|Valeur de sortie d'avertissement "
    "inférieure  |it|Valore di uscita inferiore avviso  |es|Valor de salida inferior de advertencia";
// The Italian part holds two blanks before "avviso", so a pair of blanks does not by itself end a
// language part; the next marker does. Code that splits these texts has to look for the markers.
inline constexpr char kUpperWarningValueLabel[] =
    "Output Value Upper Warning  |de|Ausgangswert Warnung Oben  |fr|Valeur de sortie d'avertissement "
    "supérieure  |it|Valore di uscita superiore  avviso  |es|Valor de salida superior de advertencia";
// This names an alarm's value, not its threshold: the threshold func1_AI_hi_hi_lim is labelled
// with kUpperAlarmLimitLabel. The four value labels run from lower alarm to upper alarm, while the
// limit rows and the alarm records run from upper to lower, so match them by name and not by
// position.
inline constexpr char kUpperAlarmValueLabel[] =
    "Output Value Upper Alarm  |de|Ausgangswert Alarm Oben  |fr|Valeur de sortie d'alarme supérieure  "
    "|it|Valore di uscita superiore allarme  |es|Valor de salida superior de la alarma";

// --- output displays and pages; the output value's help is also its variable's
// (the labels both function blocks carry are items/profile/texts.h)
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

// --- alarm overview page
inline constexpr char kOverviewHelp[] =
    "Column 1: limit, column 2: state, column 3: alarm value  |de|Spalte 1: Grenzwert, Spalte 2: Zustand, Spalte 3: "
    "Alarmwert  |fr|Colonne 1 : Valeur limite, Colonne 2 : Etat, Colonne 3 : Valeur de l'alarme  |it|Colonna 1: "
    "Valore limite, colonna 2: stato, colonna 3: valore di allarme  |es|Columna 1: límite, Columna 2: estado, Columna "
    "3: valor alarma";

// --- display groups, simulation pages and configuration tabs
inline constexpr char kSimulationInputLabel[] =
    "Simulation (Measured Value)  |de|Simulation (Meßwert)  |fr|Simulation (Valeur de mesure)  "
    "|it|Simulazione (valore di misura)  |es|Simulación (valor medido)";
// The range rows carry bare labels: func1_AI_pv_lower_range_value and
// func1_AI_out_lower_range_value both read "Lower Value". A heading such as this one is needed to
// tell a reader which of the two scales a field belongs to.
inline constexpr char kProcessValueScaleLabel[] =
    "Process Value Scale  |de|Meßwertskalierung  |fr|Fenêtre de mesure  |it|Scala di valori di misura  "
    "|es|Escala v. medidos";
// Counterpart of the process value scale, for the range given to the output. Its two rows start at
// 0.0 and 1.0, so an unedited output scale runs from 0 to 1.
inline constexpr char kOutputScaleLabel[] =
    "Output scale  |de|Ausgangsskalierung  |fr|Echelle des valeurs de sortie  |it|Scala di valori di "
    "uscita  |es|Escala de salida";
// The limits are called output limits because they are compared with the output value, as the
// translated limit helps below say, and not with the measured value at the block's input.
inline constexpr char kOutputLimitsLabel[] =
    "Output Limits  |de|Ausgangsgrenzwerte  |fr|Valeurs de sortie limites  |it|Limiti di uscita  "
    "|es|Límites de salida";

// --- alarm limits (their labels are the profile's) and filter time
inline constexpr char kUpperAlarmLimitHelp[] =
    "The setting for the upper alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein oberer Alarm erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle une alarme supérieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme superiore."
    "  |es|Valor de salida a partir del cual se genera una alarma superior.";
// Help of func1_AI_hi_lim, the milder of the two upper limits. Its row takes the same default as
// the upper alarm limit, kUpperLimitDefault, so warning and alarm start at one threshold until
// somebody edits them apart.
inline constexpr char kUpperWarningLimitHelp[] =
    "The setting for the upper warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine obere Warnung erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle un avertissement supérieur est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso superiore."
    "  |es|Valor de salida a partir del cual se genera una advertencia superior.";
// Help of func1_AI_lo_lim. For a lower limit the translations' "from which" is meant downwards:
// with a limit of 10, an output falling from 12 to 9 brings the warning. The row shares
// kLowerLimitDefault with the lower alarm limit.
inline constexpr char kLowerWarningLimitHelp[] =
    "The setting for the lower warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine untere Warnung erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle un avertissement inférieur est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso inferiore."
    "  |es|Valor de salida a partir del cual se genera una advertencia inferior.";
// Help of func1_AI_lo_lo_lim, the last of the four rows built by alarmLimit(). That helper takes
// label and help as neighbouring arguments of the same type, so exchanging them, or passing the
// help of another limit, compiles and shows up on screen only.
inline constexpr char kLowerAlarmLimitHelp[] =
    "The setting for the lower alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein unterer Alarm erzeugt wird."
    "  |fr|Valeur de sortie à partir de laquelle une alarme inférieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme inferiore."
    "  |es|Valor de salida a partir del cual se genera una alarma inferior.";
// Label of func1_AI_pv_ftime. The seconds are not part of the label because the row gives them
// separately as the unit "s". The row stands among the limits but is not built by alarmLimit(), so
// it neither follows the decimal-point format nor starts the hysteresis check.
inline constexpr char kFilterTimeLabel[] =
    "Filter Time Const  |de|Filterzeitkonstante  |fr|Constante de temps de filtre  |it|Costante tempo "
    "filtro  |es|Constante de periodo de filtro";
// The 63.21% is 1 - 1/e, the share of a jump that a first-order filter has covered after one time
// constant. With a constant of 10 s, an input jump from 0 to 100 gives about 63.2 at the output
// after 10 s. The row accepts 0 to 300 and starts at 1. The percent signs are plain text, so the
// string must not be handed to a printf-style function as its format.
inline constexpr char kFilterTimeHelp[] =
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

// --- scaling
inline constexpr char kLowerValueLabel[] =
    "Lower Value  |de|Anfangswert  |fr|Valeur initiale  |it|Valore iniziale  |es|Valor inicial";
// Help of func1_AI_pv_lower_range_value, the input side of the scaling: the measured value that
// counts as 0%. The output side has a help of its own, kOutLowerRangeValueHelp, although both rows
// share one label.
inline constexpr char kLowerRangeValueHelp[] =
    "Defines the operational lower range value of the input value (0%)   in engineering units."
    "  |de|Legt den Anfangswert des Messbereichs des Eingangswerts (0 %) in physikalischen Einheiten fest."
    "  |fr|Définit la valeur initiale de la plage de fonctionnement de la valeur d'entrée (0 %) en unités physiques."
    "  |it|Definisce il valore iniziale del campo operativo del valore di ingresso (0%) in unità ingegneristiche."
    "  |es|Define el valor inicial del rango de funcionamiento del valor de entrada (0 %) en unidades físicas.";
// Among the scaling rows this label serves func1_AI_out_upper_range_value, whereas
// kLowerValueLabel serves an input row and an output row. Rewording the lower label therefore
// changes two fields, and the pair should stay parallel in every language.
inline constexpr char kUpperValueLabel[] =
    "Upper Value  |de|Endwert  |fr|Valeur finale  |it|Valore finale  |es|Valor final";
// The output that stands for 100%. With this row's default of 1.0 and the lower value's default of
// 0.0, a linear scaling turns 50% into 0.5; with 20 and 120 it would turn 50% into 70. The help
// opens with "Output Signal Range" because the label alone does not name the scale.
inline constexpr char kOutUpperRangeValueHelp[] =
    "Upper Value (Output Signal Range): Upper range value of the process   variable (100%) in engineering units."
    "  |de|Endwert (Ausgangssignalbereich): oberer Bereichswert der Prozessgröße (100 %) in physikalischen Einheiten."
    "  |fr|Valeur finale (plage du signal de sortie) : valeur haute de la plage de la grandeur de process (100 %) en "
    "unités physiques."
    "  |it|Valore finale (campo del segnale di uscita): valore superiore del campo della variabile di processo (100%) "
    "in unità ingegneristiche."
    "  |es|Valor final (rango de la señal de salida): valor superior del rango de la variable de proceso (100 %) en "
    "unidades físicas.";
// The output that stands for 0%, with a default of 0.0. The upper value comes before the lower one
// here because the rows follow the order of the ids, and the texts follow the rows.
inline constexpr char kOutLowerRangeValueHelp[] =
    "Lower Value (Output Signal Range): Lower range value of the process   variable (0%) in engineering units."
    "  |de|Anfangswert (Ausgangssignalbereich): unterer Bereichswert der Prozessgröße (0 %) in physikalischen "
    "Einheiten."
    "  |fr|Valeur initiale (plage du signal de sortie) : valeur basse de la plage de la grandeur de process (0 %) en "
    "unités physiques."
    "  |it|Valore iniziale (campo del segnale di uscita): valore inferiore del campo della variabile di processo (0%) "
    "in unità ingegneristiche."
    "  |es|Valor inicial (rango de la señal de salida): valor inferior del rango de la variable de proceso (0 %) en "
    "unidades físicas.";

// --- linearisation and fail-safe; the fail-safe mode's label is also its tab's
inline constexpr char kLinearisationLabel[] =
    "Characterization Type  |de|Kennlinientyp  |fr|Type de caractéristique  |it|Tipo curve "
    "caratteristiche  |es|Tipo de característica";
// LINEAR is left untranslated in all five languages because it names a choice in the list: code 0
// of kLinearisationTypes, which is that table's one entry and also the row's default. If the entry
// is renamed, this help has to follow.
inline constexpr char kLinearisationHelp[] =
    "Selects the type of linearization. The selection LINEAR means no   linearization."
    "  |de|Wählt die Art der Linearisierung. Die Auswahl LINEAR bedeutet keine Linearisierung."
    "  |fr|Sélectionne le type de linéarisation. Le choix LINEAR signifie qu'aucune linéarisation n'est effectuée."
    "  |it|Seleziona il tipo di linearizzazione. La selezione LINEAR significa nessuna linearizzazione."
    "  |es|Selecciona el tipo de linealización. La selección LINEAR significa que no se realiza ninguna "
    "linealización.";
// Rewording this changes two places at once, the field func1_AI_FSafeType and the tab that holds
// it. The default value has a separate label, so a text meant for the tab alone needs its own
// constant.
inline constexpr char kFailSafeModeLabel[] =
    "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di guasto  "
    "|es|Comportamiento en caso de fallo";
// The help tells when the fail-safe reaction sets in; what the reaction is stands in the
// enumerators of kFailSafeTypes: 0 puts out the default value, 1 keeps the last valid output, 2
// lets the calculated value through. The row starts at 1, kStoreLastValidValue.
inline constexpr char kFailSafeModeHelp[] =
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
// Label of func1_AI_FSafeValue. By the wording of kFailSafeTypes this value reaches the output
// under type 0, so with the preset type 1 an edit here has no visible effect on the output. The
// row stays writable whichever type is chosen.
inline constexpr char kFailSafeValueLabel[] =
    "Fail Safe Default Value  |de|Sicherheits-Vorgabewert  |fr|Valeur de sécurité par défaut  |it|Valore "
    "di sicurezza prefissato  |es|Valor predeterminado de autoprotección";
// Its Spanish part is not given.
inline constexpr char kFailSafeValueHelp[] =
    "Default value for the OUT parameter, if sensor or sensor electronic   fault is detected. The unit of this "
    "parameter is the same as the OUT one."
    "  |de|Vorgabewert für den Parameter OUT, wenn ein Fehler des Sensors oder der Sensorelektronik erkannt wird. Die "
    "Einheit dieses Parameters ist dieselbe wie die von OUT."
    "  |fr|Valeur par défaut du paramètre OUT en cas de défaut détecté du capteur ou de son électronique. L'unité de "
    "ce paramètre est la même que celle de OUT."
    "  |it|Valore prefissato per il parametro OUT se viene rilevato un guasto del sensore o dell'elettronica del "
    "sensore. L'unità di questo parametro è la stessa di OUT.";

// --- alarm records: the helps of each record's state and cause
inline constexpr char kUpperAlarmStateHelp[] =
    "Status: The status for the upper alarm."
    "  |de|Status: Der Status für den oberen Alarmgrenzwert."
    "  |fr|Etat : état de la valeur limite d'alarme supérieure."
    "  |it|Stato: stato del valore limite superiore allarme."
    "  |es|Status: el status del valor límite superior de la alarma.";
// Second text of the first entry in kRecordTexts, where the state's help comes first and the
// cause's second. Both are plain strings, so a swapped pair compiles and puts each help under the
// wrong field.
inline constexpr char kUpperAlarmCauseHelp[] =
    "Cause: The cause of the upper alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Überschreitung."
    "  |fr|Cause : cause du dépassement de la valeur limite d'alarme supérieure."
    "  |it|Causa: causa del superamento del valore limite superiore allarme."
    "  |es|Causa: la causa de haberse sobrepasado el valor límite superior de la alarma.";
// Belongs to the second entry of kRecordTexts. alarmRecords() receives the first record's id and
// the array but no id for each entry, so an entry's position decides which record shows the text.
inline constexpr char kUpperWarningStateHelp[] =
    "Status: The status for upper warning."
    "  |de|Status: Der Status für den oberen Warngrenzwert."
    "  |fr|Etat : état de la valeur limite d'avertissement supérieure."
    "  |it|Stato: stato del valore limite superiore avviso."
    "  |es|Status: el status del valor límite superior de advertencia.";
// The German part does not say "upper": it tells the direction by "Überschreitung", going above
// the limit. The lower records use "Unterschreitung", falling below it, so the two words must not
// be exchanged when texts are copied.
inline constexpr char kUpperWarningCauseHelp[] =
    "Cause: The cause of the upper warning."
    "  |de|Ursache: Die Ursache der Warngrenzwert-Überschreitung."
    "  |fr|Cause : cause du dépassement de la valeur limite d'avertissement supérieure."
    "  |it|Causa: causa del superamento del valore limite superiore avviso."
    "  |es|Causa: la causa de haberse sobrepasado el valor límite superior de advertencia.";
// Third entry of kRecordTexts, where the records pass from the upper limits to the lower ones. The
// warning stands before the alarm on this side, so the sequence is high-high, high, low, low-low.
inline constexpr char kLowerWarningStateHelp[] =
    "Status: The status for lower warning."
    "  |de|Status: Der Status für den unteren Warngrenzwert."
    "  |fr|Etat : état de la valeur limite d'avertissement inférieure."
    "  |it|Stato: stato del valore limite inferiore avviso."
    "  |es|Status: el status del valor límite inferior de advertencia.";
// All four translations speak of falling below the limit, while the English part names just the
// lower warning. Text copied from the upper warning needs its verb changed as well as the word
// "upper".
inline constexpr char kLowerWarningCauseHelp[] =
    "Cause: The cause of the lower warning."
    "  |de|Ursache: Die Ursache der Warngrenzwert-Unterschreitung."
    "  |fr|Cause : cause du passage sous la valeur limite d'avertissement inférieure."
    "  |it|Causa: causa della discesa al di sotto del valore limite inferiore avviso."
    "  |es|Causa: la causa de haber quedado por debajo del valor límite inferior de advertencia.";
// Fourth and last entry of kRecordTexts. Inserting a pair ahead of it would move this text on to
// the next record's fields, so the array has to keep one pair for each record, in record order.
inline constexpr char kLowerAlarmStateHelp[] =
    "Status: The status for the lower alarm."
    "  |de|Status: Der Status für den unteren Alarmgrenzwert."
    "  |fr|Etat : état de la valeur limite d'alarme inférieure."
    "  |it|Stato: stato del valore limite inferiore allarme."
    "  |es|Status: el status del valor límite inferior de la alarma.";
// Differs from the lower warning's cause by the kind of limit alone, "Alarmgrenzwert" against
// "Warngrenzwert" in German. The two are easily mistaken for each other when the pairs in
// kRecordTexts are edited.
inline constexpr char kLowerAlarmCauseHelp[] =
    "Cause: The cause of the lower alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Unterschreitung."
    "  |fr|Cause : cause du passage sous la valeur limite d'alarme inférieure."
    "  |it|Causa: causa della discesa al di sotto del valore limite inferiore allarme."
    "  |es|Causa: la causa de haber quedado por debajo del valor límite inferior de la alarma.";

// --- simulation and the output unit text; the simulation value's label is also its group's
inline constexpr char kSimulationValueLabel[] =
    "Simulation Value  |de|Simulationswert  |fr|Valeur de simulation  |it|Valore di simulazione  |es|Valor de "
    "simulación";
// Simulation replaces what enters the block, unlike a manual output value, which replaces what
// leaves it. That is why func1_AI_simulate_value is writable in every mode while
// func1_AI_out_value can be written in MAN alone.
inline constexpr char kSimulationValueHelp[] =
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
// Label of the on/off field func1_AI_simulation_enabled, not of the simulated value. English,
// German and French spell it alike, yet each part keeps its marker, so the text has the same
// five-part form as its neighbours.
inline constexpr char kSimulationLabel[] =
    "Simulation  |de|Simulation  |fr|Simulation  |it|Simulazione  |es|Simulación";
// The switch is a row separate from the simulated value and its status, and it starts at code 0.
// None of those rows has a post-edit action that sets it, apart from the status rows'
// method_set_status_limit_1, so entering a value is a different step from enabling the simulation.
inline constexpr char kSimulationHelp[] =
    "Enable or disable of the Simulation"
    "  |de|Freigeben oder Sperren der Simulation"
    "  |fr|Validation ou inhibition de la simulation"
    "  |it|Abilitazione o disabilitazione della simulazione"
    "  |es|Habilitación o inhibición de la simulación";
// The English part repeats the parameter's name, whereas the translations describe a user-specific
// unit. Label of func1_AI_out_unit_text, a string field of size 16, which bounds the unit text a
// user can enter.
inline constexpr char kOutUnitTextLabel[] =
    "Out unit text  |de|Benutzerspezifische Einheit  |fr|Unité spécifique à l'utilisateur  |it|Unità "
    "specificata dall'utente  |es|Unidad personalizada";
// The text counts together with the unit code: the help ties it to the code 'textual unit
// definition'. The row has no post-edit action, so storing a text does not by itself choose that
// code. In the English part the quoted name holds three blanks after "textual", so a search for it
// with single blanks finds nothing.
inline constexpr char kOutUnitTextHelp[] =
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

}  // namespace ddm::items::analog_input::texts
