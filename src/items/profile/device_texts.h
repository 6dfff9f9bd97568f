// The device's own wording of the standard function-block helps, as the
// totalizer and the flow transducer carry them: header, standard parameters,
// modes, alarm summaries, batch, status, limits and alarm records. Each stands
// under the name of the profile's text it replaces (items/profile/texts.h), with
// the same English part; the other languages are the device's, spellings,
// blanks and slips included ("Qualtitätszustandsmeldungen", "descripció    n").
// A block passes them to the families in place of the profile's:
//
//   profile::HeaderRevisions revisions;
//   revisions.ddReferenceHelp = device_texts::kDdReferenceHelp;
#pragma once

namespace ddm::items::profile::device_texts {

// --- block header
inline constexpr char kReservedParameterHelp[] =
    "Parameter is reserved and contains no relevant data."
    "  |de|Parameter ist reserviert und enthält keine relevanten Daten."
    "  |fr|Le paramètre est réservé et ne contient pas de données importantes."
    "  |it|Questo parametro è riservato e non contiene dati di rilievo"
    "  |es|El parámetro está reservado y no contiene datos relevantes.";
// The compiler joins these adjacent literals with nothing between them, so a piece that breaks off
// inside a sentence has to carry its own closing blank, as "Revision of " does before "the Device
// Description.". Each language part opens with two blanks and its code between bars. The array has
// static storage, so a pointer to it, as in the assignment shown at the top, stays valid for the
// whole run of the program.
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
// The runs of three blanks, as in "structure,   this is not", lie inside the quotes and are part
// of the text. Rewrapping the source may move the breaks between literals but must not fold these
// runs if the wording is to stay the same. The Italian part also ends in a blank, so three blanks
// and not two stand before the Spanish marker.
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
// Concerns the profile the block follows, a different number from the revision of the device
// description above and from the static revision below, which moves when data are written. The
// Italian part ends without a full stop; the next part still stands apart because the separating
// blanks belong to the marker that follows, not to the end of the sentence.
inline constexpr char kProfileRevisionHelp[] =
    "Revision number of the profile relating to the block."
    "  |de|Revisionsnummer des Blockprofils."
    "  |fr|Numéro de révision du profil de bloc."
    "  |it|Versione del profilo blocco"
    "  |es|Versión del perfil referido al bloque.";
// Close to kReservedParameterHelp but not interchangeable with it: this text says the parameter is
// kept for future use, the other only that it is reserved. The difference runs through all five
// languages, so merging the two constants would change what is shown for one of the parameters.
inline constexpr char kExecutionTimeHelp[] =
    "Parameter is reserved for future use and contains no relevant data."
    "  |de|Parameter ist reserviert für künftige Anwendungen und enthält keine   relevanten Daten."
    "  |fr|Ce paramètre est réservé aux applications futures et ne contient   pas de données importantes. "
    "  |it|Questo parametro è riservato per future applicazioni e non contiene   dati di rilievo."
    "  |es|Parámetro reservado para usos futuros; no contiene datos relevantes.";
// The language parts are not word-for-word translations. The German and Spanish parts open with
// the parameter's name, "View_1" included, while the English, French and Italian ones go straight
// to the description. An edit to one part therefore has no exact counterpart in each of the
// others.
inline constexpr char kIndexView1Help[] =
    "The index of the View 1."
    "  |de|Index View_1: Index der Anzeigeliste 1."
    "  |fr|Index de la liste d'affichage 1."
    "  |it|Indice della lista di visualizzazione 1"
    "  |es|Indice de View_1: El índice del listado 1.";
// Gives how many view lists there are, where kIndexView1Help speaks of the index of the first one.
// A reader needs both: the index says where to start, the number how many lists the block defines.
inline constexpr char kNumViewListsHelp[] =
    "Number of view lists defined in a block."
    "  |de|Anzahl der Anzeigelisten die in einem Block definiert sind."
    "  |fr|Nombre de listes d'affichage définies dans un bloc."
    "  |it|Numero delle liste di visualizzazione che sono definite in un blocco."
    "  |es|Número de listados de visualización definidos en un bloque.";

// --- standard parameters, modes, alarm summaries and batch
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
// Tells the user that the value serves grouping alone: the block neither checks nor processes it,
// so a wrong entry brings no reaction from the block itself.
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
// The range 0 to 255, the values one unsigned byte can hold, is written into the wording of all
// five languages. It is plain text and not tied to any range set in code, so a change of the range
// has to be made here by hand, once per language.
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
// First of four helps for the parts of one mode parameter. The target is what the user asks for,
// the actual mode what the block reaches, the permitted mode what may be asked for, and the normal
// mode what is desired in regular operation. The texts refer to one another, so they need to keep
// the same terms.
inline constexpr char kTargetModeHelp[] =
    "Defines the target mode of the block."
    "  |de|Einstellbarer Modus für den Block."
    "  |fr|Mode pouvant être défini pour un bloc."
    "  |it|Modo operativo per il blocco."
    "  |es|Modos de destino: Modo ajustable para el bloque.";
// The block sets this mode itself, so it is a result to read and not a setting. The text explains
// it by comparison: if the target is automatic and the actual mode still shows manual, the target
// has not been reached; once both show automatic, it has.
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
// Describes a limit on the choice of mode, where kTargetModeHelp describes the choice itself. The
// wording speaks of a part of the mode parameter because the permitted mode is one attribute of it
// and not a parameter of its own.
inline constexpr char kPermittedModeHelp[] =
    "The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is allowed "
    "for the block."
    "  |de|Dieser Teil des Modusparameters zeigt an, welcher Modus für den Block   möglich ist."
    "  |fr|Cette partie du paramètre de mode indique le mode possible pour le bloc."
    "  |it|Questa parte del parametro indica il modo consentito per il gruppo."
    "  |es|El atributo de modo permitido es la parte del parámetro que indica   cuál de los modos de servicio es "
    "compatible con el bloque. ";
// The English part is fuller than the rest: its sentence about a human interface application
// guiding the operator has no counterpart in the German, French, Italian or Spanish part. The
// normal mode is presented as a recommendation, unlike the permitted mode, which says what is
// allowed.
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
// The four alarm sum texts share one sentence and differ in the alarm state. The translations set
// that state in capitals, here AKTUELL, ACTUEL, ATTUALE and ACTUAL, which makes it the word to
// compare when checking that a text stands under the right constant.
inline constexpr char kCurrentAlarmSumHelp[] =
    "The alarm sum of the current alarm state."
    "  |de|Summenalarm für Alarmstatus AKTUELL."
    "  |fr|Alarme groupée pour l'état d'alarme ACTUEL"
    "  |it|Allarme cumulativo per lo stato di allarme ATTUALE"
    "  |es|La alarma agrupada para el status de alarma ACTUAL.";
// The French state names in capitals are written without accents, here ACQUITTE and in the next
// two texts SIGNALE and DESACTIVE. A search for the accented spelling does not find them.
inline constexpr char kUnacknowledgedAlarmSumHelp[] =
    "The alarm sum of the unacknowledged alarm state."
    "  |de|Summenalarm für Alarmstatus UNQUITTIERT."
    "  |fr|Alarme groupée pour l'état d'alarme NON ACQUITTE."
    "  |it|Allarme cumulativo per stato di allarme NON CONFERMATO."
    "  |es|Alarma agrupada para el status IGNORADO.";
// Unreported and unacknowledged are separate states: the first concerns whether the alarm has been
// passed on, the second whether someone has confirmed it. The two texts are therefore not
// alternatives for one parameter.
inline constexpr char kUnreportedAlarmSumHelp[] =
    "The alarm sum of the unreported alarm state."
    "  |de|Summenalarm für Alarmstatus UNGEMELDET."
    "  |fr|Alarme groupée pour l'état d'alarme NON SIGNALE."
    "  |it|Allarme cumulativo per stato di allarme NON SEGNALATO"
    "  |es|Alarma agrupada para el status de alarma NO DECLARADA.";
// The French part opens with "Somme d'alarme", while the other three alarm sums have "Alarme
// groupée". A search or replacement over the French wording has to cover both forms to reach all
// four texts.
inline constexpr char kDisabledAlarmSumHelp[] =
    "The alarm sum of the disabled alarm state."
    "  |de|Summenalarm für Alarmstatus DEAKTIVIERT."
    "  |fr|Somme d'alarme pour l'état d'alarme DESACTIVE"
    "  |it|Allarme cumulativo per stato di allarme DISATTIVATO."
    "  |es|Alarma agrupada para el status de alarma DESACTIVADA.";
// In batch control an operation is made up of phases, so this text names the wider level and
// kBatchPhaseHelp the narrower one. The German, Italian and Spanish parts keep the English term
// "Batch Operation" as a lead-in; the English and French parts begin with the verb.
inline constexpr char kBatchOperationHelp[] =
    "Identifies the active Control Recipe Operation."
    "  |de|Batch Operation: identifiziert die aktive Steuerrezeptbedienung."
    "  |fr|Identifie l'opération de recette de commande active."
    "  |it|Batch Operation: identifica l'uso attivo del programma di controllo."
    "  |es|Batch Operation: identifica la operación activa en el control de   la receta.";
// Follows the pattern of kBatchOperationHelp one level down, with "Batch Phase" as the lead-in in
// the same three languages. Changes to the shared wording belong in both texts.
inline constexpr char kBatchPhaseHelp[] =
    "Identifies the active Control Recipe Phase."
    "  |de|Batch Phase: identifiziert die aktive Steuerrezeptphase."
    "  |fr|Identifie la phase de recette de commande active"
    "  |it|Batch Phase: identifica la fase attiva del programma di controllo"
    "  |es|Batch Phase: identifica la fase activa en el control de la receta";

// --- the status of a value: the help of its quality and of its limit
inline constexpr char kStatusHelp[] =
    "Contains the following states of quality: Good, Uncertain, Bad."
    "  |de|Enthält folgende Qualtitätszustandsmeldungen: Gut, Unsicher, Schlecht."
    "  |fr|Contient les messages d'état de qualité suivants : bon, douteux, mauvais."
    "  |it|Contiene i seguenti messaggi di stato di qualità: buono, incerto, scarto."
    "  |es|Contiene los siguientes mensajes de estado cualitativo: bueno, inseguro, malo.";

// --- the four limits (upper alarm, upper warning, lower warning, lower alarm)
inline constexpr char kUpperAlarmLimitHelp[] =
    "The setting for the upper alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein oberer Alarm erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle une alarme supérieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme superiore"
    "  |es|Valor de salida a partir del cual se genera una alarma superior";
// The translations describe the limit as the output value from which the warning is raised; only
// the English part mentions engineering units. With upper limits of 80 for the warning and 90 for
// the alarm, an output of 85 has reached the warning limit but not yet the alarm limit.
inline constexpr char kUpperWarningLimitHelp[] =
    "The setting for the upper warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine obere Warnung erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle un avertissement supérieur   est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso superiore"
    "  |es|valor de salida a partir del cual se genera una advertencia superior";
// For the lower pair, "from which" is to be read downwards. With lower limits of 20 for the
// warning and 10 for the alarm, an output of 15 is past the warning limit and still above the
// alarm limit.
inline constexpr char kLowerWarningLimitHelp[] =
    "The setting for the lower warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine untere Warnung erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle un avertissement inférieur   est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso inferiore"
    "  |es|Valor de salida a partir del cual se genera una advertencia inferior";
// As in the other three limit texts, only the French part closes with a full stop. Code that looks
// for the end of a language part cannot go by punctuation; the bar-enclosed language code is the
// mark that all the translated parts share.
inline constexpr char kLowerAlarmLimitHelp[] =
    "The setting for the lower alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein unterer Alarm erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle une alarme inférieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme inferiore"
    "  |es|Valor de salida a partir del cual se genera una alarma inferior";

// --- alarm records: the state and cause helps of each record, in the order of
// the limits
inline constexpr char kUpperAlarmStateHelp[] =
    "Status: The status for the upper alarm."
    "  |de|Status: Der Status für den oberen Alarmgrenzwert."
    "  |fr|Etat : Etat de la valeur d'alarme supérieure"
    "  |it|Stato: stato per il valore limite superiore allarme"
    "  |es|Status: El status del valor límite superior de la alarma.";
// The direction sits in a few letters or words: German has "Überschreitung" here and
// "Unterschreitung" in kLowerAlarmCauseHelp, Italian "verso l'alto" against "verso il basso".
// These are what to compare when checking that the upper and lower causes have not changed places.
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
// Same sentence as kUpperAlarmCauseHelp with the kind of limit exchanged in each language:
// "alarme" becomes "avertissement", "allarme" becomes "avviso" and "alarma" becomes "advertencia".
// A change to the common wording has to be made in both.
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
// The Spanish part starts directly with "Causa para", whereas the other three cause texts put the
// label "Causa:" before the sentence. The label is thus no fixed prefix that code could strip or
// rely on.
inline constexpr char kLowerWarningCauseHelp[] =
    "Cause: The cause of the lower warning."
    "  |de|Ursache: Die Ursache der Warngrenz-Unterschreitung."
    "  |fr|Cause : cause du non dépassement de la valeur limite d'avertissement"
    "  |it|Causa del superamento verso il basso del valore limite avviso."
    "  |es|Causa para haber quedado por debajo del valor límite inferior de   advertencia ";
// State and cause texts are both plain character arrays, so once they are passed as pointers the
// compiler cannot tell them apart, and an exchange of the two builds without a message. The
// leading "Status:" or "Cause:" of the English part is the quickest check on what a record was
// given.
inline constexpr char kLowerAlarmStateHelp[] =
    "Status: The status for the lower alarm."
    "  |de|Status: Der Status für den unteren Alarmgrenzwert."
    "  |fr|Etat : Etat de la valeur d'alarme inférieure"
    "  |it|Stato: stato per il valore limite inferiore allarme"
    "  |es|Status: el status del valor límite inferior de la alarma. ";
// Completes the eight record texts, two for each of the four limits. The Spanish part ends in a
// blank, which counts as part of the string: the array's size includes it as well as the
// terminating null, and a comparison with a trimmed copy would fail.
inline constexpr char kLowerAlarmCauseHelp[] =
    "Cause: The cause of the lower alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Unterschreitung."
    "  |fr|Cause : cause du non dépassement de la valeur limite d'alarme"
    "  |it|Causa del superamento verso il basso del valore limite allarme."
    "  |es|Causa: la causa para haber quedado por debajo del valor límite inferior   de alarma. ";

}  // namespace ddm::items::profile::device_texts
