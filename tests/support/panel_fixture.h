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

    static inline refhost::LoadedModule* module_ = nullptr;
    const StandingClock clock_;
    std::unique_ptr<ddhost::Panel> panel_;
};

}  // namespace ddm::test
