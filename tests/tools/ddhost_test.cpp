#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/built_files.h"
#include "support/machine_registry.h"

namespace {

struct Result {
    int status;
    std::string out;
};

#if defined(_WIN32)
constexpr char kDiscardErrors[] = " 2>NUL";
FILE* openPipe(const std::string& command) { return _popen(command.c_str(), "r"); }
int exitStatus(FILE* pipe) { return _pclose(pipe); }
#else
constexpr char kDiscardErrors[] = " 2>/dev/null";
FILE* openPipe(const std::string& command) { return popen(command.c_str(), "r"); }
int exitStatus(FILE* pipe) {
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Runs ddhost with the arguments; stderr is discarded.
Result ddhost(const std::string& args) {
    FILE* pipe = openPipe(ddm::testing::builtDdhost() + " " + args + kDiscardErrors);
    if (!pipe) return {-1, {}};
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    return {exitStatus(pipe), out};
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
                             "validity 1 --switch banana", "catalogue --bogus", "info 12", "register now"}) {
        const Result r = ddhost(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST(Ddhost, PrintsTheModuleInformation) {
    const Result r = ddhost("info");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["manufacturerId"], 17);
    EXPECT_EQ(j["identNumber"], 5435);
    EXPECT_EQ(j["deviceName"], "Kestrum / 31 / PA / V1.00.00...V1.01.00");
    EXPECT_EQ(j["menuNames"], nlohmann::json({{"0", "download_variables"},
                                              {"1", "upload_variables"},
                                              {"2", "DTM_online_menu"},
                                              {"4", "DTM_offline_menu"},
                                              {"6", "DTM_observetrend_menu"},
                                              {"8", "DTM_simulation_menu"},
                                              {"9", "DTM_diagnosis_menu"},
                                              {"14", "DTM_observetrend_menu"},
                                              {"15", "__QGN__CommunicationMenu"},
                                              {"10003", "DTM_reset_menu"},
                                              {"10004", "DTM_write_locking"},
                                              {"10007", "DTM_observetrend_menu"}}));
    EXPECT_EQ(j["specialItemNames"].size(), 3u);
    EXPECT_EQ(j["values"], nlohmann::json::object());
    EXPECT_EQ(j["modulePath"], ddm::testing::builtModule());
    EXPECT_EQ(j.size(), 23u);
}

using MachineRegistryDdhost = ddm::testing::MachineRegistryTest;

TEST_F(MachineRegistryDdhost, RegistersAndUnregistersTheDevice) {
    const Result registered = ddhost("register");
    ASSERT_EQ(registered.status, 0);
    const auto j = nlohmann::json::parse(registered.out);
    EXPECT_EQ(j["status"], 0);
    EXPECT_EQ(j["key"], "HKEY_LOCAL_MACHINE\\" + deviceKey());
    EXPECT_EQ(j["exists"], true);
    ASSERT_EQ(j["values"].size(), 5u);
    EXPECT_EQ(values(deviceKey())->size(), 5u);
    const auto value = [&](const char* name) {
        for (const auto& v : j["values"]) {
            if (v["name"] == name) return v;
        }
        return nlohmann::json();
    };
    EXPECT_EQ(value("Description"),
              nlohmann::json({{"name", "Description"}, {"type", "REG_SZ"}, {"length", 14}, {"data", "Flow (Vortex)"}}));
    EXPECT_EQ(value("BottomBarStyle"),
              nlohmann::json({{"name", "BottomBarStyle"}, {"type", "REG_DWORD"}, {"length", 4}, {"data", 1}}));
    EXPECT_EQ(value("DLLPATH")["data"], ddm::testing::builtModule());

    const Result unregistered = ddhost("unregister");
    ASSERT_EQ(unregistered.status, 0);
    const auto k = nlohmann::json::parse(unregistered.out);
    EXPECT_EQ(k["exists"], false);
    EXPECT_EQ(k["values"], nlohmann::json::array());
    EXPECT_FALSE(exists(deviceKey()));
}

}  // namespace
