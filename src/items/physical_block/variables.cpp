// The physical block's variables, one row each, in id order.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/variable_builder.h"
#include "items/identification/manufacturer_id_table.h"
#include "items/physical_block/physical_block.h"
#include "items/physical_block/shared_tables.h"
#include "items/physical_block/shared_texts.h"

namespace ddm::items::physical_block {
namespace {

using namespace item;
using namespace texts;

// --- help texts of this block's own

constexpr char kPhysicalClassHelp[] =
    "Class: Defines the physical block class (Device type)."
    "  |de|Klasse: Legt die Klasse des Physical Blocks fest (Gerätetyp)."
    "  |fr|Catégorie : définit la catégorie du bloc physique (type d'appareil)."
    "  |it|Classe: definisce la classe del blocco fisico (tipo di dispositivo)."
    "  |es|Clase: define la clase del bloque físico (tipo de aparato).";

constexpr char kDeviceIdHelp[] =
    "References the type of Field Device, usually an advertised model   number, that is unique to a single "
    "manufacturer."
    "  |de|Bezeichnet den Typ des Feldgeräts, in der Regel eine veröffentlichte Modellnummer, die bei einem Hersteller "
    "eindeutig ist."
    "  |fr|Désigne le type d'appareil de terrain, généralement un numéro de modèle commercial, unique pour un "
    "constructeur donné."
    "  |it|Indica il tipo di dispositivo da campo, di solito un numero di modello commerciale, univoco per un singolo "
    "costruttore."
    "  |es|Indica el tipo de aparato de campo, normalmente un número de modelo comercial, único para cada fabricante.";

constexpr char kDiagnosisHelp[] =
    "Detailed status information about the field device's operating condition.   Health of device (not process)."
    "  |de|Detaillierte Zustandsinformation über den Betriebszustand des Feldgeräts. Zustand des Geräts (nicht des "
    "Prozesses)."
    "  |fr|Informations d'état détaillées sur l'état de fonctionnement de l'appareil de terrain. État de l'appareil "
    "(et non du process)."
    "  |it|Informazioni di stato dettagliate sulla condizione operativa del dispositivo da campo. Stato del dispositivo "
    "(non del processo)."
    "  |es|Información de estado detallada sobre la condición de funcionamiento del aparato de campo. Estado del "
    "aparato (no del proceso).";

constexpr char kDiagnosisMaskHelp[] =
    "Diagnosis Mask: Definition of supported Diagnosis information bits.   0 = not supported, 1 = supported."
    "  |de|Diagnosemaske: Festlegung der unterstützten Diagnose-Informationsbits. 0 = nicht unterstützt, 1 = "
    "unterstützt."
    "  |fr|Masque de diagnostic : définition des bits d'information de diagnostic pris en charge. 0 = non pris en "
    "charge, 1 = pris en charge."
    "  |it|Maschera di diagnostica: definizione dei bit di informazione diagnostica supportati. 0 = non supportato, "
    "1 = supportato."
    "  |es|Máscara de diagnóstico: definición de los bits de información de diagnóstico admitidos. 0 = no admitido, "
    "1 = admitido.";

constexpr char kDiagnosisExtensionHelp[] =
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

constexpr char kDiagnosisExtensionMaskHelp[] =
    "Definition of supported Diagnosis extension bits."
    "  |de|Festlegung der unterstützten Bits der erweiterten Diagnose."
    "  |fr|Définition des bits de diagnostic étendu pris en charge."
    "  |it|Definizione dei bit di diagnostica estesa supportati."
    "  |es|Definición de los bits de diagnóstico ampliado admitidos.";

constexpr char kCertificationHelp[] =
    "Certification of the device."
    "  |de|Zertifizierung des Geräts."
    "  |fr|Certification de l'appareil."
    "  |it|Certificazione del dispositivo."
    "  |es|Certificación del aparato.";

constexpr char kFactoryResetHelp[] =
    "Command for setting device for default value."
    "  |de|Befehl zum Rücksetzen des Geräts auf die Standardwerte."
    "  |fr|Commande de remise de l'appareil aux valeurs par défaut."
    "  |it|Comando per riportare il dispositivo ai valori predefiniti."
    "  |es|Comando para restablecer los valores por defecto del aparato.";

constexpr char kDescriptorHelp[] =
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

constexpr char kMessageHelp[] =
    "Text that is associated with the Field Device. This text can be used   by the user in any way. There is no "
    "recommended use."
    "  |de|Text, der dem Feldgerät zugeordnet ist. Der Anwender kann ihn beliebig verwenden. Es gibt keine empfohlene "
    "Verwendung."
    "  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut l'employer librement. Aucun usage n'est "
    "recommandé."
    "  |it|Testo associato al dispositivo da campo. L'utente può utilizzarlo liberamente. Non è previsto un uso "
    "consigliato."
    "  |es|Texto asociado al aparato de campo. El usuario puede utilizarlo libremente. No hay ningún uso recomendado.";

constexpr char kInstallDateHelp[] =
    "Date, on which the device was installed."
    "  |de|Datum, an dem das Gerät eingebaut wurde."
    "  |fr|Date à laquelle l'appareil a été installé."
    "  |it|Data in cui il dispositivo è stato installato."
    "  |es|Fecha en la que se montó el aparato.";

constexpr char kLocalOperationHelp[] =
    "If communication fails for a time greater 30 sec, local operation   will be enabled automatically."
    "  |de|Fällt die Kommunikation länger als 30 s aus, wird die Vor-Ort-Bedienung automatisch freigegeben."
    "  |fr|Si la communication est interrompue pendant plus de 30 s, la commande locale est validée automatiquement."
    "  |it|Se la comunicazione si interrompe per più di 30 s, il comando locale viene abilitato automaticamente."
    "  |es|Si la comunicación falla durante más de 30 s, el manejo local se habilita automáticamente.";

constexpr char kIdentNumberHelp[] =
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

constexpr char kHwWriteProtectionHelp[] =
    "Indicates the position of a hardware jumper which protects all writeable   parameters of the device."
    "  |de|Zeigt die Stellung einer Hardware-Brücke an, die alle beschreibbaren Parameter des Geräts schützt."
    "  |fr|Indique la position d'un cavalier matériel qui protège tous les paramètres modifiables de l'appareil."
    "  |it|Indica la posizione di un ponticello hardware che protegge tutti i parametri scrivibili del dispositivo."
    "  |es|Indica la posición de un puente de hardware que protege todos los parámetros escribibles del aparato.";

// --- enumerations of this block's own

constexpr Enumerator kIdentNumbers[] = {
    {0, "Profile specific  |de|Profil-spezifisch  |fr|Spécifique au profil  |it|Specifico del profilo  |es|Específico "
        "del perfil"},
    {1, "Manufacturer specific  |de|Hersteller-spezifisch  |fr|Spécifique au constructeur  |it|Specifico del "
        "costruttore  |es|Específico del fabricante"},
    {2, "Profile 2.0"},
    {128, "Kestrum 36"},
    {129, "Kestrum 31"},
    {131, "Profile STD"},
    {255, "Auto"},
};

// The jumper's positions, "On" first (the reverse of the write-locking order).
constexpr Enumerator kJumperPositions[] = {
    {1, "On  |de|Ein"},
    {0, "Off  |de|Aus"},
};

// The first row of the diagnosis table is the state without any bit; the mask
// names bits only.
constexpr EnumTable kDiagnosisBits = EnumTable(kDiagnosisBitTable).slice(1, 17);

constexpr VariableRow kVariables[] = {
    // --- software revision, character by character (no help at all)
    variable(phys_software_rev_numeric).label(kSoftwareRevisionLabel).classes(12).unsignedInt(2).defaultInt(0)
        .readOnly(),
    variable(phys_software_rev_000).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_001).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_002).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_003).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_004).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_005).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_rest).label(kSoftwareRevisionLabel).classes(14).string(10).readOnly(),

    // --- block header (BlockHeaderRecord, 20 bytes in id order)
    variable(phys_blk_reserve).label(kReservedParameterLabel).help(kReservedParameterHelp).classes(14)
        .unsignedInt(1).readOnly(),
    variable(phys_blk_object).label(kBlockObjectLabel).help(kBlockObjectHelp).classes(14)
        .enumerated(1, 1).enumerators(kPhysicalBlockObject).readOnly(),
    variable(phys_blk_parent_class).label(kParentClassLabel).help(kPhysicalParentClassHelp).classes(14)
        .enumerated(1, 1).enumerators(kTransmitterParentClass).readOnly(),
    variable(phys_blk_class).label(kClassLabel).help(kPhysicalClassHelp).classes(14)
        .enumerated(1, 0).defaultInt(kNotUsedClass).enumerators(kClassNotUsed).readOnly(),
    variable(phys_blk_dd_reference).label(kDdReferenceLabel).help(kDdReferenceHelp).classes(14)
        .unsignedInt(4).readOnly(),
    variable(phys_blk_dd_rev).label(kDdRevisionLabel).help(kDdRevisionHelp).classes(14)
        .unsignedInt(2).readOnly(),
    variable(phys_blk_profile).label(kProfileLabel).help(kProfileHelp).classes(14)
        .enumerated(2, kLargestProfileCode).enumerators(kProfileCodeTable).readOnly(),
    variable(phys_blk_profile_rev).label(kProfileRevisionLabel).help(kProfileRevisionHelp).classes(14)
        .enumerated(2, 0).defaultInt(kProfileRevision30).enumerators(kProfileRevisionTable).readOnly(),
    variable(phys_blk_execution_time).label(kExecutionTimeLabel).help(kExecutionTimeHelp).classes(14)
        .unsignedInt(1).readOnly(),
    variable(phys_blk_num_parameters).label(kNumParametersLabel).help(kNumParametersHelp).classes(14)
        .unsignedInt(2).readOnly(),
    variable(phys_blk_index_view_1).label(kIndexView1Label).help(kIndexView1Help).classes(14)
        .unsignedInt(2).readOnly(),
    variable(phys_blk_num_view_lists).label(kNumViewListsLabel).help(kNumViewListsHelp).classes(14)
        .unsignedInt(1).readOnly(),

    // --- standard parameters and modes
    variable(phys_st_rev).label(kStaticRevisionLabel).help(kStaticRevisionHelp).classes(14)
        .unsignedInt(2).defaultInt(0).readOnly(),
    variable(phys_tag_desc).label(kTagLabel).help(kTagHelp).classes(14)
        .string(32).writeUnder(kWriteLockingAccess).postEdit(phys_tag_desc_post_edit),
    variable(phys_strategy).label(kStrategyLabel).help(kStrategyHelp).classes(14)
        .unsignedInt(2).defaultInt(0).readWrite(),
    variable(phys_alert_key).label(kAlertKeyLabel).help(kAlertKeyHelp).classes(14)
        .unsignedInt(1).defaultInt(0).readWrite(),
    variable(phys_target_mode).label(kTargetModeLabel).help(kTargetModeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kModeAuto).enumerators(kModeCodeTable).readWrite(),
    variable(phys_actual_mode).label(kActualModeLabel).help(kActualModeHelp).classes(9, 14)
        .enumerated(1, 0).defaultInt(kModeAuto).enumerators(kModeCodeTable).readOnly(),
    variable(phys_permitted_mode).label(kPermittedModeLabel).help(kPermittedModeHelp).classes(14)
        .bitEnumerated(1, 0).defaultInt(kModeAuto).enumerators(kModeCodeTable).readOnly(),
    variable(phys_normal_mode).label(kNormalModeLabel).help(kNormalModeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kModeAuto).enumerators(kModeCodeTable).readOnly(),

    // --- alarm summaries (one 8-byte record)
    variable(phys_current_state_alarm_sum).label(kCurrentAlarmSumLabel).help(kCurrentAlarmSumHelp).classes(9, 14)
        .bitEnumerated(2, 0).defaultInt(0).enumerators(kAlarmSummaryTwoBits).readOnly(),
    variable(phys_unacknowledged_state_alarm_sum).label(kUnacknowledgedAlarmSumLabel)
        .help(kUnacknowledgedAlarmSumHelp).classes(9, 14)
        .bitEnumerated(2, 0).defaultInt(0).enumerators(kAlarmSummaryTwoBits).readOnly(),
    variable(phys_unreported_state_alarm_sum).label(kUnreportedAlarmSumLabel).help(kUnreportedAlarmSumHelp)
        .classes(9, 14).bitEnumerated(2, 0).defaultInt(0).enumerators(kAlarmSummaryTwoBits).readOnly(),
    variable(phys_disabled_state_alarm_sum).label(kDisabledAlarmSumLabel).help(kDisabledAlarmSumHelp).classes(9, 14)
        .bitEnumerated(2, 0).defaultInt(0).enumerators(kAlarmSummaryTwoBits).readOnly(),

    // --- identification, diagnosis, write locking and device settings
    variable(phys_device_man_id).label(kManufacturerLabel).help(kManufacturerHelp).classes(14)
        .enumerated(2, 253).defaultInt(kOwnManufacturer).enumerators(kManufacturerIdTable).readOnly(),
    variable(phys_device_id)
        .label("Product designation  |de|Produktname  |fr|Nom de l'appareil  |it|Nome prodotto  |es|Nombre del aparato")
        .help(kDeviceIdHelp).classes(14).string(16).defaultText("KESTRUM 31 PBUS").readOnly(),
    variable(phys_device_ser_num)
        .label("Device Serial Num  |de|Geräte-Seriennummer  |fr|Numéro de série de l'appareil  |it|Numero di serie "
               "dell'apparecchio  |es|Número de serie del aparato")
        .help(kSerialNumberHelp).classes(14).string(16).readOnly(),
    variable(phys_diagnosis)
        .label("Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  |es|Estado del "
               "aparato")
        .help(kDiagnosisHelp).classes(9, 14).bitEnumerated(4, 0).defaultInt(0).enumerators(kDiagnosisBitTable)
        .readOnly(),
    variable(phys_diagnosis_mask)
        .label("Diagnosis Mask   |de|Diagnosemaske  |fr|Masque de diagnostic  |it|Maschera di diagnostica  "
               "|es|Máscara de diagnóstico")
        .help(kDiagnosisMaskHelp).classes(14).bitEnumerated(4, kDiagnosisBit31).enumerators(kDiagnosisBits)
        .readOnly(),
    variable(phys_diagnosis_extension)
        .label("Diagnosis Extension  |de|Erweiterter Diagnose  |fr|Diagnostic étendu  |it|Ulteriori comunicazioni di "
               "errore  |es|Estado detallado del aparato")
        .help(kDiagnosisExtensionHelp).classes(9, 14).string(6).readOnly(),
    variable(phys_diagnosis_extension_mask)
        .label("Extended Diagnosis Mask  |de|Erweiterte Diagnosemaske  |fr|Masque de diagnostic étendu  |it|Maschera "
               "dettagliata di diagnostica   |es|Máscara detallada de diagnóstico")
        .help(kDiagnosisExtensionMaskHelp).classes(14).string(6).readOnly(),
    variable(phys_device_certification)
        .label("Device Certification  |de|Zertifikation Gerät  |fr|Certification appareil  |it|Certificato "
               "apparecchio  |es|Certificación del aparato")
        .help(kCertificationHelp).classes(14).string(32).defaultText(" ").readOnly(),
    variable(phys_write_locking).label(kWriteLockingLabel).help(kWriteLockingHelp).classes(14)
        .enumerated(2, 0).defaultInt(kWriteLockingOff).enumerators(kWriteLockingCode).readWrite(),
    variable(phys_factory_reset).label(kFactoryResetLabel).help(kFactoryResetHelp).classes(14)
        .integer(2).readWrite(),
    variable(phys_descriptor)
        .label("Descriptor  |de|Beschreibung  |fr|Description  |it|Descrizione  |es|Descripción")
        .help(kDescriptorHelp).classes(14).string(32).defaultText("").readWrite(),
    variable(phys_message)
        .label("Message  |de|Nachricht  |fr|Message  |it|Messaggio  |es|Mensaje")
        .help(kMessageHelp).classes(14).string(32).defaultText("").readWrite(),
    variable(phys_install_date)
        .label("Installation Date  |de|Einbaudatum  |fr|Date d'installation  |it|Data di installazione  |es|Fecha de "
               "montaje")
        .help(kInstallDateHelp).classes(14).string(16).defaultText("01.10.1998").readWrite(),
    variable(phys_local_operation_enable)
        .label("Local Operation  |de|Lokale Bedienung  |fr|Commande locale  |it|Comando locale  |es|Manejo local")
        .help(kLocalOperationHelp).classes(14).enumerated(1, 0).defaultInt(1).enumerators(kDisabledEnabled)
        .readWrite(),
    variable(phys_ident_number)
        .label("PROFIBUS Ident Number  |fr|Numéro d'indentification PROFIBUS  |it|Numero di identificazione PROFIBUS  "
               "|es|Nº de identificación PROFIBUS")
        .help(kIdentNumberHelp).classes(14).enumerated(1, 255).enumerators(kIdentNumbers)
        .writeUnder(kWriteLockingAccess),
    variable(phys_hw_write_protection)
        .label("HW Write Protection  |de|Hardware-Schreibschutz  |fr|Protection en écriture matérielle  "
               "|it|Protezione scrittura hardware  |es|Protección contra escritura del hardware")
        .help(kHwWriteProtectionHelp).classes(14).enumerated(1, 0).defaultInt(0).enumerators(kJumperPositions)
        .readOnly(),
};

}  // namespace

void bindVariables(AttributeTable& table) { bindRows<kVariables>(table); }

}  // namespace ddm::items::physical_block
