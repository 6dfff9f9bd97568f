// The physical block's variables, one row each (or one family of rows), in id
// order.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/variable_builder.h"
#include "items/physical_block/physical_block.h"
#include "items/physical_block/tables.h"
#include "items/physical_block/texts.h"
#include "items/profile/families.h"
#include "items/profile/manufacturer_id_table.h"

namespace ddm::items::physical_block {
namespace {

using namespace item;
using namespace texts;
using profile::texts::kSerialNumberHelp;
using profile::texts::kSoftwareRevisionLabel;

// --- software revision, character by character (no help at all)
constexpr VariableRow kSoftwareRevision[] = {
    variable(phys_software_rev_numeric).label(kSoftwareRevisionLabel).classes(12).unsignedInt(2).defaultInt(0)
        .readOnly(),
    variable(phys_software_rev_000).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_001).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_002).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_003).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_004).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_005).label(kSoftwareRevisionLabel).classes(14).unsignedInt(1).readOnly(),
    variable(phys_software_rev_rest).label(kSoftwareRevisionLabel).classes(14).string(10).readOnly(),
};

// --- block header (BlockHeaderRecord, 20 bytes in id order), standard
// parameters, modes and alarm summaries (one 8-byte record)
constexpr auto kHeaderIdentity = profile::headerIdentity(
    phys_blk_reserve, {/* object */ {kPhysicalBlockObject, 1},
                       /* parent class */ {kTransmitterParentClass, 1},
                       /* class */ {kClassNotUsed, 0, intValue(kNotUsedClass)},
                       profile::texts::kPhysicalParentClassHelp, kPhysicalClassHelp});
// A single id is all the block contributes: the family's other rows are placed from this first
// one, so it must stay the id at which the family starts, directly after the identity rows in id
// order.
constexpr auto kHeaderRevisions = profile::headerRevisions(phys_blk_dd_reference);
// Starts at phys_st_rev and takes no block-specific text or table; whatever the shared family
// defines applies here unchanged.
constexpr auto kStandardParameters = profile::standardParameters(phys_st_rev);
// Two inputs shape these rows: the starting id and the mode code table, which profile::allModes
// turns into the form that the family expects. Another set of modes is chosen here, not in the
// shared rows.
constexpr auto kModes = profile::modes(phys_target_mode, profile::allModes(kModeCodeTable));
// The second argument picks the two-bit layout of the summaries; since they travel as one record,
// the layout has to suit the whole family, not a single row.
constexpr auto kAlarmSummaries = profile::alarmSummaries(phys_current_state_alarm_sum, profile::kTwoBitAlarmSummaries);

// --- identification, diagnosis, write locking and device settings
constexpr VariableRow kVariables[] = {
    variable(phys_device_man_id).label(kManufacturerLabel).help(kManufacturerHelp).classes(14)
        .enumerated(2, 253).defaultInt(kOwnManufacturer).enumerators(kManufacturerIdTable).readOnly(),
    variable(phys_device_id).label(kProductDesignationLabel).help(kDeviceIdHelp).classes(14)
        .string(16).defaultText("KESTRUM 31 PBUS").readOnly(),
    variable(phys_device_ser_num).label(kDeviceSerialNumberLabel).help(kSerialNumberHelp).classes(14)
        .string(16).readOnly(),
    variable(phys_diagnosis).label(kDiagnosisLabel).help(kDiagnosisHelp).classes(9, 14)
        .bitEnumerated(4, 0).defaultInt(0).enumerators(kDiagnosisBitTable).readOnly(),
    variable(phys_diagnosis_mask).label(kDiagnosisMaskLabel).help(kDiagnosisMaskHelp).classes(14)
        .bitEnumerated(4, kDiagnosisBit31).enumerators(kDiagnosisBits).readOnly(),
    variable(phys_diagnosis_extension).label(kDiagnosisExtensionLabel).help(kDiagnosisExtensionHelp).classes(9, 14)
        .string(6).readOnly(),
    variable(phys_diagnosis_extension_mask).label(kDiagnosisExtensionMaskLabel).help(kDiagnosisExtensionMaskHelp)
        .classes(14).string(6).readOnly(),
    variable(phys_device_certification).label(kCertificationLabel).help(kCertificationHelp).classes(14)
        .string(32).defaultText(" ").readOnly(),
    variable(phys_write_locking).label(kWriteLockingLabel).help(kWriteLockingHelp).classes(14)
        .enumerated(2, 0).defaultInt(kWriteUnlocked).enumerators(kWriteLockingCode).readWrite(),
    variable(phys_factory_reset).label(kFactoryResetLabel).help(kFactoryResetHelp).classes(14)
        .integer(2).readWrite(),
    variable(phys_descriptor).label(kDescriptorLabel).help(kDescriptorHelp).classes(14)
        .string(32).defaultText("").readWrite(),
    variable(phys_message).label(kMessageLabel).help(kMessageHelp).classes(14)
        .string(32).defaultText("").readWrite(),
    variable(phys_install_date).label(kInstallDateLabel).help(kInstallDateHelp).classes(14)
        .string(16).defaultText("01.10.1998").readWrite(),
    variable(phys_local_operation_enable).label(kLocalOperationLabel).help(kLocalOperationHelp).classes(14)
        .enumerated(1, 0).defaultInt(1).enumerators(kDisabledEnabled).readWrite(),
    variable(phys_ident_number).label(kIdentNumberLabel).help(kIdentNumberHelp).classes(14)
        .enumerated(1, 255).enumerators(kIdentNumbers).writeUnder(kWriteLockingAccess),
    variable(phys_hw_write_protection).label(kHwWriteProtectionLabel).help(kHwWriteProtectionHelp).classes(14)
        .enumerated(1, 0).defaultInt(0).enumerators(kJumperPositions).readOnly(),
};

}  // namespace

// The row sets sit in an unnamed namespace, so this function is the only way out of the file for
// them: a set defined above but not named here is never bound. Each set is a template argument and
// therefore has to be a compile-time constant; rows assembled at run time would not compile.
void bindVariables(AttributeTable& table) {
    // Eight rows: one two-byte number, six single characters and a string of ten. The characters
    // and the string together cover 6 * 1 + 10 = 16 bytes; a change to one size shifts that sum.
    bindRows<kSoftwareRevision>(table);
    // Only the class entry of this family passes a third value, intValue(kNotUsedClass); object
    // and parent class stop at two.
    bindRows<kHeaderIdentity>(table);
    // Continues the header at phys_blk_dd_reference, keeping the calls in the same order as the
    // definitions.
    bindRows<kHeaderRevisions>(table);
    // First family after the block header, beginning with phys_st_rev.
    bindRows<kStandardParameters>(table);
    // Mode rows come before the alarm summaries, as in the id order.
    bindRows<kModes>(table);
    // Last of the shared families; the block's own rows follow.
    bindRows<kAlarmSummaries>(table);
    // Sixteen rows, with three kinds of access. Most notable is phys_ident_number, whose writing
    // depends on kWriteLockingAccess, while phys_write_locking itself is plainly read-write: a
    // lock that also covered its own variable could not be released again.
    bindRows<kVariables>(table);
}

}  // namespace ddm::items::physical_block
