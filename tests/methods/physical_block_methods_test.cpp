// The physical block's methods: factory resets, the numeric software
// revision, the tag descriptions.
#include <gtest/gtest.h>

#include "methods/method_fixture.h"

namespace ddm::test {
namespace {

using namespace item;

// Adds nothing to MethodTest. TEST_F takes the class name as the suite name, so the empty class
// only groups these cases under a name of their own.
class PhysicalBlockMethods : public MethodTest {};

// The tail shared by the reset methods: the command goes out first and the abort check follows. An
// abort at this check can therefore only prevent the saving, not the command.
const Lines kResetSent = {"sendWriteCommand write_phys_factory_reset", "shouldAbort"};
const Lines kSavedTwice = {"saveValues", "saveValues"};

// Each case lists the calls a method must make, in order, so a step that is moved, dropped or
// doubled fails the case. Three methods put a fixed code before sending: 1 for the parameters,
// 2506 for the warm start, 2712 for the address.
TEST_F(PhysicalBlockMethods, FactoryResetsWriteTheirCode) {
    // Starts from 7, which is none of the reset codes. If 7 is still there after the aborted warm
    // start, the method left before it put 2506.
    const Script untouched{{{"phys_factory_reset", 7}}};
    // The three parts of a script are the starting values, the user's entries and the abort check
    // that reports an abort. With 1 the warm start ends at the check after its message; with 2 the
    // device specific reset passes the check after the prompt and ends at the one after the
    // command. Both then expect -2.
    expectRuns({
        RunCase("params", method_phys_factory_reset_params, {},
                Lines{"setLocalVariables", "showMessage «factory reset» 0", "shouldAbort",
                      "putIntValue phys_factory_reset 1"} +
                    kResetSent + kSavedTwice),
        RunCase("warm", method_phys_factory_reset_warm, {},
                Lines{"setLocalVariables sz=«warm start» iLen=512", "showMessage «warm start» 0", "shouldAbort",
                      "putIntValue phys_factory_reset 2506"} +
                    kResetSent + kSavedTwice),
        RunCase("address: nothing shown", method_phys_factory_reset_address, {},
                Lines{"putIntValue phys_factory_reset 2712"} + kResetSent + kSavedTwice),
        // The command sends what the user entered; the method writes no code.
        RunCase(
            "device specific", method_phys_factory_reset_device_specific, {{}, {4321}},
            Lines{"setLocalVariables sz=", "promptForValue «reset prompt» 0 phys_factory_reset 4321", "shouldAbort"} +
                kResetSent + kSavedTwice,
            0, {{"phys_factory_reset", "4321"}}),
        // Aborted at the message: nothing written, sent or saved.
        RunCase("warm aborted at the message", method_phys_factory_reset_warm, {untouched.values, {}, 1},
                Lines{"setLocalVariables sz=«warm start» iLen=512", "showMessage «warm start» 0"} + kAbortLines, -2,
                {{"phys_factory_reset", "7"}}),
        RunCase("device specific aborted after the command", method_phys_factory_reset_device_specific, {{}, {}, 2},
                Lines{"setLocalVariables sz=", "promptForValue «reset prompt» 0 phys_factory_reset", "shouldAbort",
                      "sendWriteCommand write_phys_factory_reset"} +
                    kAbortLines,
                -2),
    });
}

// Revision characters as their codes: "V", then five more.
Script::Values revision(const char (&characters)[7]) {
    // The parameter is a reference to an array of seven, so only a literal of six characters and
    // its terminating null compiles. A revision of another length cannot be passed by mistake.
    Script::Values values;
    const char* names[] = {"phys_software_rev_000", "phys_software_rev_001", "phys_software_rev_002",
                           "phys_software_rev_003", "phys_software_rev_004", "phys_software_rev_005"};
    // Stops before the terminating null. The cast stores the character's code as a number: in
    // ASCII "V" becomes 86 and "1" becomes 49.
    for (int i = 0; i < 6; ++i) values.emplace_back(names[i], static_cast<int>(characters[i]));
    return values;
}

// A digit is read three times, a code below "0" once, a code above "9" twice.
Lines digit(const char* variable) { return Lines(3, std::string("getIntValue ") + variable); }
// The counts fit a lower bound test, an upper bound test and then the use of the value, each
// reading the variable anew. "." is 46, below "0" at 48, and needs one read; "A" is 65, above "9"
// at 57, and needs two.
Lines below(const char* variable) { return Lines(1, std::string("getIntValue ") + variable); }
Lines above(const char* variable) { return Lines(2, std::string("getIntValue ") + variable); }

// The number grows by a factor of ten with each digit, and other characters leave it unchanged:
// "V1.01." gives 1, then 10, then 101. The first character is never read. The six nines show it,
// as they give 99999 and not 999999.
TEST_F(PhysicalBlockMethods, TheSoftwareRevisionJoinsItsDigits) {
    // The characters are fetched from the device before one is looked at. An abort at this check
    // leaves them unread and puts no number.
    const Lines read = {"sendReadCommand read_phys_software_rev_numeric", "shouldAbort"};
    expectRuns({
        RunCase("V1.01.", GetNumericSoftwareRevision, {revision("V1.01.")},
                read + digit("phys_software_rev_001") + below("phys_software_rev_002") +
                    digit("phys_software_rev_003") + digit("phys_software_rev_004") + below("phys_software_rev_005") +
                    Lines{"putIntValue phys_software_rev_numeric 101", "saveValues"},
                0, {{"phys_software_rev_numeric", "101"}}),
        RunCase("all nines", GetNumericSoftwareRevision, {revision("999999")},
                read + digit("phys_software_rev_001") + digit("phys_software_rev_002") +
                    digit("phys_software_rev_003") + digit("phys_software_rev_004") + digit("phys_software_rev_005") +
                    Lines{"putIntValue phys_software_rev_numeric 99999", "saveValues"}),
        // A letter is skipped; the digit after it still counts.
        RunCase("a letter", GetNumericSoftwareRevision, {revision("V2A.3 ")},
                read + digit("phys_software_rev_001") + above("phys_software_rev_002") +
                    below("phys_software_rev_003") + digit("phys_software_rev_004") + below("phys_software_rev_005") +
                    Lines{"putIntValue phys_software_rev_numeric 23", "saveValues"}),
        RunCase("aborted after the read", GetNumericSoftwareRevision, {revision("V1.01."), {}, 1},
                Lines{"sendReadCommand read_phys_software_rev_numeric"} + kAbortLines, -2),
    });
}

// The two tag descriptions are kept equal whichever is edited; the block's
// tag is copied also after an edit of another tag variable.
TEST_F(PhysicalBlockMethods, TheTagDescriptionsAreKeptEqual) {
    // In assignValue the target comes first and the source second, so each method copies away from
    // the variable that was edited. Swapping the two would overwrite the new text with the old
    // one. In the last case "edited" stays in its own variable, and the mirror receives "FT-101"
    // from the block's tag. Nothing is sent to the device here.
    expectRuns({
        RunCase("block tag edited", phys_tag_desc_post_edit,
                {{{"phys_tag_desc", "FT-101"}, {"phys_tag_desc_vh", "old"}}},
                {"assignValue phys_tag_desc_vh phys_tag_desc", "saveValues"}, 0,
                {{"phys_tag_desc", "FT-101"}, {"phys_tag_desc_vh", "FT-101"}}),
        RunCase("mirror edited", phys_tag_desc_vh_post_edit,
                {{{"phys_tag_desc", "old"}, {"phys_tag_desc_vh", "FT-102"}}},
                {"assignValue phys_tag_desc phys_tag_desc_vh", "saveValues"}, 0,
                {{"phys_tag_desc", "FT-102"}, {"phys_tag_desc_vh", "FT-102"}}),
        RunCase("identification tag edited", phys_tag_desc_post_edit,
                {{{"phys_tag_desc", "FT-101"}, {"id_phys_tag_desc", "edited"}}},
                {"assignValue phys_tag_desc_vh phys_tag_desc", "saveValues"}, 0,
                {{"id_phys_tag_desc", "edited"}, {"phys_tag_desc_vh", "FT-101"}}),
    });
}

}  // namespace
}  // namespace ddm::test
