// Methods of the analog input and totalizer blocks: the alarm hysteresis
// check (of the block's alarm limits and of the local ones), the status
// limits forced back to OK, the output scale read again, and the totalizer's
// mode switch.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "items/common/access_rules.h"
#include "items/profile/tables.h"
#include "items/totalizer/tables.h"
#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;

// --- alarm hysteresis: not negative and below the span of the alarm limits

struct HysteresisCheck {
    item::Id method;
    item::Id upperAlarmLimit, lowerAlarmLimit;
    bool savesValues;  // the block's own check saves; the local limits' check does not
};

// clang-format off
constexpr HysteresisCheck kHysteresisChecks[] = {
    {method_check_func1_AI_alarm_hys, func1_AI_hi_hi_lim, func1_AI_lo_lo_lim, true},
    {method_check_func1_AI_alarm_hys_local, func1_AI_hi_hi_lim_local, func1_AI_lo_lo_lim_local, false},
};
// clang-format on

constexpr double kHysteresisShare = 0.05;

constexpr const char* kInvalidHysteresis =
    "The error signal hysteresis is invalid and will be set to 5 percent of the alarm limit value.  "
    "|de|Alarm-Hysterese ist ungültig und wird auf 5 Prozent der Alarmgrenzwerte eingestellt!  "
    "|fr|L'hystérésis du signal d'alarme n'est pas valide et sera réglée à 5 % de la valeur limite d'alarme.  "
    "|it|L'isteresi per l'elaborazione dell'allarme non è valida e viene, pertanto impostata al 5 % dei valori "
    "limite.  "
    "|es|La histéresis de la alarma no es válida, por lo que se ajustará al 5% de los límites de la alarma.";

// The id list a method hands over ends with 0.
constexpr DDLong kIdListEnd = 0;

// --- status limits: back to OK (0) while the quality is good

struct StatusPair {
    item::Id quality, limit;
};

struct StatusLimitCheck {
    item::Id method;
    std::optional<StatusPair> simulation;  // checked whatever the mode
    item::Id targetMode;
    StatusPair output;  // checked in manual mode only
    bool savesValues;
};

// clang-format off
constexpr StatusLimitCheck kStatusLimitChecks[] = {
    {method_set_status_limit_1, StatusPair{func1_AI_simulate_status_quality, func1_AI_simulate_status_limit},
     func1_AI_target_mode, {func1_AI_out_status_quality, func1_AI_out_status_limit}, true},
    {method_set_status_limit_func2_TOT, std::nullopt, func2_TOT_target_mode,
     {func2_TOT_total_status_quality, func2_TOT_total_status_limit}, false},
};
// clang-format on

// The good qualities (the status byte shifted right by two) allow no limit.
constexpr int kLimitOk = 0;

bool isGood(DDLong quality) {
    return std::find(std::begin(items::kGoodQualityCodes), std::end(items::kGoodQualityCodes), quality) !=
           std::end(items::kGoodQualityCodes);
}

// --- the totalizer's mode switch func2_TOT_set_tot

// TotalizerSetEnumeration: Totalize, Reset, Preset.
using items::totalizer::kPreset;
using items::totalizer::kReset;
using items::totalizer::kTotalize;

struct TotalizerCommand {
    item::Id method;
    const char* text;  // shown in the message and the delay
    int value;
};

// clang-format off
constexpr TotalizerCommand kTotalizerCommands[] = {
    {func2_reset_totalizer, "reset", kReset},
    {func2_preset_totalizer, "preset", kPreset},
};
// clang-format on

constexpr int kTotalizerBufferLength = 250;

constexpr const char* kTotalizerQuestion =
    "The totalizer will be reset. Are you sure?|de|Der Totalizer wird zurükgesetzt. Sind Sie sicher?";
constexpr const char* kTotalizerWait =
    "The totalizer will be reset. Please wait...|de|Der Totalizer wird zurükgesetzt. Bitte warten...";

void writeSetTot(MethodRun& run, int value) {
    run.putIntValue(func2_TOT_set_tot, value);
    run.sendWriteCommand(write_func2_TOT_set_tot);
}

}  // namespace

// The span is taken in double: alarm limits may lie further apart than the
// float range reaches (the defaults are -3.4e38 and 3.4e38), and a float span
// would make the replacement hysteresis infinite.
void run_alarm_hysteresis_check(MethodRun& run) {
    const HysteresisCheck& check = rowOf(kHysteresisChecks, run);
    const float hi_hi_lim = run.getFloatValue(check.upperAlarmLimit);
    const float lo_lo_lim = run.getFloatValue(check.lowerAlarmLimit);
    double fDiff = static_cast<double>(hi_hi_lim) - static_cast<double>(lo_lo_lim);
    if (fDiff < 0.0) fDiff = -fDiff;
    const float hyst = run.getFloatValue(func1_AI_alarm_hys);
    if (!(hyst >= 0.0f && hyst < fDiff)) {
        const float hyst_new = static_cast<float>(fDiff * kHysteresisShare);
        run.putFloatValue(func1_AI_alarm_hys, hyst_new);
        if (check.savesValues) run.saveValues();
        const DDLong hysteresisId = run.getItemId(func1_AI_alarm_hys);
        const DDLong unitId = run.getItemId(func1_AI_out_unit);
        const CDDCommonVariant var_id = CDDCommonVariant::makeIdList({hysteresisId, unitId, kIdListEnd});
        run.showMessage(kInvalidHysteresis, {{"hi_hi_lim", hi_hi_lim},
                                             {"lo_lo_lim", lo_lo_lim},
                                             {"hyst", hyst},
                                             {"hyst_new", hyst_new},
                                             {"fDiff", fDiff},
                                             {"var_id", var_id}});
    }
    if (check.savesValues) run.saveValues();
}

void run_status_limit_check(MethodRun& run) {
    const StatusLimitCheck& check = rowOf(kStatusLimitChecks, run);
    if (check.simulation && isGood(run.getIntValue(check.simulation->quality))) {
        run.putIntValue(check.simulation->limit, kLimitOk);
    }
    const DDLong mode = run.getIntValue(check.targetMode);
    const DDLong quality = run.getIntValue(check.output.quality);
    if (mode == items::kModeMan && isGood(quality)) run.putIntValue(check.output.limit, kLimitOk);
    if (check.savesValues) run.saveValues();
}

// The output value just read: its unit and decimal point are read again.
void run_func1_AI_out_value_RereadUnits(MethodRun& run) { run.sendReadCommand(read_func1_AI_out_scale_2); }

// The abort method of the post-edit action below: the local copy returns to
// Totalize.
void run_func2_TOT_set_tot_abort(MethodRun& run) {
    run.putIntValue(func2_TOT_set_tot_local, kTotalize);
    run.saveValues();
}

// Sends the value chosen for the local copy, waits, returns the switch to
// Totalize, and always ends through the abort path, so that the host runs the
// abort method registered first.
void run_func2_TOT_set_tot_post_edit(MethodRun& run) {
    run.addAbortMethod(func2_TOT_set_tot_abort);
    run.showMessage(kTotalizerQuestion, kNoLocals);
    writeSetTot(run, run.getEditedIntValue());
    run.delayWithMessage(kTotalizerWait, kNoLocals);
    writeSetTot(run, kTotalize);
    run.abort();
}

void run_func2_TOT_set_tot_post_read(MethodRun& run) {
    run.assignValue(func2_TOT_set_tot_local, func2_TOT_set_tot);
    run.saveValues();
}

void run_totalizer_command(MethodRun& run) {
    const TotalizerCommand& command = rowOf(kTotalizerCommands, run);
    const char* const sz = command.text;
    const int iLen = kTotalizerBufferLength;
    run.showMessage(sz, {{"sz", sz}, {"iLen", iLen}});
    writeSetTot(run, command.value);
    run.delayWithMessage(sz, {{"sz", sz}, {"iLen", iLen}});
    writeSetTot(run, kTotalize);
}

}  // namespace ddm::methods
