// Texts of the physical block that other blocks and the identification items
// carry too: the block header, the serial number, the standard parameters, the
// modes, the alarm summaries, the software revision and the write locking.
// Labels stand as the device gives them; of the helps the English part is the
// device's and the other languages follow it.
#pragma once

namespace ddm::items::texts {

// --- block header
inline constexpr char kReservedParameterLabel[] =
    "Reserved Profile Parameter  |de|Reservierter Profilparameter  |fr|Paramètre de profil réservé  |it|Parametro di "
    "profilo riservato  |es|Parámetro de perfil reservado";
// Adjacent literals are joined without a separator, so each translation brings its own two spaces
// before the marker: the result reads "relevant data.  |de|Der Parameter". Without them the marker
// would stick to the sentence before it.
inline constexpr char kReservedParameterHelp[] =
    "Parameter is reserved and contains no relevant data."
    "  |de|Der Parameter ist reserviert und enthält keine relevanten Daten."
    "  |fr|Paramètre réservé, ne contient aucune donnée significative."
    "  |it|Il parametro è riservato e non contiene dati rilevanti."
    "  |es|El parámetro está reservado y no contiene datos relevantes.";
// English stands first and has no marker; every other language follows its marker. A language
// added in front of the English part would leave no way to tell where the English begins.
inline constexpr char kBlockObjectLabel[] =
    "Block Object  |de|Blockobjekt  |fr|Objet bloc  |it|Oggetto blocco  |es|Objeto bloque";
// The line break falls inside the Italian part, so the space after "Tipo del" is the word gap.
// Trimming it would give "delrelativo".
inline constexpr char kBlockObjectHelp[] =
    "Type of related block.  |de|Typ des entsprechenden Blocks.  |fr|Type du bloc correspondant.  |it|Tipo del "
    "relativo blocco.  |es|Tipo del respectivo bloque";
// Names no particular block, so any block with a parent class can carry it. The help that follows
// is narrower.
inline constexpr char kParentClassLabel[] =
    "Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal";
// Speaks of the physical block in every language, so another kind of block needs a help of its
// own. Each part also repeats its label before the colon, for example "Hauptklasse:", so a change
// to kParentClassLabel has to be made here as well. The classes in brackets are examples;
// kTransmitterParentClass offers Transmitter alone.
inline constexpr char kPhysicalParentClassHelp[] =
    "Parent Class: Defines the physical block parent class (Transmitter,   Actuator, Controller etc.)."
    "  |de|Hauptklasse: Legt die Hauptklasse des Physical Blocks fest (Messumformer, Stellgerät, Regler usw.)."
    "  |fr|Catégorie principale : définit la catégorie principale du bloc physique (transmetteur, actionneur, "
    "régulateur, etc.)."
    "  |it|Classe principale: definisce la classe principale del blocco fisico (trasmettitore, attuatore, regolatore "
    "ecc.)."
    "  |es|Clase principal: define la clase principal del bloque físico (transmisor, actuador, regulador, etc.).";
// French says "Catégorie" for class, as in kParentClassLabel and kProfileHelp. Keep the three in
// step.
inline constexpr char kClassLabel[] = "Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase";
// The abbreviation DD stays the same in all five languages; the help spells it out as the Device
// Description.
inline constexpr char kDdReferenceLabel[] =
    "DD Reference  |de|DD-Referenz  |fr|Référence DD  |it|Referenza DD  |es|Referencia DD";
// Lists the four parts in the same order in every language. The last one, the revision of the
// Device Description, is what kDdRevisionHelp explains. The runs of three spaces are in the
// device's English text and are kept, since a cleaned-up string would no longer equal it.
inline constexpr char kDdReferenceHelp[] =
    "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the Revision of "
    "the Device Description."
    "  |de|Die DD-Referenz setzt sich aus Herstellercode, Gerätetyp, Geräterevision und der Revision der "
    "Gerätebeschreibung zusammen."
    "  |fr|La référence DD se compose du code constructeur, du type d'appareil, de la révision de l'appareil et de "
    "la révision de la description d'appareil."
    "  |it|Il riferimento DD è composto dal codice del costruttore, dal tipo di dispositivo, dalla revisione del "
    "dispositivo e dalla revisione della descrizione del dispositivo."
    "  |es|La referencia DD se compone del código del fabricante, el tipo de aparato, la revisión del aparato y la "
    "revisión de la descripción del aparato.";
// The space after the Spanish part belongs to the label as the device gives it. Trimming it
// changes the text.
inline constexpr char kDdRevisionLabel[] =
    "DD Revision  |de|DD-Revision  |fr|Révision DD  |it|Revisione DD  |es|Revisión DD ";
// Keeps two numbers apart that are easily confused: a changed menu structure alone calls for a new
// DD Revision, while the Device Revision describes the device itself. Translations must keep the
// two terms distinct, or the remark in brackets loses its point.
inline constexpr char kDdRevisionHelp[] =
    "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There is "
    "only one DD Revision per   Device Type and per Device Revision in a Host."
    "  |de|Revision der Gerätebeschreibung (z. B. geänderte Menüstruktur; nicht die Geräterevision). In einem Host "
    "gibt es je Gerätetyp und Geräterevision nur eine DD-Revision."
    "  |fr|Révision de la description d'appareil (p. ex. structure de menus modifiée ; il ne s'agit pas de la "
    "révision de l'appareil). Dans un hôte, il n'existe qu'une seule révision DD par type et par révision d'appareil."
    "  |it|Revisione della descrizione del dispositivo (ad es. struttura dei menu modificata; non si tratta della "
    "revisione del dispositivo). In un host esiste una sola revisione DD per tipo e per revisione di dispositivo."
    "  |es|Revisión de la descripción del aparato (p. ej. estructura de menús modificada; no es la revisión del "
    "aparato). En un host solo existe una revisión DD por tipo de aparato y por revisión de aparato.";
// German and French happen to share the word "Profil", yet each has its own part. One part cannot
// stand for two languages in this format.
inline constexpr char kProfileLabel[] = "Profile  |de|Profil  |fr|Profil  |it|Profilo  |es|Perfil";
// The texts in kProfileCodeTable show both things named here: code 16385 reads "PROFIBUS PA,
// Compact Class A", the term followed by the class.
inline constexpr char kProfileHelp[] =
    "Class and term of the profile associated with the block."
    "  |de|Klasse und Bezeichnung des Profils, das dem Block zugeordnet ist."
    "  |fr|Catégorie et désignation du profil associé au bloc."
    "  |it|Classe e denominazione del profilo associato al blocco."
    "  |es|Clase y denominación del perfil asociado al bloque.";
// Italian and Spanish say "version" here but "revision" in the help. The label is the device's
// wording, so if the two are ever aligned, the help is the one to change.
inline constexpr char kProfileRevisionLabel[] =
    "Profile Revision  |de|Profil-Revision  |fr|Révision de profil  |it|Versione profilo  |es|Versión del perfil";
// Does not explain how the raw number is built; kProfileRevisionTable does that. There 602 is 2 *
// 256 + 90 and is shown as 2.90.
inline constexpr char kProfileRevisionHelp[] =
    "Revision number of the profile relating to the block."
    "  |de|Revisionsnummer des Profils, auf das sich der Block bezieht."
    "  |fr|Numéro de révision du profil auquel se rapporte le bloc."
    "  |it|Numero di revisione del profilo a cui si riferisce il blocco."
    "  |es|Número de revisión del perfil al que se refiere el bloque.";
// Despite this label the value is no usable time: the help below says that the parameter holds no
// relevant data.
inline constexpr char kExecutionTimeLabel[] =
    "Execution Time  |de|Ausführungszeit  |fr|Temps d'exécution  |it|Tempo di esecuzione  |es|Periodo de ejecución";
// Close to kReservedParameterHelp, but every language adds that the parameter is kept for future
// use. Merging the two would lose that or claim it for the other parameter.
inline constexpr char kExecutionTimeHelp[] =
    "Parameter is reserved for future use and contains no relevant data."
    "  |de|Der Parameter ist für eine spätere Verwendung reserviert und enthält keine relevanten Daten."
    "  |fr|Paramètre réservé à un usage futur, ne contient aucune donnée significative."
    "  |it|Il parametro è riservato per usi futuri e non contiene dati rilevanti."
    "  |es|El parámetro está reservado para un uso futuro y no contiene datos relevantes.";
// The Spanish part runs across two literals, and the space after "Cantidad de" joins them.
inline constexpr char kNumParametersLabel[] =
    "No. of Parameters  |de|Anzahl Parameter  |fr|Nombre de paramètres  |it|Numero parametri  |es|Cantidad de "
    "parámetros";
// The number counts used indices, not parameters that can be read. A block that uses 20 indices, 3
// of them for optional parameters it does not implement, still reports 20, so it must not be taken
// as the number of parameters present.
inline constexpr char kNumParametersHelp[] =
    "Number of used indices (parameters) of a block including the non-implemented   optional parameters."
    "  |de|Anzahl der belegten Indizes (Parameter) eines Blocks einschließlich der nicht implementierten optionalen "
    "Parameter."
    "  |fr|Nombre d'indices (paramètres) utilisés d'un bloc, y compris les paramètres optionnels non implémentés."
    "  |it|Numero di indici (parametri) utilizzati da un blocco, compresi i parametri opzionali non implementati."
    "  |es|Número de índices (parámetros) utilizados de un bloque, incluidos los parámetros opcionales no "
    "implementados.";
// The German part repeats the English one word for word. It is still a part of its own; removing
// it would leave the label without German, as in kTagLabel.
inline constexpr char kIndexView1Label[] =
    "Index of View_1  |de|Index of View_1  |fr|Index de visualisation_1  |it|Indice di visualizzazione_1  |es|Índice "
    "de View_1";
// The English sentence is the device's and stays short. The translations say more: they call View
// 1 a view object and add that it belongs to the block.
inline constexpr char kIndexView1Help[] =
    "The index of the View 1."
    "  |de|Der Index des Ansichtsobjekts View 1 (Ansicht 1) des Blocks."
    "  |fr|L'index de l'objet de visualisation View 1 (vue 1) du bloc."
    "  |it|L'indice dell'oggetto di visualizzazione View 1 (vista 1) del blocco."
    "  |es|El índice del objeto de visualización View 1 (vista 1) del bloque.";
// Goes with the index of View 1: that one tells where a view is found, this one how many view
// lists there are.
inline constexpr char kNumViewListsLabel[] =
    "Number of View Lists  |de|Anzahl Anzeigelisten  |fr|Nombre de listes d'affichage  |it|Numero liste di "
    "visualizzazione  |es|Número de listados de visualización";
// Counts the lists defined in one block, so the number says nothing about the device as a whole.
inline constexpr char kNumViewListsHelp[] =
    "Number of view lists defined in a block."
    "  |de|Anzahl der in einem Block definierten Anzeigelisten (View-Listen)."
    "  |fr|Nombre de listes d'affichage définies dans un bloc."
    "  |it|Numero di liste di visualizzazione definite in un blocco."
    "  |es|Número de listados de visualización definidos en un bloque.";

// --- identification
inline constexpr char kSerialNumberHelp[] =
    "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host."
    "  |de|Kennzeichnet das Feldgerät eindeutig. Deshalb kann der Host diese Variable nicht ändern."
    "  |fr|Identifie l'appareil de terrain de manière unique. Cette variable ne peut donc pas être modifiée par "
    "l'hôte."
    "  |it|Identifica in modo univoco il dispositivo da campo. Questa variabile non può quindi essere modificata "
    "dall'host."
    "  |es|Identifica de forma inequívoca el aparato de campo. Por ello, el host no puede modificar esta variable.";

// --- standard parameters
inline constexpr char kStaticRevisionLabel[] =
    "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  "
    "|es|Revisión estática n°";
// Says that the device changes the number at each write to a static parameter, so two equal
// readings suggest unchanged static data. It promises a change, not a step of one, and the
// translations keep to that.
inline constexpr char kStaticRevisionHelp[] =
    "The revision level of the static data associated with the block.   The Static Revision No. is changed by the "
    "device each time data are   written to the static parameter."
    "  |de|Revisionsstand der statischen Daten des Blocks. Das Gerät ändert die statische Revisionsnummer bei jedem "
    "Schreiben eines statischen Parameters."
    "  |fr|Niveau de révision des données statiques associées au bloc. L'appareil modifie le numéro de révision "
    "statique à chaque écriture d'un paramètre statique."
    "  |it|Livello di revisione dei dati statici associati al blocco. Il dispositivo modifica il numero di revisione "
    "statica a ogni scrittura di un parametro statico."
    "  |es|Nivel de revisión de los datos estáticos asociados al bloque. El aparato modifica el número de revisión "
    "estática cada vez que se escribe un parámetro estático.";
// Has no German part, unlike the labels around it, and stands that way because labels are taken
// from the device. French is the one language with a word of its own.
inline constexpr char kTagLabel[] = "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG";
// Has a German part although the label has none, so the two strings do not offer the same set of
// languages. The unique name is a recommendation; nothing in the text promises that tags differ.
inline constexpr char kTagHelp[] =
    "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant."
    "  |de|Text zur freien Verwendung. Empfohlen wird die Verwendung als eindeutige Kennzeichnung eines Feldgeräts in "
    "der Anlage."
    "  |fr|Texte à utiliser librement. Il est recommandé de l'employer comme repère unique d'un appareil de terrain "
    "dans l'installation."
    "  |it|Testo utilizzabile liberamente. Si consiglia di usarlo come identificativo univoco di un dispositivo da "
    "campo nell'impianto."
    "  |es|Texto de uso libre. Se recomienda utilizarlo como identificación inequívoca de un aparato de campo en la "
    "planta.";
// A plain grouping field, as the help explains; the word does not refer to a control strategy that
// the block carries out.
inline constexpr char kStrategyLabel[] = "Strategy  |de|Strategie  |fr|Stratégie  |it|Strategia  |es|Estrategia";
// Since the block neither checks nor processes the value, every translation must keep both halves
// of that statement. A user who reads just one could expect the block to reject a bad entry.
inline constexpr char kStrategyHelp[] =
    "The strategy field can be used to help group blocks. These data are   not checked or processed by the block."
    "  |de|Das Feld Strategie kann zum Gruppieren von Blöcken verwendet werden. Diese Daten werden vom Block weder "
    "geprüft noch verarbeitet."
    "  |fr|Le champ Stratégie peut servir à regrouper des blocs. Ces données ne sont ni vérifiées ni traitées par le "
    "bloc."
    "  |it|Il campo Strategia può essere utilizzato per raggruppare i blocchi. Questi dati non vengono né verificati "
    "né elaborati dal blocco."
    "  |es|El campo Estrategia puede utilizarse para agrupar bloques. El bloque no comprueba ni procesa estos datos.";
// English says "Alert", while the four translations use their word for alarm. Searching them for
// "alert" finds nothing, and this key is not one of the alarm sums further down.
inline constexpr char kAlertKeyLabel[] =
    "Alert Key  |de|Alarmschlüssel  |fr|Clé d'alarme  |it|Chiave di allarme  |es|Clave de alarma";
// The range 0 - 255 is that of an unsigned byte. Here it is text only and enforces nothing, so if
// the accepted range changes, all five languages need the new figures.
inline constexpr char kAlertKeyHelp[] =
    "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events "
    "generated by a block."
    "  |de|Der Alarmparameter (0 - 255) enthält einen vom Anwender vergebenen Wert, mit dem sich die von einem Block "
    "erzeugten Alarme und Ereignisse sortieren lassen."
    "  |fr|Le paramètre d'alarme (0 - 255) contient une valeur attribuée par l'utilisateur, qui peut servir à trier "
    "les alarmes ou événements générés par un bloc."
    "  |it|Il parametro di allarme (0 - 255) contiene un valore assegnato dall'utente, utilizzabile per ordinare gli "
    "allarmi o gli eventi generati da un blocco."
    "  |es|El parámetro de alarma (0 - 255) contiene un valor asignado por el usuario que puede utilizarse para "
    "clasificar las alarmas o los eventos generados por un bloque.";

// --- modes
inline constexpr char kTargetModeLabel[] =
    "Target Mode  |de|Zielmodus  |fr|Mode cible  |it|Modo di destinazione  |es|Modo de destino";
// The target is what the block is asked to reach. It says nothing about success; that takes the
// comparison described in kActualModeHelp.
inline constexpr char kTargetModeHelp[] =
    "Defines the target mode of the block."
    "  |de|Legt den Zielmodus des Blocks fest."
    "  |fr|Définit le mode cible du bloc."
    "  |it|Definisce il modo di destinazione del blocco."
    "  |es|Define el modo de destino del bloque.";
// The counterpart of the target mode, and the one mode variable on Page_diagnosis_phys_block.
inline constexpr char kActualModeLabel[] =
    "Actual Mode  |de|Aktueller Modus  |fr|Mode actuel  |it|Modo attuale  |es|Modo actual";
// Explains how to read the two modes together: with a target of 8 (AUTO) and an actual mode of 16
// (MAN), the target has not been reached. The block sets this value itself, so the text must not
// suggest that a user can choose it.
inline constexpr char kActualModeHelp[] =
    "The actual mode attribute reflects the mode of operation it is able   to achieve. Comparison of the actual with "
    "the target indicates whether   the target was achieved. The actual mode is set by the block."
    "  |de|Das Attribut Aktueller Modus gibt den Betriebsmodus wieder, den der Block erreichen kann. Der Vergleich mit "
    "dem Zielmodus zeigt, ob das Ziel erreicht wurde. Der aktuelle Modus wird vom Block gesetzt."
    "  |fr|L'attribut Mode actuel indique le mode de fonctionnement que le bloc peut atteindre. La comparaison avec le "
    "mode cible montre si celui-ci a été atteint. Le mode actuel est défini par le bloc."
    "  |it|L'attributo Modo attuale indica il modo operativo che il blocco è in grado di raggiungere. Il confronto con "
    "il modo di destinazione mostra se questo è stato raggiunto. Il modo attuale viene impostato dal blocco."
    "  |es|El atributo Modo actual refleja el modo de operación que el bloque puede alcanzar. La comparación con el "
    "modo de destino indica si este se ha alcanzado. El modo actual lo fija el bloque.";
// Names a set of modes, although the label is in the singular in every language.
inline constexpr char kPermittedModeLabel[] =
    "Permitted Mode  |de|Erlaubter Modus  |fr|Mode autorisé  |it|Modo permesso  |es|Modo permitido";
// The value can allow several modes at once, because the codes of kModeCodeTable act as bits here:
// 8 + 16 + 128 = 152 allows AUTO, MAN and Out of Service. The translations therefore speak of
// modes in the plural, where the English says "what mode".
inline constexpr char kPermittedModeHelp[] =
    "The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is "
    "allowed for the block."
    "  |de|Das Attribut Erlaubter Modus ist der Teil des Modusparameters, der angibt, welche Betriebsmodi für den "
    "Block zulässig sind."
    "  |fr|L'attribut Mode autorisé est la partie du paramètre de mode qui indique les modes de fonctionnement "
    "autorisés pour le bloc."
    "  |it|L'attributo Modo permesso è la parte del parametro di modo che indica quali modi operativi sono consentiti "
    "per il blocco."
    "  |es|El atributo Modo permitido es la parte del parámetro de modo que indica qué modos de operación están "
    "permitidos para el bloque.";
// "Normal" means the desired mode, not the current one and not the one last requested; those are
// the actual and the target mode.
inline constexpr char kNormalModeLabel[] =
    "Normal Mode  |de|Normalmodus  |fr|Mode normal  |it|Modo normale  |es|Modo normal";
// Describes an aid for the operator: an interface may use the value as guidance, and the text does
// not say that the block switches to it. Translations should keep the "may", and also the closing
// sentence, which is the actual definition.
inline constexpr char kNormalModeHelp[] =
    "To help an operator select the normal mode of operation from those   available, a normal mode attribute is "
    "provided in the mode parameter.   This attribute may be used by a human interface application to help   guide "
    "the operator in setting the operation mode of a block. The   normal mode is the desired operating mode of the "
    "block."
    "  |de|Damit ein Bediener den normalen Betriebsmodus aus den verfügbaren Modi wählen kann, enthält der "
    "Modusparameter das Attribut Normalmodus. Eine Bedienoberfläche kann es nutzen, um den Bediener beim Einstellen "
    "des Betriebsmodus eines Blocks zu führen. Der Normalmodus ist der gewünschte Betriebsmodus des Blocks."
    "  |fr|Pour aider l'opérateur à choisir le mode de fonctionnement normal parmi les modes disponibles, le paramètre "
    "de mode comporte un attribut Mode normal. Une interface homme-machine peut l'utiliser pour guider l'opérateur "
    "lors du réglage du mode de fonctionnement d'un bloc. Le mode normal est le mode de fonctionnement souhaité du "
    "bloc."
    "  |it|Per aiutare l'operatore a scegliere il modo operativo normale tra quelli disponibili, il parametro di modo "
    "contiene l'attributo Modo normale. Un'interfaccia operatore può utilizzarlo per guidare l'operatore "
    "nell'impostazione del modo operativo di un blocco. Il modo normale è il modo operativo desiderato del blocco."
    "  |es|Para ayudar al operador a elegir el modo de operación normal entre los disponibles, el parámetro de modo "
    "incluye el atributo Modo normal. Una interfaz de usuario puede utilizarlo para guiar al operador al ajustar el "
    "modo de operación de un bloque. El modo normal es el modo de operación deseado del bloque.";

// --- alarm summaries
inline constexpr char kCurrentAlarmSumLabel[] =
    "Current State Alarm Sum  |de|Aktueller Summenalarm  |fr|Etat actuel de l'alarme groupée  |it|Allarme cumulativo "
    "attuale  |es|Alarma agrupada actual";
// The four alarm sum helps share one sentence and differ in the word for the state. Change the
// wording in all four together so that they still read as a set.
inline constexpr char kCurrentAlarmSumHelp[] =
    "The alarm sum of the current alarm state."
    "  |de|Der Summenalarm des aktuellen Alarmzustands."
    "  |fr|L'alarme groupée de l'état d'alarme actuel."
    "  |it|L'allarme cumulativo dello stato di allarme attuale."
    "  |es|La alarma agrupada del estado de alarma actual.";
// Concerns alarms that nobody has confirmed yet, which is not the same as alarms that are still
// present; those belong to the current state.
inline constexpr char kUnacknowledgedAlarmSumLabel[] =
    "Unacknowledged State Alarm Sum  |de|Unquittierter Summenalarm  |fr|Alarme groupée non acquittée  |it|Allarme "
    "cumulativo non confermato  |es|Alarma agrupada sin confirmar";
// The adjective describes the alarm state here but the alarm sum in the label, so its ending
// changes: French "acquittée" in the label becomes "acquitté". Copying the word over from the
// label would break the grammar.
inline constexpr char kUnacknowledgedAlarmSumHelp[] =
    "The alarm sum of the unacknowledged alarm state."
    "  |de|Der Summenalarm des unquittierten Alarmzustands."
    "  |fr|L'alarme groupée de l'état d'alarme non acquitté."
    "  |it|L'allarme cumulativo dello stato di allarme non confermato."
    "  |es|La alarma agrupada del estado de alarma sin confirmar.";
// Unreported and unacknowledged are separate states with separate labels, so their translations
// must not be exchanged.
inline constexpr char kUnreportedAlarmSumLabel[] =
    "Unreported State Alarm Sum  |de|Ungemeldeter Summenalarm  |fr|Alarme groupée non signalée  |it|Allarme "
    "cumulativo non segnalato  |es|Alarma agrupada no declarada";
// As with the unacknowledged state, the endings follow the word for state: Spanish has "declarado"
// here and "declarada" in the label.
inline constexpr char kUnreportedAlarmSumHelp[] =
    "The alarm sum of the unreported alarm state."
    "  |de|Der Summenalarm des ungemeldeten Alarmzustands."
    "  |fr|L'alarme groupée de l'état d'alarme non signalé."
    "  |it|L'allarme cumulativo dello stato di allarme non segnalato."
    "  |es|La alarma agrupada del estado de alarma no declarado.";
// The translations differ from those of "Disabled" in kDisabledEnabled, for example German
// "Deaktivierter" against "Gesperrt". That table describes a switch, this label an alarm state, so
// the words are not interchangeable.
inline constexpr char kDisabledAlarmSumLabel[] =
    "Disabled State Alarm Sum  |de|Deaktivierter Summenalarm  |fr|Alarme groupée désactivée  |it|Allarme cumulativo "
    "disattivato  |es|Alarma agrupada desactivada";
// "Disabled" refers to the alarm state, not to the summary: the sum itself is still a value to be
// read.
inline constexpr char kDisabledAlarmSumHelp[] =
    "The alarm sum of the disabled alarm state."
    "  |de|Der Summenalarm des deaktivierten Alarmzustands."
    "  |fr|L'alarme groupée de l'état d'alarme désactivé."
    "  |it|L'allarme cumulativo dello stato di allarme disattivato."
    "  |es|La alarma agrupada del estado de alarma desactivado.";

// --- software revision, reset and write locking
inline constexpr char kSoftwareRevisionLabel[] =
    "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de "
    "software";
// Labels method_phys_factory_reset_params in the method table. The warm start and the address
// reset have labels of their own, so this text should not be widened to cover them.
inline constexpr char kFactoryResetLabel[] =
    "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d "
    "fornitura  |es|Reposición al estado original de suministro";
// Also the title of the OnlineDialog_write_locking menu, so a change shows there too. German is
// literal, while French, Italian and Spanish speak of a safety lock.
inline constexpr char kWriteLockingLabel[] =
    "Write Locking  |de|Schreibverriegelung  |fr|Verrouillage de sécurité  |it|Chiusura di sicurezza  |es|Cierre de "
    "seguridad";
// The password is a plain number: kWriteLockingCode lists 2457 for writing allowed and 0 for
// locked. The menu OnlineDialog_write_locking shows this help as well, next to the separate entry
// phys_hw_write_protection, which the text does not cover. The space after the last Spanish
// sentence is part of the string.
inline constexpr char kWriteLockingHelp[] =
    "Storage location for a password used by the host software to check   if the device parameters are accessible."
    "  |de|Speicherplatz für ein Passwort, mit dem die Host-Software prüft, ob die Geräteparameter zugänglich sind."
    "  |fr|Emplacement de mémoire d'un mot de passe qui permet au logiciel hôte de vérifier si les paramètres de "
    "l'appareil sont accessibles."
    "  |it|Posizione di memoria di una password con cui il software host verifica se i parametri del dispositivo sono "
    "accessibili."
    "  |es|Posición de memoria de una contraseña con la que el software host comprueba si los parámetros del aparato "
    "son accesibles. ";

}  // namespace ddm::items::texts
