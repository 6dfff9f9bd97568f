// The process, sensor, service and supervision parameters (ids 679 to 743 and
// 745 to 801) as the host receives them: every attribute of every variable,
// the write access, the enumerators offered under service access only, the
// units chosen by other variables (one through a collection member) and the
// host's failures.
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items/process_service/process_service_ids.h"
#include "items/process_service/texts.h"
#include "support/item_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::kFirst;
using test::kFirstAfter;
using test::kLast;
using test::kLastBefore;

// Fills the block's variables against a simulated host and compares what comes out with expected
// tables. A test first puts the values that the filling reads, mostly through access() and set(),
// then calls describe() and looks at the result, and where it matters also at the calls and reads
// the host recorded. The large table kCases serves two tests: one checks each attribute at a
// single host state, the other checks write access over four states. The remaining tests vary the
// selecting variables for units, enumerators and validity, and the last one lets the host fail.
// Values must be set before describe(), since the result depends on them.
class ProcessService : public test::ItemTest {
protected:
    // Puts the two values that decide write access: the access state and the write locking. A test
    // that clears the host's values has to call it again before the next fill if it relies on
    // them.
    void access(int state, int locking) {
        set("HMISTATELOCKING", state);
        set("phys_write_locking", locking);
    }
    // The reads of the last fill but those of the access rules.
    std::vector<std::string> ownReads() const {
        // Order and repeats are kept, so a selector read twice shows up as two entries. Reads of
        // HMISTATELOCKING, phys_write_locking and SYSUNITDENSITY, for example, leave just
        // SYSUNITDENSITY.
        std::vector<std::string> out;
        for (const std::string& r : host.reads()) {
            if (r != "HMISTATELOCKING" && r != "phys_write_locking") out.push_back(r);
        }
        return out;
    }
    // Yields 65 ids from the lower range and 57 from the upper one, 122 in all. Id 744 is left
    // out, so a loop over them never touches the item that belongs elsewhere.
    static std::vector<DDLong> ids() { return test::processServiceIds(); }
};

// Access states and write locking.
constexpr int kLocked = 61954, kCustomer = 61955, kService = 61956;
// At service access the tests expect writing to be granted with kOpen and refused with kClosed; at
// the locked state kOpen does not help.
constexpr int kOpen = 2457, kClosed = 0;

// A value as "i<int>", "d<double>" or "t<text>"; "-" for none.
std::string shown(const std::optional<CDDCommonVariant>& v) {
    // The leading letter keeps the kind visible: an integer 1 gives "i1" and a double 1 gives
    // "d1", so a default of the wrong kind fails even when the number is right. An empty text
    // gives "t", which stays apart from "-" for no value.
    if (!v) return "-";
    char number[32];
    switch (v->kind()) {
        case CDDCommonVariant::Int: return "i" + std::to_string(v->toInt());
        // %g keeps six significant digits and drops trailing zeros: 293.15 becomes "d293.15" and
        // 1e21 becomes "d1e+21". Expected strings must be written in that form. The longest result
        // is well within the 32 characters.
        case CDDCommonVariant::Double: std::snprintf(number, sizeof number, "d%g", v->toDouble()); return number;
        case CDDCommonVariant::Text: return "t" + v->toText().str();
        // No row of kCases expects "?", so a value of another kind fails the comparison instead of
        // passing unnoticed.
        default: return "?";
    }
}
// Bounds come as a map from range number to value. An empty map gives "-", one bound at number 0
// gives its value, and more than one gives "?", which no row expects; a variable with several
// ranges would therefore need a richer column.
std::string shown(const std::map<DDLong, CDDCommonVariant>& bounds) {
    const auto at = bounds.find(0);
    return bounds.size() > 1 ? "?" : shown(at == bounds.end() ? std::nullopt : std::optional(at->second));
}
// Without the marker, find() returns npos and substr() gives the whole text, so a text in one
// language passes through unchanged. "FLOW DAMPING|de|..." gives "FLOW DAMPING".
std::string englishOf(const std::string& text) { return text.substr(0, text.find("|de|")); }

// Runs over the whole block, commands as well as variables, whereas the tests built on kCases see
// variables only.
TEST_F(ProcessService, EveryItemIsFilledAsItsKindAndCatalogueEntrySay) {
    access(kService, kOpen);
    for (DDLong id : ids()) expectFilledAsCatalogued(id);
}

// How a variable is written: never, under the customer's write access, or
// under the service's.
enum Write { kNever, kCustomerRule, kServiceRule };

// One expected variable. Each "none" marker is a value that no row uses for a real attribute:
// rangeNo takes -2 because -1 is a real entry, as for STDVOLFLOW, and maxIndex takes -2 because 0
// is one. The bounds, default and initial value are written in the form shown() gives. Tests below
// declare local structs of the same name, which hide this one inside them.
struct Case {
    DDLong id;
    const char* label;  // English part
    std::set<int> classes;
    Write write;
    const char* unit;  // "-": no unit put (at the state of the test)
    int type;
    DDLong size;         // -1: none
    const char* format;  // display and edit format; "-": none
    double scaling;      // 0: none
    DDLong rangeNo;      // -2: none
    const char* min;
    const char* max;
    const char* defaultValue;
    const char* initial;
    DDLong maxIndex;  // -2: none
    std::vector<DDLong> values;
};

constexpr int F = DD_TYPE_FLOAT, E = DD_TYPE_ENUMERATED, S = DD_TYPE_STRING;
// The scaling factor is compared exactly, so this must be the same rounded literal that the
// variables carry. Writing 1.0 / 3600, which is 0.000277777..., would not match.
constexpr double kHours = 0.00027778;

// Every variable at service access with writing allowed, the density unit
// 1103, the temperature unit 1003, the nominal size in inches, the corrected
// volume flow in Scf/min and the volume flow simulated in a custom unit.
// clang-format off
const Case kCases[] = {
    // process parameters
    {PROCPARAASSIGNLOWFLOW, "ASSIGN LF-CUTOFF", {2}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "i61457", "-", 0,
     {61440, 61456, 61457, 61458}},
    {PROCPARAFIXOPNDENSITY, "OPERATN. DENSITY", {14}, kCustomerRule, "kg/l", F, -1, "5.4f", 1, 0, "d-1e+21", "d1e+21",
     "i1", "-", -2, {}},
    {PROCPARAFIXOPNTEMPERATURE, "OPERATION TEMP.", {14}, kCustomerRule, "\xB0R", F, -1, "5.2f", 1, 0, "d-1e+21",
     "d1e+21", "d293.15", "-", -2, {}},
    {PROCPARAFIXREFDENSITY, "REF.DENSITY", {14}, kCustomerRule, "kg/l", F, -1, "5.4f", 1, 0, "d-1e+21", "d1e+21", "i1",
     "-", -2, {}},
    {PROCPARAGASMODE, "APPLICATION", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "i62273", "-", 0,
     {62272, 62273}},
    {PROCPARALOWFLOWCUTHYST, "OFFVAL.LF-CUTOFF", {14}, kCustomerRule, "%", F, -1, "4.0f", 1, 0, "d0", "d100", "i50",
     "-", -2, {}},
    {PROCPARAMATINGPIPE, "MATING PIPE DIAM", {14}, kCustomerRule, "inch", F, -1, "5.2f", 1, 0, "d0", "d1e+21", "d0",
     "d0", -2, {}},
    // sensor parameters
    {SENSVORTEXPARAAMPLIFICATION, "AMPLIFICATION", {14}, kCustomerRule, "-", F, -1, "2.0f", 1, 0, "d1", "d5", "i3",
     "-", -2, {}},
    {SENSVORTEXPARACALFACTOR, "K-FACTOR", {14}, kCustomerRule, "P/L", F, -1, "7.6f", 1, 0, "d0", "d1000", "i1", "-",
     -2, {}},
    {SENSVORTEXPARACALIBDIAMETER, "DIA. CALIBR. DC", {14}, kServiceRule, "inch", F, -1, "5.2f", 1, 0, "d0", "d1e+21",
     "i0", "-", -2, {}},
    {SENSVORTEXPARAFILTERHIGHPASSVALFREQ, "HIGHPASS FILTER", {14}, kServiceRule, "Hz", F, -1, "7.3f", 1, 0, "d0",
     "d220", "d9.8", "-", -2, {}},
    {SENSVORTEXPARAFILTERLOWPASSVALFREQ, "LOWPASS FILTER", {14}, kServiceRule, "Hz", F, -1, "5.1f", 1, 0, "d1",
     "d5000", "i428", "-", -2, {}},
    {SENSVORTEXPARAMATERIALTEMPCOEFF, "T-COEFF.SENSOR", {14}, kCustomerRule, "e-5/K", F, -1, "5.4f", 1, 0, "d0",
     "d1e+21", "d4.88", "-", -2, {}},
    {SENSVORTEXPARASENSORBODYTYPE, "METER BODY MB", {14}, kCustomerRule, "-", F, -1, "3.0f", 1, -1, "-", "-", "i25",
     "-", -2, {}},
    // service values and vortex alarms
    {SERVICEVORTEXCURRENTDIFFSV, "DIFFERENCE SV", {9, 14}, kNever, "V", F, -1, "7.2f", 1, 0, "d-5", "d5", "i0", "-",
     -2, {}},
    {SERVICEVORTEXCURRENTSV1, "SENSOR VOLTAGE 1", {9, 14}, kNever, "V", F, -1, "7.2f", 1, 0, "d-5", "d5", "i0", "-",
     -2, {}},
    {SERVICEVORTEXCURRENTSV2, "SENSOR VOLTAGE 2", {9, 14}, kNever, "V", F, -1, "7.2f", 1, 0, "d-5", "d5", "i0", "-",
     -2, {}},
    {SERVICEVORTEXDSCRESONANCEFREQALARM, "DSC RESNANCE.AL.", {14}, kServiceRule, "-", E, 2, "-", 0, -2, "-", "-", "-",
     "-", 62216, {61440, 62215, 62216}},
    {SERVICEVORTEXHIGHERFREQALARM, "HIGH FREQ. CHECK", {14}, kServiceRule, "-", E, 2, "-", 0, -2, "-", "-", "i61440",
     "-", 0, {61440, 62215, 62216}},
    {SERVICEVORTEXMAXDIFFSV, "MAX. DIFF. SV", {9, 14}, kNever, "V", F, -1, "7.2f", 1, 0, "d0", "d1e+21", "i0", "-", -2,
     {}},
    {SERVICEVORTEXMAXFREQ, "MAX. VORTEX FREQ", {9, 14}, kNever, "Hz", F, -1, "7.2f", 1, 0, "-", "d4000", "i0", "-", -2,
     {}},
    {SERVICEVORTEXMAXSV1CHANGE, "MAX. CHANGE SV 1", {9, 14}, kNever, "%", F, -1, "7.2f", 1, 0, "d0", "d1e+21", "i0",
     "-", -2, {}},
    {SERVICEVORTEXMAXSV2CHANGE, "MAX. CHANGE SV 2", {9, 14}, kNever, "%", F, -1, "7.2f", 1, 0, "d0", "d1e+21", "i0",
     "-", -2, {}},
    {SERVICEVORTEXWARNLEVEL, "WARN SV", {14}, kServiceRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-", 61446,
     {61446, 61440}},
    // standard volume flow
    {STDVOLFLOW, "COR. VOLUME FLOW", {9, 2}, kNever, "Scf/min", F, -1, "5.2f", 1, -1, "-", "-", "d0", "d0", -2, {}},
    // alarm delay and system errors
    {SUPERVISIONALARMDELAY, "ALARM DELAY", {14}, kCustomerRule, "s", F, -1, "4.0f", 1, 0, "d0", "d100", "d0", "d0", -2,
     {}},
    {SUPERVISIONASSIGNSYSERROR, "ASSIGN SYS.ERROR", {14}, kServiceRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-",
     61442,
     {61442, 61424, 60795, 60810, 60811, 60812, 60815, 60917, 60918, 61017, 61426, 61107, 61108, 61114}},
    {SUPERVISIONCATEGORYSYSERROR, "ERROR CATEGORY", {14}, kServiceRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-",
     61505, {61504, 61505}},
    // operation hours and system condition
    {SUPERVISIONOPERATIONHOURS, "OPERATION HOURS", {9, 14}, kNever, "-", F, -1, "%G", kHours, -1, "-", "-", "i0", "-",
     -2, {}},
    {SUPERVISIONOPERATIONHOURSSINCERESET, "HRS. SINCE RESET", {9, 14}, kNever, "-", F, -1, "%G", kHours, -1, "-", "-",
     "i0", "-", -2, {}},
    {SUPERVISIONPRESENTSYSCONDSTRING, "ACTUAL SYS.COND", {9, 14}, kNever, "-", S, 16, "-", 0, -2, "-", "-",
     "tSYSTEM OK", "-", -2, {}},
    {SUPERVISIONPREVIOUSSYSCONDSTRING, "PREVIOUS SYS.CON", {9, 14}, kNever, "-", S, 16, "-", 0, -2, "-", "-",
     "tNO ENTRY", "-", -2, {}},
    // supervision reset
    {SUPERVISIONRST, "SYSTEM RESET", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-", 62356,
     {61444, 62336, 62354, 62355, 62356}},
    {SUPERVISIONRST_LOCAL, "SYSTEM RESET", {12}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-", 62356,
     {61444, 62336, 62354, 62355, 62356}},
    {SUPERVISIONRSTFCTBLOCKFAILURE, "TROUBLESHOOTING", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-",
     62359,
     {61442, 62358, 62340, 62359, 62341, 61496, 62353, 62344, 62345, 62346, 62348, 62350, 62349}},
    // simulation
    {SUPERVISIONSIMFAILSAFEMODE, "SIM.FAILSAFEMODE", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-",
     61441, {61440, 61441}},
    {SUPERVISIONSIMMEASVAR, "SIM. MEASURAND", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-", 61458,
     {61440, 61457, 61456, 61458}},
    {SUPERVISIONSIMVAL, "VALUE SIM. MEAS.", {9, 14}, kCustomerRule, "CUSTOM UNIT", F, -1, "7.3f", 1, -1, "-", "-", "-",
     "-", -2, {}},
    // system parameters
    {SYSPARAFLOWDAMPING, "FLOW DAMPING", {14}, kCustomerRule, "s", F, -1, "5.0f", 1, 0, "d0", "d100", "i1", "-", -2,
     {}},
    {SYSPARAPOSITIVEZERORETURN, "POS. ZERO RETURN", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-",
     61441, {61440, 61441}},
    // system units
    {SYSUNITARBITRARYVOL, "TEXT ARB.VOLUME", {14}, kCustomerRule, "-", S, 4, "-", 0, -2, "-", "-", "t----", "-", -2,
     {}},
    {SYSUNITARBITRARYVOLFACTOR, "FCTOR ARB.VOLUME", {14}, kCustomerRule, "/l", F, -1, "6.4f", 1, 0, "d0", "d1e+21",
     "d1", "-", -2, {}},
    {SYSUNITDENSITY, "UNIT DENSITY", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "i1103", "-", 0,
     {1097, 1099, 1100, 1103, 1107, 1108, 1430, 34304, 34305, 34306, 34307, 34308, 34309, 34310, 34311, 34312, 34313,
      34314, 34315, 34316}},
    {SYSUNITSTDVOLFLOW, "UNIT COR.VOLUME FLOW", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "i1524", "-", 0,
     {1522, 1523, 1524, 1525, 1532, 1533, 1534, 1535, 33024, 33025, 33026, 33027, 33028, 33029, 33030, 33031}},
    {SYSUNITTEMPERATURE, "UNIT TEMPERATURE", {14}, kCustomerRule, "-", E, 2, "-", 0, -2, "-", "-", "-", "-", 1003,
     {1000, 1001, 1002, 1003}},
};
// clang-format on

TEST_F(ProcessService, EveryVariableCarriesItsAttributes) {
    // Service access with open locking grants both write rules and brings in the service-only
    // enumerators, so the rows list the full sets: 14 system errors and 5 resets. The selectors
    // set next fix the units, for example 1103 for "kg/l" and 33029 for "Scf/min".
    access(kService, kOpen);
    set("SYSUNITDENSITY", 1103);
    set("SYSUNITTEMPERATURE", 1003);
    set("trans1_nominal_size_units", 1019);
    set("SYSUNITSTDVOLFLOW", 33029);
    set("SUPERVISIONSIMMEASVAR", 61457);
    set("trans1_volume_flow_units_vh", 57356);
    // Counting the variables in the catalogue ties the table to the block: a new variable without
    // a row stops the test before any row is looked at. Only the number is compared, so the order
    // of the rows is free.
    std::size_t variables = 0;
    for (DDLong id : ids()) variables += catalogueEntry(id).kind == DD_OBJECT_VARIABLE ? 1 : 0;
    ASSERT_EQ(std::size(kCases), variables);
    for (const Case& c : kCases) {
        const auto v = describe<CDDVariable>(c.id);
        const std::string name = catalogueEntry(c.id).name;
        // The label is dereferenced in the next line, so its absence has to end the test.
        ASSERT_TRUE(v->label()) << name;
        EXPECT_EQ(englishOf(v->label()->str()), c.label) << name;
        // Only the system conditions have a help; no other makes a help call.
        const bool conditionHelp = c.id == SUPERVISIONPRESENTSYSCONDSTRING || c.id == SUPERVISIONPREVIOUSSYSCONDSTRING;
        // An absent help shows as "-", so an empty help put by mistake would fail too.
        EXPECT_EQ(v->help() ? v->help()->str() : "-",
                  conditionHelp ? items::process_service::texts::kSystemConditionHelp : "-")
            << name;
        std::set<int> classes;
        // Each listed class code is asked for in turn and those present are gathered in a set, so
        // the order in a row's class list does not matter. A class code missing from this list
        // would not be noticed; add it here when a row comes to need it.
        for (int code : {2, 9, 10, 11, 12, 13, 14, 15, 16, 18}) {
            if (v->classes().getClassInfo(enumDDVariableClassType(code))) classes.insert(code);
        }
        EXPECT_EQ(classes, c.classes) << name;
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << name;
        // At this state either rule grants writing, so the expectation shrinks to whether the
        // variable can be written at all. Telling the customer's rule from the service's is left
        // to the test over the four access states.
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), c.write != kNever) << name;
        // The "-" means that no unit was put. A selector with an unknown code leads to an empty
        // unit instead, which is a different result.
        EXPECT_EQ(v->constantUnit() ? v->constantUnit()->str() : "-", c.unit) << name;
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), c.type) << name;
        EXPECT_EQ(t.size().value_or(-1), c.size) << name;
        EXPECT_EQ(t.displayFormat() ? t.displayFormat()->str() : "-", c.format) << name;
        // One column serves both formats, so a variable whose edit format differed from its
        // display format would need a column of its own.
        EXPECT_EQ(t.editFormat() ? t.editFormat()->str() : "-", c.format) << name;
        EXPECT_EQ(t.scalingFactor().value_or(0.0), c.scaling) << name;
        // Three cases stay apart here: range number 0 for a variable with a range, such as
        // SYSPARAFLOWDAMPING, -1 for one without bounds, such as STDVOLFLOW, and -2 for no number
        // at all, as with enumerations and strings.
        EXPECT_EQ(t.maxRangeNo().value_or(-2), c.rangeNo) << name;
        EXPECT_EQ(shown(t.minValues()), c.min) << name;
        EXPECT_EQ(shown(t.maxValues()), c.max) << name;
        EXPECT_EQ(shown(t.defaultValue()), c.defaultValue) << name;
        EXPECT_EQ(shown(t.initialValue()), c.initial) << name;
        // In the enumerated rows this goes with the default value. With a default the index is 0,
        // as for SYSUNITDENSITY with "i1103"; without one it is the largest value, wherever that
        // stands in the list, as 61446 for SERVICEVORTEXWARNLEVEL, where it comes first.
        EXPECT_EQ(t.maxEnumIndex().value_or(-2), c.maxIndex) << name;
        // The values are compared in the order offered, not as a set: the warning level lists
        // 61446 before 61440, while most other lists with 61440 start with it.
        EXPECT_EQ(test::values(t), c.values) << name;
        for (const auto& e : t.enumerators().items()) {
            // The density list is exempt because some of its rows carry a help text; the test of
            // the unit lists looks at those.
            if (c.id != SYSUNITDENSITY) {
                EXPECT_EQ(e.getHelp().str(), "") << name << " " << e.getValue().toLong();
            }
        }
        // Only the local system reset has an action: its post-edit method.
        EXPECT_EQ(actions(v->getPostEditActions()), c.id == SUPERVISIONRST_LOCAL
                                                        ? std::vector<DDLong>{SUPERVISIONRST_LOCAL_PostEdit}
                                                        : std::vector<DDLong>{})
            << name;
        // These two are expected as null pointers, not as empty lists.
        EXPECT_EQ(v->getPostReadActions(), nullptr) << name;
        EXPECT_EQ(v->getPostWriteActions(), nullptr) << name;
    }
}

TEST_F(ProcessService, TheLocalResetsMethodHasNoLabelAndIsAlwaysValid) {
    // The "-" stands for a missing label, so the empty string expected below means that a label
    // was put and is empty. The help, in contrast, must be missing altogether.
    const auto m = describe<CDDMethod>(SUPERVISIONRST_LOCAL_PostEdit);
    EXPECT_EQ(m->label() ? m->label()->str() : "-", "");
    EXPECT_FALSE(m->help());
    EXPECT_EQ(m->getAccess(), std::optional<int>(1));
    // Comparing whole masks against one that holds class 14 alone also catches any further class,
    // which asking for class 14 would not.
    CDDMethodClass fourteen;
    fourteen.putClassInfo(enumDDVariableClassType(14), true);
    EXPECT_EQ(m->classes().mask(), fourteen.mask());
    // The comparison is with a filled optional, so a validity that was never put fails as well as
    // one that is false.
    EXPECT_EQ(m->getValidity(), std::optional<bool>(true));
}

// Each row of kCases is filled at four states, and both the outcome and the number of locking
// reads are checked. At the locked state the access state alone refuses, so the locking is not
// read; at service access with closed locking it is read once and then refuses.
TEST_F(ProcessService, EachIsWrittenUnderItsAccessRuleOnly) {
    struct State {
        int state, locking;
        bool customer, service;  // whether each rule grants writing
        std::size_t lockingReads;
    };
    // clang-format off
    const State states[] = {
        {kCustomer, kOpen, true, false, 1},
        {kService, kOpen, true, true, 1},
        {kService, kClosed, false, false, 1},
        {kLocked, kOpen, false, false, 0},
    };
    // clang-format on
    for (const State& s : states) {
        // The state must be in place before the fills below, since write access is settled while a
        // variable is described.
        access(s.state, s.locking);
        for (const Case& c : kCases) {
            const auto v = describe<CDDVariable>(c.id);
            // The && binds before the ?:, so this reads as: the customer's rule takes s.customer,
            // the service's rule takes s.service, and kNever gives false. At customer access a
            // service-rule variable such as SERVICEVORTEXWARNLEVEL is thus expected to be
            // read-only.
            const bool write = c.write == kCustomerRule ? s.customer : c.write == kServiceRule && s.service;
            EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << c.id << "/" << s.state;
            EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), write) << c.id << "/" << s.state << "/" << s.locking;
            // The service rule does not read the write locking at customer access.
            const std::size_t lockingReads =
                c.write == kNever || (c.write == kServiceRule && s.state != kService) ? 0 : s.lockingReads;
            // The rule's own reads: a collection member that the host fills
            // afterwards (the mating pipe's unit) reads for its own rule.
            std::size_t read = 0;
            for (const auto& call : host.calls()) {
                if (call.operation == "getCollection") break;
                read += call.operation == "getVariableValue" && call.item == "phys_write_locking" ? 1 : 0;
            }
            // The count is exact, so a rule that reads the locking twice, or reads it where the
            // access state has already refused, fails even if the outcome is right.
            EXPECT_EQ(read, lockingReads) << c.id << "/" << s.state;
        }
    }
}

TEST_F(ProcessService, ServiceOnlyEnumeratorsFollowTheAccessStateAtTheirPlace) {
    const std::vector<DDLong> errors = {61442, 61424, 60795, 60810, 60811, 60812, 60815, 60917, 60918, 61017, 61426};
    // The lists are built in the order the enumerators are offered. The two service codes go
    // behind the 11 common ones, and 61114 is appended after them, giving 14 at service access and
    // 12 otherwise; appending 61114 first would put the service codes in the wrong place.
    std::vector<DDLong> serviceErrors = errors;
    serviceErrors.insert(serviceErrors.end(), {61107, 61108});
    std::vector<DDLong> allErrors = errors;
    allErrors.push_back(61114);
    serviceErrors.push_back(61114);
    const std::vector<DDLong> resets = {61444, 62336, 62354};
    const std::vector<DDLong> serviceResets = {61444, 62336, 62354, 62355, 62356};
    struct Case {
        DDLong id;
        int state, locking;
        std::vector<DDLong> offered;
        std::vector<std::string> reads;  // the access rule's, then the enumerators'
    };
    // These names hide the file's constant S inside this test. The customer's rule reads the state
    // once at customer access and twice otherwise, the service's rule once; the locking follows
    // only if the state allows writing, and the enumerators read the state last. SUPERVISIONRST
    // thus gives {S, L, S} for the customer, {S, S, S} when locked and {S, S, L, S} for the
    // service.
    const std::string S = "HMISTATELOCKING", L = "phys_write_locking";
    // clang-format off
    const Case cases[] = {
        {SUPERVISIONASSIGNSYSERROR, kCustomer, kOpen, allErrors, {S, S}},
        {SUPERVISIONASSIGNSYSERROR, kLocked, kOpen, allErrors, {S, S}},
        {SUPERVISIONASSIGNSYSERROR, kService, kClosed, serviceErrors, {S, L, S}},
        {SUPERVISIONASSIGNSYSERROR, kService, kOpen, serviceErrors, {S, L, S}},
        {SUPERVISIONRST, kCustomer, kOpen, resets, {S, L, S}},
        {SUPERVISIONRST, kLocked, kOpen, resets, {S, S, S}},
        {SUPERVISIONRST, kService, kClosed, serviceResets, {S, S, L, S}},
        {SUPERVISIONRST_LOCAL, kCustomer, kClosed, resets, {S, L, S}},
        {SUPERVISIONRST_LOCAL, kService, kOpen, serviceResets, {S, S, L, S}},
    };
    // clang-format on
    for (const Case& c : cases) {
        access(c.state, c.locking);
        // The variable's own value does not decide what is offered.
        set(catalogueEntry(c.id).name, c.id == SUPERVISIONASSIGNSYSERROR ? 61107 : 62355);
        const auto v = describe<CDDVariable>(c.id);
        EXPECT_EQ(test::values(*v->getTypeInfo()), c.offered) << c.id << "/" << c.state;
        // All reads are compared here, those of the access rules included, since their order
        // against the enumerators' read is part of what is checked.
        EXPECT_EQ(host.reads(), c.reads) << c.id << "/" << c.state;
        // The largest value is the maximum index at every state.
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), c.id == SUPERVISIONASSIGNSYSERROR ? 61442 : 62356);
    }
}

// For each case the selectors are set, the variable is filled, and both its unit and the selectors
// read are compared. A code without a unit text, such as density 0 or temperature 1004, gives an
// empty unit that is still put.
TEST_F(ProcessService, UnitsFollowTheirSelectorsReadOnce) {
    struct Case {
        DDLong id;
        std::vector<std::pair<const char*, int>> values;
        const char* unit;
        std::vector<std::string> reads;  // but the access rules'
    };
    // clang-format off
    const Case cases[] = {
        // the densities: "kg/l" where the list reads "kg/L"; two codes share "lb/gal", six "lb/bbl"
        {PROCPARAFIXOPNDENSITY, {{"SYSUNITDENSITY", 1103}}, "kg/l", {"SYSUNITDENSITY"}},
        {PROCPARAFIXOPNDENSITY, {{"SYSUNITDENSITY", 1430}}, "lb/gal", {"SYSUNITDENSITY"}},
        {PROCPARAFIXREFDENSITY, {{"SYSUNITDENSITY", 1108}}, "lb/gal", {"SYSUNITDENSITY"}},
        {PROCPARAFIXREFDENSITY, {{"SYSUNITDENSITY", 34313}}, "lb/bbl", {"SYSUNITDENSITY"}},
        {PROCPARAFIXREFDENSITY, {{"SYSUNITDENSITY", 34304}}, "g/cc", {"SYSUNITDENSITY"}},
        {PROCPARAFIXOPNDENSITY, {{"SYSUNITDENSITY", 0}}, "", {"SYSUNITDENSITY"}},
        // the temperature: "°R" where the list reads "R"
        {PROCPARAFIXOPNTEMPERATURE, {{"SYSUNITTEMPERATURE", 1003}}, "\xB0R", {"SYSUNITTEMPERATURE"}},
        {PROCPARAFIXOPNTEMPERATURE, {{"SYSUNITTEMPERATURE", 1001}}, "\xB0" "C", {"SYSUNITTEMPERATURE"}},
        {PROCPARAFIXOPNTEMPERATURE, {{"SYSUNITTEMPERATURE", 1004}}, "", {"SYSUNITTEMPERATURE"}},
        // the nominal size, read directly or through the collection member
        {SENSVORTEXPARACALIBDIAMETER, {{"trans1_nominal_size_units", 1019}}, "inch", {"trans1_nominal_size_units"}},
        {SENSVORTEXPARACALIBDIAMETER, {{"trans1_nominal_size_units", 1013}}, "mm", {"trans1_nominal_size_units"}},
        {SENSVORTEXPARACALIBDIAMETER, {{"trans1_nominal_size_units", 0}}, "", {"trans1_nominal_size_units"}},
        {PROCPARAMATINGPIPE, {{"trans1_nominal_size_units", 1019}}, "inch", {"trans1_nominal_size_units"}},
        {PROCPARAMATINGPIPE, {{"trans1_nominal_size_units", 1013}}, "mm", {"trans1_nominal_size_units"}},
        {PROCPARAMATINGPIPE, {{"trans1_nominal_size_units", 7}}, "", {"trans1_nominal_size_units"}},
        // the standard volume flow: the unit texts, not the list's
        {STDVOLFLOW, {{"SYSUNITSTDVOLFLOW", 33029}}, "Scf/min", {"SYSUNITSTDVOLFLOW"}},
        {STDVOLFLOW, {{"SYSUNITSTDVOLFLOW", 33027}}, "Sm\xB3/day", {"SYSUNITSTDVOLFLOW"}},
        {STDVOLFLOW, {{"SYSUNITSTDVOLFLOW", 1524}}, "Nm\xB3/h", {"SYSUNITSTDVOLFLOW"}},
        {STDVOLFLOW, {{"SYSUNITSTDVOLFLOW", 1349}}, "", {"SYSUNITSTDVOLFLOW"}},
        // the simulated value: the measurand first, then only its unit
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61440}}, " ", {"SUPERVISIONSIMMEASVAR"}},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61457}, {"trans1_volume_flow_units_vh", 57356}}, "CUSTOM UNIT",
         {"SUPERVISIONSIMMEASVAR", "trans1_volume_flow_units_vh"}},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61457}, {"trans1_volume_flow_units_vh", 1349}}, "m\xB3/h",
         {"SUPERVISIONSIMMEASVAR", "trans1_volume_flow_units_vh"}},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61456}, {"trans1_mass_flow_units_vh", 1322}}, "kg/s",
         {"SUPERVISIONSIMMEASVAR", "trans1_mass_flow_units_vh"}},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61456}, {"trans1_mass_flow_units_vh", 1349}}, "",
         {"SUPERVISIONSIMMEASVAR", "trans1_mass_flow_units_vh"}},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61458}, {"SYSUNITSTDVOLFLOW", 1524}}, "Nm\xB3/h",
         {"SUPERVISIONSIMMEASVAR", "SYSUNITSTDVOLFLOW"}},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61470}}, "", {"SUPERVISIONSIMMEASVAR"}},
    };
    // clang-format on
    access(kCustomer, kOpen);
    for (const Case& c : cases) {
        // Clearing keeps a selector of an earlier case from supplying a unit in this one. It comes
        // before access(), which has to put the access values anew.
        host.clearValues();
        access(kCustomer, kOpen);
        for (const auto& [name, value] : c.values) set(name, value);
        const auto v = describe<CDDVariable>(c.id);
        // This holds for the unknown codes too: their unit is empty but present, and the next line
        // dereferences it.
        ASSERT_TRUE(v->constantUnit()) << c.id;
        EXPECT_EQ(v->constantUnit()->str(), c.unit) << c.id << "/" << c.values.front().second;
        // A single entry shows that the selector was read once. For the simulated value, 61457
        // adds the volume flow unit and 61456 the mass flow unit, while 61440 and 61470 stop after
        // the measurand.
        EXPECT_EQ(ownReads(), c.reads) << c.id << "/" << c.values.front().second;
    }
}

TEST_F(ProcessService, TheMatingPipeAsksForTheCollectionTheMemberAndItsValueInTurn) {
    set("trans1_nominal_size_units", 1019);
    // The described variable is dropped at once; only the calls it caused at the host are looked
    // at.
    describe<CDDVariable>(PROCPARAMATINGPIPE);
    std::vector<std::string> asked;
    bool registryFirst = true;
    // Starts empty, so a first call that is not getRegistry already fails the check.
    std::string previous;
    for (const auto& c : host.calls()) {
        if (c.operation == "getRegistry") {
            previous = c.operation;
            continue;
        }
        // The registry is fetched anew before every query.
        registryFirst = registryFirst && previous == "getRegistry";
        previous = c.operation;
        // Calls for the access values are left out of the list, yet they have passed the registry
        // check above like the others.
        if (c.item != "HMISTATELOCKING" && c.item != "phys_write_locking") asked.push_back(c.operation + " " + c.item);
    }
    EXPECT_TRUE(registryFirst);
    // The unit is reached in three steps: the collection, its member SYSUNITNOMINALDIAMETER, and
    // the variable that member names. The member's name and the variable's name differ, so the
    // last entry shows that the reference was resolved.
    EXPECT_EQ(asked, (std::vector<std::string>{"getCollection patch", "getCollectionMember SYSUNITNOMINALDIAMETER",
                                               "getVariableValue trans1_nominal_size_units"}));
}

TEST_F(ProcessService, TheUnitListsOfferTheCatalogueRowsAndTheirOwn) {
    struct Case {
        DDLong id;
        DDLong value;
        const char* description;
        const char* help;  // English part
    };
    // clang-format off
    const Case cases[] = {
        {SYSUNITDENSITY, 1097, "kg/m\xB3", "Kilograms per cubic meter"},
        {SYSUNITDENSITY, 1103, "kg/L", "Kilograms per liter"},
        {SYSUNITDENSITY, 1430, "lb/ImpGal", "Pound per Imperial gallon"},
        {SYSUNITDENSITY, 34311, "lb/US bbl NORM.", ""},
        {SYSUNITDENSITY, 34316, "lb/imp.bbl PETR.", ""},
        {SYSUNITSTDVOLFLOW, 1525, "Nm\xB3/day", ""},
        {SYSUNITSTDVOLFLOW, 33025, "Sm\xB3/m", ""},
        {SYSUNITSTDVOLFLOW, 33031, "Scf/d", ""},
        {SYSUNITTEMPERATURE, 1003, "R", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = describe<CDDVariable>(c.id);
        const CDDEnumerator* found = nullptr;
        // The pointer refers to an entry in the list of v, so v has to live until the checks below
        // are done.
        for (const auto& e : v->getTypeInfo()->enumerators().items()) {
            if (e.getValue().toLong() == c.value) found = &e;
        }
        // A value that is not offered leaves the pointer null, and the lines below would
        // dereference it.
        ASSERT_NE(found, nullptr) << c.value;
        EXPECT_EQ(found->getDescription().str(), c.description) << c.value;
        EXPECT_EQ(test::english(found->getHelp()), c.help) << c.value;
    }
    // A five-language help, two blanks before each marker.
    const auto density = describe<CDDVariable>(SYSUNITDENSITY);
    // The first entry is 1097, as the density row of kCases lists it. In the expected text the
    // literal is split after \xFA because the following "b" is a hexadecimal digit and would
    // otherwise be taken into the escape.
    EXPECT_EQ(density->getTypeInfo()->enumerators().items()[0].getHelp().str(),
              "Kilograms per cubic meter  |de|Kilogramm pro Kubikmeter  |fr|Kilogrammes par m\xE8tre cube  "
              "|it|Chilogrammi per metro cubo  |es|Kilogramos por metro c\xFA"
              "bico");
}

// The variables are not filled here; only their validity is asked for, with just the values a case
// names. The simulated value is invalid at 61440 but valid at 61470, although that code gives it
// an empty unit.
TEST_F(ProcessService, ValidityFollowsTheAccessStateAndTheSelections) {
    struct Case {
        DDLong id;
        std::vector<std::pair<const char*, int>> values;
        bool valid;
    };
    // clang-format off
    const Case cases[] = {
        {SENSVORTEXPARACALIBDIAMETER, {{"HMISTATELOCKING", kService}}, true},
        {SENSVORTEXPARACALIBDIAMETER, {{"HMISTATELOCKING", kCustomer}}, false},
        {SERVICEVORTEXWARNLEVEL, {{"HMISTATELOCKING", kLocked}}, false},
        {SUPERVISIONOPERATIONHOURS, {{"HMISTATELOCKING", kCustomer}}, false},
        {SUPERVISIONOPERATIONHOURSSINCERESET, {{"HMISTATELOCKING", kService}}, true},
        {SUPERVISIONPRESENTSYSCONDSTRING, {{"HMISTATELOCKING", kLocked}}, true},
        {SUPERVISIONRSTFCTBLOCKFAILURE, {{"HMISTATELOCKING", kCustomer}}, true},
        {SUPERVISIONRSTFCTBLOCKFAILURE, {{"HMISTATELOCKING", kLocked}}, false},
        {PROCPARALOWFLOWCUTHYST, {{"PROCPARAASSIGNLOWFLOW", 61440}}, false},
        {PROCPARALOWFLOWCUTHYST, {{"PROCPARAASSIGNLOWFLOW", 61456}}, true},
        {SUPERVISIONCATEGORYSYSERROR, {{"SUPERVISIONASSIGNSYSERROR", 61442}}, false},
        {SUPERVISIONCATEGORYSYSERROR, {{"SUPERVISIONASSIGNSYSERROR", 61426}}, true},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61440}}, false},
        {SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61470}}, true},
        {PROCPARAMATINGPIPE, {{"HMISTATELOCKING", kLocked}}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Without this, an access state or selection from an earlier case would still count in one
        // that does not set it.
        host.clearValues();
        for (const auto& [name, value] : c.values) set(name, value);
        EXPECT_EQ(variableValid(c.id), c.valid) << c.id << "/" << c.values.front().second;
    }
}

TEST_F(ProcessService, HostFailuresPassOutAndLeaveNothing) {
    // With service access and open locking the rules go on to read the locking, and with 61456
    // below the simulated value goes on to read the mass flow unit. That gives the host more calls
    // at which it can fail.
    access(kService, kOpen);
    set("SUPERVISIONSIMMEASVAR", 61456);
    // The sweep takes a range of ids, so it runs once on each side of 744.
    expectHostFailuresLeaveNothing(kFirst, kLastBefore);
    expectHostFailuresLeaveNothing(kFirstAfter, kLast);
}

}  // namespace
}  // namespace ddm
