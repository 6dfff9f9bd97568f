// Texts of the physical block (physical_block): labels and helps of its
// variables, menus and method items, in the order of the block's items. The
// texts of its standard pieces (header, standard parameters, modes, alarm
// summaries) and of its identification are the profile's
// (items/profile/texts.h).
//
// Texts stand as the device gives them, blanks and language markers included.
// Of the helps the English part is the device's and the other languages follow
// it.
#pragma once

namespace ddm::items::physical_block::texts {

// --- the diagnosis page's label, also the block object's text
inline constexpr char kPhysicalBlockText[] =
    "Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  |es|Bloque físico";

// --- reset dialog and page, and the factory reset methods
inline constexpr char kMasterResetLabel[] = "Master Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset maestro";
// Adjacent literals are joined with nothing between them, so the two blanks that part one language
// from the next have to sit inside the quotes, here at the start of each translated line. The text
// ahead of the first marker is the English part and carries no marker itself. A new language line
// without its leading blanks would run straight into the sentence before it.
inline constexpr char kResetHelp[] =
    "Commands the field device electronics to reset."
    "  |de|Veranlasst das Zurücksetzen der Elektronik des Feldgeräts."
    "  |fr|Commande la réinitialisation de l'électronique de l'appareil de terrain."
    "  |it|Comanda il reset dell'elettronica del dispositivo da campo."
    "  |es|Ordena el reinicio de la electrónica del aparato de campo.";
// The first method's label, also the label of phys_factory_reset.
inline constexpr char kFactoryResetLabel[] =
    "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d "
    "fornitura  |es|Reposición al estado original de suministro";
// A separate text from the factory reset label above, because a warm start is offered as its own
// kind of reset. The diagnosis table has a matching row for a warm startup carried out,
// 0x00080000, with its own wording, so a change here does not reach that message.
inline constexpr char kWarmStartLabel[] =
    "Warm start  |de|Warmstart  |fr|Démarrage à chaud  |it|Avvio a caldo  |es|Arranque en caliente";
// The address 126 is written out in all five language parts, so changing it means five edits. The
// single quotes around it belong to the displayed text and need no escape in a string literal.
// Here the blanks before the Italian marker end the first literal instead of opening the second;
// the joined text is the same either way.
inline constexpr char kResetAddressLabel[] =
    "Reset Address to '126'  |de|Rücksetzen der Adresse auf '126'  |fr|Remise de l'adresse à '126'  "
    "|it|Riportare l'indirizzo su '126'  |es|Reponer dirección a '126'";
// The literal breaks inside the French part, and the blank after "spécifique à" is the gap between
// two words. Rewrapping the lines must keep it, or the words join up.
inline constexpr char kResetDeviceSpecificLabel[] =
    "Reset (device specific)  |de|Rücksetzen (Gerätespezifisch)  |fr|Remise à zéro (spécifique à "
    "l'appareil)  |it|Reset (specifico per il tipo di dispositivo)  |es|Reset (específ. aparato)";

// --- identification tabs
inline constexpr char kIdentificationLabel[] =
    "Identification  |de|Identifikation  |fr|Identification  |it|Identificazione  |es|Identificación";
// German, French, Italian and Spanish each have their own wording, so a change to the English name
// leaves four translations to bring into line.
inline constexpr char kOperationUnitLabel[] =
    "Operation Unit  |de|Betriebseinheit  |fr|Unité de commande  |it|Unità operativa  |es|Unidad operativa";

// --- the software revision's method, the general diagnosis page, the device tab
inline constexpr char kGetNumericSoftwareRevisionLabel[] = "GetNumericSoftwareRevision";
// The accented letters are stored as encoded bytes, so the array's size is not the number of
// visible characters. In UTF-8 "Général" has 7 letters but takes 9 bytes. Any length limit or cut
// has to allow for that.
inline constexpr char kGeneralLabel[] = "General  |de|Allgemein  |fr|Général  |it|Generale  |es|General";
// As an inline constexpr array, this is one object shared by all the sources that include the
// header, so it can be defined here without duplicate symbols at link time.
inline constexpr char kDeviceLabel[] = "Device  |de|Gerät  |fr|Appareil  |it|Dispositivo  |es|Aparato";

// --- write locking: the dialog's texts, also the variable's
inline constexpr char kWriteLockingLabel[] =
    "Write Locking  |de|Schreibverriegelung  |fr|Verrouillage de sécurité  |it|Chiusura di sicurezza  |es|Cierre de "
    "seguridad";
// The help speaks of a stored password, while the user picks from the two rows of
// kWriteLockingCode in tables.h, Off for unlocked and On for locked. The three blanks before "if
// the device parameters" and the blank after the last Spanish sentence are part of the text, so a
// comparison with the device's wording fails if they are trimmed.
inline constexpr char kWriteLockingHelp[] =
    "Storage location for a password used by the host software to check   if the device parameters are accessible."
    "  |de|Speicherstelle für ein Passwort, mit dem die Host-Software prüft, ob die Geräteparameter zugänglich sind."
    "  |fr|Emplacement de mémoire pour le mot de passe utilisé par le logiciel hôte pour vérifier les droits d'accès."
    "  |it|Posizione di memoria per una password usata dal software host per verificare se i parametri del dispositivo "
    "sono accessibili."
    "  |es|Posición de memoria para una contraseña que el software del host utiliza para comprobar si los parámetros "
    "del aparato son accesibles. ";

// --- header
inline constexpr char kPhysicalClassHelp[] =
    "Class: Defines the physical block class (Device type)."
    "  |de|Klasse: Legt die Klasse des Physical Blocks fest (Gerätetyp)."
    "  |fr|Catégorie : définit la catégorie du bloc physique (type d'appareil)."
    "  |it|Classe: definisce la classe del blocco fisico (tipo di dispositivo)."
    "  |es|Clase: define la clase del bloque físico (tipo de aparato).";

// --- identification, diagnosis and device settings
inline constexpr char kProductDesignationLabel[] =
    "Product designation  |de|Produktname  |fr|Nom de l'appareil  |it|Nome prodotto  |es|Nombre del aparato";
// English, German, French and Italian each run over two literals, so a line of source is not the
// same as a language here: a new part starts where a marker stands.
inline constexpr char kDeviceIdHelp[] =
    "References the type of Field Device, usually an advertised model   number, that is unique to a single "
    "manufacturer."
    "  |de|Bezeichnet den Typ des Feldgeräts, in der Regel eine veröffentlichte Modellnummer, die bei einem Hersteller "
    "eindeutig ist."
    "  |fr|Désigne le type d'appareil de terrain, généralement un numéro de modèle commercial, unique pour un "
    "constructeur donné."
    "  |it|Indica il tipo di dispositivo da campo, di solito un numero di modello commerciale, univoco per un singolo "
    "costruttore."
    "  |es|Indica el tipo de aparato de campo, normalmente un número de modelo comercial, único para cada fabricante.";
// The Italian part continues in the second literal, and the blank after "serie" keeps its two
// words apart.
inline constexpr char kDeviceSerialNumberLabel[] =
    "Device Serial Num  |de|Geräte-Seriennummer  |fr|Numéro de série de l'appareil  |it|Numero di serie "
    "dell'apparecchio  |es|Número de serie del aparato";
// Three blanks stand before the Italian marker instead of the usual two. Code that cuts the text
// at exactly two blanks would leave one on the end of the French label. The Italian and Spanish
// parts speak of the device's status, not of a diagnosis, so they are no word-for-word
// translations.
inline constexpr char kDiagnosisLabel[] =
    "Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  |es|Estado del "
    "aparato";
// The bits this help describes are named in kDiagnosisBitTable, and several can be set together.
// For example 0x00210000 is 0x00200000 plus 0x00010000, maintenance required and a zero point
// error at once.
inline constexpr char kDiagnosisHelp[] =
    "Detailed status information about the field device's operating condition.   Health of device (not process)."
    "  |de|Detaillierte Zustandsinformation über den Betriebszustand des Feldgeräts. Zustand des Geräts (nicht des "
    "Prozesses)."
    "  |fr|Informations d'état détaillées sur l'état de fonctionnement de l'appareil de terrain. État de l'appareil "
    "(et non du process)."
    "  |it|Informazioni di stato dettagliate sulla condizione operativa del dispositivo da campo. Stato del dispositivo "
    "(non del processo)."
    "  |es|Información de estado detallada sobre la condición de funcionamiento del aparato de campo. Estado del "
    "aparato (no del proceso).";
// The English part is followed by three blanks before the German marker, and the blanks before the
// Spanish one end the first literal.
inline constexpr char kDiagnosisMaskLabel[] =
    "Diagnosis Mask   |de|Diagnosemaske  |fr|Masque de diagnostic  |it|Maschera di diagnostica  "
    "|es|Máscara de diagnóstico";
// A set bit in the mask says that the device can report that condition, not that the condition is
// present. A mask of 0x01000080, for example, declares support for two messages: hardware failure
// of the electronics (0x01000000) and more information available (0x00000080). This is why
// kDiagnosisBits leaves out the "Status OK" row, whose value 0 names no bit to support.
inline constexpr char kDiagnosisMaskHelp[] =
    "Diagnosis Mask: Definition of supported Diagnosis information bits.   0 = not supported, 1 = supported."
    "  |de|Diagnosemaske: Festlegung der unterstützten Diagnose-Informationsbits. 0 = nicht unterstützt, 1 = "
    "unterstützt."
    "  |fr|Masque de diagnostic : définition des bits d'information de diagnostic pris en charge. 0 = non pris en "
    "charge, 1 = pris en charge."
    "  |it|Maschera di diagnostica: definizione dei bit di informazione diagnostica supportati. 0 = non supportato, "
    "1 = supportato."
    "  |es|Máscara de diagnóstico: definición de los bits de información de diagnóstico admitidos. 0 = no admitido, "
    "1 = admitido.";
// The translations take different views of the same item: the Italian part speaks of further error
// messages and the Spanish one of the detailed device status. They are not meant to match the
// English word for word.
inline constexpr char kDiagnosisExtensionLabel[] =
    "Diagnosis Extension  |de|Erweiterter Diagnose  |fr|Diagnostic étendu  |it|Ulteriori comunicazioni di "
    "errore  |es|Estado detallado del aparato";
// Since the information is coded bit by bit, a value has to be tested one bit at a time; comparing
// it as a whole with a single message would miss it whenever a second bit is set.
inline constexpr char kDiagnosisExtensionHelp[] =
    "additional manufacturer-specific information of the device, coded   bit-by-bit. More than one message possible "
    "at once."
    "  |de|Zusätzliche herstellerspezifische Informationen des Geräts, bitweise codiert. Mehrere Meldungen gleichzeitig "
    "möglich."
    "  |fr|Informations supplémentaires de l'appareil, spécifiques au constructeur et codées bit par bit. Plusieurs "
    "messages possibles simultanément."
    "  |it|Informazioni aggiuntive del dispositivo, specifiche del costruttore e codificate bit per bit. Sono possibili "
    "più messaggi contemporaneamente."
    "  |es|Información adicional del aparato, específica del fabricante y codificada bit a bit. Es posible más de un "
    "mensaje a la vez.";
// The Italian part is split after "Maschera" and ends in three blanks before the Spanish marker,
// one more than the other parts have.
inline constexpr char kDiagnosisExtensionMaskLabel[] =
    "Extended Diagnosis Mask  |de|Erweiterte Diagnosemaske  |fr|Masque de diagnostic étendu  |it|Maschera "
    "dettagliata di diagnostica   |es|Máscara detallada de diagnóstico";
// Unlike kDiagnosisMaskHelp, this text does not spell out what 0 and 1 mean in the mask.
inline constexpr char kDiagnosisExtensionMaskHelp[] =
    "Definition of supported Diagnosis extension bits."
    "  |de|Festlegung der unterstützten Bits der erweiterten Diagnose."
    "  |fr|Définition des bits de diagnostic étendu pris en charge."
    "  |it|Definizione dei bit di diagnostica estesa supportati."
    "  |es|Definición de los bits de diagnóstico ampliado admitidos.";
// The blank closing the first literal belongs to the Italian part, between "Certificato" and
// "apparecchio".
inline constexpr char kCertificationLabel[] =
    "Device Certification  |de|Zertifikation Gerät  |fr|Certification appareil  |it|Certificato "
    "apparecchio  |es|Certificación del aparato";
inline constexpr char kCertificationHelp[] =
    "Certification of the device."
    "  |de|Zertifizierung des Geräts."
    "  |fr|Certification de l'appareil."
    "  |it|Certificazione del dispositivo."
    "  |es|Certificación del aparato.";
// No label stands beside this help, because kFactoryResetLabel in the reset group above also
// serves phys_factory_reset. Rewording that label therefore changes the method's name and the
// variable's together, while this help and kResetHelp stay independent of each other.
inline constexpr char kFactoryResetHelp[] =
    "Command for setting device for default value."
    "  |de|Befehl zum Rücksetzen des Geräts auf die Standardwerte."
    "  |fr|Commande de remise de l'appareil aux valeurs par défaut."
    "  |it|Comando per riportare il dispositivo ai valori predefiniti."
    "  |es|Comando para restablecer los valores por defecto del aparato.";
inline constexpr char kDescriptorLabel[] =
    "Descriptor  |de|Beschreibung  |fr|Description  |it|Descrizione  |es|Descripción";
// Nearly the same as kMessageHelp, but this one says "no specific recommended use" and the other
// "no recommended use", a difference the translations follow too. Sharing one constant between the
// two would alter the text of one item.
inline constexpr char kDescriptorHelp[] =
    "Text that is associated with the Field Device. This text can be used   by the user in any way. There is no "
    "specific recommended use."
    "  |de|Text, der dem Feldgerät zugeordnet ist. Der Anwender kann ihn beliebig verwenden. Es gibt keine bestimmte "
    "empfohlene Verwendung."
    "  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut l'employer librement. Aucun usage particulier "
    "n'est recommandé."
    "  |it|Testo associato al dispositivo da campo. L'utente può utilizzarlo liberamente. Non è previsto un uso "
    "specifico consigliato."
    "  |es|Texto asociado al aparato de campo. El usuario puede utilizarlo libremente. No hay ningún uso específico "
    "recomendado.";
// The English and French words are the same, yet the French part is still written out with its
// marker.
inline constexpr char kMessageLabel[] = "Message  |de|Nachricht  |fr|Message  |it|Messaggio  |es|Mensaje";
// Kept apart from kDescriptorHelp although the opening sentences agree; a correction to those
// shared sentences has to be made in both places.
inline constexpr char kMessageHelp[] =
    "Text that is associated with the Field Device. This text can be used   by the user in any way. There is no "
    "recommended use."
    "  |de|Text, der dem Feldgerät zugeordnet ist. Der Anwender kann ihn beliebig verwenden. Es gibt keine empfohlene "
    "Verwendung."
    "  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut l'employer librement. Aucun usage n'est "
    "recommandé."
    "  |it|Testo associato al dispositivo da campo. L'utente può utilizzarlo liberamente. Non è previsto un uso "
    "consigliato."
    "  |es|Texto asociado al aparato de campo. El usuario puede utilizarlo libremente. No hay ningún uso recomendado.";
inline constexpr char kInstallDateLabel[] =
    "Installation Date  |de|Einbaudatum  |fr|Date d'installation  |it|Data di installazione  |es|Fecha de "
    "montaje";
inline constexpr char kInstallDateHelp[] =
    "Date, on which the device was installed."
    "  |de|Datum, an dem das Gerät eingebaut wurde."
    "  |fr|Date à laquelle l'appareil a été installé."
    "  |it|Data in cui il dispositivo è stato installato."
    "  |es|Fecha en la que se montó el aparato.";
inline constexpr char kLocalOperationLabel[] =
    "Local Operation  |de|Lokale Bedienung  |fr|Commande locale  |it|Comando locale  |es|Manejo local";
// The limit of 30 seconds stands in each of the five language parts, so they have to be changed
// together. It is text only: editing it changes what the user reads, not when the device enables
// local operation.
inline constexpr char kLocalOperationHelp[] =
    "If communication fails for a time greater 30 sec, local operation   will be enabled automatically."
    "  |de|Fällt die Kommunikation länger als 30 s aus, wird die Vor-Ort-Bedienung automatisch freigegeben."
    "  |fr|Si la communication est interrompue pendant plus de 30 s, la commande locale est validée automatiquement."
    "  |it|Se la comunicazione si interrompe per più di 30 s, il comando locale viene abilitato automaticamente."
    "  |es|Si la comunicación falla durante más de 30 s, el manejo local se habilita automáticamente.";
// No German part in the label.
inline constexpr char kIdentNumberLabel[] =
    "PROFIBUS Ident Number  |fr|Numéro d'indentification PROFIBUS  |it|Numero di identificazione PROFIBUS  "
    "|es|Nº de identificación PROFIBUS";
// This help has a German part although the label above has none, so the two texts do not offer the
// same set of languages. The choice it describes is made from kIdentNumbers, whose first two rows
// are the profile specific number (0) and the manufacturer specific one (1). The English part
// holds three runs of three blanks inside its sentences.
inline constexpr char kIdentNumberHelp[] =
    "Each PROFIBUS-DP /EN50170/ device shall have an Ident_Number provided   by the PNO. There are profile specific "
    "Ident_Numbers. A device may   have a profile specific one and the manufacturer specific one. The   user is able "
    "to chose one of both using this parameters."
    "  |de|Jedes PROFIBUS-DP-Gerät (EN 50170) muss eine von der PNO vergebene Identnummer besitzen. Es gibt "
    "profilspezifische Identnummern. Ein Gerät kann eine profilspezifische und die herstellerspezifische Identnummer "
    "haben; mit diesem Parameter wählt der Anwender eine der beiden aus."
    "  |fr|Chaque appareil PROFIBUS-DP (EN 50170) doit posséder un numéro d'identification attribué par la PNO. Il "
    "existe des numéros d'identification spécifiques au profil. Un appareil peut avoir un numéro spécifique au profil "
    "et le numéro spécifique au constructeur ; ce paramètre permet à l'utilisateur de choisir l'un des deux."
    "  |it|Ogni dispositivo PROFIBUS-DP (EN 50170) deve avere un numero di identificazione assegnato dalla PNO. "
    "Esistono numeri di identificazione specifici del profilo. Un dispositivo può avere un numero specifico del "
    "profilo e quello specifico del costruttore; con questo parametro l'utente sceglie uno dei due."
    "  |es|Todo aparato PROFIBUS-DP (EN 50170) debe tener un número de identificación asignado por la PNO. Existen "
    "números de identificación específicos del perfil. Un aparato puede tener uno específico del perfil y el "
    "específico del fabricante; con este parámetro el usuario elige uno de los dos.";
inline constexpr char kHwWriteProtectionLabel[] =
    "HW Write Protection  |de|Hardware-Schreibschutz  |fr|Protection en écriture matérielle  "
    "|it|Protezione scrittura hardware  |es|Protección contra escritura del hardware";
// The position is shown with kJumperPositions, where 1 is On and 0 is Off. Write locking runs the
// other way, its On row being the value 0, so the two tables cannot stand in for each other.
inline constexpr char kHwWriteProtectionHelp[] =
    "Indicates the position of a hardware jumper which protects all writeable   parameters of the device."
    "  |de|Zeigt die Stellung einer Hardware-Brücke an, die alle beschreibbaren Parameter des Geräts schützt."
    "  |fr|Indique la position d'un cavalier matériel qui protège tous les paramètres modifiables de l'appareil."
    "  |it|Indica la posizione di un ponticello hardware che protegge tutti i parametri scrivibili del dispositivo."
    "  |es|Indica la posición de un puente de hardware que protege todos los parámetros escribibles del aparato.";

}  // namespace ddm::items::physical_block::texts
