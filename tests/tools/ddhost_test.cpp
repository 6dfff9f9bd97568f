#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs ddhost with the arguments; stderr is discarded.
Result ddhost(const std::string& args) {
    const std::string command = std::string(DDHOST_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Ddhost, PrintsTheCatalogueWithRelations) {
    const Result r = ddhost("catalogue --relations");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["items"].size(), 1045u);
    EXPECT_EQ(j["items"][0]["name"], "id_physical_block");
    EXPECT_EQ(j["items"][9]["classes"], nlohmann::json::array({14}));
    EXPECT_EQ(j["requestRelations"].size(), 315u);
    EXPECT_EQ(j["replyRelations"][0]["variables"], nlohmann::json::array({"__QGN__phys_device_man_id"}));
    EXPECT_EQ(j["variableRelations"].size(), 478u);
}

TEST(Ddhost, AnswersValidityWithReadsAndReports) {
    const Result r = ddhost("validity HMIFORMAT 89 --set HMIASSIGNLINE=61456");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["items"][0]["valid"], true);
    EXPECT_EQ(j["items"][0]["reads"], nlohmann::json::array({"HMIASSIGNLINE"}));
    EXPECT_EQ(j["items"][1]["valid"], false);
    EXPECT_EQ(j["errors"][0], ":   0,  0 : illegal object ID (calculate Variable validity) for object read_id_directory");
}

TEST(Ddhost, RejectsBadInputWithStatusTwoAndNothingOnStdout) {
    for (const char* args : {"", "frobnicate", "describe", "describe no_such_item", "validity HMIFORMAT --set X",
                             "validity HMIFORMAT --set X=99999999999", "--module /nonexistent.so catalogue",
                             "validity 1 --switch banana", "catalogue --bogus"}) {
        const Result r = ddhost(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

}  // namespace
