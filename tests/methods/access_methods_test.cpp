// The access code around an upload and after an edit or a read of it.
#include <gtest/gtest.h>

#include "methods/method_fixture.h"
#include "methods/method_table.h"

namespace ddm::test {
namespace {

using namespace item;

class AccessMethods : public MethodTest {};

const Lines kReadBack = {"sendReadCommand read_HMISTATELOCKING", "shouldAbort",
                         "sendReadCommand read_phys_write_locking", "shouldAbort"};

TEST_F(AccessMethods, ThePreWriteActionSavesTheStateAndUnlocks) {
    const Lines saved = {"sendReadCommand read_HMISTATELOCKING",
                         "shouldAbort",
                         "assignValue HMISTATELOCKING_BACKUP HMISTATELOCKING",
                         "addAbortMethod uploadVariablesPostWriteActions",
                         "putIntValue HMIACCESSCODE 2917",
                         "sendWriteCommand write_HMIACCESSCODE"};
    const Script::Values customer = {{"HMISTATELOCKING", 61955}, {"HMIACCESSCODE", 1234}};
    expectRuns({
        RunCase("upload", uploadVariablesPreWriteActions, {customer},
                saved + Lines{"shouldAbort"} + kReadBack + Lines{"saveValues"}, 0,
                {{"HMISTATELOCKING_BACKUP", "61955"}, {"HMIACCESSCODE", "2917"}}),
        // Aborted before the state is saved: nothing saved, nothing written.
        RunCase("aborted after the first read", uploadVariablesPreWriteActions, {customer, {}, 1},
                Lines{"sendReadCommand read_HMISTATELOCKING"} + kAbortLines, -2,
                {{"HMISTATELOCKING_BACKUP", "0"}, {"HMIACCESSCODE", "1234"}}),
        // Aborted after the code was written: the post-write action is the
        // run's abort method, so the host enters the saved state's code again.
        RunCase("aborted after the write", uploadVariablesPreWriteActions, {customer, {}, 2}, saved + kAbortLines, -2,
                {{"HMISTATELOCKING_BACKUP", "61955"}}),
        RunCase("with aborts ignored", uploadVariablesPreWriteActions, {customer, {}, 1, true},
                saved + Lines{"shouldAbort"} + kReadBack + Lines{"saveValues"}),
    });
}

TEST_F(AccessMethods, ThePostWriteActionEntersTheSavedStatesCode) {
    auto saved = [](double state) {
        return Script::Values{{"HMISTATELOCKING_BACKUP", state}, {"HMIPRIVATECODE", 1234}};
    };
    auto entered = [](const std::string& code) {
        return Lines{"putFloatValue HMIACCESSCODE " + code, "sendWriteCommand write_HMIACCESSCODE", "shouldAbort"} +
               kReadBack;
    };
    const Lines state = {"getFloatValue HMISTATELOCKING_BACKUP"};
    const Lines privateCode = {"getFloatValue HMIPRIVATECODE"};
    expectRuns({
        RunCase("locked", uploadVariablesPostWriteActions, {saved(61954)}, state + entered("0"), 0,
                {{"HMIACCESSCODE", "0"}}),
        RunCase("customer access", uploadVariablesPostWriteActions, {saved(61955)},
                state + privateCode + entered("1234"), 0, {{"HMIACCESSCODE", "1234"}}),
        RunCase("service access", uploadVariablesPostWriteActions, {saved(61956)}, state + entered("2917")),
        RunCase("truncated toward zero", uploadVariablesPostWriteActions, {saved(61955.7)},
                state + privateCode + entered("1234")),
        // A saved value outside the three states locks the device instead of
        // leaving it at service access.
        RunCase("below the states", uploadVariablesPostWriteActions, {saved(61953.9)}, state + entered("0")),
        RunCase("nothing saved", uploadVariablesPostWriteActions, {{}}, state + entered("0")),
        RunCase("far outside", uploadVariablesPostWriteActions, {saved(1e30)}, state + entered("0")),
        RunCase("aborted after the write", uploadVariablesPostWriteActions, {saved(61956), {}, 1},
                state + Lines{"putFloatValue HMIACCESSCODE 2917", "sendWriteCommand write_HMIACCESSCODE"} + kAbortLines,
                -2),
    });
}

// The upload aborted after unlocking: the host runs the registered abort
// method, and the device is back at the saved access.
TEST_F(AccessMethods, AnAbortedUploadRestoresTheSavedAccess) {
    run(uploadVariablesPreWriteActions, {{{"HMISTATELOCKING", 61954}}, {}, 2});
    ASSERT_EQ(host.builtinCalls()[4].operation, "addAbortMethod");
    const std::string abortMethod = host.builtinCalls()[4].arguments[0].second.toText().str();
    EXPECT_EQ(abortMethod, "uploadVariablesPostWriteActions");
    run(uploadVariablesPostWriteActions);
    EXPECT_EQ(valueOf("HMIACCESSCODE"), "0");
}

TEST_F(AccessMethods, TheAccessStateFollowsTheCode) {
    auto codes = [](int privateCode) { return Script::Values{{"HMIPRIVATECODE", privateCode}}; };
    const Lines checked = {"sendReadCommand read_phys_write_locking", "shouldAbort", "saveValues"};
    expectRuns({
        // The private code is not read when the service code matches.
        RunCase("service code", UpdateAccessCode, {codes(1234), {2917}},
                Lines{"getEditedLongValue", "putLongValue HMISTATELOCKING 61956"} + checked, 0,
                {{"HMISTATELOCKING", "61956"}}),
        RunCase(
            "private code", UpdateAccessCode, {codes(1234), {1234}},
            Lines{"getEditedLongValue", "getIntValue HMIPRIVATECODE", "putLongValue HMISTATELOCKING 61955"} + checked),
        RunCase(
            "other code", UpdateAccessCode, {codes(1234), {0}},
            Lines{"getEditedLongValue", "getIntValue HMIPRIVATECODE", "putLongValue HMISTATELOCKING 61954"} + checked),
        // A private code above the service code opens at customer level only.
        RunCase(
            "private code above the service code", UpdateAccessCode, {codes(4711), {4711}},
            Lines{"getEditedLongValue", "getIntValue HMIPRIVATECODE", "putLongValue HMISTATELOCKING 61955"} + checked),
        RunCase(
            "code above the private code", UpdateAccessCode, {codes(1234), {4711}},
            Lines{"getEditedLongValue", "getIntValue HMIPRIVATECODE", "putLongValue HMISTATELOCKING 61954"} + checked),
        // A private code of 0: the code 0 is the private code, customer level.
        RunCase(
            "private code 0", UpdateAccessCode, {codes(0), {0}},
            Lines{"getEditedLongValue", "getIntValue HMIPRIVATECODE", "putLongValue HMISTATELOCKING 61955"} + checked),
        RunCase("private code equal to the service code", UpdateAccessCode, {codes(2917), {2917}},
                Lines{"getEditedLongValue", "putLongValue HMISTATELOCKING 61956"} + checked),
        // Aborted after the read: the state is set, only saveValues is skipped.
        RunCase("aborted", UpdateAccessCode, {codes(1234), {1234}, 1},
                Lines{"getEditedLongValue", "getIntValue HMIPRIVATECODE", "putLongValue HMISTATELOCKING 61955",
                      "sendReadCommand read_phys_write_locking"} +
                    kAbortLines,
                -2, {{"HMISTATELOCKING", "61955"}}),
    });
}

TEST_F(AccessMethods, TheAccessStateFollowsTheCodeRead) {
    auto read = [](int code) { return Script::Values{{"HMIACCESSCODE", code}, {"HMIPRIVATECODE", 1234}}; };
    expectRuns({
        RunCase("service code", UpdateAccessCodeAfterRead, {read(2917)},
                {"getIntValue HMIACCESSCODE", "putLongValue HMISTATELOCKING 61956", "saveValues"}),
        RunCase("private code", UpdateAccessCodeAfterRead, {read(1234), {}, 1},
                {"getIntValue HMIACCESSCODE", "getIntValue HMIACCESSCODE", "getIntValue HMIPRIVATECODE",
                 "putLongValue HMISTATELOCKING 61955", "saveValues"}),
        RunCase("other code", UpdateAccessCodeAfterRead, {read(1)},
                {"getIntValue HMIACCESSCODE", "getIntValue HMIACCESSCODE", "getIntValue HMIPRIVATECODE",
                 "putLongValue HMISTATELOCKING 61954", "saveValues"},
                0, {{"HMISTATELOCKING", "61954"}}),
    });
}

// The service access code goes to the device, and nowhere else: no text a
// method shows or hands over, and no error report, carries it.
TEST_F(AccessMethods, TheServiceCodeIsNeverShown) {
    // clang-format off
    const Script scripts[] = {
        {},
        {{{"HMISTATELOCKING", 61956}, {"HMISTATELOCKING_BACKUP", 61956}, {"HMIACCESSCODE", 2917}}, {2917, 2917}},
        {{{"HMISTATELOCKING_BACKUP", 61956}, {"HMIPRIVATECODE", 2917}}, {2917, 2917}, 1},
    };
    // clang-format on
    for (const Script& script : scripts) {
        for (const methods::MethodEntry* e = methods::methodTableBegin(); e != methods::methodTableEnd(); ++e) {
            host.clearValues();
            run(e->method, script);
            for (const auto& call : host.builtinCalls()) {
                for (const auto& [name, value] : call.arguments) {
                    if (name == "text") {
                        EXPECT_EQ(value.toText().str().find("2917"), std::string::npos) << e->method;
                    }
                }
            }
            for (const std::string& error : host.errors()) EXPECT_EQ(error.find("2917"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace ddm::test
