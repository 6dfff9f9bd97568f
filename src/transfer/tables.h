// The transfer lists' entries (their actions are lines of the lists' rows,
// lists.cpp), the placeholder records and the analog input's local limits, as
// plain data in the order of their items.
// The lists name variables only; an id that stands twice is two entries.
// Which of the upload list's guarded blocks is appended is decided when the
// list is built, by the display-line and low-flow conditions that also decide
// the validity of the variables those blocks add.
#pragma once

#include <cstddef>
#include <iterator>

#include "engine/catalogue.h"
#include "items/profile/device_texts.h"
#include "items/profile/tables.h"
#include "items/profile/texts.h"
#include "transfer/texts.h"

namespace ddm::transfer {

// The catalogue's item names, as every table of the transfer lists writes them.
using namespace item;

// --------------------------------------------------------------- upload_variables

// The 58 entries written in every state.
inline constexpr DDLong kUploadFixedEntries[] = {
    // 1-16: the nominal size, system units, display, process parameters, alarm delay, low-flow assignment
    trans1_nominal_size, SYSUNITSTDVOLFLOW, SYSUNITDENSITY,
    SYSUNITTEMPERATURE, HMILANGUAGE, HMIDAMPING,
    HMILCDCONTRAST, HMIASSIGNLINE, HMIASSIGNLINE2,
    PROCPARAFIXREFDENSITY, PROCPARAGASMODE, PROCPARAFIXOPNDENSITY,
    PROCPARAFIXOPNTEMPERATURE, PROCPARAMATINGPIPE, SUPERVISIONALARMDELAY,
    PROCPARAASSIGNLOWFLOW,
    // 17-23: the nominal size again, then the transducer's flow limits and units
    trans1_nominal_size, trans1_mass_flow_lo_limit, trans1_mass_flow_hi_limit,
    trans1_mass_flow_units_vh, trans1_volume_flow_lower_limit_vh, trans1_volume_flow_upper_limit_vh,
    trans1_volume_flow_units_vh,
    // 24-31: the channels, the decimal point, the full scale, the hysteresis, the physical block's texts
    func2_TOT_channel_vh, func1_AI_channel, func1_AI_out_decimal_point,
    func1_AI_pv_upper_range_value, func1_AI_alarm_hys, phys_descriptor,
    phys_message, phys_install_date,
    // 32-44: the analog input: channel again, output unit, filter time, batch, scales, fail-safe, decimal point again
    func1_AI_channel, func1_AI_out_unit, func1_AI_pv_ftime,
    func1_AI_batch_id, func1_AI_batch_unit, func1_AI_batch_operation,
    func1_AI_batch_phase, func1_AI_pv_lower_range_value, func1_AI_out_lower_range_value,
    func1_AI_out_upper_range_value, func1_AI_FSafeType, func1_AI_FSafeValue,
    func1_AI_out_decimal_point,
    // 45-57: the totalizer: unit, mode, preset, fail-safe, batch, limits, hysteresis
    func2_TOT_unit_tot, func2_TOT_mode_tot, func2_TOT_preset_tot,
    func2_TOT_fail_tot, func2_TOT_batch_id, func2_TOT_batch_unit,
    func2_TOT_batch_operation, func2_TOT_batch_phase, func2_TOT_lo_lo_lim,
    func2_TOT_lo_lim, func2_TOT_hi_lim, func2_TOT_hi_hi_lim,
    func2_TOT_alarm_hys,
    // 58: the tag
    phys_tag_desc,
};
static_assert(std::size(kUploadFixedEntries) == 58);

// The guarded blocks, appended after the fixed entries in this order, each
// only while its condition holds:
//   format        a display line shows a flow or the totalizer
//   line 1 scale  display line 1 shows a percentage
//   low flow      the low-flow cut-off is assigned to a quantity
//   line 2 scale  display line 2 shows a percentage or a bar graph
inline constexpr DDLong kUploadFormatEntries[] = {HMIFORMAT};
inline constexpr DDLong kUploadLine1ScaleEntries[] = {HMIHUNDREDPERCENTVAL};
inline constexpr DDLong kUploadLowFlowEntries[] = {PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh};
inline constexpr DDLong kUploadLine2ScaleEntries[] = {HMIHUNDREDPERCENTVALMULTMAIN};

// --------------------------------------------------------------- download_variables

// The 197 entries, read in every state; 24 of them are placeholder records.
inline constexpr DDLong kDownloadEntries[] = {
    // 1-6: configuration, device type and the analog input's maker parameters
    CHECK_CFG, DEVICETYPESTORED, func1_AI_alarm_hys,
    func1_AI_channel, func1_AI_out_decimal_point, func1_AI_pv_upper_range_value,
    // 7-42: the analog input block, by name
    func1_AI_alarm, func1_AI_alert_key, func1_AI_batch_id,
    func1_AI_batch_information, func1_AI_batch_operation, func1_AI_batch_phase,
    func1_AI_batch_unit, func1_AI_blk, func1_AI_channel,
    func1_AI_FSafeType, func1_AI_FSafeValue, func1_AI_hi_alm,
    func1_AI_hi_hi_alm, func1_AI_hi_hi_lim, func1_AI_hi_lim,
    func1_AI_lin_type, func1_AI_lo_alm, func1_AI_lo_lim,
    func1_AI_lo_lo_alm, func1_AI_lo_lo_lim, func1_AI_mode,
    func1_AI_out, func1_AI_out_decimal_point, func1_AI_out_lower_range_value,
    func1_AI_out_scale, func1_AI_out_unit, func1_AI_out_unit_text,
    func1_AI_out_upper_range_value, func1_AI_pv, func1_AI_pv_ftime,
    func1_AI_pv_lower_range_value, func1_AI_simulate, func1_AI_st_rev,
    func1_AI_strategy, func1_AI_tag_desc, func1_AI_target_mode,
    // 43-71: the totalizer block, by name
    func2_TOT_alarm, func2_TOT_alarm_hys, func2_TOT_alert_key,
    func2_TOT_batch_id, func2_TOT_batch_information, func2_TOT_batch_operation,
    func2_TOT_batch_phase, func2_TOT_batch_unit, func2_TOT_blk,
    func2_TOT_fail_tot, func2_TOT_hi_alm, func2_TOT_hi_hi_alm,
    func2_TOT_hi_hi_lim, func2_TOT_hi_lim, func2_TOT_lo_alm,
    func2_TOT_lo_lim, func2_TOT_lo_lo_alm, func2_TOT_lo_lo_lim,
    func2_TOT_mode, func2_TOT_mode_tot, func2_TOT_preset_tot,
    func2_TOT_set_tot, func2_TOT_st_rev, func2_TOT_strategy,
    func2_TOT_tag_desc, func2_TOT_target_mode, func2_TOT_total,
    func2_TOT_total_value, func2_TOT_unit_tot,
    // 72-79: the totalizer's maker channel; preset, channel, limits and hysteresis again
    func2_TOT_channel_vh, func2_TOT_preset_tot, func2_TOT_channel,
    func2_TOT_lo_lo_lim, func2_TOT_lo_lim, func2_TOT_hi_lim,
    func2_TOT_hi_hi_lim, func2_TOT_alarm_hys,
    // 80-90: display, access state, bus address, hardware revision
    HMIASSIGNLINE, HMIASSIGNLINE2, HMIDAMPING,
    HMIFORMAT, HMIHUNDREDPERCENTVAL, HMIHUNDREDPERCENTVALMULTMAIN,
    HMILANGUAGE, HMILCDCONTRAST, HMISTATELOCKING,
    PB_DEV_BUS_ADDR, phys_hardware_rev,
    // 91-113: the physical block, hardware revision again
    phys_alert_key, phys_blk_profile_rev, phys_descriptor,
    phys_device_certification, phys_device_id, phys_device_man_id,
    phys_device_ser_num, phys_diagnosis, phys_diagnosis_extension,
    phys_diagnosis_extension_mask, phys_diagnosis_mask, phys_factory_reset,
    phys_hardware_rev, phys_hw_write_protection, phys_ident_number,
    phys_install_date, phys_message, phys_st_rev,
    phys_strategy, phys_target_mode, phys_write_locking,
    phys_software_rev, phys_tag_desc,
    // 114-156: process, sensor, service, supervision and system parameters
    PROCPARAASSIGNLOWFLOW, PROCPARAFIXOPNDENSITY, PROCPARAFIXOPNTEMPERATURE,
    PROCPARAFIXREFDENSITY, PROCPARAGASMODE, PROCPARALOWFLOWCUTHYST,
    PROCPARAMATINGPIPE, SENSVORTEXPARAAMPLIFICATION, SENSVORTEXPARACALFACTOR,
    SENSVORTEXPARACALIBDIAMETER, SENSVORTEXPARAFILTERHIGHPASSVALFREQ, SENSVORTEXPARAFILTERLOWPASSVALFREQ,
    SENSVORTEXPARAMATERIALTEMPCOEFF, SENSVORTEXPARASENSORBODYTYPE, SERVICEVORTEXCURRENTDIFFSV,
    SERVICEVORTEXCURRENTSV1, SERVICEVORTEXCURRENTSV2, SERVICEVORTEXDSCRESONANCEFREQALARM,
    SERVICEVORTEXHIGHERFREQALARM, SERVICEVORTEXMAXDIFFSV, SERVICEVORTEXMAXFREQ,
    SERVICEVORTEXMAXSV1CHANGE, SERVICEVORTEXMAXSV2CHANGE, SERVICEVORTEXWARNLEVEL,
    STDVOLFLOW, SUPERVISIONALARMDELAY, SUPERVISIONASSIGNSYSERROR,
    SUPERVISIONCATEGORYSYSERROR, SUPERVISIONOPERATIONHOURS, SUPERVISIONOPERATIONHOURSSINCERESET,
    SUPERVISIONPRESENTSYSCONDSTRING, SUPERVISIONPREVIOUSSYSCONDSTRING, SUPERVISIONRSTFCTBLOCKFAILURE,
    SUPERVISIONSIMFAILSAFEMODE, SUPERVISIONSIMMEASVAR, SUPERVISIONSIMVAL,
    SYSPARAFLOWDAMPING, SYSPARAPOSITIVEZERORETURN, SYSUNITARBITRARYVOL,
    SYSUNITARBITRARYVOLFACTOR, SYSUNITDENSITY, SYSUNITSTDVOLFLOW,
    SYSUNITTEMPERATURE,
    // 157-181: the flow transducer
    trans1_calibration_factor_vh, trans1_alert_key, trans1_nominal_size_units,
    trans1_st_rev, trans1_strategy, trans1_tag_desc,
    trans1_target_mode, trans1_vortex_frequency_lower_limit, trans1_vortex_frequency_units,
    trans1_vortex_frequency_upper_limit, trans1_vortex_frequency_value, trans1_zero_point_adjust,
    trans1_nominal_size, trans1_low_flow_cutoff_vh, trans1_mass_flow_vh,
    trans1_mass_flow_hi_limit, trans1_mass_flow_lo_limit, trans1_mass_flow_units_vh,
    trans1_mass_flow_value_vh, trans1_nominal_size, trans1_volume_flow_vh,
    trans1_volume_flow_lower_limit_vh, trans1_volume_flow_units_vh, trans1_volume_flow_upper_limit_vh,
    trans1_volume_flow_value_vh,
    // 182-194: version information
    VERSIONINFOAMPHWID, VERSIONINFOAMPHWREV, VERSIONINFOAMPPRODID,
    VERSIONINFOAMPSWID, VERSIONINFOAMPSWREV, VERSIONINFODEVICEPRODID,
    VERSIONINFODSCSENSNR, VERSIONINFOINPOUTPHWID, VERSIONINFOINPOUTPHWREV,
    VERSIONINFOINPOUTPPRODID, VERSIONINFOINPOUTPSWID, VERSIONINFOINPOUTPSWREV,
    VERSIONINFOSENSTYPE,
    // 195-197: the access codes and the tag again
    HMIACCESSCODE, HMIPRIVATECODE, phys_tag_desc,
};

// --------------------------------------------------------------- placeholder records

// Parameters the download list names but the module does not describe: each
// is a one-byte integer labelled kStabLabel, with class 12 alone.
inline constexpr DDLong kPlaceholderRecords[] = {
    func1_AI_alarm, func1_AI_batch_information, func1_AI_blk, func1_AI_hi_alm,
    func1_AI_hi_hi_alm, func1_AI_lo_alm, func1_AI_lo_lo_alm, func1_AI_mode,
    func1_AI_out, func1_AI_out_scale, func1_AI_pv, func1_AI_simulate,
    func2_TOT_alarm, func2_TOT_batch_information, func2_TOT_blk, func2_TOT_hi_alm,
    func2_TOT_hi_hi_alm, func2_TOT_lo_alm, func2_TOT_lo_lo_alm, func2_TOT_mode,
    func2_TOT_total, trans1_zero_point_adjust, trans1_mass_flow_vh, trans1_volume_flow_vh,
};
static_assert(std::size(kPlaceholderRecords) == 24);

// --------------------------------------------------------------- local limits

// One of the analog input's four limits: the block's limit with its commands,
// the local limit edited offline in its place, and the shadow a rejected edit
// is taken back from. A local limit and its shadow carry the block limit's
// label, help (the device's wording, which the totalizer's limits carry too)
// and default.
struct LocalLimit {
    Id block, local, shadow;
    Id read, write;    // the block limit's commands
    Id orderCheck;     // the local limit's first post-edit action
    const char* label;
    const char* help;
    items::Value defaultValue;
};

// In ascending order, lo_lo <= lo < hi <= hi_hi, which is also the local
// limits' id order.
inline constexpr LocalLimit kLocalLimits[] = {
    {func1_AI_lo_lo_lim, func1_AI_lo_lo_lim_local, func1_AI_lo_lo_lim_local_shadow,
     read_func1_AI_lo_lo_lim, write_func1_AI_lo_lo_lim, check_lo_lo_lim_local,
     items::profile::texts::kLowerAlarmLimitLabel, items::profile::device_texts::kLowerAlarmLimitHelp,
     items::kLowerLimitDefault},
    {func1_AI_lo_lim, func1_AI_lo_lim_local, func1_AI_lo_lim_local_shadow,
     read_func1_AI_lo_lim, write_func1_AI_lo_lim, check_lo_lim_local,
     items::profile::texts::kLowerWarningLimitLabel, items::profile::device_texts::kLowerWarningLimitHelp,
     items::kLowerLimitDefault},
    {func1_AI_hi_lim, func1_AI_hi_lim_local, func1_AI_hi_lim_local_shadow,
     read_func1_AI_hi_lim, write_func1_AI_hi_lim, check_hi_lim_local,
     items::profile::texts::kUpperWarningLimitLabel, items::profile::device_texts::kUpperWarningLimitHelp,
     items::kUpperLimitDefault},
    {func1_AI_hi_hi_lim, func1_AI_hi_hi_lim_local, func1_AI_hi_hi_lim_local_shadow,
     read_func1_AI_hi_hi_lim, write_func1_AI_hi_hi_lim, check_hi_hi_lim_local,
     items::profile::texts::kUpperAlarmLimitLabel, items::profile::device_texts::kUpperAlarmLimitHelp,
     items::kUpperLimitDefault},
};

// Every local limit's second post-edit action.
constexpr Id kLocalLimitHysteresisCheck = method_check_func1_AI_alarm_hys_local;
// The pre-edit action of the lower alarm limit's local limit alone: the four
// local limits are copied into the shadows.
constexpr Id kLocalLimitShadowCopy = meth_synchronize_func1_AI_X_X_lim_local_shadow;

// The flag that keeps the upload from writing the limits while it is not 0.
constexpr int kLocalLimitsInOrder = 0;
constexpr int kLocalLimitsOutOfOrder = 1;

}  // namespace ddm::transfer
