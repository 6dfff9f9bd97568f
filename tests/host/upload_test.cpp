// An upload through the session library, as every face makes it: it leaves
// out each entry whose command would carry a variable without a value (the
// device keeps its own), stops at the first write the device refuses and
// says why, counts the entries written, and leaves the data set as it was.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/module_loader.h"
#include "host/session/device.h"
#include "host/session/run_json.h"
#include "host/session/runs.h"
#include "host/session/session.h"

namespace {

using ddm::host::Json;
using ddm::host::Session;
using ddm::host::TransferStop;
namespace facts = ddm::host::facts;

class Upload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }
    void SetUp() override {
        session_ = std::make_unique<Session>(*module_);
        session_->load(session_->defaults());
        session_->setLanguage(ddm::host::Language::En);
        device_ = ddm::host::deviceFor(*session_);
    }

    ddm::host::TransferResult upload() {
        ddm::host::RunOptions options;
        options.device = device_.get();
        return ddm::host::runTransfer(*session_, refhost::TransferDirection::Upload, options);
    }
    bool sent(const ddm::host::TransferResult& result, const std::string& variable) const {
        for (const refhost::SentCommand& command : result.sent) {
            for (const auto& [name, value] : command.data) {
                if (command.write && name == variable) return true;
            }
        }
        return false;
    }

    static refhost::LoadedModule* module_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<ddm::host::Device> device_;
};

refhost::LoadedModule* Upload::module_ = nullptr;

TEST_F(Upload, LeavesOutTheEntriesWithoutAValueAndNamesThem) {
    const std::vector<std::string> unset = ddm::host::unsetForUpload(*session_);
    ASSERT_NE(std::find(unset.begin(), unset.end(), "phys_tag_desc"), unset.end());
    ASSERT_TRUE(device_->reference().write({{"phys_tag_desc", CDDCommonVariant(CStrPP("FT-7"))}}));
    const ddm::host::DataSet before = session_->dataSet();

    const ddm::host::TransferResult result = upload();
    EXPECT_FALSE(result.run.aborted);
    EXPECT_FALSE(result.stop);
    EXPECT_EQ(result.skipped, unset) << "the upload leaves out what the plan named";
    for (const std::string& name : unset) EXPECT_FALSE(sent(result, name)) << name << " was written";
    EXPECT_EQ(device_->reference().value("phys_tag_desc").toText().str(), "FT-7") << "the device keeps its own";
    EXPECT_GT(result.run.written, 0u);
    EXPECT_EQ(session_->dataSet().values(), before.values()) << "an upload leaves the data set as it was";

    const Json json = ddm::host::transferJson(*session_, result, *device_, {}, ddm::host::Language::En);
    EXPECT_EQ(json["result"], "done");
    EXPECT_EQ(json["written"], result.run.written);
    EXPECT_EQ(json["skipped"].size(), unset.size());
    EXPECT_TRUE(std::any_of(json["skipped"].begin(), json["skipped"].end(),
                            [](const Json& v) { return v["variable"] == "phys_tag_desc"; }));

    // Given values, nothing is left out.
    for (const std::string& name : unset) session_->set(name, device_->reference().value(name));
    EXPECT_TRUE(ddm::host::unsetForUpload(*session_).empty());
    EXPECT_TRUE(upload().skipped.empty());
}

// What an upload's question counts before it begins (plannedUpload) is
// what the upload then sends: every write, its own actions' too (the
// analog input's limits its pre-action takes from their local values), in
// order, by the step that sends it; the device and the data set as they
// were meanwhile. With a value left unset (its entry left out), with every
// value given, with a local limit of the data set's own, and with a
// write-locked device (the first write refused: the upload stops there).
TEST_F(Upload, SendsWhatItsPlanCounted) {
    using Setup = std::function<void(Session&, ddm::host::Device&)>;
    const auto giveAll = [](Session& session, ddm::host::Device& device) {
        for (const std::string& name : ddm::host::unsetForUpload(session))
            session.set(name, device.reference().value(name));
    };
    const struct {
        const char* what;
        Setup setup;
        const char* written;  // a variable an action writes (null: none looked for)
        double value;         // ... and its value
    } cases[] = {
        {"some unset", [](Session&, ddm::host::Device&) {}, nullptr, 0},
        {"every value given", giveAll, nullptr, 0},
        {"a local limit of its own",
         [giveAll](Session& session, ddm::host::Device& device) {
             giveAll(session, device);
             session.set("func1_AI_hi_lim_local", CDDCommonVariant(100.0f));
         },
         "func1_AI_hi_lim", 100},
        {"a write-locked device",
         [giveAll](Session& session, ddm::host::Device& device) {
             giveAll(session, device);
             ASSERT_TRUE(device.reference().write({{facts::kWriteLocking, CDDCommonVariant(0)}}));
         },
         nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setup(*session_, *device_);
        const refhost::DeviceValues deviceBefore = device_->values();
        const ddm::host::DataSet before = session_->dataSet();
        const ddm::host::UploadPlan plan = ddm::host::plannedUpload(*session_, *device_);
        const std::vector<ddm::host::PlannedWrite>& planned = plan.writes;
        EXPECT_EQ(device_->values(), deviceBefore) << "the plan wrote nothing to the device";
        EXPECT_TRUE(ddm::host::noDifference(session_->dataSet(), before)) << "nor changed the data set";
        ASSERT_FALSE(planned.empty());
        const ddm::host::TransferResult result = upload();
        std::vector<std::pair<refhost::TransferStep::Kind, refhost::ReferenceDevice::Data>> sent;
        for (const refhost::TransferStep& step : result.run.steps) {
            for (std::size_t i = step.firstCommand; i < step.endCommand; ++i) {
                if (result.sent[i].write) sent.emplace_back(step.kind, result.sent[i].data);
            }
        }
        EXPECT_EQ(plan.stop.has_value(), result.stop.has_value());
        ASSERT_EQ(planned.size(), sent.size());
        for (std::size_t i = 0; i < planned.size(); ++i) {
            EXPECT_EQ(planned[i].step, sent[i].first) << i;
            EXPECT_EQ(planned[i].command.data, sent[i].second) << i;
        }
        if (c.written) {
            const auto byAction = std::find_if(planned.begin(), planned.end(), [&](const ddm::host::PlannedWrite& w) {
                return w.step != refhost::TransferStep::Entry && !w.command.data.empty() &&
                       w.command.data[0].first == c.written;
            });
            ASSERT_NE(byAction, planned.end()) << c.written;
            EXPECT_EQ(byAction->command.data[0].second.toDouble(), c.value);
            EXPECT_EQ(device_->reference().value(c.written).toDouble(), c.value);
        }
    }
}

// With Write Locking On the device refuses the first write: the upload
// stops there, runs the abort methods and nothing else, and says why with
// the write locking's label and value.
TEST_F(Upload, AWriteLockedDeviceStopsItAtTheFirstRefusalAndSaysWhy) {
    for (const std::string& name : ddm::host::unsetForUpload(*session_)) {
        session_->set(name, device_->reference().value(name));
    }
    ASSERT_TRUE(device_->reference().write({{facts::kWriteLocking, CDDCommonVariant(0)}}));
    const refhost::DeviceValues deviceBefore = device_->values();
    const ddm::host::DataSet before = session_->dataSet();

    const ddm::host::TransferResult result = upload();
    ASSERT_TRUE(result.stop);
    EXPECT_EQ(result.stop->reason, TransferStop::Reason::WriteLocking);
    EXPECT_EQ(result.run.written, 0u);
    ASSERT_GT(result.run.stoppedAt, 0u);
    for (std::size_t s = result.run.stoppedAt; s < result.run.steps.size(); ++s) {
        EXPECT_EQ(result.run.steps[s].kind, refhost::TransferStep::AbortMethod) << "step " << s + 1;
    }
    std::size_t refusals = 0;
    for (const refhost::SentCommand& command : result.sent) refusals += command.write && command.refused;
    EXPECT_EQ(refusals, 1u + (result.run.steps.size() - result.run.stoppedAt))
        << "one refusal stops it; only the abort methods may meet another";
    EXPECT_EQ(device_->values(), deviceBefore);
    EXPECT_EQ(session_->dataSet().values(), before.values()) << "the data set takes no device state from an upload";

    const Json json = ddm::host::transferJson(*session_, result, *device_, {}, ddm::host::Language::En);
    EXPECT_EQ(json["result"], "failed");
    EXPECT_EQ(json["stop"]["reason"], "writeLocking");
    EXPECT_EQ(json["stop"]["label"], "Write Locking");
    EXPECT_EQ(json["stop"]["value"], "On");
    EXPECT_EQ(json["stop"]["message"], "Write Locking is On on the device: switch it off there, then upload again");
    EXPECT_EQ(json["written"], 0);
    // Without a language the message is English, never the module's text of
    // every language.
    const ddm::host::Language kept = session_->language();
    session_->setLanguage(ddm::host::Language::AsGiven);
    const Json asGiven = ddm::host::transferJson(*session_, result, *device_, {}, ddm::host::Language::AsGiven);
    EXPECT_EQ(asGiven["stop"]["message"], "Write Locking is On on the device: switch it off there, then upload again");
    // In German, the whole sentence.
    session_->setLanguage(ddm::host::Language::De);
    const Json german = ddm::host::transferJson(*session_, result, *device_, {}, ddm::host::Language::De);
    session_->setLanguage(kept);
    EXPECT_EQ(german["stop"]["message"],
              "Schreibverriegelung ist am Ger\xC3\xA4t Ein: dort ausschalten, dann den Upload wiederholen");
}

// A stop the person asks while an entry is shown as the next step (a
// step-by-step upload's question) sends nothing of that entry: the count of
// entries written is the count before it.
TEST_F(Upload, AStopAskedWhileAnEntryIsShownNextSendsNothingOfIt) {
    for (const std::string& name : ddm::host::unsetForUpload(*session_)) {
        session_->set(name, device_->reference().value(name));
    }
    struct Stopping final : ddm::host::Person {
        bool stop = false;
        std::optional<ddm::host::Given> answer(const ddm::host::Question&) override { return std::nullopt; }
        bool askAgain(const ddm::host::Question&) override { return false; }
        bool stopRequested() override { return stop; }
    } person;
    ddm::host::RunOptions options;
    options.device = device_.get();
    options.person = &person;
    std::size_t writtenBefore = 0;
    std::size_t sentBefore = 0;
    const refhost::TransferObserver observer = [&](const refhost::TransferRun& run, bool ended) {
        const refhost::TransferStep& step = run.steps.back();
        if (ended || person.stop || step.kind != refhost::TransferStep::Entry || step.position != 3) return;
        person.stop = true;  // as the person aborts at "Next: 3. ..."
        writtenBefore = run.written;
        sentBefore = session_->host().sentCommands().size();
    };
    const ddm::host::TransferResult result =
        ddm::host::runTransfer(*session_, refhost::TransferDirection::Upload, options, observer);
    ASSERT_TRUE(person.stop) << "the upload reached its third entry";
    EXPECT_TRUE(result.run.aborted);
    EXPECT_EQ(result.run.written, writtenBefore);
    for (const refhost::TransferStep& step : result.run.steps) {
        EXPECT_FALSE(step.kind == refhost::TransferStep::Entry && step.position >= 3) << step.variable << " was sent";
        if (step.kind != refhost::TransferStep::AbortMethod) {
            EXPECT_LE(step.endCommand, sentBefore) << step.method;
        }
    }
}

// An edit's run as every face makes it: the post-edit actions with the
// value just edited, then the write and, when the device took it, the
// post-write actions; a write the device refuses runs nothing after it.
using Actions = Upload;

TEST_F(Actions, AnEditRunsItsActionsThenTheWriteAndWhatFollowsOnlyWhenTheDeviceTookIt) {
    const CDDDefinition& hysteresis = session_->variableNamed("PROCPARALOWFLOWCUTHYST");
    const CDDCommonVariant value(70.0f);
    session_->set("PROCPARALOWFLOWCUTHYST", value);
    const ddm::host::ActionPlan offline = ddm::host::editPlan(*session_, hysteresis, value, false);
    EXPECT_TRUE(offline.writeCommand.empty()) << "offline, nothing goes to the device";
    const ddm::host::ActionPlan plan = ddm::host::editPlan(*session_, hysteresis, value, true);
    ASSERT_FALSE(plan.writeCommand.empty());
    ddm::host::RunOptions options;
    options.device = device_.get();
    std::size_t told = 0;
    ddm::host::ActionResult result =
        ddm::host::runActions(*session_, plan, options, [&](const ddm::host::ActionResult&) { ++told; });
    ASSERT_TRUE(result.write);
    EXPECT_FALSE(result.write->refused);
    EXPECT_EQ(device_->reference().value("PROCPARALOWFLOWCUTHYST").toDouble(), 70.0);
    EXPECT_EQ(told, result.runs.size() + 1) << "told after each run and the write";
    EXPECT_EQ(result.errors.size(), result.runs.size());

    ASSERT_TRUE(device_->reference().write({{facts::kWriteLocking, CDDCommonVariant(0)}}));
    session_->set("PROCPARALOWFLOWCUTHYST", CDDCommonVariant(60.0f));
    result = ddm::host::runActions(*session_, ddm::host::editPlan(*session_, hysteresis, CDDCommonVariant(60.0f), true),
                                   options);
    ASSERT_TRUE(result.write);
    EXPECT_TRUE(result.write->refused);
    EXPECT_EQ(result.runs.size(), plan.methods.size()) << "no post-write action after a refused write";
    EXPECT_EQ(device_->reference().value("PROCPARALOWFLOWCUTHYST").toDouble(), 70.0);

    EXPECT_THROW(ddm::host::readPlan(*session_, session_->variableNamed("func1_AI_lo_lo_lim_local")),
                 ddm::host::Refusal);
}

// A method whose write the device refuses (a factory reset while the device
// is write-locked) changes neither side, and the device's reason is known.
TEST_F(Actions, AMethodWhoseWriteTheDeviceRefusesChangesNeitherSide) {
    ASSERT_TRUE(device_->reference().write({{facts::kWriteLocking, CDDCommonVariant(0)}}));
    const ddm::host::DataSet before = session_->dataSet();
    const refhost::DeviceValues deviceBefore = device_->values();
    ddm::host::ScriptedPerson person({ddm::host::Given::ofWhole(1)});  // OK to the reset's question
    ddm::host::RunOptions options;
    options.device = device_.get();
    options.person = &person;
    ddm::host::ActionPlan plan;
    plan.methods.push_back(*session_->item("method_phys_factory_reset_params").getcDefinition());
    const ddm::host::ActionResult result = ddm::host::runActions(*session_, plan, options);
    ASSERT_EQ(result.runs.size(), 1u);
    EXPECT_TRUE(result.runs[0].refusedWrite);
    EXPECT_EQ(session_->dataSet().values(), before.values()) << "the data set is as it was";
    EXPECT_EQ(device_->values(), deviceBefore) << "the device is as it was";
    EXPECT_EQ(ddm::host::refusalOf(*device_).reason, TransferStop::Reason::WriteLocking);

    // Writing allowed: the same reset is taken, and its value stays.
    ASSERT_TRUE(device_->reference().write({{facts::kWriteLocking, CDDCommonVariant(facts::kWritingAllowed)}}));
    ddm::host::ScriptedPerson again({ddm::host::Given::ofWhole(1)});
    options.person = &again;
    const ddm::host::ActionResult taken = ddm::host::runActions(*session_, plan, options);
    ASSERT_EQ(taken.runs.size(), 1u);
    EXPECT_FALSE(taken.runs[0].refusedWrite);
    EXPECT_NE(session_->dataSet().values(), before.values());
}

}  // namespace

namespace {

// Every write leaves for the device through the host's confirmation policy,
// with the values it carries: one the policy holds back reaches no device
// (recorded as withheld, and the upload stops there); with a policy that
// lets each leave, the upload writes as it does without one.
TEST_F(Upload, EveryWritePassesTheHostsConfirmationPolicy) {
    for (const bool holdBack : {true, false}) {
        SCOPED_TRACE(holdBack ? "held back" : "let through");
        SetUp();
        for (const std::string& name : ddm::host::unsetForUpload(*session_))
            session_->set(name, device_->reference().value(name));
        const refhost::DeviceValues before = device_->values();
        std::vector<refhost::ReferenceDevice::Data> asked;
        const refhost::ReferenceHost::GatedWrites gated(
            session_->host(), [&](const std::string&, const refhost::ReferenceDevice::Data& data) {
                asked.push_back(data);
                return holdBack ? std::optional<refhost::HeldBack>(refhost::HeldBack{}) : std::nullopt;
            });
        const ddm::host::TransferResult result = upload();
        std::vector<refhost::ReferenceDevice::Data> written;
        for (const refhost::SentCommand& command : result.sent) {
            if (!command.write) continue;
            written.push_back(command.data);
            EXPECT_EQ(command.withheld, holdBack) << command.command;
            if (holdBack) {
                EXPECT_TRUE(command.refused) << command.command;
            }
            EXPECT_EQ(ddm::host::commandJson(command).value("withheld", false), holdBack);
        }
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(asked.size(), written.size()) << "the policy is asked once a write, with what it carries";
        for (std::size_t i = 0; i < std::min(asked.size(), written.size()); ++i) EXPECT_EQ(asked[i], written[i]);
        if (holdBack) {
            EXPECT_EQ(device_->values(), before) << "nothing held back reached the device";
            EXPECT_EQ(result.run.written, 0u);
        } else {
            EXPECT_GT(result.run.written, 0u);
        }
    }
}

}  // namespace
