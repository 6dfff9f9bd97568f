// What each variable is to a data set (a parameter, kept by the device, a
// one-shot act, a copy of another), decided once from the description and
// the host's tables, and the unit a value goes with. The copies' table is
// checked against the description itself: every post-edit action is run, and
// the pairs of variables whose actions copy each into the other are the
// table's.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "host/session/device.h"
#include "host/session/roles.h"
#include "host/session/runs.h"
#include "host/session/session.h"

namespace roles_test {

using ddm::host::DataSet;
using ddm::host::Role;
using ddm::host::Session;

class Roles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }
    void SetUp() override {
        session.setLanguage(ddm::host::Language::En);
        session.load(session.defaults());
    }

    const CDDDefinition& item(const char* name) { return *session.item(name).getcDefinition(); }

    static refhost::LoadedModule* module_;
    Session session{*module_};
};

refhost::LoadedModule* Roles::module_ = nullptr;

TEST_F(Roles, EachVariableHasTheRoleTheDescriptionGivesIt) {
    struct Case {
        const char* variable;
        Role role;
    };
    // clang-format off
    const Case cases[] = {
        // The writes that make the device act (acting.def's values).
        {"SUPERVISIONRST",                Role::Act},        // RESTART SYSTEM, RESET DELIVERY
        {"SUPERVISIONRSTFCTBLOCKFAILURE", Role::Act},        // a failure's reset
        {"HMITST",                        Role::Act},        // the display test
        {"PB_SET_UNIT_TO_BUS",            Role::Act},
        {"func2_TOT_set_tot",             Role::Act},        // dynamic too: an act all the same
        {"phys_factory_reset",            Role::Act},        // factory reset, warm start, address reset
        // Local twins whose edit action passes the act on to the device.
        {"SUPERVISIONRST_LOCAL",          Role::Act},
        {"HMITST_LOCAL",                  Role::Act},
        {"func2_TOT_set_tot_local",       Role::Act},
        // A copy the description keeps in step with its variable.
        {"phys_tag_desc_vh",              Role::Copy},
        // What the device keeps: access, a measurement, what no one writes.
        {"HMISTATELOCKING",               Role::Kept},
        {"HMIACCESSCODE",                 Role::Kept},
        {"trans1_volume_flow_value",      Role::Kept},
        {"phys_software_rev",             Role::Kept},
        // Parameters: also a local twin that is no act, and an offline request
        // that works on the data set alone.
        {"phys_tag_desc",                 Role::Parameter},
        {"func2_TOT_preset_tot",          Role::Parameter},
        {"func2_TOT_unit_tot",            Role::Parameter},
        {"func1_AI_hi_lim_local",         Role::Parameter},
        {"SetUnitToBusOffline",           Role::Parameter},
        {"trans1_low_flow_cutoff_vh",     Role::Parameter},  // carried where another is, but copied by nothing
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ddm::host::roleOf(session, c.variable), c.role) << c.variable;
    // Whatever the access the data set holds: the roles are the description's.
    session.set("HMISTATELOCKING", CDDCommonVariant(61954));  // locked
    for (const Case& c : cases) EXPECT_EQ(ddm::host::roleOf(session, c.variable), c.role) << c.variable << ", locked";
    EXPECT_EQ(ddm::host::copied("phys_tag_desc_vh"), "phys_tag_desc");
    EXPECT_EQ(ddm::host::copied("phys_tag_desc"), "");
    EXPECT_EQ(ddm::host::copiesOf("phys_tag_desc"), std::vector<std::string>{"phys_tag_desc_vh"});
    EXPECT_TRUE(ddm::host::copiesOf("func2_TOT_preset_tot").empty());
}

// The table of copies (roles.def) is the description's: the pairs of
// variables each of whose post-edit actions copies it into the other, and
// the variable of each pair is the one the upload list carries.
TEST_F(Roles, TheCopiesAreThoseTheDescriptionsEditActionsKeepInStep) {
    const DataSet start = session.dataSet();
    std::set<std::pair<std::string, std::string>> copiedInto;  // {into, from}, by the actions of `from`
    for (const auto& object : session.host().items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        if (definition.getKind() != DD_OBJECT_VARIABLE) continue;
        const CDDVariable filled = session.variable(definition);
        const CDDDefinitionList* actions = filled.getPostEditActions();
        if (!actions) continue;
        for (const CDDDefinition& method : actions->items()) {
            const CDDDefinition& registered = *session.item(method.name().str()).getcDefinition();
            const ddm::host::MethodResult run = ddm::host::runMethod(session, registered, {});
            session.load(start);
            for (const refhost::BuiltinCall& call : run.calls) {
                if (call.operation != "assignValue") continue;
                std::map<std::string, std::string> arguments;
                for (const auto& [name, value] : call.arguments) arguments[name] = value.toText().str();
                if (arguments["source"] == definition.name().str())
                    copiedInto.emplace(arguments["destination"], arguments["source"]);
            }
        }
    }
    // What the upload's entries write from the data set's values, as its
    // plan finds them (the tag given a value, so that its entry goes).
    session.set("phys_tag_desc", CDDCommonVariant("T"));
    const std::unique_ptr<ddm::host::Device> device = ddm::host::deviceFor(session);
    std::vector<std::string> uploaded;
    for (const ddm::host::PlannedWrite& write : ddm::host::plannedUpload(session, *device).writes) {
        if (write.step != refhost::TransferStep::Entry) continue;
        for (const auto& entry : write.command.data) uploaded.push_back(entry.first);
    }
    std::set<std::pair<std::string, std::string>> found;  // {copy, variable}
    for (const auto& [into, from] : copiedInto) {
        if (!copiedInto.count({from, into})) continue;
        // Of the two, the variable is the one the upload carries.
        const bool fromUploaded = std::find(uploaded.begin(), uploaded.end(), from) != uploaded.end();
        const bool intoUploaded = std::find(uploaded.begin(), uploaded.end(), into) != uploaded.end();
        ASSERT_NE(fromUploaded, intoUploaded) << from << " and " << into;
        if (fromUploaded) found.emplace(into, from);
    }
    std::set<std::pair<std::string, std::string>> table;
    for (const auto& object : session.host().items()) {
        const std::string name = object->getcDefinition()->name().str();
        const std::string variable = ddm::host::copied(name);
        if (!variable.empty()) table.emplace(name, variable);
    }
    EXPECT_EQ(table, found);
    EXPECT_FALSE(found.empty());
}

TEST_F(Roles, AValueGoesWithTheVariableThatHoldsItsUnit) {
    session.set("func2_TOT_unit_tot", CDDCommonVariant(1038));  // l
    const ddm::host::ValueUnit preset = ddm::host::valueUnit(session, item("func2_TOT_preset_tot"));
    EXPECT_EQ(preset.variable, "func2_TOT_unit_tot");
    ASSERT_TRUE(preset.held);
    EXPECT_EQ(preset.held->toLong(), 1038);
    EXPECT_EQ(preset.text, "l");
    const ddm::host::ValueUnit constant = ddm::host::valueUnit(session, std::string("trans1_low_flow_cutoff_vh"));
    EXPECT_EQ(constant.variable, "");
    EXPECT_FALSE(constant.held);
    EXPECT_NE(constant.text, "");
    EXPECT_EQ(ddm::host::valueUnit(session, std::string("phys_tag_desc")).text, "");
    EXPECT_EQ(ddm::host::valueUnit(session, std::string("no_such_variable")).variable, "");

    // The variable that holds a value's unit, asked without filling it.
    EXPECT_EQ(session.unitVariable("func2_TOT_preset_tot"), "func2_TOT_unit_tot");
    EXPECT_EQ(session.unitVariable("phys_tag_desc"), "");
    // Held without its unit: a value whose unit a parameter holds, and none holds it.
    const DataSet both = session.dataSet();
    DataSet without = both;
    without.erase("func2_TOT_unit_tot");
    EXPECT_FALSE(ddm::host::heldWithoutUnit(session, both, "func2_TOT_preset_tot"));
    EXPECT_TRUE(ddm::host::heldWithoutUnit(session, without, "func2_TOT_preset_tot"));
    EXPECT_FALSE(ddm::host::heldWithoutUnit(session, without, "func2_TOT_unit_tot")) << "a unit has none of its own";
    EXPECT_FALSE(ddm::host::heldWithoutUnit(session, without, "trans1_low_flow_cutoff_vh")) << "a constant unit";
    without.erase("func2_TOT_preset_tot");
    EXPECT_FALSE(ddm::host::heldWithoutUnit(session, without, "func2_TOT_preset_tot")) << "no value: nothing held";

    using ddm::host::ValueUnit;
    const auto code = [](int c) { return std::optional<CDDCommonVariant>(CDDCommonVariant(c)); };
    struct Case {
        const char* what;
        ValueUnit a, b;
        bool same;
    };
    const Case cases[] = {
        {"one variable, one code", {"u", code(1038), "l"}, {"u", code(1038), "l"}, true},
        {"one code as another type", {"u", code(1038), "l"}, {"u", CDDCommonVariant(1038.0), "l"}, true},
        {"one variable, two codes", {"u", code(1038), "l"}, {"u", code(1034), "m\xC2\xB3"}, false},
        {"two codes of one text", {"u", code(1048), "gal"}, {"u", code(1049), "gal"}, false},
        {"a code and none", {"u", code(1038), "l"}, {"u", std::nullopt, ""}, false},
        {"none on both", {"u", std::nullopt, ""}, {"u", std::nullopt, ""}, true},
        {"two variables", {"u", code(1038), "l"}, {"v", code(1038), "l"}, false},
        {"one constant unit", {"", std::nullopt, "m\xC2\xB3/h"}, {"", std::nullopt, "m\xC2\xB3/h"}, true},
        {"two constant units", {"", std::nullopt, "m\xC2\xB3/h"}, {"", std::nullopt, "l/s"}, false},
        {"no unit", {}, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ddm::host::sameUnit(c.a, c.b), c.same) << c.what;
        EXPECT_EQ(ddm::host::sameUnit(c.b, c.a), c.same) << c.what << ", turned round";
    }
}

}  // namespace roles_test
