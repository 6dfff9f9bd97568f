// Texts of the totalizer block (function_block_2): labels and helps of its
// variables, menus and method items and the descriptions of its collection
// members, in the order of the block's items.
//
// Texts stand as the device gives them, blanks, spellings and language markers
// included. Where the device gives a help of this block in full, it stands here
// as given, also where another block carries a text with the same English
// part; where only the English part is known, the other languages follow it.
// Labels, enumerations and helps that the totalizer shares with the other
// function blocks to the byte are the profile's (items/profile/texts.h).
#pragma once

namespace ddm::items::totalizer::texts {

// --- the unit of the total and the channel
// The label of the unit, which is its help too.
inline constexpr char kUnitLabel[] =
    "Unit (Totalizer)  |de|Einheit (Zählwerk)  |fr|Unité (compteur)  |it|Unità (contatore)  |es|Unidad (totalizador)";
inline constexpr char kChannelLabel[] = "Channel  |de|Kanal  |fr|Voie  |it|Canale  |es|Canal";
// Three blanks inside the English part; the text ends in one blank.
inline constexpr char kChannelHelp[] =
    "The number of the channel that is connected to this function   block. It defines the associated transducer block."
    "  |de|Die Nummer des Kanals der mit diesem Funktionsblock verbunden   ist. Sie bestimmt den zugehörigen "
    "Transducer Block."
    "  |fr|Numéro de la voie du matériel associé à ce bloc fonctionnel. Il détermine   le bloc transmetteur "
    "correspondant."
    "  |it|Il numero del canale collegato a questo blocco funzionale.   Il numero del canale determina il blocco "
    "trasduttore."
    "  |es|El número del canal que esta conectado con este bloque   de funciones. Define el bloque transductor "
    "correspondiente. ";

// --- the total and its status
// The label of the total, also of its value display.
inline constexpr char kTotalizerValueLabel[] =
    "Totalizer Value  |de|Zählwerkausgang  |fr|Sortie compteur  |it|Uscita contatore  |es|Salida totalizador";
// 663 characters, ending in one blank.
inline constexpr char kTotalizerValueHelp[] =
    "The function block parameter totalizer value contains the value of   the actual totalized value in a "
    "vendor-specific or configuration-adjusted   engineering unit."
    "  |de|Der Zählwerkausgang enthält den aktuellen Zählerstand in einer herstellerspezifischen oder konfigurierten "
    "physikalischen Einheit."
    "  |fr|La sortie compteur contient la valeur cumulée actuelle dans une unité physique propre au fabricant ou "
    "configurée."
    "  |it|L'uscita contatore contiene il valore totalizzato attuale in un'unità fisica propria del costruttore o "
    "configurata."
    "  |es|La salida del totalizador contiene el valor totalizado actual en una unidad física propia del fabricante o "
    "configurada. ";
// The help of the quality and of the limit ("Qualtitäts..." as the device spells it).
inline constexpr char kStatusHelp[] =
    "Contains the following states of quality: Good, Uncertain, Bad."
    "  |de|Enthält folgende Qualtitätszustandsmeldungen: Gut, Unsicher, Schlecht."
    "  |fr|Contient les messages d'état de qualité suivants : bon, douteux, mauvais."
    "  |it|Contiene i seguenti messaggi di stato di qualità: buono, incerto, scarto."
    "  |es|Contiene los siguientes mensajes de estado cualitativo: bueno, inseguro, malo.";

// --- control parameters and method items
// The switch's own label: its Spanish part reads "Valor", not "Salida".
inline constexpr char kSetTotalizerLabel[] =
    "Totalizer Value  |de|Zählwerkausgang  |fr|Sortie compteur  |it|Uscita contatore  |es|Valor totalizador";
// No Spanish part; two blanks inside the French part.
inline constexpr char kSetTotalizerHelp[] =
    "Start, reset or preset the totalizer"
    "  |de|Zählwerk starten, rücksetzen oder vorladen"
    "  |fr|Démarrer, remettre à zéro ou  prérégler le comptage"
    "  |it|Avvio, reset o preimpostazione del contatore";
// English and German only, no blanks before the marker.
inline constexpr char kSetTotalizerLocalLabel[] = "Totalizer Mode|de|Zählwerkmodus";
// The reset and preset methods' labels, also texts of the set enumeration.
inline constexpr char kResetLabel[] = "Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset";
inline constexpr char kPresetLabel[] = "Preset  |de|Vorladen  |fr|Initialiser  |it|Preimposta  |es|Predeterminar";
// Three blanks after the French part.
inline constexpr char kTotalizingModeLabel[] = "Mode  |de|Betriebsart  |fr|Mode   |it|Modo  |es|Modo";
inline constexpr char kTotalizingModeHelp[] =
    "Operating mode switch for the totalizer."
    "  |de|Betriebsartenschalter des Zählwerks."
    "  |fr|Sélecteur du mode d'opération du compteur."
    "  |it|Interruttore per le modalità d'esercizio del contatore."
    "  |es|Conmutador de modos de operación del totalizador.";
// The totalizer's own wording: Italian "caduta".
inline constexpr char kFailSafeLabel[] =
    "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di caduta  "
    "|es|Comportamiento en caso de fallo";
inline constexpr char kFailSafeHelp[] =
    "This parameter governs the behavior of the totalizer function during   the occurrence of a bad status. RUN: "
    "Totalizer not affected by bad   status of incoming values. HOLD: Totalizer frozen during occurrence   of bad "
    "status of incoming values. MEMORY: Totalizer works based on   the last incoming value with good status during "
    "occurrence of bad status."
    "  |de|Dieser Parameter legt das Verhalten des Zählwerks bei Status Schlecht fest. BETRIEB: Das Zählwerk wird vom "
    "Status Schlecht der Eingangswerte nicht beeinflusst. HALTEN: Das Zählwerk steht still, solange die Eingangswerte "
    "den Status Schlecht haben. SICHERER BETRIEB: Solange der Status Schlecht anliegt, zählt das Zählwerk mit dem "
    "letzten Eingangswert mit Status Gut weiter."
    "  |fr|Ce paramètre définit le comportement du compteur en cas d'état Mauvais. FONCTIONNEMENT : le compteur n'est "
    "pas affecté par l'état Mauvais des valeurs d'entrée. GARDER : le compteur est figé tant que les valeurs d'entrée "
    "ont l'état Mauvais. SÉCURITÉ : tant que l'état Mauvais persiste, le compteur continue avec la dernière valeur "
    "d'entrée d'état Bon."
    "  |it|Questo parametro definisce il comportamento del contatore in caso di stato Scarto. FUNZIONAMENTO: il "
    "contatore non è influenzato dallo stato Scarto dei valori di ingresso. MANTIENI: il contatore resta fermo finché "
    "i valori di ingresso hanno lo stato Scarto. FUNZIONAMENTO DI SICUREZZA: finché persiste lo stato Scarto, il "
    "contatore prosegue con l'ultimo valore di ingresso con stato Buono."
    "  |es|Este parámetro define el comportamiento del totalizador en caso de estado Malo. EJECUCIÓN: el estado Malo "
    "de los valores de entrada no afecta al totalizador. SUSPENSIÓN: el totalizador se detiene mientras los valores de "
    "entrada tengan estado Malo. SEGURIDAD: mientras persista el estado Malo, el totalizador sigue contando con el "
    "último valor de entrada con estado Bueno.";
inline constexpr char kPresetValueLabel[] =
    "Preset Value  |de|Vorladewert  |fr|Valeur d'initialisation  |it|Valore di preimpostazione  |es|Valor "
    "predeterminado";
inline constexpr char kPresetValueHelp[] =
    "Preset of the Totalizer Value."
    "  |de|Startwert des Zählwerkausgangs."
    "  |fr|Valeur de démarrage de la sortie compteur"
    "  |it|Valore iniziale dell'uscita contatore"
    "  |es|Predetermina el valor a la salida del totalizador";
// Three blanks after the French part.
inline constexpr char kLimitHysteresisLabel[] =
    "Limit Hysteresis  |de|Grenzwert-Hysterese  |fr|Valeur limite de l'hystérèse   |it|Isteresi valore limite  "
    "|es|Valor límite de la histéresis";
// Ends in one blank.
inline constexpr char kLimitHysteresisHelp[] =
    "Hysteresis expressed in the engineering units of the output value   scale. An alarm occurs when a value exceeds "
    "an upper limit. The alarm's   status remains true until the value drops below the limit minus the   alarm "
    "hysteresis. The directions are reversed for low limit detection.   The hysteresis is also used for the warnings."
    "  |de|Hysterese in der physikalischen Einheit der Ausgangswert-Skalierung.   Ein Alarm wird beim Überschreiten "
    "des oberen Alarmgrenzwerts erzeugt.   Der Alarm bleibt solange bestehen, bis der Ausgangswert unter die   "
    "Alarmgrenze minus der Hysterese sinkt. Die Hysterese wird bei dem   unteren Alarmgrenzwert addiert. Die Hysterese "
    "wird auch für die Warnungen   verwendet."
    "  |fr|Hystérèse dans l'unité physique de l'échelle des valeurs de sortie.   Une alarme est générée si la limite "
    "d'alarme supérieure est dépassée.   L'alarme persiste jusqu'à ce que la valeur de sortie descende sous   la "
    "limite d'alarme inférieure de lhystérèse. L'hystérèse est additionnée   à la valeur d'alarme inférieure. "
    "L'hystérèse est également utilisée   pour les avertissements."
    "  |it|Isteresi espressa nell'unità fisica della scala del valore di uscita.   Al superamento del valore limite "
    "superiore scatta un allarme. L'allarme   permane sino a che il valore di uscita non è sceso sotto al valore   "
    "limite detratta l'isteresi. L'isteresi viene sommata al valore limite   d'allarme inferiore. L'isteresi viene "
    "utilizzata anche per i messaggi   di allarme."
    "  |es|histéresis representada en unidades técnicas de la escala de valor   de salida. Una alarma se activa al "
    "superarse el valor límite superior   de alarma. Una alarma persiste hasta que el valor inicial desciende   por "
    "debajo del límite de alarma menos la histéresis. La histéresis   se suma al valor límite inferior de alarma y se "
    "utiliza también para   generar advertencias. ";
// The helps of the four limits (their labels are the profile's).
inline constexpr char kUpperAlarmLimitHelp[] =
    "The setting for the upper alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein oberer Alarm erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle une alarme supérieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme superiore"
    "  |es|Valor de salida a partir del cual se genera una alarma superior";
inline constexpr char kUpperWarningLimitHelp[] =
    "The setting for the upper warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine obere Warnung erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle un avertissement supérieur   est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso superiore"
    "  |es|valor de salida a partir del cual se genera una advertencia superior";
inline constexpr char kLowerWarningLimitHelp[] =
    "The setting for the lower warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine untere Warnung erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle un avertissement inférieur   est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso inferiore"
    "  |es|Valor de salida a partir del cual se genera una advertencia inferior";
inline constexpr char kLowerAlarmLimitHelp[] =
    "The setting for the lower alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein unterer Alarm erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle une alarme inférieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme inferiore"
    "  |es|Valor de salida a partir del cual se genera una alarma inferior";

// --- block header
inline constexpr char kReservedParameterHelp[] =
    "Parameter is reserved and contains no relevant data."
    "  |de|Parameter ist reserviert und enthält keine relevanten Daten."
    "  |fr|Le paramètre est réservé et ne contient pas de données importantes."
    "  |it|Questo parametro è riservato e non contiene dati di rilievo"
    "  |es|El parámetro está reservado y no contiene datos relevantes.";
inline constexpr char kDdReferenceHelp[] =
    "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the Revision of "
    "the Device Description."
    "  |de|Die DD-Referenz setzt sich aus dem Herstellercode, dem Gerätetyp,   der Geräterevisionsnummer und der "
    "Device-Description-Revisionsnummer   zusammen."
    "  |fr|La référence DD se compose du code du fabricant, du type d'appareil,   du numéro de révision de l'appareil "
    "et du numéro de révision de la   description de l'appareil."
    "  |it|È composta dal codice del costruttore, dal tipo di dispositivo, dal   numero di versione del dispositivo e "
    "dal numero di revisione della   Device-Description."
    "  |es|La referencia DD consta del código de fabricante, el modelo de aparato,   el número de revisión del aparato "
    "y el número de revisión de la descripció    n del aparato";
inline constexpr char kDdRevisionHelp[] =
    "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There is "
    "only one DD Revision per   Device Type and per Device Revision in a Host."
    "  |de|Revision der Gerätebeschreibung (z.B. andere Menüstruktur, das ist   nicht die Geräte-Revision). Pro "
    "Gerätetyp (Device Type) und Geräte-Revision   (Device Revision) ist immer nur eine Revision der "
    "Gerätebeschreibung   (DD-Revision) im Host möglich."
    "  |fr|Révision de la description de l'appareil (par ex. structure de menu   différente, ce n'est pas la révision "
    "de l'appareil). Une seule révision   de la description d'appareil (révision DD) est possible dans un hôte   par "
    "type d'appareil et révision d'appareil."
    "  |it|Revisione della Device Description (p.es. una modificata struttura   del menu, non si tratta della versione "
    "del dispositivo). Nell'host   è disponibile una sola DD per ogni tipo di dispositivo (Device Type)   e per ogni "
    "sua versione (Device Revision). "
    "  |es|Revisión DD: Revisión de la descripción del aparato (p.ej. estructura   de menú modificada, ésta no es la "
    "revisión del aparato). Hay una   sola revisión DD posible por tipo de aparato y por revisión de aparato   en un "
    "host.";
inline constexpr char kProfileRevisionHelp[] =
    "Revision number of the profile relating to the block."
    "  |de|Revisionsnummer des Blockprofils."
    "  |fr|Numéro de révision du profil de bloc."
    "  |it|Versione del profilo blocco"
    "  |es|Versión del perfil referido al bloque.";
inline constexpr char kExecutionTimeHelp[] =
    "Parameter is reserved for future use and contains no relevant data."
    "  |de|Parameter ist reserviert für künftige Anwendungen und enthält keine   relevanten Daten."
    "  |fr|Ce paramètre est réservé aux applications futures et ne contient   pas de données importantes. "
    "  |it|Questo parametro è riservato per future applicazioni e non contiene   dati di rilievo."
    "  |es|Parámetro reservado para usos futuros; no contiene datos relevantes.";
inline constexpr char kIndexView1Help[] =
    "The index of the View 1."
    "  |de|Index View_1: Index der Anzeigeliste 1."
    "  |fr|Index de la liste d'affichage 1."
    "  |it|Indice della lista di visualizzazione 1"
    "  |es|Indice de View_1: El índice del listado 1.";
inline constexpr char kNumViewListsHelp[] =
    "Number of view lists defined in a block."
    "  |de|Anzahl der Anzeigelisten die in einem Block definiert sind."
    "  |fr|Nombre de listes d'affichage définies dans un bloc."
    "  |it|Numero delle liste di visualizzazione che sono definite in un blocco."
    "  |es|Número de listados de visualización definidos en un bloque.";
inline constexpr char kStaticRevisionHelp[] =
    "The revision level of the static data associated with the block.   The Static Revision No. is changed by the "
    "device each time data are   written to the static parameter."
    "  |de|Der Revisionsstand von statischen Daten, die mit dem Block zusammenhängen.   Wird nach jeder "
    "Parameteränderung inkrementiert."
    "  |fr|Date de révision des données statiques associées à un bloc. Est incrémentée   à chaque modification de "
    "paramètre."
    "  |it|Lo stato di revisione di dati statici legati al blocco. Viene incrementato   dopo ogni modifica dei "
    "parametri."
    "  |es|El nivel de revisión de datos estáticos relacionados con el bloque.   Se incrementa cada vez que se cambian "
    "parámetros. ";

// --- standard parameters, modes, alarm summaries and batch
inline constexpr char kStrategyHelp[] =
    "The strategy field can be used to help group blocks. These data are   not checked or processed by the block."
    "  |de|Das Strategie-Feld kann zur Blockgruppierung verwendet werden. Der   Wert wird nicht vom Block bearbeitet "
    "oder durch ihn geprüft."
    "  |fr|Le champ Stratégie peut être utilisé pour regrouper des blocs. La   valeur n'est ni traitée, ni vérifiée "
    "par le bloc."
    "  |it|Il campo strategia può essere utilizzato per il raggruppamento di   blocchi. Il valore non viene elaborato "
    "o verificato dal blocco."
    "  |es|El campo de estrategia se puede utilizar para la agrupación de bloques.   Estos datos no son verificados o "
    "procesados por el bloque.";
inline constexpr char kAlertKeyHelp[] =
    "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events generated "
    "by a block."
    "  |de|Der Alarmparameter (0 - 255) hat einen anwenderdefinierten Wert,   welcher zum Sortieren von Alarmen oder "
    "Ereignissen, die ein Block   generiert, benutzt werden kann."
    "  |fr|Le paramètre d'alarme (0 à 255) possède une valeur définie par l'utilisateur,   utilisée pour trier les "
    "alarmes ou les événements générés par un bloc."
    "  |it|Il parametro di allarme (0 - 255) ha un valore stabilito dall'utente   che può essere usato per la "
    "disposizione di allarmi o eventi generati   da un blocco."
    "  |es|El parámetro de alarma (0 255) posee un valor asignado por el usuario   que se puede emplear para "
    "clasificar alarmas o eventos generados   por un bloque. ";
inline constexpr char kTargetModeHelp[] =
    "Defines the target mode of the block."
    "  |de|Einstellbarer Modus für den Block."
    "  |fr|Mode pouvant être défini pour un bloc."
    "  |it|Modo operativo per il blocco."
    "  |es|Modos de destino: Modo ajustable para el bloque.";
inline constexpr char kActualModeHelp[] =
    "The actual mode attribute reflects the mode of operation it is able   to achieve. Comparison of the actual with "
    "the target indicates whether   the target was achieved. The actual mode is set by the block."
    "  |de|Der aktuelle Modus zeigt an welcher Betriebsmodus erreicht werden   kann. Der Vergleich des aktuellen Modus "
    "mit dem Zielmodus zeigt ob   der Zielmodus erreicht wurde. Der aktuelle Modus wird durch den Block gesetzt."
    "  |fr|Le mode actuel indique le mode de fonctionnement qui peut être réalisé.   La comparaison entre le mode "
    "actuel et le mode cible indique si le   mode cible a été atteint. Le mode actuel est activé par le bloc."
    "  |it|Il modo attuale indica il modo operativo in corso. Il confronto tra   modo attuale e modo di destinazione "
    "indica se il modo di destinazione   è stato raggiunto. Il modo attuale viene impostato dal gruppo."
    "  |es|El modo actual indica el modo de operación que se puede alcanzar.   La comparación del modo actual con el "
    "modo de destino indica si ha   sido alcanzado el modo de destino. El modo actual lo establece el bloque. ";
inline constexpr char kPermittedModeHelp[] =
    "The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is allowed "
    "for the block."
    "  |de|Dieser Teil des Modusparameters zeigt an, welcher Modus für den Block   möglich ist."
    "  |fr|Cette partie du paramètre de mode indique le mode possible pour le bloc."
    "  |it|Questa parte del parametro indica il modo consentito per il gruppo."
    "  |es|El atributo de modo permitido es la parte del parámetro que indica   cuál de los modos de servicio es "
    "compatible con el bloque. ";
inline constexpr char kNormalModeHelp[] =
    "To help an operator select the normal mode of operation from those   available, a normal mode attribute is "
    "provided in the mode parameter.   This attribute may be used by a human interface application to help   guide the "
    "operator in setting the operation mode of a block. The   normal mode is the desired operating mode of the block."
    "  |de|Um dem Operator eine Hilfe bei der Auswahl des normalen Beriebsmodus   geben zu können, wird ein "
    "entsprechendes Attribut im Modus-Parameter   zur Verfügung gestellt. Der Normalmodus stellt den gewünschten "
    "Betriebsmodus dar."
    "  |fr|Pour assister l'opérateur lors de la sélection du mode de fonctionnement   normal, l'attribut correspondant "
    "est fourni dans le paramètre de   mode. Le mode normal représente le mode de fonctionnement souhaité."
    "  |it|Per supportare l'operatore nella scelta del modo operativo normale,   nel parametro di modo viene messo a "
    "disposizione un relativo attributo.   Il modo normale rappresenta il modo operativo desiderato."
    "  |es|Para ayudar al operador a seleccionar el modo normal de operación,   en el parámetro de modos se suministra "
    "el atributo correspondiente.   El modo normal constituye el modo de operación deseado. ";
inline constexpr char kCurrentAlarmSumHelp[] =
    "The alarm sum of the current alarm state."
    "  |de|Summenalarm für Alarmstatus AKTUELL."
    "  |fr|Alarme groupée pour l'état d'alarme ACTUEL"
    "  |it|Allarme cumulativo per lo stato di allarme ATTUALE"
    "  |es|La alarma agrupada para el status de alarma ACTUAL.";
inline constexpr char kUnacknowledgedAlarmSumHelp[] =
    "The alarm sum of the unacknowledged alarm state."
    "  |de|Summenalarm für Alarmstatus UNQUITTIERT."
    "  |fr|Alarme groupée pour l'état d'alarme NON ACQUITTE."
    "  |it|Allarme cumulativo per stato di allarme NON CONFERMATO."
    "  |es|Alarma agrupada para el status IGNORADO.";
inline constexpr char kUnreportedAlarmSumHelp[] =
    "The alarm sum of the unreported alarm state."
    "  |de|Summenalarm für Alarmstatus UNGEMELDET."
    "  |fr|Alarme groupée pour l'état d'alarme NON SIGNALE."
    "  |it|Allarme cumulativo per stato di allarme NON SEGNALATO"
    "  |es|Alarma agrupada para el status de alarma NO DECLARADA.";
inline constexpr char kDisabledAlarmSumHelp[] =
    "The alarm sum of the disabled alarm state."
    "  |de|Summenalarm für Alarmstatus DEAKTIVIERT."
    "  |fr|Somme d'alarme pour l'état d'alarme DESACTIVE"
    "  |it|Allarme cumulativo per stato di allarme DISATTIVATO."
    "  |es|Alarma agrupada para el status de alarma DESACTIVADA.";
inline constexpr char kBatchOperationHelp[] =
    "Identifies the active Control Recipe Operation."
    "  |de|Batch Operation: identifiziert die aktive Steuerrezeptbedienung."
    "  |fr|Identifie l'opération de recette de commande active."
    "  |it|Batch Operation: identifica l'uso attivo del programma di controllo."
    "  |es|Batch Operation: identifica la operación activa en el control de   la receta.";
inline constexpr char kBatchPhaseHelp[] =
    "Identifies the active Control Recipe Phase."
    "  |de|Batch Phase: identifiziert die aktive Steuerrezeptphase."
    "  |fr|Identifie la phase de recette de commande active"
    "  |it|Batch Phase: identifica la fase attiva del programma di controllo"
    "  |es|Batch Phase: identifica la fase activa en el control de la receta";

// --- alarm records: the state and cause helps of each record
inline constexpr char kUpperAlarmStateHelp[] =
    "Status: The status for the upper alarm."
    "  |de|Status: Der Status für den oberen Alarmgrenzwert."
    "  |fr|Etat : Etat de la valeur d'alarme supérieure"
    "  |it|Stato: stato per il valore limite superiore allarme"
    "  |es|Status: El status del valor límite superior de la alarma.";
inline constexpr char kUpperAlarmCauseHelp[] =
    "Cause: The cause of the upper alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Überschreitung."
    "  |fr|Cause : cause du dépassement de la valeur limite d'alarme "
    "  |it|Causa del superamento verso l'alto del valore limite allarme."
    "  |es|Causa: la causa para haberse sobrepasado el valor límite de alarma   superior.";
inline constexpr char kUpperWarningStateHelp[] =
    "Status: The status for upper warning."
    "  |de|Status: Der Status für den oberen Warngrenzwert."
    "  |fr|Etat : Etat de la valeur d'avertissement inférieure"
    "  |it|Stato: Stato per il valore limite superiore avviso"
    "  |es|Status: El status del valor limite superior de advertencia. ";
inline constexpr char kUpperWarningCauseHelp[] =
    "Cause: The cause of the upper warning."
    "  |de|Ursache: Die Ursache der Warngrenz-Überschreitung."
    "  |fr|Cause : cause du dépassement de la valeur limite d'avertissement"
    "  |it|Causa del superamento verso l'alto del valore limite avviso."
    "  |es|Causa: la causa para haberse sobrepasado el valor límite de advertencia superior";
inline constexpr char kLowerWarningStateHelp[] =
    "Status: The status for lower warning."
    "  |de|Status: Der Status für den unteren Warngrenzwert."
    "  |fr|Etat : Etat de la valeur d'avertissement supérieure"
    "  |it|Stato: stato per il valore limite inferiore avviso"
    "  |es|Status: El status del valor límite inferior de advertencia.";
inline constexpr char kLowerWarningCauseHelp[] =
    "Cause: The cause of the lower warning."
    "  |de|Ursache: Die Ursache der Warngrenz-Unterschreitung."
    "  |fr|Cause : cause du non dépassement de la valeur limite d'avertissement"
    "  |it|Causa del superamento verso il basso del valore limite avviso."
    "  |es|Causa para haber quedado por debajo del valor límite inferior de   advertencia ";
inline constexpr char kLowerAlarmStateHelp[] =
    "Status: The status for the lower alarm."
    "  |de|Status: Der Status für den unteren Alarmgrenzwert."
    "  |fr|Etat : Etat de la valeur d'alarme inférieure"
    "  |it|Stato: stato per il valore limite inferiore allarme"
    "  |es|Status: el status del valor límite inferior de la alarma. ";
inline constexpr char kLowerAlarmCauseHelp[] =
    "Cause: The cause of the lower alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Unterschreitung."
    "  |fr|Cause : cause du non dépassement de la valeur limite d'alarme"
    "  |it|Causa del superamento verso il basso del valore limite allarme."
    "  |es|Causa: la causa para haber quedado por debajo del valor límite inferior   de alarma. ";

// --- the block label and the blank member description
// No German part.
inline constexpr char kFunctionBlock2Label[] =
    "Function Block 2 - Totalizer  |fr|Bloc fonctionnel 2 - Totalisateur  |it|Blocco funzionale 2 - totalizzatore  "
    "|es|Bloque de función 2 - Totalizador";
// One blank, not the empty text.
inline constexpr char kBlankDescription[] = " ";

// --- menus
inline constexpr char kOverviewLabel[] = "Overview  |de|Übersicht  |fr|Synopsis  |it|Panoramica  |es|Sinopsis";
inline constexpr char kTotalizerResetLabel[] =
    "Totalizer reset  |de|Zähler rücksetzen  |fr|Remise à zéro compteur  |it|Reset contatore  |es|Reset totalizador";
inline constexpr char kInputLabel[] = "Input  |de|Eingang  |fr|Entrée  |it|Ingresso  |es|Entrada";
inline constexpr char kSimulationOutputLabel[] =
    "Simulation (Output)  |de|Simulation (Ausgang)  |fr|Simulation (Sortie)  |it|Simulazione (uscita)  |es|Simulación "
    "(salida)";
inline constexpr char kSimulationTotalizerLabel[] =
    "Simulation (Totalizer)  |de|Simulation (Zählwerk)  |fr|Simulation (Compteur)  |it|Simulazione (contatore)  "
    "|es|Simulación (Totalizador)";

}  // namespace ddm::items::totalizer::texts
