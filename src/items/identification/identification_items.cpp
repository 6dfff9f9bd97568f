// The identification items, ids 1 to 88, in id order: the __QGN__ mirrors and
// expected values, the identification pass's result and placeholder
// variables, the manufacturer variables, the directory counts, the physical
// and transducer block identification items, and the static-revision
// counters with their item arrays.
#include <array>
#include <cstddef>
#include <utility>

#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/list_builder.h"
#include "items/common/variable_builder.h"
#include "items/identification/identification.h"
#include "items/identification/texts.h"
#include "items/profile/manufacturer_id_table.h"
#include "items/profile/tables.h"
#include "items/profile/texts.h"
#include "items/profile/transducer_class_table.h"

namespace ddm::items::identification {
namespace {

using namespace item;
using namespace texts;
using namespace profile::texts;

// --- enumerations of the expected values

// The model string as the device reports it, 16 characters with the trailing blank.
constexpr Enumerator kExpectedDeviceId[] = {
    {0, "KESTRUM 31 PBUS "},
};
constexpr Enumerator kExpectedSoftwareRevisions[] = {
    {0, "V1.00.00"},
    {1, "V1.01.00"},
};
// Profile revision 3.0, the last row of the profile revisions.
constexpr EnumTable kExpectedProfileRevision = EnumTable(kProfileRevisionTable).slice(10, 1);
static_assert(kProfileRevisionTable[10].value == kProfileRevision30);
// The PROFIBUS ident number 0x153B.
constexpr int kIdentNumber = 5435;
constexpr Enumerator kExpectedIdentNumber[] = {
    {kIdentNumber, "Kestrum / 31 / PA / V1.00.00...V1.01.00"},
};

constexpr Enumerator kNoYes[] = {
    {0, "No  |de|Nein  |fr|Non  |it|No  |es|No"},
    {1, "Yes  |de|Ja  |fr|Oui  |it|Sì  |es|Sí"},
};

// --- the physical and transducer block headers

// The physical block's parent classes; the first is the one the physical
// block itself reports.
constexpr Enumerator kPhysicalParentClasses[] = {
    kTransmitterParentClass[0],
    {2, "Actuator  |de|Stellungsregler  |fr|Actionneur  |it|Attuatore  |es|Actuador"},
    {3, "Binary I/O  |de|Binäre Ein-/Ausgabe  |fr|Entrée/sortie binaire  |it|Ingresso / uscita digitale  |es|Entrada/"
        "Salida binaria"},
};

// A transducer block header names neither binary I/O (6) nor an unknown (252)
// parent class.
constexpr DDLong kNotAHeaderParentClass[] = {6, 252};

constexpr char kTransducerParentClassHelp[] =
    "Parent Class: Defines the transducer block parent class (Pressure,   Temperature, Flow etc.)."
    "  |de|Hauptklasse: Legt die Hauptklasse des Transducer Blocks fest (Druck, Temperatur, Durchfluß usw.)."
    "  |fr|Catégorie principale : définit la catégorie principale du bloc transducteur (pression, température, débit, "
    "etc.)."
    "  |it|Classe principale: definisce la classe principale del blocco trasduttore (pressione, temperatura, portata "
    "ecc.)."
    "  |es|Clase principal: define la clase principal del bloque transductor (presión, temperatura, caudal, etc.).";

constexpr char kTransducerClassHelp[] =
    "Class: Defines the transducer block class (Differential, Absolute, Gage)."
    "  |de|Klasse: Legt die Klasse des Transducer Blocks fest (Differenzdruck, Absolutdruck, Überdruck)."
    "  |fr|Catégorie : définit la catégorie du bloc transducteur (pression différentielle, pression absolue, pression "
    "relative)."
    "  |it|Classe: definisce la classe del blocco trasduttore (pressione differenziale, pressione assoluta, pressione "
    "relativa)."
    "  |es|Clase: define la clase del bloque transductor (presión diferencial, presión absoluta, presión relativa).";

// --- rows shared by several items

// The manufacturer variables: what the device reports and what is required
// of it, alike in every attribute.
constexpr VariableRow manufacturer(item::Id id) {
    return variable(id).label(kManufacturerLabel).help(kManufacturerHelp).classes(12)
        .enumerated(2, 0).defaultInt(kOwnManufacturer).enumerators(kManufacturerIdTable).readOnly();
}

// A static-revision counter: the physical block's copies, the online counters
// and every numbered counter of the transducer and function blocks.
constexpr VariableRow staticRevision(item::Id id, const char* label) {
    return variable(id).label(label).help(kStaticRevisionHelp).classes(12).unsignedInt(2).defaultInt(0).readOnly();
}

constexpr VariableRow kVariables[] = {
    // --- identification mirrors (what the device reports) and expected values
    variable(__QGN__phys_device_man_id).classes(14).integer(2).readOnly(),
    variable(__QGN__device_man_id).classes(12).integer(2).defaultInt(kOwnManufacturer),
    variable(__QGN__phys_device_id).classes(14).string(16).readOnly(),
    variable(__QGN__DD_device_id).classes(12).enumerated(1, 0).enumerators(kExpectedDeviceId),
    variable(__QGN__phys_software_rev).classes(14).string(16).readOnly(),
    variable(__QGN__software_rev).classes(12).enumerated(1, 1).enumerators(kExpectedSoftwareRevisions),
    variable(__QGN__dummy__8bit).classes(14).unsignedInt(1),
    variable(__QGN__dummy__16bit).classes(14).unsignedInt(2),
    variable(__QGN__dummy__32bit).classes(14).unsignedInt(4),
    variable(__QGN__phys_profile_rev).classes(14).integer(2).readOnly(),
    variable(__QGN__profile_rev).classes(12).enumerated(2, kProfileRevision30).enumerators(kExpectedProfileRevision),
    variable(__QGN__ident_number).classes(12).enumerated(2, kIdentNumber).enumerators(kExpectedIdentNumber),

    // --- the identification pass's results, switches and placeholders
    variable(ret_CheckDeviceIdentification).label("ret_CheckDeviceIdentification").classes(12).unsignedInt(1)
        .defaultInt(0).readOnly(),
    variable(ret_CheckWriteProtection).label("Write Protection Result").classes(12).unsignedInt(1).defaultInt(0)
        .readOnly(),
    variable(id_Method_In_SilentMode).label("Method in Silent Mode").classes(12).enumerated(1, 0).defaultInt(0)
        .enumerators(kNoYes).readOnly(),
    variable(id_firstCheck).label("id_firstCheck").classes(12).unsignedInt(1).defaultInt(1).readOnly(),
    variable(id_status).label("").classes(12).unsignedInt(1).defaultInt(0).readOnly(),
    variable(id_dummy_dword).label("").classes(12).unsignedInt(4).readOnly(),
    variable(id_dummy_word).label("").classes(12).unsignedInt(2).readOnly(),
    variable(id_dummy_byte).label("").classes(12).unsignedInt(1).readOnly(),
    variable(id_dummy_array).label("").classes(12).string(200).readOnly(),

    // --- manufacturer
    manufacturer(id_phys_manufacturer_id),
    manufacturer(id_phys_manufacturer_id_required),

    // --- directory and physical block
    variable(id_phys_device_id)
        .label("Device ID  |de|Gerätebezeichnung  |fr|Désignation de l'appareil  |it|Denominazione apparecchio  "
               "|es|Identificador del aparato")
        .classes(12).string(16).readOnly(),
    variable(id_block_num).label("").classes(12).unsignedInt(4).defaultInt(1).readOnly(),
    variable(id_num_of_phys_blocks).label("Number of Physical Blocks").classes(12).unsignedInt(2).defaultInt(0)
        .readOnly(),
    variable(id_num_of_trans_blocks).label("Number of Transducer Blocks").classes(12).unsignedInt(2).defaultInt(0)
        .readOnly(),
    variable(id_num_of_func_blocks).label("Number of Function Blocks").classes(12).unsignedInt(2).defaultInt(0)
        .readOnly(),
    variable(id_phys_blk_parent_class).label(kParentClassLabel).help(kPhysicalParentClassHelp).classes(12)
        .enumerated(1, 3).enumerators(kPhysicalParentClasses).readOnly(),
    variable(id_phys_blk_profile_rev).label(kProfileRevisionLabel).help(kProfileRevisionHelp).classes(12)
        .enumerated(2, 0).defaultInt(kProfileRevision30).enumerators(kProfileRevisionTable).readOnly(),
    // Handling before the type, and a text default.
    variable(id_phys_software_rev).label(kSoftwareRevisionLabel).help(kSoftwareRevisionHelp).classes(12)
        .string(16).defaultText("V1.00.00").readOnly().order(kParameterSteps),
    staticRevision(id_phys_st_rev_online, kStaticRevisionLabel),
    staticRevision(id_phys_st_rev, "PB"),
    variable(id_phys_tag_desc).label(kTagLabel).help(kTagHelp).classes(12)
        .string(32).writeUnder(kWriteLockingAccess).postEdit(phys_tag_desc_post_edit),
    variable(id_phys_serial_num)
        .label("Serial Number  |de|Seriennummer  |fr|Numéro de série  |it|Numero di serie  |es|Número de serie")
        .help(kSerialNumberHelp).classes(12).string(16).readOnly(),

    // --- transducer block; its class list follows the transducer block's own parent class
    variable(id_trans_blk_parent_class).label(kParentClassLabel).help(kTransducerParentClassHelp).classes(12)
        .enumerated(1, 7).enumerators(EnumTable(kTransducerParentClassTable).except(kNotAHeaderParentClass))
        .readOnly(),
    variable(id_trans_blk_class).label(kClassLabel).help(kTransducerClassHelp).classes(12)
        .enumerated(1, kLargestTransducerClass).defaultInt(kDefaultTransducerClass)
        .enumerators(kTransducerClassTable).enumerators(kCommonTransducerClasses).readOnly(),

    // --- online static revisions (the numbered counters follow below)
    staticRevision(id_trans_st_rev_online, kStaticRevisionLabel),
    staticRevision(id_func_st_rev_online, kStaticRevisionLabel),
};

constexpr BlockRow kBlocks[] = {
    block(id_physical_block, 0, 1, 0),
    block(id_transducer_block, 1, 1, 0),
    block(id_function_block, 2, 1, 0),
};

// --- the numbered static-revision counters

// One counter per possible transducer or function block, 1 to 20: counter k
// of a kind is valid while the directory counts at least k blocks of it.
constexpr std::size_t kCountersOfAKind = 20;

template <std::size_t N>
constexpr std::array<DDLong, N> idRun(item::Id first) {
    std::array<DDLong, N> ids{};
    for (std::size_t i = 0; i < N; ++i) ids[i] = first + static_cast<DDLong>(i);
    return ids;
}

// A series' labels: the prefix, then the number without a leading zero.
struct CounterLabels {
    char texts[kCountersOfAKind][8];
};

constexpr CounterLabels numberedLabels(const char (&prefix)[4]) {
    CounterLabels labels{};
    for (std::size_t n = 1; n <= kCountersOfAKind; ++n) {
        char* text = labels.texts[n - 1];
        std::size_t at = 0;
        for (; at < 3; ++at) text[at] = prefix[at];
        if (n >= 10) text[at++] = static_cast<char>('0' + n / 10);
        text[at++] = static_cast<char>('0' + n % 10);
    }
    return labels;
}

struct CounterSeries {
    std::array<DDLong, kCountersOfAKind> ids;
    CounterLabels labels;

    constexpr Span<DDLong> span() const { return {ids.data(), ids.size()}; }
};

constexpr CounterSeries kTransducerCounters{idRun<kCountersOfAKind>(id_trans01_st_rev), numberedLabels("TB ")};
constexpr CounterSeries kFunctionCounters{idRun<kCountersOfAKind>(id_func01_st_rev), numberedLabels("FB ")};
static_assert(kTransducerCounters.ids.back() == id_trans20_st_rev && kFunctionCounters.ids.back() == id_func20_st_rev);

// The item arrays list the counters of their kind by block number.
constexpr Line kItemArrays[] = {
    itemArray(id_trans_st_rev),
        elements(kTransducerCounters.span()),
    itemArray(id_func_st_rev),
        elements(kFunctionCounters.span()),
};

// One row per counter of a series.
template <std::size_t... Number>
constexpr std::array<VariableRow, kCountersOfAKind> counterRows(const CounterSeries& series,
                                                                std::index_sequence<Number...>) {
    return {staticRevision(static_cast<item::Id>(series.ids[Number]), series.labels.texts[Number])...};
}
constexpr auto kTransducerCounterRows = counterRows(kTransducerCounters, std::make_index_sequence<kCountersOfAKind>());
constexpr auto kFunctionCounterRows = counterRows(kFunctionCounters, std::make_index_sequence<kCountersOfAKind>());

}  // namespace

void bindIdentificationItems(AttributeTable& table) {
    bindRows<kVariables>(table);
    bindRows<kBlocks>(table);
    bindRows<kItemArrays>(table);
    bindRows<kTransducerCounterRows>(table);
    bindRows<kFunctionCounterRows>(table);
}

void bind(AttributeTable& table) {
    bindIdentificationItems(table);
    bindCommErrorItems(table);
}

}  // namespace ddm::items::identification
