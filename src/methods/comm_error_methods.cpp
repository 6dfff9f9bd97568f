// The edit actions of CommErrorSetting, which sets all 26 check variables at
// once. Before the edit the setting is made to name the pattern the check
// variables hold; after it the chosen pattern is written into them. Both walk
// the range table in id order.
#include "items/identification/comm_error_table.h"
#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;
using items::CommErrorRange;
using items::kCommErrorRanges;

// The choices that stand for a pattern, in the order the pre-edit action
// tests them; any other combination is user specific.
constexpr int kPatternChoices[] = {items::kIgnoreAllErrors, items::kCheckAllErrors, items::kDefaultErrorHandling};

// CommError_ShowIgnoredErrors: ignored errors are shown.
constexpr DDLong kShowIgnoredErrors = 1;
constexpr DDLong kNoDelay = 0;

constexpr const char* kSettingMessage = "CommErrorSetting = <CommErrorSetting VARIABLE>";

// The value a pattern choice gives the check variable of a range.
int patternValue(int choice, const CommErrorRange& range) {
    switch (choice) {
        case items::kIgnoreAllErrors: return items::kIgnoreError;
        case items::kCheckAllErrors: return items::kCheckError;
        default: return range.defaultHandling;
    }
}

// Reads the check variables in order up to the first that departs from the
// choice's pattern.
bool holdsPattern(MethodRun& run, int choice) {
    for (const CommErrorRange& range : kCommErrorRanges) {
        if (run.getIntValue(range.variable) != patternValue(choice, range)) return false;
    }
    return true;
}

int choiceHeld(MethodRun& run) {
    for (int choice : kPatternChoices) {
        if (holdsPattern(run, choice)) return choice;
    }
    return items::kUserSpecificHandling;
}

void writePattern(MethodRun& run, int choice) {
    for (const CommErrorRange& range : kCommErrorRanges) run.putIntValue(range.variable, patternValue(choice, range));
}

// Whether the edit changed the setting.
bool settingChanged(MethodRun& run) {
    const DDLong setting = run.getIntValue(CommErrorSetting);
    return setting != run.getIntValue(CommErrorSettingSav);
}

}  // namespace

void run_pre_edit_CommErrorSetting(MethodRun& run) {
    run.putIntValue(CommErrorSettingSav, run.getIntValue(CommErrorSetting));
    // A user-specific setting stays, whatever the check variables hold.
    if (run.getIntValue(CommErrorSetting) != items::kUserSpecificHandling) {
        run.putLongValue(CommErrorSetting, choiceHeld(run));
    }
    run.saveValues();
}

void run_post_edit_CommErrorSetting(MethodRun& run) {
    const char* const sz = kSettingMessage;
    const DDLong choice = run.getIntValue(CommErrorSetting);
    switch (choice) {
        case items::kIgnoreAllErrors:
            if (settingChanged(run)) run.putLongValue(CommError_ShowIgnoredErrors, kShowIgnoredErrors);
            writePattern(run, choice);
            break;
        case items::kCheckAllErrors: writePattern(run, choice); break;
        case items::kDefaultErrorHandling:
            if (settingChanged(run)) {
                run.putLongValue(CommError_ShowIgnoredErrors, kShowIgnoredErrors);
                run.putLongValue(CommError_Delay_Read, kNoDelay);
                run.putLongValue(CommError_Delay_Write, kNoDelay);
            }
            writePattern(run, choice);
            break;
        default:  // user specific: no pattern to write
            break;
    }
    run.putMessage(sz);
}

}  // namespace ddm::methods
