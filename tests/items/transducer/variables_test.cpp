// The transducer's variables as the host receives them: who may write them in
// which access state, the class list by parent class, the low flow cutoff that
// follows the volume flow upper limit, the unit texts their unit variables
// select, and the settings where an item departs from its family.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/item_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::defaultOf;
using test::values;

// Holds what the tests below share: the ids they sweep, the two values the write rules read, and
// the unit an item ends up with.
class TransducerVariables : public test::ItemTest {
protected:
    // The transducer's ids form two runs, both inclusive, and one id apart from them. The sweeping
    // tests go through this list, so an item whose id falls within a run is covered without being
    // named, and one outside has to be added here.
    static std::vector<DDLong> itemIds() {
        std::vector<DDLong> ids;
        for (DDLong id = trans1; id <= DynDummyInt1; ++id) ids.push_back(id);
        for (DDLong id = trans1_calibration_factor_vh; id <= VortexFreqMin; ++id) ids.push_back(id);
        ids.push_back(HMISTATELOCKING_BACKUP);
        return ids;
    }
    static std::vector<DDLong> variableIds() {
        std::vector<DDLong> ids;
        for (DDLong id : itemIds()) {
            if (catalogueEntry(id).kind == DD_OBJECT_VARIABLE) ids.push_back(id);
        }
        return ids;
    }
    // Sets the pair of values the write rules look at. It takes effect on items described
    // afterwards, so call it before describeAs.
    void access(int state, int writeLocking) {
        set("HMISTATELOCKING", state);
        set("phys_write_locking", writeLocking);
    }
    // Describes the item anew, so the host's log afterwards belongs to it. "(none)" means that no
    // unit was put, while "" means that a unit was put with an empty text; the tests below rely on
    // the difference.
    std::string unitOf(DDLong id) {
        const auto v = describeAs<CDDVariable>(id);
        return v->constantUnit() ? v->constantUnit()->str() : "(none)";
    }
};

// --------------------------------------------------------------- handling

// Write handling by access state and write locking: the maker's parameters
// follow the customer's rule, the sensor's serial number the service's, the
// profile's writable parameters need neither.
TEST_F(TransducerVariables, WriteHandlingFollowsTheAccessRulesOverEveryState) {
    // The customer's parameters are writable with write locking 2457 and access state 61955 or
    // 61956.
    const std::set<DDLong> customer = {
        trans1_nominal_size_units,         trans1_low_flow_cutoff_vh,   trans1_mass_flow_hi_limit,
        trans1_mass_flow_lo_limit,         trans1_mass_flow_units_vh,   trans1_nominal_size,
        trans1_volume_flow_lower_limit_vh, trans1_volume_flow_units_vh, trans1_volume_flow_upper_limit_vh};
    // Narrower than the customer's rule: 61956 is the one listed access state that opens it, again
    // with write locking 2457.
    const std::set<DDLong> service = {VERSIONINFODSCSENSNR};
    const std::set<DDLong> always = {trans1_tag_desc,
                                     trans1_strategy,
                                     trans1_alert_key,
                                     trans1_target_mode,
                                     trans1_low_flow_cutoff,
                                     trans1_volume_flow_units,
                                     trans1_vortex_frequency_units,
                                     DynDummyInt1};
    // Without a handling of their own (below): the object keeps what it brought.
    const std::set<DDLong> untouched = {trans1_calibration_factor, trans1_volume_flow_unit,
                                        trans1_vortex_frequency_unit, trans1_flow_direction, _QGNGSD_C1_Timeout};
    // Four of the six states allow neither group to write: access state 61954 or 0 despite locking
    // 2457, and 61955 or 61956 with locking 0. Both values have to fit.
    struct State {
        int access;
        int writeLocking;
        bool customerWrites;
        bool serviceWrites;
    };
    // clang-format off
    const State states[] = {
        {61955, 2457, true, false}, {61956, 2457, true, true},  {61954, 2457, false, false},
        {61955, 0, false, false},   {61956, 0, false, false},   {0, 2457, false, false},
    };
    // clang-format on
    for (const State& s : states) {
        // The handling is settled while the item is described, so the state is set first and each
        // item is described again for each state.
        access(s.access, s.writeLocking);
        for (DDLong id : variableIds()) {
            if (untouched.count(id)) continue;
            const auto v = describeAs<CDDVariable>(id);
            // An id in none of the sets must be read-only in each state, so a variable added
            // within the id runs has to be placed in a set to be writable. For example,
            // trans1_nominal_size is expected writable at 61955/2457 and not at 61955/0.
            const bool write =
                always.count(id) || (customer.count(id) && s.customerWrites) || (service.count(id) && s.serviceWrites);
            EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << id;
            EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), write) << id << " in " << s.access << "/" << s.writeLocking;
        }
    }
}

// The read log shows how far each rule gets. The customer's compares the access state with 61955
// first, and a hit goes on to write locking. 61956 misses that, so the state is read a second
// time; 61954 misses twice and locking is not read. The service's rule compares with 61956 alone.
TEST_F(TransducerVariables, TheRulesReadTheAccessStateAndWriteLockingInTheirOrder) {
    struct Case {
        DDLong id;
        int access;
        std::vector<std::string> reads;
    };
    // clang-format off
    const Case cases[] = {
        {trans1_nominal_size, 61955, {"HMISTATELOCKING", "phys_write_locking"}},
        {trans1_nominal_size, 61956, {"HMISTATELOCKING", "HMISTATELOCKING", "phys_write_locking"}},
        {trans1_nominal_size, 61954, {"HMISTATELOCKING", "HMISTATELOCKING"}},
        {VERSIONINFODSCSENSNR, 61956, {"HMISTATELOCKING", "phys_write_locking"}},
        {VERSIONINFODSCSENSNR, 61955, {"HMISTATELOCKING"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        access(c.access, 0);
        describe(c.id);
        // The loop does not clear the log itself; the comparison relies on it starting over with
        // each describe.
        EXPECT_EQ(host.reads(), c.reads) << c.id << " in " << c.access;
    }
}

// An item that puts no handling must leave an object's existing flags alone. used() supplies an
// object that comes with settings, and here both flags must survive without one host read.
TEST_F(TransducerVariables, ItemsWithoutHandlingKeepWhatTheObjectBrought) {
    for (DDLong id : {trans1_calibration_factor, trans1_volume_flow_unit, trans1_vortex_frequency_unit,
                      trans1_flow_direction, _QGNGSD_C1_Timeout}) {
        const auto v = describe<CDDVariable>(id, used(id));
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << id;
        EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE)) << id;
        EXPECT_TRUE(host.reads().empty()) << id;
    }
    // One with a handling clears what it brought.
    const auto v = describe<CDDVariable>(trans1_volume_flow_value, used(trans1_volume_flow_value));
    EXPECT_FALSE(v->getHandling(DD_HANDLING_WRITE));
}

// --------------------------------------------------------------- class list

TEST_F(TransducerVariables, TheClassListFollowsTheParentClassReadOnce) {
    // Each list begins with 1 and ends with 250 to 253; the parent class decides what stands
    // between, such as 2, 3, 4 and 5 for parent class 3. Class 5 is not among the parent classes
    // offered and gets the same short list as 6, 7 and 252.
    struct Case {
        int parentClass;
        std::vector<DDLong> classes;
    };
    // clang-format off
    const Case cases[] = {
        {1, {1, 2, 3, 250, 251, 252, 253}},
        {2, {1, 2, 3, 16, 17, 18, 250, 251, 252, 253}},
        {3, {1, 2, 3, 4, 5, 250, 251, 252, 253}},
        {4, {1, 2, 4, 250, 251, 252, 253}},
        {6, {1, 250, 251, 252, 253}},
        {5, {1, 250, 251, 252, 253}},
        {7, {1, 250, 251, 252, 253}},
        {252, {1, 250, 251, 252, 253}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("trans1_blk_parent_class", c.parentClass);
        const auto v = describeAs<CDDVariable>(trans1_blk_class);
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(values(t), c.classes) << c.parentClass;
        // "i:2" names kind and value, the int 2. The default does not vary with the parent class.
        EXPECT_EQ(defaultOf(t), "i:2") << c.parentClass;
        EXPECT_EQ(t.maxEnumIndex().value_or(-1), 253) << c.parentClass;
        EXPECT_EQ(host.reads(), std::vector<std::string>{"trans1_blk_parent_class"}) << c.parentClass;
    }
    set("trans1_blk_parent_class", 2);
    const auto v = describeAs<CDDVariable>(trans1_blk_class);
    // With parent class 2 the rows run 1, 2, 3, 16, 17, 18, so row 5 is class 18.
    EXPECT_STREQ(v->getTypeInfo()->enumerators().items().at(5).getDescription().ptr(), "TC + RTD + R + DC U");
}

// --------------------------------------------------------------- low flow cutoff

// The default is the upper limit's five-hundredth, the largest value its
// fifth, both doubles; a limit that is no positive finite float gives the
// limit's own default instead, never a range that ends below 0.0 or at an
// infinity or NaN.
TEST_F(TransducerVariables, TheLowFlowCutoffFollowsTheUpperLimit) {
    // The limit is a variant, so that the cases can feed an int, a float, a double, a string and
    // an empty value, not just different numbers.
    struct Case {
        CDDCommonVariant limit;
        double byDefault;
        double largest;
    };
    // The limit's own default: the rejected cases give 26397.9 / 500 = 52.7958 and 26397.9 / 5 =
    // 5279.58.
    const double fallback = 26397.9;
    // clang-format off
    const Case cases[] = {
        {26397.9, 26397.9 / 500.0, 26397.9 / 5.0},
        {26397, 26397 / 500.0, 26397 / 5.0},  // an int divides as a double: not 52 and 5279
        {100.0f, 0.2, 20.0},
        {3.4e38, 3.4e38 / 500.0, 3.4e38 / 5.0},
        {0, fallback / 500.0, fallback / 5.0},
        {0.0, fallback / 500.0, fallback / 5.0},
        {-1, fallback / 500.0, fallback / 5.0},
        {-26397.9, fallback / 500.0, fallback / 5.0},
        {1e300, fallback / 500.0, fallback / 5.0},  // beyond the float range
        {std::numeric_limits<double>::infinity(), fallback / 500.0, fallback / 5.0},
        {std::numeric_limits<double>::quiet_NaN(), fallback / 500.0, fallback / 5.0},
        {"x", fallback / 500.0, fallback / 5.0},
        {CDDCommonVariant(), fallback / 500.0, fallback / 5.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        host.setValue("trans1_volume_flow_upper_limit", c.limit);
        const auto v = describeAs<CDDVariable>(trans1_low_flow_cutoff);
        const CDDType& t = *v->getTypeInfo();
        const std::string what = std::to_string(c.limit.toDouble());
        ASSERT_TRUE(t.defaultValue()) << what;
        EXPECT_EQ(t.defaultValue()->kind(), CDDCommonVariant::Double) << what;
        EXPECT_DOUBLE_EQ(t.defaultValue()->toDouble(), c.byDefault) << what;
        ASSERT_EQ(t.minValues().size(), 1u) << what;
        ASSERT_EQ(t.maxValues().size(), 1u) << what;
        EXPECT_EQ(t.minValues().at(0), CDDCommonVariant(0.0)) << what;
        EXPECT_EQ(t.maxValues().at(0).kind(), CDDCommonVariant::Double) << what;
        EXPECT_DOUBLE_EQ(t.maxValues().at(0).toDouble(), c.largest) << what;
        EXPECT_TRUE(std::isfinite(t.maxValues().at(0).toDouble()) && t.maxValues().at(0).toDouble() <= FLT_MAX);
        EXPECT_EQ(t.maxRangeNo().value_or(-1), 0) << what;
        // The limit is read twice, in line with the two settings derived from it. The list also
        // shows that writing, expected below, depends on neither access state nor write locking.
        EXPECT_EQ(host.reads(),
                  (std::vector<std::string>{"trans1_volume_flow_upper_limit", "trans1_volume_flow_upper_limit"}))
            << what;
        EXPECT_STREQ(t.displayFormat()->ptr(), "%G");
        EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE));
    }
}

// --------------------------------------------------------------- units

TEST_F(TransducerVariables, FlowItemsCarryTheUnitTheirUnitVariableSelects) {
    // The same code can give two texts: 57356 is "CUSTOM UNIT" for the lower limit and "CUSTOM
    // UNIT 2" for the upper one. A code of the wrong quantity, such as 1349 for a mass flow, puts
    // "" rather than no unit.
    struct Case {
        DDLong id;
        const char* selector;
        int value;
        const char* unit;
    };
    // clang-format off
    const Case cases[] = {
        {trans1_mass_flow_hi_limit, "trans1_mass_flow_units_vh", 1322, "kg/s"},
        {trans1_mass_flow_lo_limit, "trans1_mass_flow_units_vh", 1321, "g/day"},
        {trans1_mass_flow_value_vh, "trans1_mass_flow_units_vh", 33287, "ton/day"},
        {trans1_mass_flow_value_vh, "trans1_mass_flow_units_vh", 1349, ""},
        {trans1_volume_flow_lower_limit_vh, "trans1_volume_flow_units_vh", 57356, "CUSTOM UNIT"},
        {trans1_volume_flow_upper_limit_vh, "trans1_volume_flow_units_vh", 57356, "CUSTOM UNIT 2"},
        {trans1_volume_flow_value_vh, "trans1_volume_flow_units_vh", 57358, "CUSTOM UNIT 4"},
        {trans1_volume_flow_value_vh, "trans1_volume_flow_units_vh", 1349, "m\xB3/h"},
        {trans1_volume_flow_lower_limit_vh, "trans1_volume_flow_units_vh", 1077, ""},
    };
    // clang-format on
    access(61954, 0);
    // Access state 61954, set above, stops the write rules before they read write locking, so the
    // access state is the one extra name to take out of the log.
    for (const Case& c : cases) {
        set(c.selector, c.value);
        EXPECT_EQ(unitOf(c.id), c.unit) << c.id << " " << c.value;
        std::vector<std::string> reads = host.reads();
        reads.erase(std::remove(reads.begin(), reads.end(), "HMISTATELOCKING"), reads.end());
        EXPECT_EQ(reads, std::vector<std::string>{c.selector}) << c.id;
    }
}

TEST_F(TransducerVariables, TheMakersCutoffTakesTheUnitOfItsAssignedQuantity) {
    struct Case {
        int quantity;
        const char* unit;
        // The reads that follow the quantity's. 61440 has the fixed " " and 0 puts "", both
        // without reading a unit variable.
        std::vector<std::string> unitReads;
    };
    set("trans1_mass_flow_units_vh", 1325);
    set("trans1_volume_flow_units_vh", 57355);
    set("SYSUNITSTDVOLFLOW", 33027);
    // clang-format off
    const Case cases[] = {
        {61440, " ", {}},
        {61456, "kg/day", {"trans1_mass_flow_units_vh"}},
        {61457, "CUSTOM UNIT", {"trans1_volume_flow_units_vh"}},
        {61458, "Sm\xB3/day", {"SYSUNITSTDVOLFLOW"}},
        {0, "", {}},
    };
    // clang-format on
    access(61954, 0);
    for (const Case& c : cases) {
        set("PROCPARAASSIGNLOWFLOW", c.quantity);
        EXPECT_EQ(unitOf(trans1_low_flow_cutoff_vh), c.unit) << c.quantity;
        // The whole log counts here, unfiltered: the customer's rule reads the access state twice
        // at 61954, then the quantity is read, then at most one unit variable.
        std::vector<std::string> expected = {"HMISTATELOCKING", "HMISTATELOCKING", "PROCPARAASSIGNLOWFLOW"};
        expected.insert(expected.end(), c.unitReads.begin(), c.unitReads.end());
        EXPECT_EQ(host.reads(), expected) << c.quantity;
    }
}

// Fixed units, and the items that put none.
TEST_F(TransducerVariables, FixedUnitsAndNoUnit) {
    EXPECT_EQ(unitOf(trans1_calibration_factor_vh), "P/L");
    EXPECT_EQ(unitOf(trans1_vortex_frequency_value), "Hz");
    EXPECT_EQ(unitOf(VortexFreqMax), "Hz");
    EXPECT_EQ(unitOf(VortexFreqMin), "Hz");
    for (DDLong id : {trans1_nominal_size, trans1_volume_flow_value, trans1_low_flow_cutoff, HMISTATELOCKING_BACKUP}) {
        EXPECT_EQ(unitOf(id), "(none)") << id;
    }
}

// --------------------------------------------------------------- departures

// Formats, ranges, defaults (of their kind) and initial values where the
// items depart from their families.
TEST_F(TransducerVariables, FormatsRangesAndDefaultsKeepTheirKinds) {
    // The strings carry the kind as well as the value, so "i:0" and "d:0.000000" are different
    // defaults. An empty string means that nothing was put.
    struct Case {
        DDLong id;
        const char* display;
        const char* edit;
        std::vector<std::string> range;  // min, max as defaultOf writes them; empty: none
        std::string byDefault;
        std::string initial;
    };
    // Builds the same form as defaultOf does for a double; std::to_string writes six decimals, so
    // d(0.1) is "d:0.100000".
    const auto d = [](double x) { return "d:" + std::to_string(x); };
    // clang-format off
    const Case cases[] = {
        {trans1_calibration_factor, ".6f", "8.6f", {d(0.1), d(9.9)}, d(1.0), ""},
        {trans1_calibration_factor_vh, "7.6f", "7.6f", {d(0.0), d(1000.0)}, "i:1", ""},
        {trans1_low_flow_cutoff_vh, "%G", "%G", {d(0.0), "i:10000"}, "i:0", ""},
        {trans1_mass_flow_hi_limit, "%G", "%G", {}, d(3.40282e38), ""},
        {trans1_mass_flow_lo_limit, "%G", "%G", {}, "i:0", ""},
        {trans1_mass_flow_value_vh, "5.2f", "5.2f", {}, d(0.0), d(0.0)},
        {trans1_nominal_size, "%G", "%G", {}, "i:25", ""},
        {trans1_volume_flow_lower_limit_vh, "%G", "%G", {}, "i:0", ""},
        {trans1_volume_flow_upper_limit_vh, "%G", "%G", {}, d(3.40282e38), ""},
        {trans1_volume_flow_value_vh, "5.2f", "5.2f", {}, d(0.0), d(0.0)},
        {trans1_vortex_frequency_value, "5.2f", "5.2f", {}, d(0.0), d(0.0)},
        {VortexFreqMax, "%G", "%G", {}, d(2000.0), d(2000.0)},
        {VortexFreqMin, "%G", "%G", {}, d(0.0), d(0.0)},
        {trans1_volume_flow_lower_limit, "%G", "%G", {}, d(-26397.9), ""},
        {trans1_volume_flow_upper_limit, "%G", "%G", {}, d(26397.9), ""},
        {trans1_vortex_frequency_upper_limit, "%G", "%G", {}, "", ""},
    };
    // clang-format on
    const auto text = [](const CDDCommonVariant& v) {
        // Formats a single value by making it the default of a scratch type, so range ends and
        // initial values are written by the same rule as defaults.
        CDDType t(DD_TYPE_FLOAT);
        t.putDefaultValue(v);
        return defaultOf(t);
    };
    for (const Case& c : cases) {
        const auto v = describeAs<CDDVariable>(c.id);
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.displayFormat()->str(), c.display) << c.id;
        EXPECT_EQ(t.editFormat()->str(), c.edit) << c.id;
        std::vector<std::string> range;
        // The loops take the variant from each entry's second. Minimums come before maximums, so
        // one range gives {min, max}.
        for (const auto& x : t.minValues()) range.push_back(text(x.second));
        for (const auto& x : t.maxValues()) range.push_back(text(x.second));
        EXPECT_EQ(range, c.range) << c.id;
        // Without a range the number must be present and -1; -2 stands for a number that was not
        // put, so the two cases cannot be confused.
        EXPECT_EQ(t.maxRangeNo().value_or(-2), c.range.empty() ? -1 : 0) << c.id;
        EXPECT_EQ(defaultOf(t), c.byDefault) << c.id;
        EXPECT_EQ(t.initialValue() ? text(*t.initialValue()) : "", c.initial) << c.id;
    }
}

TEST_F(TransducerVariables, ModesAndAlarmSummariesOfferTheirOwnSubsets) {
    struct Case {
        DDLong id;
        std::vector<DDLong> offered;
        // The expected index is not simply the largest code: target mode offers 8 and 16 and
        // expects 0, whereas normal mode offers 8 and expects 8.
        DDLong maxIndex;
        std::string byDefault;
    };
    // clang-format off
    const Case cases[] = {
        {trans1_target_mode, {8, 16}, 0, "i:8"},
        {trans1_actual_mode, {2, 8, 16, 32, 128}, 0, "i:8"},
        {trans1_permitted_mode, {2, 8, 16, 32, 128}, 0, "i:8"},
        {trans1_normal_mode, {8}, 8, ""},
        {trans1_current_state_alarm_sum, {0, 32768}, 32768, ""},
        {trans1_disabled_state_alarm_sum, {0, 32768}, 32768, ""},
        {trans1_blk_parent_class, {1, 2, 3, 4, 6, 7, 252}, 0, "i:3"},
        {trans1_blk_profile, {16385, 16386, 16513, 16514}, 0, "i:16385"},
        {trans1_blk_profile_rev, {512, 605, 607, 768}, 0, "i:768"},
        {trans1_volume_flow_status_limit, {0, 1, 2, 3}, 3, ""},
        {CHECK_CFG, {1, 0}, 0, "i:1"},
        {HMISTATELOCKING_BACKUP, {61954, 61955, 61956}, 0, "i:61955"},
        {trans1_vortex_frequency_units, {1077}, 0, "i:1077"},
        {trans1_nominal_size_units, {1013, 1019}, 0, "i:1013"},
    };
    // clang-format on
    set("trans1_volume_flow_status_quality", 32);
    for (const Case& c : cases) {
        const auto v = describeAs<CDDVariable>(c.id);
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(values(t), c.offered) << c.id;
        // Takes the enumeration's index if there is one, else the bit enumeration's, else -1, so
        // one column serves both types.
        EXPECT_EQ(t.maxEnumIndex().value_or(t.maxBitEnumIndex().value_or(-1)), c.maxIndex) << c.id;
        EXPECT_EQ(defaultOf(t), c.byDefault) << c.id;
    }
}

// Unit lists taken from the unit catalogue keep its symbols and helps; the
// maker's volume flow list has texts of its own and no helps.
TEST_F(TransducerVariables, UnitListsKeepTheirSymbolsAndHelps) {
    struct Case {
        DDLong id;
        std::size_t withHelp;                  // the first rows carry a help, the rest ""
        std::vector<std::string> someSymbols;  // the first rows' descriptions
    };
    // clang-format off
    const Case cases[] = {
        {trans1_nominal_size_units, 2, {"mm", "inch"}},
        {trans1_volume_flow_units, 20, {"m\xB3/s", "m\xB3/min", "m\xB3/h", "m\xB3/d"}},
        {trans1_vortex_frequency_units, 1, {"Hz"}},
        {trans1_mass_flow_units_vh, 16, {"g/s", "g/min", "g/h", "g/d"}},
        {trans1_volume_flow_units_vh, 0, {"m\xB3/s", "m\xB3/min", "m\xB3/h", "m\xB3/day"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = describeAs<CDDVariable>(c.id);
        const auto& rows = v->getTypeInfo()->enumerators().items();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Both sides are booleans: with withHelp 16, rows 0 to 15 must have a help and row 16
            // onward none; with 0, no row may have one.
            EXPECT_EQ(rows[i].getHelp().str().empty(), i >= c.withHelp) << c.id << " row " << i;
            if (i < c.someSymbols.size()) {
                EXPECT_EQ(rows[i].getDescription().str(), c.someSymbols[i]) << c.id;
            }
        }
    }
    const auto mm = describeAs<CDDVariable>(trans1_nominal_size_units);
    EXPECT_EQ(mm->getTypeInfo()->enumerators().items().at(0).getHelp().str(),
              "Millimeter  |fr|Millim\xE8tre  |it|Millimetri  |es|Mil\xEDmentros");
}

TEST_F(TransducerVariables, OnlyTheConditionedItemsReadValues) {
    // Items belong here through a write rule, a selected unit or a setting derived from another
    // variable. trans1_mass_flow_value_vh, for one, is not writable but reads the variable that
    // selects its unit.
    const std::set<DDLong> reading = {trans1_blk_class,
                                      trans1_low_flow_cutoff,
                                      trans1_nominal_size_units,
                                      trans1_low_flow_cutoff_vh,
                                      trans1_mass_flow_hi_limit,
                                      trans1_mass_flow_lo_limit,
                                      trans1_mass_flow_units_vh,
                                      trans1_mass_flow_value_vh,
                                      trans1_nominal_size,
                                      trans1_volume_flow_lower_limit_vh,
                                      trans1_volume_flow_units_vh,
                                      trans1_volume_flow_upper_limit_vh,
                                      trans1_volume_flow_value_vh,
                                      VERSIONINFODSCSENSNR};
    for (DDLong id : itemIds()) {
        if (catalogueEntry(id).kind == DD_OBJECT_COMMAND) continue;
        describe(id);
        // The equality works both ways: an item that reads without being listed fails, and so does
        // a listed item that reads nothing.
        EXPECT_EQ(!host.reads().empty(), reading.count(id) == 1) << id;
    }
}

TEST_F(TransducerVariables, AFailureAtAnyHostCallLeavesNothingBehind) {
    // These values lead along the longer paths: 61955 with 2457 takes the customer's rule through
    // write locking, and 61456 makes the maker's cutoff read the mass flow unit as well, so
    // failures can be tried at those reads too.
    access(61955, 2457);
    set("PROCPARAASSIGNLOWFLOW", 61456);
    for (DDLong id : itemIds()) expectEveryHostFailurePassesOut(id);
}

}  // namespace
}  // namespace ddm
