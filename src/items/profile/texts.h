// Texts of the standard function-block pieces: the labels every block's
// header, standard parameters, modes, alarm summaries, batch fields, alarm
// records, limits and status carry, and the helps of the profile's own wording,
// which a block passes to the families unless the device gives it wording of
// its own (profile/families.h). In the order of a block's description.
//
// Texts stand as the device gives them, blanks, spellings and language markers
// included. Of the helps the English part is the device's and the other
// languages follow it.
#pragma once

namespace ddm::items::profile::texts {

// --- block header
// --- block header
inline constexpr char kReservedParameterLabel[] =
    "Reserved Profile Parameter  |de|Reservierter Profilparameter  |fr|Paramètre de profil réservé  |it|Parametro di "
    "profilo riservato  |es|Parámetro de perfil reservado";
// The compiler joins neighbouring literals with nothing between them, so the two blanks before a
// language marker have to stand inside the quotes: "...relevant data." followed by "
// |de|Parameter ist..." gives one text with the gap in place. The first part carries no marker and
// is the English one.
inline constexpr char kReservedParameterHelp[] =
    "Parameter is reserved and contains no relevant data."
    "  |de|Parameter ist reserviert und enthält keine relevanten Daten."
    "  |fr|Le paramètre est réservé et ne contient pas de données pertinentes."
    "  |it|Questo parametro è riservato e non contiene dati di rilievo."
    "  |es|El parámetro está reservado y no contiene datos relevantes.";
// An inline constexpr array has one definition for the whole program, so this header can be
// included in many source files. The array lives until the program ends, so a pointer to it may be
// kept. Its size counts bytes and includes the closing zero, so it is not the number of characters
// shown.
inline constexpr char kBlockObjectLabel[] =
    "Block Object  |de|Blockobjekt  |fr|Objet bloc  |it|Oggetto blocco  |es|Objeto bloque";
// The line break falls inside the Italian part: "Tipo del " and "relativo blocco." become "Tipo
// del relativo blocco.". The blank at the end of the first line is the gap between the two words,
// and taking it away would run them together.
inline constexpr char kBlockObjectHelp[] =
    "Type of related block.  |de|Typ des entsprechenden Blocks.  |fr|Type du bloc correspondant.  |it|Tipo del "
    "relativo blocco.  |es|Tipo del respectivo bloque";
// One label for both kinds of block. Whether a physical or a function block is meant is told only
// by the help that goes with it, so the choice between the two helps below matters even though the
// label stays the same.
inline constexpr char kParentClassLabel[] =
    "Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal";
// The parent class and class helps of a physical block and of a function block.
inline constexpr char kPhysicalParentClassHelp[] =
    "Parent Class: Defines the physical block parent class (Transmitter,   Actuator, Controller etc.)."
    "  |de|Hauptklasse: Legt die Hauptklasse des Physical Blocks fest (Messumformer, Stellgerät, Regler usw.)."
    "  |fr|Catégorie principale : définit la catégorie principale du bloc physique (transmetteur, actionneur, "
    "régulateur, etc.)."
    "  |it|Classe principale: definisce la classe principale del blocco fisico (trasmettitore, attuatore, regolatore "
    "ecc.)."
    "  |es|Clase principal: define la clase principal del bloque físico (transmisor, actuador, regulador, etc.).";
// Twin of the physical block's help with another block kind and other examples. Both are plain
// character arrays, so passing the wrong one still compiles and shows only on the screen. The
// three blanks before "Control" belong to the text, as does the blank before the French colon.
inline constexpr char kFunctionBlockParentClassHelp[] =
    "Parent Class: Defines the function block parent class (Input, Output,   Control etc.)."
    "  |de|Hauptklasse: Legt die Hauptklasse des Funktionsblocks fest (Eingang, Ausgang, Regelung usw.)."
    "  |fr|Catégorie principale : définit la catégorie principale du bloc fonctionnel (entrée, sortie, régulation, "
    "etc.)."
    "  |it|Classe principale: definisce la classe principale del blocco funzionale (ingresso, uscita, regolazione "
    "ecc.)."
    "  |es|Clase principal: define la clase principal del bloque de función (entrada, salida, regulación, etc.).";
// In the translations this is the parent class label without its qualifier: "Hauptklasse" becomes
// "Klasse" and "Catégorie principale" becomes "Catégorie". A search for the short word therefore
// also finds texts of the parent class.
inline constexpr char kClassLabel[] = "Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase";
// The class is the finer step below the parent class. By the examples in the two helps, a block
// whose parent class is Input can have the class Analog Input or Discrete Input.
inline constexpr char kFunctionBlockClassHelp[] =
    "Class: Defines the function block class (Analog Input, Discrete Input etc.)."
    "  |de|Klasse: Legt die Klasse des Funktionsblocks fest (Analogeingang, Digitaleingang usw.)."
    "  |fr|Catégorie : définit la catégorie du bloc fonctionnel (entrée analogique, entrée TOR, etc.)."
    "  |it|Classe: definisce la classe del blocco funzionale (ingresso analogico, ingresso digitale ecc.)."
    "  |es|Clase: define la clase del bloque de función (entrada analógica, entrada digital, etc.).";
// "DD" stays as it is in all five languages. The helps below spell it out as the device
// description and translate it there, for example "Gerätebeschreibung" in German.
inline constexpr char kDdReferenceLabel[] =
    "DD Reference  |de|DD-Referenz  |fr|Référence DD  |it|Referenza DD  |es|Referencia DD";
// Names four components: manufacturer code, device type, device revision and revision of the
// device description. Two references that agree in the first three can still differ in the last,
// which has a label and help of its own just below.
inline constexpr char kDdReferenceHelp[] =
    "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the Revision "
    "of the Device Description."
    "  |de|Die DD-Referenz setzt sich aus dem Herstellercode, dem Gerätetyp, der Geräterevisionsnummer und der "
    "Revisionsnummer der Gerätebeschreibung zusammen."
    "  |fr|La référence DD se compose du code du constructeur, du type d'appareil, du numéro de révision de l'appareil "
    "et du numéro de révision de la description de l'appareil."
    "  |it|La referenza DD è composta dal codice del costruttore, dal tipo di dispositivo, dal numero di versione del "
    "dispositivo e dal numero di revisione della descrizione del dispositivo."
    "  |es|La referencia DD consta del código de fabricante, el tipo de aparato, el número de revisión del aparato y "
    "el número de revisión de la descripción del aparato.";
// The text ends in one blank after "Revisión DD". It is part of the string, so an exact comparison
// has to include it, and trimming it makes a different text.
inline constexpr char kDdRevisionLabel[] =
    "DD Revision  |de|DD-Revision  |fr|Révision DD  |it|Revisione DD  |es|Revisión DD ";
// States a rule for the host: for one device type with one device revision it holds a single DD
// revision, so a second description with another DD revision cannot stand beside the first. The
// parts contain semicolons, colons and brackets of their own, which leaves the |xx| markers as the
// sign of where a language begins.
inline constexpr char kDdRevisionHelp[] =
    "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There "
    "is only one DD Revision per   Device Type and per Device Revision in a Host."
    "  |de|Revision der Gerätebeschreibung (z. B. geänderte Menüstruktur; das ist nicht die Geräterevision). Pro "
    "Gerätetyp (Device Type) und Geräterevision (Device Revision) ist im Host immer nur eine Revision der "
    "Gerätebeschreibung (DD-Revision) möglich."
    "  |fr|Révision de la description de l'appareil (p. ex. structure de menu modifiée ; ce n'est pas la révision de "
    "l'appareil). Une seule révision de la description de l'appareil (révision DD) est possible dans un hôte par type "
    "d'appareil et par révision d'appareil."
    "  |it|Revisione della descrizione del dispositivo (ad es. struttura del menu modificata; non si tratta della "
    "versione del dispositivo). Nell'host è possibile una sola revisione DD per ogni tipo di dispositivo (Device Type) "
    "e per ogni sua versione (Device Revision)."
    "  |es|Revisión de la descripción del aparato (p. ej. estructura de menú modificada; no es la revisión del "
    "aparato). En un host solo es posible una revisión DD por tipo de aparato y por revisión de aparato.";
// German and French read the same here, yet both have their own marked part. Folding equal parts
// into one would take the text away from one of the languages.
inline constexpr char kProfileLabel[] = "Profile  |de|Profil  |fr|Profil  |it|Profilo  |es|Perfil";
// Covers the class and the name of the profile only. Its revision number has a separate label and
// help, the next pair.
inline constexpr char kProfileHelp[] =
    "Class and term of the profile associated with the block."
    "  |de|Klasse und Bezeichnung des zum Block gehörenden Profils."
    "  |fr|Catégorie et désignation du profil associé au bloc."
    "  |it|Classe e denominazione del profilo appartenente al blocco."
    "  |es|Clase y denominación del perfil asociado al bloque.";
// Italian and Spanish say "Versione" and "Versión" here, but "Revisione" and "Revisión" in the DD
// revision label. The wording is fixed label by label, so a label cannot be put together from a
// translated word for revision and a noun.
inline constexpr char kProfileRevisionLabel[] =
    "Profile Revision  |de|Profil-Revision  |fr|Révision de profil  |it|Versione profilo  |es|Versión del perfil";
// One of several revision numbers in these texts, and they do not move together. This one belongs
// to the profile, the DD revision to the device description, and the static revision changes when
// static parameters are written.
inline constexpr char kProfileRevisionHelp[] =
    "Revision number of the profile relating to the block."
    "  |de|Revisionsnummer des Blockprofils."
    "  |fr|Numéro de révision du profil de bloc."
    "  |it|Versione del profilo associato al blocco."
    "  |es|Versión del perfil asociado al bloque.";
// The label names a time, but its help says that the parameter holds no relevant data. A value
// shown under this label is therefore not to be read as a duration.
inline constexpr char kExecutionTimeLabel[] =
    "Execution Time  |de|Ausführungszeit  |fr|Temps d'exécution  |it|Tempo di esecuzione  |es|Periodo de ejecución";
// Close to kReservedParameterHelp but not the same text: this one says that the parameter is
// reserved for future use. The two stay separate because an exact text is wanted for each
// parameter.
inline constexpr char kExecutionTimeHelp[] =
    "Parameter is reserved for future use and contains no relevant data."
    "  |de|Parameter ist für künftige Anwendungen reserviert und enthält keine relevanten Daten."
    "  |fr|Ce paramètre est réservé aux applications futures et ne contient pas de données pertinentes."
    "  |it|Questo parametro è riservato a future applicazioni e non contiene dati di rilievo."
    "  |es|Parámetro reservado para usos futuros; no contiene datos relevantes.";
// The English and Italian parts are shortened while the German, French and Spanish ones are
// written out. The Spanish part runs over the line break, with the blank after "de" kept at the
// end of the first line.
inline constexpr char kNumParametersLabel[] =
    "No. of Parameters  |de|Anzahl Parameter  |fr|Nombre de paramètres  |it|Numero parametri  |es|Cantidad de "
    "parámetros";
// The count includes optional parameters that the block does not implement. A block with 20
// implemented parameters and 5 optional ones left out reports 25, so the number gives the size of
// the index range and not how many parameters can be read.
inline constexpr char kNumParametersHelp[] =
    "Number of used indices (parameters) of a block including the non-implemented   optional parameters."
    "  |de|Anzahl der belegten Indizes (Parameter) eines Blocks einschließlich der nicht implementierten optionalen "
    "Parameter."
    "  |fr|Nombre d'indices (paramètres) utilisés d'un bloc, y compris les paramètres optionnels non implémentés."
    "  |it|Numero di indici (parametri) utilizzati da un blocco, compresi i parametri opzionali non implementati."
    "  |es|Número de índices (parámetros) utilizados de un bloque, incluidos los parámetros opcionales no "
    "implementados.";
// The German part repeats the English words, and Spanish keeps the name "View_1", while French and
// Italian translate it. All five are full parts, so the German one is a text in its own right and
// not a gap to be filled.
inline constexpr char kIndexView1Label[] =
    "Index of View_1  |de|Index of View_1  |fr|Index de visualisation_1  |it|Indice di visualizzazione_1  |es|Índice "
    "de View_1";
// The German and Spanish parts begin with a form of the label and a colon, the other three go
// straight to the explanation. A display that puts the label in front of the help will show the
// name twice in those two languages.
inline constexpr char kIndexView1Help[] =
    "The index of the View 1."
    "  |de|Index View_1: Index der Anzeigeliste 1."
    "  |fr|Index de la liste d'affichage 1."
    "  |it|Indice della lista di visualizzazione 1."
    "  |es|Índice de View_1: índice del listado de visualización 1.";
// Belongs with the index of View_1: the index tells where the first list is found, this number how
// many lists the block has.
inline constexpr char kNumViewListsLabel[] =
    "Number of View Lists  |de|Anzahl Anzeigelisten  |fr|Nombre de listes d'affichage  |it|Numero liste di "
    "visualizzazione  |es|Número de listados de visualización";
// Counts the lists defined in one block, so the value holds for that block alone and says nothing
// about the other blocks of the device.
inline constexpr char kNumViewListsHelp[] =
    "Number of view lists defined in a block."
    "  |de|Anzahl der Anzeigelisten, die in einem Block definiert sind."
    "  |fr|Nombre de listes d'affichage définies dans un bloc."
    "  |it|Numero delle liste di visualizzazione definite in un blocco."
    "  |es|Número de listados de visualización definidos en un bloque.";

// --- identification of a physical block (its own and the directory's copies)
inline constexpr char kSerialNumberHelp[] =
    "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host."
    "  |de|Kennzeichnet das Feldgerät eindeutig. Deshalb kann der Host diese Variable nicht ändern."
    "  |fr|Identifie l'appareil de terrain de manière unique. Cette variable ne peut donc pas être modifiée par "
    "l'hôte."
    "  |it|Identifica in modo univoco il dispositivo da campo. Questa variabile non può quindi essere modificata "
    "dall'host."
    "  |es|Identifica de forma inequívoca el aparato de campo. Por ello, el host no puede modificar esta variable.";
// Another revision beside those of the description, the profile and the static data. Italian again
// uses "Versione" where the other languages keep their word for revision.
inline constexpr char kSoftwareRevisionLabel[] =
    "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de "
    "software";

// --- standard parameters
inline constexpr char kStaticRevisionLabel[] =
    "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  "
    "|es|Revisión estática n°";
// Two readings that differ tell a host that static data were written in between and that its copy
// may be out of date. The text says only that the number is changed with each write and gives no
// step, so a comparison should test for a difference and not for an increase by one.
inline constexpr char kStaticRevisionHelp[] =
    "The revision level of the static data associated with the block.   The Static Revision No. is changed by the "
    "device each time data are   written to the static parameter."
    "  |de|Revisionsstand der statischen Daten des Blocks. Das Gerät ändert ihn bei jedem Schreiben eines statischen "
    "Parameters."
    "  |fr|Niveau de révision des données statiques associées au bloc. L'appareil le modifie à chaque écriture d'un "
    "paramètre statique."
    "  |it|Livello di revisione dei dati statici associati al blocco. Il dispositivo lo modifica a ogni scrittura di "
    "un parametro statico."
    "  |es|Nivel de revisión de los datos estáticos asociados al bloque. El aparato lo modifica cada vez que se "
    "escribe un parámetro estático.";
// There is no German part, so |fr| is the first marker here, while in the neighbouring labels it
// is the second. Code that looks for a language has to search for its marker and cannot count
// parts.
inline constexpr char kTagLabel[] = "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG";
// Runs of three blanks stand in all five languages here, where in many other helps only the
// English part has them. The text also ends in one blank. Both belong to the string and have to
// survive any new wrapping of these lines.
inline constexpr char kTagHelp[] =
    "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant."
    "  |de|TAG: Betriebsmittelkennzeichen, das frei verwendet werden kann. Es   wird empfohlen, eine eindeutige "
    "Kennzeichnung für das Feldgerät in   der Anlage zu vergeben."
    "  |fr|Repère d'identification dans l'installation : nom univoque donné   par l'utilisateur à l'appareil."
    "  |it|Contrassegno dei dispositivi che può essere usato liberamente. Si   raccomanda di assegnare una "
    "denominazione univoca per l'apparecchio   di campo nell'impianto."
    "  |es|Identificador de los medios de producción que se puede utilizar libremente.   Es aconsejable asignar un "
    "identificador unívoco al aparato de campo   dentro de la instalación. ";
inline constexpr char kStrategyLabel[] = "Strategy  |de|Strategie  |fr|Stratégie  |it|Strategia  |es|Estrategia";
// The block neither checks nor processes the value, so grouping has an effect only for whoever
// reads the field. Blocks given the same number form a group for a host, and the block itself
// behaves the same whatever is entered.
inline constexpr char kStrategyHelp[] =
    "The strategy field can be used to help group blocks. These data are   not checked or processed by the block."
    "  |de|Das Strategie-Feld kann zur Blockgruppierung verwendet werden. Der Wert wird nicht vom Block bearbeitet "
    "oder durch ihn geprüft."
    "  |fr|Le champ Stratégie peut être utilisé pour regrouper des blocs. La valeur n'est ni traitée, ni vérifiée par "
    "le bloc."
    "  |it|Il campo strategia può essere utilizzato per il raggruppamento di blocchi. Il valore non viene elaborato o "
    "verificato dal blocco."
    "  |es|El campo de estrategia se puede utilizar para agrupar bloques. El bloque no verifica ni procesa estos "
    "datos.";
// English says "alert" where the four translations use their word for alarm. Outside English this
// label therefore shares its key word with the alarm texts further down.
inline constexpr char kAlertKeyLabel[] =
    "Alert Key  |de|Alarmschlüssel  |fr|Clé d'alarme  |it|Chiave di allarme  |es|Clave de alarma";
// The range 0 to 255 is that of one unsigned byte. It is written into each language part, in
// French as "0 à 255", so a change of the range would have to be made five times in this text. The
// value is a sorting aid chosen by the user and not a priority set by the block.
inline constexpr char kAlertKeyHelp[] =
    "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events "
    "generated by a block."
    "  |de|Der Alarmparameter (0 - 255) hat einen anwenderdefinierten Wert, welcher zum Sortieren von Alarmen oder "
    "Ereignissen, die ein Block generiert, benutzt werden kann."
    "  |fr|Le paramètre d'alarme (0 à 255) possède une valeur définie par l'utilisateur, utilisée pour trier les "
    "alarmes ou les événements générés par un bloc."
    "  |it|Il parametro di allarme (0 - 255) ha un valore stabilito dall'utente che può essere usato per ordinare gli "
    "allarmi o gli eventi generati da un blocco."
    "  |es|El parámetro de alarma (0 - 255) posee un valor asignado por el usuario que se puede emplear para "
    "clasificar alarmas o eventos generados por un bloque.";

// --- modes
inline constexpr char kTargetModeLabel[] =
    "Target Mode  |de|Zielmodus  |fr|Mode cible  |it|Modo di destinazione  |es|Modo de destino";
// First of four related helps. The target mode is the one asked for, the actual mode the one
// reached, the permitted mode tells what may be chosen, and the normal mode is the one wanted in
// ordinary operation.
inline constexpr char kTargetModeHelp[] =
    "Defines the target mode of the block."
    "  |de|Legt den Zielmodus des Blocks fest."
    "  |fr|Définit le mode cible du bloc."
    "  |it|Definisce il modo di destinazione del blocco."
    "  |es|Define el modo de destino del bloque.";
inline constexpr char kActualModeLabel[] =
    "Actual Mode  |de|Aktueller Modus  |fr|Mode actuel  |it|Modo attuale  |es|Modo actual";
// Equal target and actual modes mean that the request was met. If they differ, the block is
// working in another mode than the one asked for. The block sets this value itself, so the text
// describes something to read and not something to enter.
inline constexpr char kActualModeHelp[] =
    "The actual mode attribute reflects the mode of operation it is able   to achieve. Comparison of the actual "
    "with the target indicates whether   the target was achieved. The actual mode is set by the block."
    "  |de|Der aktuelle Modus zeigt an, welcher Betriebsmodus erreicht werden kann. Der Vergleich des aktuellen Modus "
    "mit dem Zielmodus zeigt, ob der Zielmodus erreicht wurde. Der aktuelle Modus wird durch den Block gesetzt."
    "  |fr|Le mode actuel indique le mode de fonctionnement qui peut être atteint. La comparaison entre le mode actuel "
    "et le mode cible indique si le mode cible a été atteint. Le mode actuel est défini par le bloc."
    "  |it|Il modo attuale indica il modo operativo che può essere raggiunto. Il confronto tra modo attuale e modo di "
    "destinazione indica se il modo di destinazione è stato raggiunto. Il modo attuale viene impostato dal blocco."
    "  |es|El modo actual indica el modo de operación que se puede alcanzar. La comparación del modo actual con el "
    "modo de destino indica si se ha alcanzado el modo de destino. El modo actual lo establece el bloque.";
inline constexpr char kPermittedModeLabel[] =
    "Permitted Mode  |de|Erlaubter Modus  |fr|Mode autorisé  |it|Modo permesso  |es|Modo permitido";
// English speaks of "what mode", the translations of modes in the plural. Several modes can thus
// be permitted at once, and the value is to be understood as a set and not as a single choice.
inline constexpr char kPermittedModeHelp[] =
    "The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is "
    "allowed for the block."
    "  |de|Dieser Teil des Modusparameters zeigt an, welche Betriebsmodi für den Block erlaubt sind."
    "  |fr|Cette partie du paramètre de mode indique les modes de fonctionnement autorisés pour le bloc."
    "  |it|Questa parte del parametro di modo indica i modi operativi consentiti per il blocco."
    "  |es|El atributo de modo permitido es la parte del parámetro de modo que indica qué modos de operación están "
    "permitidos para el bloque.";
inline constexpr char kNormalModeLabel[] =
    "Normal Mode  |de|Normalmodus  |fr|Mode normal  |it|Modo normale  |es|Modo normal";
// The English part has a sentence on human interface applications that the translations leave out.
// The languages therefore match in sense but not sentence by sentence, and cannot be lined up by
// counting sentences.
inline constexpr char kNormalModeHelp[] =
    "To help an operator select the normal mode of operation from those   available, a normal mode attribute is "
    "provided in the mode parameter.   This attribute may be used by a human interface application to help   guide "
    "the operator in setting the operation mode of a block. The   normal mode is the desired operating mode of the "
    "block."
    "  |de|Um dem Bediener die Auswahl des normalen Betriebsmodus zu erleichtern, wird im Modus-Parameter ein "
    "entsprechendes Attribut zur Verfügung gestellt. Der Normalmodus stellt den gewünschten Betriebsmodus dar."
    "  |fr|Pour assister l'opérateur lors de la sélection du mode de fonctionnement normal, l'attribut correspondant "
    "est fourni dans le paramètre de mode. Le mode normal représente le mode de fonctionnement souhaité."
    "  |it|Per supportare l'operatore nella scelta del modo operativo normale, nel parametro di modo viene messo a "
    "disposizione un relativo attributo. Il modo normale rappresenta il modo operativo desiderato."
    "  |es|Para ayudar al operador a seleccionar el modo normal de operación, en el parámetro de modos se suministra "
    "el atributo correspondiente. El modo normal constituye el modo de operación deseado.";

// --- alarm summaries; the label of the summary as a whole is the label of
// the alarm-summary page and collection member
inline constexpr char kAlarmSummaryLabel[] =
    "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada";
// First of four pairs, one for each alarm state: current, unacknowledged, unreported and disabled.
// Label and help of a pair name the same state and have to be passed together, since a mixed pair
// would compile without complaint.
inline constexpr char kCurrentAlarmSumLabel[] =
    "Current State Alarm Sum  |de|Aktueller Summenalarm  |fr|Etat actuel de l'alarme groupée  |it|Allarme cumulativo "
    "attuale  |es|Alarma agrupada actual";
// The translations set the name of the state in capitals, English does not. The four helps of this
// group follow the same pattern, so the capitals mark the word in which one help differs from the
// next.
inline constexpr char kCurrentAlarmSumHelp[] =
    "The alarm sum of the current alarm state."
    "  |de|Summenalarm für Alarmstatus AKTUELL."
    "  |fr|Alarme groupée pour l'état d'alarme ACTUEL."
    "  |it|Allarme cumulativo per lo stato di allarme ATTUALE."
    "  |es|Alarma agrupada para el estado de alarma ACTUAL.";
// Spanish calls the state "sin confirmar" in this label and "NO RECONOCIDO" in the help below. The
// wording of one cannot be worked out from the other.
inline constexpr char kUnacknowledgedAlarmSumLabel[] =
    "Unacknowledged State Alarm Sum  |de|Unquittierter Summenalarm  |fr|Alarme groupée non acquittée  |it|Allarme "
    "cumulativo non confermato  |es|Alarma agrupada sin confirmar";
// An alarm is acknowledged by an operator, which is a different matter from being reported. That
// is why this state and the unreported one have separate sums.
inline constexpr char kUnacknowledgedAlarmSumHelp[] =
    "The alarm sum of the unacknowledged alarm state."
    "  |de|Summenalarm für Alarmstatus UNQUITTIERT."
    "  |fr|Alarme groupée pour l'état d'alarme NON ACQUITTÉ."
    "  |it|Allarme cumulativo per lo stato di allarme NON CONFERMATO."
    "  |es|Alarma agrupada para el estado de alarma NO RECONOCIDO.";
// Unreported means that the change has been detected but not yet passed on. The help of the time
// stamp further down uses the word in the same sense.
inline constexpr char kUnreportedAlarmSumLabel[] =
    "Unreported State Alarm Sum  |de|Ungemeldeter Summenalarm  |fr|Alarme groupée non signalée  |it|Allarme "
    "cumulativo non segnalato  |es|Alarma agrupada no declarada";
inline constexpr char kUnreportedAlarmSumHelp[] =
    "The alarm sum of the unreported alarm state."
    "  |de|Summenalarm für Alarmstatus UNGEMELDET."
    "  |fr|Alarme groupée pour l'état d'alarme NON SIGNALÉ."
    "  |it|Allarme cumulativo per lo stato di allarme NON SEGNALATO."
    "  |es|Alarma agrupada para el estado de alarma NO DECLARADO.";
// The English label means the sum taken over the disabled state, not a sum that has been switched
// off. The German "Deaktivierter Summenalarm" can be read either way, and the help below settles
// it by naming the state.
inline constexpr char kDisabledAlarmSumLabel[] =
    "Disabled State Alarm Sum  |de|Deaktivierter Summenalarm  |fr|Alarme groupée désactivée  |it|Allarme cumulativo "
    "disattivato  |es|Alarma agrupada desactivada";
inline constexpr char kDisabledAlarmSumHelp[] =
    "The alarm sum of the disabled alarm state."
    "  |de|Summenalarm für Alarmstatus DEAKTIVIERT."
    "  |fr|Alarme groupée pour l'état d'alarme DÉSACTIVÉ."
    "  |it|Allarme cumulativo per lo stato di allarme DISATTIVATO."
    "  |es|Alarma agrupada para el estado de alarma DESACTIVADO.";

// --- batch record (the labels have no German part)
inline constexpr char kBatchIdLabel[] = "Batch ID  |fr|Batch ID  |it|Batch ID  |es|Batch ID";
// This help has a German part although its label has none. The set of languages can thus differ
// between the label and the help of one parameter, and has to be looked up for each text
// separately.
inline constexpr char kBatchIdHelp[] =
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
// The marked parts repeat the English words unchanged. They are still given one by one, so French,
// Italian and Spanish each have an explicit text.
inline constexpr char kBatchUnitLabel[] = "Batch Unit  |fr|Batch Unit  |it|Batch Unit  |es|Batch Unit";
// Unit procedure, operation and phase are the levels of a control recipe from coarse to fine, and
// the three fields follow in that order. This first one may name either the procedure that is
// running or the plant unit it runs on.
inline constexpr char kBatchUnitHelp[] =
    "Identifies the active Control Recipe Unit Procedure or the related   Unit (e.g. reactor, centrifuge, drier)."
    "  |de|Kennzeichnet die aktive Teilrezeptprozedur des Steuerrezepts oder die zugehörige Teilanlage (z. B. Reaktor, "
    "Zentrifuge, Trockner)."
    "  |fr|Identifie la procédure d'unité active de la recette de commande ou l'unité correspondante (p. ex. "
    "réacteur, centrifugeuse, séchoir)."
    "  |it|Identifica la procedura di unità attiva della ricetta di controllo o l'unità corrispondente (ad es. "
    "reattore, centrifuga, essiccatore)."
    "  |es|Identifica el procedimiento de unidad activo de la receta de control o la unidad correspondiente (p. ej. "
    "reactor, centrifugadora, secador).";
// Middle of the three recipe levels. The label stays in English in its marked parts too, while the
// help is translated.
inline constexpr char kBatchOperationLabel[] =
    "Batch Operation  |fr|Batch Operation  |it|Batch Operation  |es|Batch Operation";
// In English this differs from the help of the phase by the last word alone. The two are easily
// swapped, and the compiler cannot notice it because both have the same kind of type.
inline constexpr char kBatchOperationHelp[] =
    "Identifies the active Control Recipe Operation."
    "  |de|Kennzeichnet die aktive Rezeptoperation des Steuerrezepts."
    "  |fr|Identifie l'opération active de la recette de commande."
    "  |it|Identifica l'operazione attiva della ricetta di controllo."
    "  |es|Identifica la operación activa de la receta de control.";
inline constexpr char kBatchPhaseLabel[] = "Batch Phase  |fr|Batch Phase  |it|Batch Phase  |es|Batch Phase";
// Finest of the three recipe levels: a phase belongs to an operation, and an operation to a unit
// procedure. The phase alone therefore does not say where in the recipe the batch stands.
inline constexpr char kBatchPhaseHelp[] =
    "Identifies the active Control Recipe Phase."
    "  |de|Kennzeichnet die aktive Rezeptphase des Steuerrezepts."
    "  |fr|Identifie la phase active de la recette de commande."
    "  |it|Identifica la fase attiva della ricetta di controllo."
    "  |es|Identifica la fase activa de la receta de control.";

// --- status of a value (quality and limit)
inline constexpr char kQualityLabel[] = "Quality  |de|Qualität  |fr|Qualité  |it|Qualità  |es|Calidad";
// Spanish keeps the word "Status" here, as it does in the state labels of the alarm records below.
// French and Italian translate it in both places.
inline constexpr char kStatusLabel[] = "Status  |de|Status  |fr|Etat  |it|Stato  |es|Status";
// Lists the three qualities as words for the reader. Their order here, from good to bad, is that
// of the sentence and tells nothing about the numbers by which a status is coded.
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
// The four limits run from the highest to the lowest: upper alarm, upper warning, lower warning,
// lower alarm. With limits of 90, 80, 20 and 10, a value of 85 has passed the upper warning but
// not the upper alarm.
inline constexpr char kUpperWarningLimitLabel[] =
    "Upper Limit Warning  |de|Warngrenze Oben  |fr|Limite d'avertissement supérieure  |it|Limite di avviso superiore  "
    "|es|Límite superior de advertencia";
// Here the two blanks before the Spanish marker stand at the end of the line above it, and "|es|"
// opens the next literal. Where the gap is written makes no difference to the joined text, but it
// has to be there once and only once.
inline constexpr char kLowerWarningLimitLabel[] =
    "Lower Limit Warning  |de|Warngrenze Unten  |fr|Limite d'avertissement inférieure  |it|Limite di avviso inferiore  "
    "|es|Límite inferior de advertencia";
// Mirror of the upper alarm limit: it is passed when the value falls below it. With the lower
// limits at 20 and 10, a value of 15 is past the warning and not yet past this limit.
inline constexpr char kLowerAlarmLimitLabel[] =
    "Lower Limit Alarm  |de|Alarmgrenze Unten  |fr|Limite d'alarme inférieure  |it|Limite allarme inferiore  "
    "|es|Límite inferior de alarma";

// --- alarm records: the state labels (also the descriptions of the states as
// collection members) and the texts every record or every alarm or warning
// record carries
inline constexpr char kUpperAlarmStateLabel[] =
    "Status Upper Limit Alarm  |de|Status Oberer Alarmgrenzwert  |fr|Etat Limite d'alarme supérieure  |it|Stato "
    "Valore limite superiore allarme  |es|Status Valor límite superior de la alarma";
// In English this is "Status" followed by the label of the limit. German does not follow that
// pattern: the limit is "Warngrenze Oben", the state "Status Oberer Warngrenzwert". The state
// labels are therefore written out in full and not built from the limit labels.
inline constexpr char kUpperWarningStateLabel[] =
    "Status Upper Limit Warning  |de|Status Oberer Warngrenzwert  |fr|Etat Limite d'avertissement supérieure  "
    "|it|Stato Valore limite superiore avviso  |es|Status Valor límite superior de advertencia";
inline constexpr char kLowerWarningStateLabel[] =
    "Status Lower Limit Warning  |de|Status Unterer Warngrenzwert  |fr|Etat Limite d'avertissement inférieure  "
    "|it|Stato Valore limite inferiore avviso  |es|Status Valor límite inferior de advertencia";
// The state labels keep the order of the limits above, and the helps of the values below keep it
// too. The sets can thus be matched position by position, which a changed order in one of them
// would upset.
inline constexpr char kLowerAlarmStateLabel[] =
    "Status Lower Limit Alarm  |de|Status Unterer Alarmgrenzwert  |fr|Etat Limite d'alarme inférieure  |it|Stato "
    "Valore limite inferiore allarme  |es|Status Valor límite inferior de la alarma";
// Italian and Spanish speak of date and time, English and German of a moment. The help below
// describes only the time at which the change was detected.
inline constexpr char kTimeStampLabel[] = "Time Stamp  |de|Zeitpunkt  |fr|Moment  |it|Data e ora  |es|Fecha y hora";
// The time is that of the detection, not of the report or the acknowledgement. A change detected
// at 10:00 and reported at 10:05 carries 10:00.
inline constexpr char kTimeStampHelp[] =
    "The time of day when a change in limit state was detected that was   unreported."
    "  |de|Der Zeitpunkt, zu dem eine noch nicht gemeldete Änderung des Grenzwertzustands erkannt wurde."
    "  |fr|L'heure à laquelle a été détecté un changement, non encore signalé, de l'état de la limite."
    "  |it|L'ora in cui è stata rilevata una variazione, non ancora segnalata, dello stato del limite."
    "  |es|La hora en la que se detectó un cambio, aún no notificado, del estado del límite.";
// The constant is called a subcode, but what the user reads is "Cause". Whoever starts from the
// text on the screen has to search for that word.
inline constexpr char kSubcodeLabel[] = "Cause  |de|Ursache  |fr|Cause  |it|Causa  |es|Causa";
// One blank, in no further language.
inline constexpr char kUnacknowledgedHelp[] = " ";
// Belongs to a single alarm record, while kUnacknowledgedAlarmSumLabel belongs to the summary of
// the block. The translations differ too: French has "non validée" here and "non acquittée" there,
// so the two labels cannot replace each other.
inline constexpr char kUnacknowledgedAlarmsLabel[] =
    "Unacknowledged Alarms  |de|Unquittierte Alarme  |fr|Alarme non validée  |it|Allarmi non confermati  |es|Alarmas "
    "ignoradas";
// Counterpart of the label above for warning records. French calls warnings "Messages" here and in
// kNoWarning, but "avertissement" in the labels of the limits and of the output value.
inline constexpr char kUnacknowledgedWarningsLabel[] =
    "Unacknowledged Warnings  |de|Unquittierte Warnungen  |fr|Messages non validés  |it|Avvisi non confermati  "
    "|es|Advertencias ignoradas";
// Used for upper and lower alarms alike, since it does not name the side. Which of the two is
// meant is said only in the help, so the helps below come in an upper and a lower form.
inline constexpr char kAlarmOutputValueLabel[] =
    "Alarm Output Value  |de|Alarm-Ausgangswert  |fr|Valeur de sortie d'alarme  |it|Valore di uscita allarme  "
    "|es|Valor de salida de la alarma";
// The helps of the two warning values begin with these words and a colon in all five languages. A
// change of wording here has to be carried into both of them to keep label and help in step.
inline constexpr char kWarningOutputValueLabel[] =
    "Warning Output Value  |de|Warn-Ausgangswert  |fr|Valeur de sortie d'avertissement  |it|Valore di uscita avviso  "
    "|es|Valor de salida de advertencia";
// The helps of the records' values: at the time of the upper alarm, the upper
// warning, the lower warning, the lower alarm.
inline constexpr char kUpperAlarmValueHelp[] =
    "Alarm Output Value: The output value at the time of the upper alarm"
    "  |de|Alarm-Ausgangswert: Der Ausgangswert zum Zeitpunkt des oberen Alarms"
    "  |fr|Valeur de sortie d'alarme : la valeur de sortie au moment de l'alarme supérieure"
    "  |it|Valore di uscita allarme: il valore di uscita al momento dell'allarme superiore"
    "  |es|Valor de salida de la alarma: el valor de salida en el momento de la alarma superior";
// Describes the output at the moment of the warning and not the present output. If the output
// stood at 82 when the warning arose and has since gone back to 75, the text refers to 82.
inline constexpr char kUpperWarningValueHelp[] =
    "Warning Output Value: The output value at the time of the upper warning"
    "  |de|Warn-Ausgangswert: Der Ausgangswert zum Zeitpunkt der oberen Warnung"
    "  |fr|Valeur de sortie d'avertissement : la valeur de sortie au moment de l'avertissement supérieur"
    "  |it|Valore di uscita avviso: il valore di uscita al momento dell'avviso superiore"
    "  |es|Valor de salida de advertencia: el valor de salida en el momento de la advertencia superior";
// The four helps of this group end without a full stop in each language, unlike most helps above.
// Adding one here would make this text differ from its three neighbours.
inline constexpr char kLowerWarningValueHelp[] =
    "Warning Output Value: The output value at the time of the lower warning"
    "  |de|Warn-Ausgangswert: Der Ausgangswert zum Zeitpunkt der unteren Warnung"
    "  |fr|Valeur de sortie d'avertissement : la valeur de sortie au moment de l'avertissement inférieur"
    "  |it|Valore di uscita avviso: il valore di uscita al momento dell'avviso inferiore"
    "  |es|Valor de salida de advertencia: el valor de salida en el momento de la advertencia inferior";
// Differs from the upper alarm's help by one word in each language, for example "oberen" and
// "unteren" in German. Those words are the place to look when checking that a record got the right
// one of the two.
inline constexpr char kLowerAlarmValueHelp[] =
    "Alarm Output Value: The output value at the time of the lower alarm"
    "  |de|Alarm-Ausgangswert: Der Ausgangswert zum Zeitpunkt des unteren Alarms"
    "  |fr|Valeur de sortie d'alarme : la valeur de sortie au moment de l'alarme inférieure"
    "  |it|Valore di uscita allarme: il valore di uscita al momento dell'allarme inferiore"
    "  |es|Valor de salida de la alarma: el valor de salida en el momento de la alarma inferior";
// The state without an event.
inline constexpr char kNoAlarm[] = "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma";
// Kept apart from kNoAlarm because the nouns ask for different forms, as in German "Kein Alarm"
// and "Keine Warnung". One common text with the noun put in would not fit all languages.
inline constexpr char kNoWarning[] = "No Warning  |de|Keine Warnung  |fr|Pas de message  |it|Nessun avviso  |es|No advertencia";

// --- the function blocks' channel, limit hysteresis and menu labels (analog
// input and totalizer alike)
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
// Three blanks stand before the Italian marker, two before the others. Splitting the text at
// exactly two blanks would leave one of them on the end of the French part, so the marker itself
// is the firmer place to split.
inline constexpr char kAlarmHysteresisLabel[] =
    "Limit Hysteresis"
    "  |de|Grenzwert-Hysterese"
    "  |fr|Valeur limite de l'hystérèse"
    "   |it|Isteresi valore limite"
    "  |es|Valor límite de la histéresis";
// With an upper limit of 100 and a hysteresis of 2, the alarm comes above 100 and goes only when
// the value drops below 98. With a lower limit of 10 it comes below 10 and goes above 12. This
// keeps a value that hovers around a limit from setting and clearing the alarm again and again.
// One hysteresis, in the unit of the output scale, serves alarms and warnings, so changing it
// moves the point of return for all four limits.
inline constexpr char kAlarmHysteresisHelp[] =
    "Hysteresis expressed in the engineering units of the output value   scale. An alarm occurs when a value exceeds "
    "an upper limit. The alarm's   status remains true until the value drops below the limit minus the   alarm "
    "hysteresis. The directions are reversed for low limit detection.   The hysteresis is also used for the warnings."
    "  |de|Hysterese in der physikalischen Einheit der Ausgangswert-Skalierung.   Ein Alarm wird beim Überschreiten "
    "des oberen Alarmgrenzwerts erzeugt.   Der Alarm bleibt solange bestehen, bis der Ausgangswert unter die   "
    "Alarmgrenze minus der Hysterese sinkt. Die Hysterese wird bei dem   unteren Alarmgrenzwert addiert. Die "
    "Hysterese wird auch für die Warnungen   verwendet."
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
// The remaining texts are short menu labels. They name the side or page of a function block and
// say nothing of its kind, which is why analog input and totalizer can share them.
inline constexpr char kInputLabel[] = "Input  |de|Eingang  |fr|Entrée  |it|Ingresso  |es|Entrada";
inline constexpr char kOutputLabel[] = "Output  |de|Ausgang  |fr|Sortie  |it|Uscita  |es|Salida";
// Names the value itself, while kOutputLabel just above names the output as a menu. The alarm and
// warning helps speak of this same output value, with the same words in each language.
inline constexpr char kOutputValueLabel[] =
    "Output Value  |de|Ausgangswert  |fr|Valeur de sortie  |it|Valore di uscita  |es|Valor de salida";
inline constexpr char kOverviewLabel[] = "Overview  |de|Übersicht  |fr|Synopsis  |it|Panoramica  |es|Sinopsis";
// The word in brackets is that of kOutputLabel, but Italian and Spanish write it with a small
// letter here: "(uscita)" beside "Uscita". The label is therefore a text of its own and not joined
// from two others.
inline constexpr char kSimulationOutputLabel[] =
    "Simulation (Output)  |de|Simulation (Ausgang)  |fr|Simulation (Sortie)  |it|Simulazione (uscita)  "
    "|es|Simulación (salida)";
}  // namespace ddm::items::profile::texts
