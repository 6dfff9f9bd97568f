// The display, access and identification parameters, one row each, in id
// order; then the method items their actions name.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/method_item_builder.h"
#include "items/common/variable_builder.h"
#include "items/display_access/display_access.h"
#include "items/display_access/tables.h"
#include "items/display_access/texts.h"
#include "items/profile/texts.h"
#include "items/shared/texts.h"

namespace ddm::items::display_access {
namespace {

using namespace item;
using namespace texts;
using profile::texts::kAlarmHysteresisHelp;
using profile::texts::kAlarmHysteresisLabel;
using profile::texts::kChannelHelp;
using profile::texts::kChannelLabel;
using profile::texts::kSoftwareRevisionLabel;
using profile::texts::kTagHelp;
using profile::texts::kTagLabel;

// Every parameter: handling and unit before the type, its own format and
// range before the default.
constexpr VariableRow parameter(item::Id id, const char* label) {
    return variable(id).order(kParameterSteps).label(label);
}
// A setting the customer writes: class 14, written only under customer access
// while the device is not write locked.
constexpr VariableRow customerSetting(item::Id id, const char* label) {
    return parameter(id, label).classes(14).writeUnder(kCustomerWriteAccess);
}
// A code or a setting of the local display, shown and edited in four digits
// without decimals, within its range.
constexpr VariableRow fourDigits(item::Id id, const char* label, double min, double max) {
    return customerSetting(id, label).floating().range(doubleValue(min), doubleValue(max)).reformat("4.0f", true);
}
// A display line's hundred-percent value, in the unit of the flow its line
// shows in percent.
constexpr VariableRow hundredPercent(item::Id id, const TextLevels& unit) {
    return customerSetting(id, kHundredPercentValueLabel).unit(unit).floating().reformat("7.3f", true);
}
// The display test: the device's parameter and the host's trigger.
constexpr VariableRow displayTest(item::Id id) {
    return customerSetting(id, kDisplayTestLabel).enumerated(2, kOn).enumerators(kOffOn);
}
// A revision of the physical block, as the maker's parameters show it.
constexpr VariableRow revision(item::Id id, const char* label, const char* help) {
    return parameter(id, label).help(help).classes(14).string(16).defaultText(kFirstRevision).readOnly();
}

constexpr VariableRow kVariables[] = {
    // --- extensions of the analog input and the totalizer
    customerSetting(func1_AI_alarm_hys, kAlarmHysteresisLabel).help(kAlarmHysteresisHelp)
        .floating().range(intValue(0), kNoValue).reformat(".2f").defaultInt(0)
        .postEdit(method_check_func1_AI_alarm_hys),
    customerSetting(func1_AI_channel, kChannelLabel).help(kChannelHelp)
        .enumerated(2, kCorrectedVolumeFlowChannel).enumerators(kChannels),
    customerSetting(func1_AI_out_decimal_point, kDecimalPointLabel).help(kDecimalPointHelp)
        .enumerated(1, 0).defaultInt(0).enumerators(kDecimalPointDigits),
    customerSetting(func1_AI_pv_upper_range_value, kUpperRangeValueLabel).help(kUpperRangeValueHelp)
        .floating().defaultInt(360),
    customerSetting(func2_TOT_channel_vh, kChannelLabel).help(kChannelHelp)
        .enumerated(2, 0).defaultInt(kVolumeFlowChannel).enumerators(kChannels)
        .postEdit(SyncUnitTotChannel).postWrite(SyncUnitTotChannel_WRITE),

    // --- access code, display lines and local display
    // The access code is entered in any state: it is what unlocks the device.
    fourDigits(HMIACCESSCODE, kAccessCodeLabel, 0.0, 9999.0).readWrite().defaultDouble(0.0)
        .initialValue(doubleValue(0.0)).postEdit(UpdateAccessCode).postRead(UpdateAccessCodeAfterRead),
    customerSetting(HMIASSIGNLINE, kAssignLine1Label).enumerated(2, 0).defaultInt(kVolumeFlow)
        .enumerators(kFirstLineValues),
    customerSetting(HMIASSIGNLINE2, kAssignLine2Label).enumerated(2, 0).defaultInt(kTotalizer)
        .enumerators(kSecondLineValues),
    fourDigits(HMIDAMPING, kDisplayDampingLabel, 0.0, 100.0).unit("s").defaultDouble(1.0),
    customerSetting(HMIFORMAT, kDisplayFormatLabel).enumerated(2, 0).defaultInt(kFormatThreeDecimals)
        .enumerators(kDisplayFormats),
    hundredPercent(HMIHUNDREDPERCENTVAL, kFirstLineHundredPercentUnit),
    hundredPercent(HMIHUNDREDPERCENTVALMULTMAIN, kSecondLineHundredPercentUnit),
    customerSetting(HMILANGUAGE, kDisplayLanguageLabel).enumerated(2, 61982).enumerators(kDisplayLanguages),
    fourDigits(HMILCDCONTRAST, kLcdContrastLabel, 10.0, 100.0).unit("%").defaultInt(50),
    // Written only under customer access: a locked user must not choose the
    // code that would unlock the device.
    fourDigits(HMIPRIVATECODE, kPrivateCodeLabel, 0.0, 9999.0)
        .defaultValue(kFactoryPrivateCode).initialValue(doubleValue(0.0)),
    parameter(HMISTATELOCKING, shared::texts::kAccessStateLabel).classes(14).readOnly()
        .enumerated(2, 0).defaultInt(kCustomerAccessState).enumerators(kAccessStateTable),
    displayTest(HMITST),
    displayTest(HMITST_LOCAL).classes(12).postEdit(HMITST_LOCAL_PostEdit),

    // --- ident number, bus address and unit transfer
    parameter(IDENTNUMBER, kIdentNumberLabel).classes(12).readOnly()
        .enumerated(1, 0).defaultInt(0).enumerators(kIdentNumberText),
    parameter(local_abort, kAbortLabel).classes(12).readOnly().integer(1).defaultInt(0),
    parameter(OnlineTest, kOnlineTestLabel).classes(14).readOnly().integer(2).defaultInt(0)
        .initialValue(intValue(0)),
    parameter(PB_DEV_BUS_ADDR, kBusAddressLabel).classes(14).readOnly().integer(1),
    parameter(PB_SET_UNIT_TO_BUS, kSetUnitToBusLabel).classes(14).readWrite()
        .enumerated(1, 1).enumerators(kSetUnitToBusRequests).postWrite(PB_SET_UNIT_TO_BUS_PostWrite),

    // --- revision and tag mirrors of the physical block
    revision(phys_hardware_rev, kHardwareRevisionLabel, kHardwareRevisionHelp),
    revision(phys_software_rev, kSoftwareRevisionLabel, kSoftwareRevisionHelp),
    customerSetting(phys_tag_desc_vh, kTagLabel).help(kTagHelp).string(32).postEdit(phys_tag_desc_vh_post_edit),

    // --- the offline unit transfer
    parameter(SetUnitToBusOffline, kSetUnitToBusLabel).classes(12).readWrite()
        .enumerated(1, 0).defaultInt(0).enumerators(kSetUnitToBusOfflineRequests).postEdit(SetUnitToBusOfflineMeth),
};

// The method items of the actions: the empty label, access offline, class 14;
// the online unit transfer's puts its class before its access, online.
constexpr MethodItemRow kMethods[] = {
    methodItem(HMITST_LOCAL_PostEdit),
    methodItem(PB_SET_UNIT_TO_BUS_PostWrite).order(kLabelClassAccess).access(0),
    methodItem(phys_tag_desc_vh_post_edit),
};

}  // namespace

void bind(AttributeTable& table) {
    bindRows<kVariables>(table);
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::display_access
