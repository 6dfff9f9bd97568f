// A panel of the module the tests build, for each test one of its own,
// asked as the page asks it but without HTTP. Its runs' clock stands
// still: a request waits until the run asks or ends, and a question for its
// answer.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "support/standing_clock.h"
#include "support/waits.h"
#include "tools/serve/panel.h"

namespace ddm::test {

class PanelFixture : public ::testing::Test {
public:  // a table's cases ask through it too
    using Json = ddm::host::Json;

    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() {
        delete module_;
        module_ = nullptr;
    }
    void SetUp() override { fresh(); }
    void TearDown() override {
        if (panel_) panel_->answer("POST", "run/abort", "{}");
    }
    // A new panel in place of the test's, the device and the data set as
    // at start.
    void fresh() { panel_ = std::make_unique<ddhost::Panel>(*module_, ddhost::kAnswerTimeout, &clock_); }

    // The answer's body; fails the test when the status is another.
    Json ask(const std::string& method, const std::string& path, const Json& body = nullptr, int status = 200) {
        const ddhost::ApiReply reply = panel_->answer(method, path, body.is_null() ? std::string() : body.dump());
        EXPECT_EQ(reply.status, status) << method << " " << path << " " << body.dump() << ": " << reply.body().dump();
        return reply.body();
    }
    Json post(const std::string& path, const Json& body, int status = 200) { return ask("POST", path, body, status); }
    Json get(const std::string& path) { return ask("GET", path); }

    // A run started by the route, every question answered as a person who
    // goes on does (OK, each write that acts confirmed), to its end; the
    // run's state at its end.
    Json finished(const std::string& path, Json body) {
        body["lang"] = body.value("lang", "en");
        Json state = post(path, body);
        if (state.contains("run") && state["run"].is_object()) state = state["run"];
        state = ddm::test::pollRun([&] { return state.value("state", "") == "running" ? get("run") : state; },
                                   ddm::test::RunComesTo::Settled);
        while (state.value("state", "") == "asking") {
            const Json& question = state["question"];
            Json answer{{"question", question["id"]}};
            if (question.contains("acts")) answer["confirm"] = question["acts"];  // the panel's, or a method's own
            if (question["op"] == "upload") answer["confirm"] = true;
            if (question["op"] == "step") answer["continue"] = true;
            state = post("run/answer", answer);
            state = ddm::test::pollRun([&] { return state.value("state", "") == "running" ? get("run") : state; },
                                       ddm::test::RunComesTo::Settled);
        }
        EXPECT_EQ(state["state"], "done") << state.dump();
        return state;
    }
    // An edit run to its end (finished).
    Json edit(const std::string& name, const Json& value, const char* mode = "offline") {
        return finished("values", {{"name", name}, {"value", value}, {"mode", mode}});
    }
    // A value as GET values (the data set's) or GET device holds it; null: none.
    Json value(const char* route, const std::string& name) { return get(route)["values"].value(name, Json()); }
    // Whether the header says the data set holds changes not saved to a file.
    bool unsaved() { return post("page", {{"tree", false}})["sides"]["dataSet"]["unsaved"]; }
    // The data set saved: a file of its values written, as the page saves it.
    void save() { EXPECT_EQ(post("dataset/saved", {{"file", get("dataset")}})["unsaved"], false); }
    // The row of a list (of changes, of the comparison) that names the
    // variable; null where none does.
    static Json rowOf(const Json& rows, const std::string& name) {
        for (const Json& row : rows) {
            if (row["name"] == name) return row;
        }
        return nullptr;
    }

    static inline refhost::LoadedModule* module_ = nullptr;
    const StandingClock clock_;
    std::unique_ptr<ddhost::Panel> panel_;
};

}  // namespace ddm::test
