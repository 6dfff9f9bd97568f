// A session keeps what it derived from the values (the unit relations and
// unit texts, the block and collection objects the host filled) until a
// value they were made from changes: after every change, an edit's or a
// load's of the whole data set, it answers as a new session with the same
// values does, also which variable an edit action is run for (a block's
// status limits name theirs only in manual mode).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/json/json.h"
#include "host/module_loader.h"
#include "host/session/answers.h"
#include "host/session/session.h"

namespace {

using ddm::host::Given;
using ddm::host::Json;
using ddm::host::Session;

TEST(Session, AnswersAfterEachChangeAsANewSessionWithTheSameValues) {
    const refhost::LoadedModule module(DDM_MODULE_PATH);
    Session kept(module);
    std::vector<std::string> items;
    for (const auto& object : kept.host().items()) items.push_back(std::to_string(object->getcDefinition()->getID()));

    struct Change {
        const char* variable;
        const char* value;  // null: back to never set
    };
    // The unit variables and what their texts are made from (the totalizer's
    // unit list follows its channel, a unit list the access state), and a
    // variable none of them reads.
    // clang-format off
    const Change kChanges[] = {
        {"func2_TOT_channel_vh", "277"},
        {"func2_TOT_unit_tot", "1088"},
        {"func2_TOT_channel_vh", "398"},
        {"HMISTATELOCKING", "61956"},
        {"trans1_nominal_size_units", "1019"},
        {"func1_AI_out_unit", "1349"},
        {"trans1_volume_flow_units", "1347"},
        {"phys_write_locking", "2457"},
        {"func1_AI_target_mode", "16"},
        {"func2_TOT_target_mode", "16"},
        {"func2_TOT_unit_tot", nullptr},
        {"func1_AI_target_mode", nullptr},
        {"HMISTATELOCKING", nullptr},
    };
    // clang-format on
    // Edit actions, two of them named only in manual mode.
    const char* const kEditActions[] = {"method_set_status_limit_1", "method_set_status_limit_func2_TOT",
                                        "UpdateAccessCode"};
    const auto editedBy = [&kEditActions](Session& session) {
        std::vector<std::string> out;
        for (const char* method : kEditActions) {
            const CDDDefinition* variable = session.editedBy(method);
            out.push_back(variable ? variable->name().str() : "none");
        }
        return out;
    };
    // Each change also reaches this one by a load of the whole data set.
    Session loaded(module);
    for (Session* session : {&kept, &loaded}) {  // everything derived once before the first change
        ddm::host::describeJson(*session, items);
        editedBy(*session);
    }
    for (const Change& change : kChanges) {
        const CDDDefinition& variable = kept.variableNamed(change.variable);
        if (change.value)
            kept.setGiven(variable, Given::ofText(change.value), ddm::host::Source::Setting);
        else
            kept.unset(variable.name().str());
        Session fresh(module);
        fresh.load(kept.dataSet());
        loaded.load(kept.dataSet());
        const Json expected = ddm::host::describeJson(fresh, items);
        const std::vector<std::string> edited = editedBy(fresh);
        for (Session* session : {&kept, &loaded}) {
            EXPECT_EQ(editedBy(*session), edited)
                << (session == &kept ? "edited" : "loaded") << " after " << change.variable << " = "
                << (change.value ? change.value : "never set");
            const Json answered = ddm::host::describeJson(*session, items);
            ASSERT_EQ(answered.size(), expected.size());
            for (std::size_t i = 0; i < answered.size(); ++i) {
                ASSERT_EQ(answered[i], expected[i])
                    << (session == &kept ? "edited" : "loaded") << ": item " << items[i] << " after " << change.variable
                    << " = " << (change.value ? change.value : "never set");
            }
        }
    }
}

}  // namespace
