#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform/windows/file_registry.h"
#endif

#include "module/version.h"
#include "support/built_files.h"
#include "support/damaged_module.h"
#include "support/machine_registry.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using ddm::test::TemporaryFolder;
using nlohmann::json;

// Texts below are bytes: this file is compiled to the module's single-byte
// character set, ddhost speaks UTF-8.
constexpr char kEllipsis[] = "\xE2\x80\xA6";
constexpr char kReplacement[] = "\xEF\xBF\xBD";

using ddm::test::contents;
using ddm::test::ddhost;
using ddm::test::expectOneErrorLine;
using ddm::test::kRefusedAnswersEndRuns;
using ddm::test::Result;
using ddm::test::run;

TEST(Ddhost, PrintsTheCatalogueWithRelations) {
    const Result r = ddhost({"catalogue", "--relations"});
    ASSERT_EQ(r.status, 0);
    const auto j = json::parse(r.out);
    ASSERT_EQ(j["items"].size(), 1045u);
    EXPECT_EQ(j["items"][0]["name"], "id_physical_block");
    EXPECT_EQ(j["items"][9]["classes"], json::array({14}));
    EXPECT_EQ(j["requestRelations"].size(), 315u);
    EXPECT_EQ(j["replyRelations"][0]["variables"], json::array({"__QGN__phys_device_man_id"}));
    EXPECT_EQ(j["variableRelations"].size(), 478u);
    EXPECT_TRUE(r.err.empty());
}

TEST(Ddhost, ListsTheItemsOfOneKind) {
    const Result r = ddhost({"catalogue", "--kind", "method"});
    ASSERT_EQ(r.status, 0);
    const auto j = json::parse(r.out);
    ASSERT_EQ(j["items"].size(), 43u);
    for (const auto& item : j["items"]) EXPECT_EQ(item["kind"], 4) << item;
    EXPECT_EQ(j["items"][0],
              json({{"id", 139}, {"name", "pre_edit_CommErrorSetting"}, {"kind", 4}, {"kindName", "method"}}));
    EXPECT_FALSE(j.contains("requestRelations"));
}

TEST(Ddhost, NamesTheSourceFileWhoseRowsBindEachItem) {
    const Result r = ddhost({"catalogue", "--where", "--kind", "variable"});
    ASSERT_EQ(r.status, 0);
    const auto j = json::parse(r.out);
    std::map<std::string, std::string> where;
    for (const auto& item : j["items"]) where[item["name"].get<std::string>()] = item["where"].get<std::string>();
    // The totalizer's block header, built by a profile family, is found by
    // the totalizer's rows; every variable is bound by some file of src/.
    EXPECT_EQ(where.at("func2_TOT_st_rev"), "src/items/totalizer/variables.cpp");
    EXPECT_EQ(where.at("phys_st_rev"), "src/items/physical_block/variables.cpp");
    for (const auto& [name, source] : where) EXPECT_EQ(source.rfind("src/", 0), 0u) << name;
    // Without --where, no item says where.
    const Result plain = ddhost({"catalogue", "--kind", "variable"});
    EXPECT_FALSE(json::parse(plain.out)["items"][0].contains("where"));
}

TEST(Ddhost, AnswersValidityWithReadsAndReports) {
    const Result r = ddhost({"validity", "HMIFORMAT", "89", "--set", "HMIASSIGNLINE=61456"});
    ASSERT_EQ(r.status, 0);
    const auto j = json::parse(r.out);
    EXPECT_EQ(j["items"][0]["valid"], true);
    EXPECT_EQ(j["items"][0]["reads"], json::array({"HMIASSIGNLINE"}));
    EXPECT_EQ(j["items"][1]["valid"], false);
    EXPECT_EQ(j["errors"][0],
              ":   0,  0 : illegal object ID (calculate Variable validity) for object read_id_directory");
}

// describe shows the reads the item's own attribute function made: a menu
// entry taken from a collection member asks nothing of the member's variable.
TEST(Ddhost, DescribeShowsOnlyTheItemsOwnReads) {
    struct Case {
        const char* state;
        const char* locking;
        json menuReads;  // each of the three menus
        json pipeReads;
    };
    const std::string S = "HMISTATELOCKING", W = "phys_write_locking", unit = "trans1_nominal_size_units";
    // clang-format off
    const Case cases[] = {
        {"61954", "2457", {S, S, S, S},       {S, S, unit}},
        {"61955", "2457", {S, W, S, W},       {S, W, unit}},
        {"61956", "2457", {S, S, W, S, S, W}, {S, S, W, unit}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const Result r = ddhost({"describe", "Comm_Menu1", "Comm_Menu1_OFFLINE", "ProcPara_Menu1", "PROCPARAMATINGPIPE",
                                 "--set", std::string("HMISTATELOCKING=") + c.state, "--set",
                                 std::string("phys_write_locking=") + c.locking});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = json::parse(r.out);
        for (std::size_t menu = 0; menu < 3; ++menu) EXPECT_EQ(j[menu]["reads"], c.menuReads) << j[menu]["name"];
        EXPECT_EQ(j[3]["reads"], c.pipeReads);
    }
}

// Values as the variable's type takes them: a number in any decimal form,
// an enumerator by its description in any language. The tag is writable
// while the write locking reads above 0.
TEST(Ddhost, TakesNumbersAndEnumeratorsAsTheTypeTakesThem) {
    struct Row {
        const char* value;
        bool writable;
    };
    // clang-format off
    const Row rows[] = {
        {"2457", true},    {"+1", true},      {"0", false},     {"2457.0", true},  {"65535", true},
        {"1e3", true},     {"-0.0", false},   {"0e-999", false}, {" 2457 ", true}, {"Off", true},
        {"aus", true},     {"On", false},     {"EIN", false},
    };
    // clang-format on
    for (const Row& row : rows) {
        const Result r = ddhost({"describe", "phys_tag_desc", "--set", std::string("phys_write_locking=") + row.value});
        ASSERT_EQ(r.status, 0) << row.value << ": " << r.err;
        EXPECT_EQ(json::parse(r.out)[0]["handling"]["write"], row.writable) << row.value;
    }
}

struct BadInput {
    std::vector<std::string> args;
    std::string says;  // a piece of the error line
};

// Everything ddhost cannot mean: status 2, nothing on stdout, one line on
// stderr that says what was wrong.
// Each row's command: status 2, nothing on stdout, one line on stderr that
// says what was wrong.
template <std::size_t N>
void expectRefused(const BadInput (&rows)[N]) {
    for (const BadInput& row : rows) {
        const bool answered = std::find(row.args.begin(), row.args.end(), "--answer") != row.args.end();
        if (answered && !kRefusedAnswersEndRuns) continue;
        std::string what;
        for (const auto& arg : row.args) what += arg + " ";
        const Result r = ddhost(row.args);
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.out.empty()) << what;
        expectOneErrorLine(r, what);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << what << ": " << r.err;
    }
}

TEST(Ddhost, RefusesWhatItCannotMean) {
    const std::string missing = (fs::temp_directory_path() / "no-such-folder" / "module").string();
#if defined(_WIN32)
    const std::string onTheSearchPath = "kernel32.dll";
#else
    const std::string onTheSearchPath = "libc.so.6";
#endif
#ifdef DDHOST_SERVE
    const std::string kServe = ", serve";  // the device panel, where it is built
#else
    const std::string kServe;
#endif
    // clang-format off
    const BadInput rows[] = {
        {{}, "no subcommand given; the subcommands are catalogue, describe, validity, run, transfer, params, find, "
             "diff, dataset, info, register, unregister, batch" + kServe},
        {{"frobnicate"}, "unknown subcommand \"frobnicate\""},
        {{"describe"}, "describe: ITEM is required"},
        {{"describe", "no_such_item"}, "unknown item \"no_such_item\""},
        {{"describe", "0"}, "unknown item \"0\""},
        {{"validity", "HMIFORMAT", "--set", "X"}, "--set takes NAME=VALUE, not \"X\""},
        {{"validity", "HMIFORMAT", "--set", "=1"}, "--set takes NAME=VALUE"},
        {{"validity", "HMIFORMAT", "--set"}, "--set"},
        {{"validity", "HMIFORMAT", "--set", "no_such_variable=1"},
         "--set \"no_such_variable=1\": unknown item \"no_such_variable\""},
        {{"--lang", "nl", "info"}, "--lang: \"nl\" is not one of en, de, fr, it, es"},
        {{"info", "--lang", "sp"}, "\"sp\" is not one of en, de, fr, it, es"},
        {{"catalogue", "--context", "2"}, "--context means nothing to catalogue"},
        {{"describe", "HMIFORMAT", "--relations"}, "--relations means nothing to describe"},
        {{"describe", "HMIFORMAT", "--switch", "menu"}, "--switch means nothing to describe"},
        {{"--context", "2", "describe", "HMIFORMAT"}, "--context comes after the subcommand: ddhost describe --context"},
        {{"describe", "HMIFORMAT", "--context", "99999999999"}, "--context: takes a 32-bit integer, not \"99999999999\""},
        {{"describe", "HMIFORMAT", "--context", "two"}, "--context: takes a 32-bit integer"},
        {{"validity", "1", "--switch", "banana"}, "--switch: \"banana\" is not one of variable, menu, method"},
        {{"catalogue", "--kind", "banana"}, "--kind: \"banana\" is not one of variable, command, menu"},
        {{"catalogue", "--bogus"}, "unknown option \"--bogus\""},
        {{"info", "12"}, "info takes no further arguments, not \"12\""},
        {{"register", "now"}, "register takes no further arguments"},
        {{"catalogue", "describe"}, "catalogue takes no further arguments"},
        {{"--module", missing, "catalogue"}, "cannot load module"},
        {{"--module", onTheSearchPath, "info"}, "cannot load module"},
        {{"--module", "", "info"}, "--module: names no file"},
        // An empty path names no file, for every option that takes one: never
        // "no data set" (an upload of the defaults), nor "no second state".
        {{"--from-defaults", "--values", "", "transfer", "upload"}, "--values: names no file"},
        {{"--values", "", "params"}, "--values: names no file"},
        {{"info", "--values", ""}, "--values: names no file"},
        {{"--values", "", "batch"}, "--values: names no file"},
        {{"diff", "1", "--against-values", ""}, "--against-values: names no file"},
        {{"diff", "1", "--against-module", ""}, "--against-module: names no file"},
        {{"dataset", "save", ""}, "FILE: names no file"},
        {{"run"}, "run: METHOD is required"},
        {{"run", "no_such_method"}, "unknown item \"no_such_method\""},
        {{"run", "meth_abort", "--abort-after", "0"}, "--abort-after: takes a count from 1, not \"0\""},
        {{"run", "meth_abort", "--abort-after", "two"}, "--abort-after: takes a count from 1"},
        {{"run", "meth_abort", "--set", "no_such_variable=1"}, "unknown item \"no_such_variable\""},
        {{"run", "meth_abort", "--switch", "menu"}, "--switch means nothing to run"},
        {{"describe", "HMIFORMAT", "--answer", "1"}, "--answer means nothing to describe"},
        {{"transfer"}, "transfer: DIRECTION is required"},
        {{"transfer", "sideways"}, "the transfer's direction is upload or download, not \"sideways\""},
        {{"transfer", "upload", "--abort-after", "0"}, "--abort-after: takes a count from 1, not \"0\""},
        {{"transfer", "upload", "--answer", "1"}, "--answer means nothing to transfer"},
        {{"transfer", "download", "--set", "no_such_variable=1"}, "unknown item \"no_such_variable\""},
        {{"run", "meth_abort", "--ignore-abort=junk"},
         "--ignore-abort is a flag: it takes no value (or true or false), not \"junk\""},
        {{"--compact=maybe", "info"}, "--compact is a flag: it takes no value"},
        {{"--module", "a", "--module", "b", "info"}, "--module is given more than once; give it once"},
        {{"info", "--module", "a", "--module", "b"}, "--module is given more than once"},
        {{"run", "meth_abort", "--answer="}, "--answer= gives no VALUE; write it after the = (an empty text: --answer \"\")"},
        {{"run", "meth_abort", "--answer"}, "--answer needs a VALUE after it"},
        {{"describe", "HMIFORMAT", "--set="}, "--set= gives no NAME=VALUE; write it after the ="},
    };
    // clang-format on
    expectRefused(rows);
#ifdef DDHOST_SERVE
    const BadInput served[] = {{{"serve", "--token-file", ""}, "--token-file: names no file"}};
    expectRefused(served);
#endif
}

// A value or an answer a variable cannot take, and a name that is no
// variable: refused as bad input, the variable and what it holds named.
TEST(Ddhost, RefusesValuesAndAnswersTheVariablesCannotTake) {
    // clang-format off
    const BadInput rows[] = {
        {{"describe", "HMIFORMAT", "--text", "phys_write_locking=2457"},
         "--text \"phys_write_locking=2457\": Write Locking (phys_write_locking) is a 2-byte enumeration: it holds "
         "numbers, not texts"},
        {{"validity", "HMIFORMAT", "--text", "read_phys_tag_desc=1"}, "\"read_phys_tag_desc\" is no variable"},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=2147483648"}, "it holds whole numbers from 0 to 65535"},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=-2147483649"}, "it holds whole numbers from 0 to 65535"},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=99999999999999999999"}, "from 0 to 65535"},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=nan"},
         "--set \"HMIASSIGNLINE=nan\": ASSIGN LINE 1 (HMIASSIGNLINE) is a 2-byte enumeration: it holds whole numbers "
         "from 0 to 65535, not \"nan\""},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=-Inf"}, "from 0 to 65535"},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=infinity"}, "from 0 to 65535"},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=1e999"}, "from 0 to 65535"},
        // One variable is given once, by whichever names and ids (decided once
        // resolved), and the line names both.
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=1", "--text", "HMIASSIGNLINE=2"},
         "--text \"HMIASSIGNLINE=2\": ASSIGN LINE 1 (HMIASSIGNLINE) is given twice (as \"HMIASSIGNLINE\"); give it "
         "once"},
        {{"describe", "phys_tag_desc", "--set", "phys_tag_desc=A", "--set", "177=B"},
         "--set \"177=B\": TAG (phys_tag_desc) is given twice, as \"phys_tag_desc\" and as \"177\"; give it once"},
        {{"describe", "phys_tag_desc", "--set", "177=A", "--text", "0177=B"}, "as \"177\" and as \"0177\""},
        {{"diff", "phys_tag_desc", "--against", "177=A", "--against-text", "phys_tag_desc=B"},
         "--against-text \"phys_tag_desc=B\": TAG (phys_tag_desc) is given twice, as \"177\" and as \"phys_tag_desc\""},
        {{"--lang", "de", "describe", "phys_tag_desc", "--set", "phys_tag_desc=A", "--set", "177=B"},
         "ist zweimal angegeben, als \"phys_tag_desc\" und als \"177\"; bitte nur einmal angeben"},
        {{"catalogue", "--set", "HMIASSIGNLINE=1"}, "--set means nothing to catalogue"},
        {{"info", "--set", "HMIASSIGNLINE=1"}, "--set means nothing to info"},
        {{"--values", "/nonexistent.json", "info"}, "--values means nothing to info"},
        {{"info", "--values", "bad.json"}, "--values means nothing to info"},
        {{"unregister", "--values", "bad.json"}, "--values means nothing to unregister"},
        {{"catalogue", "--values", "bad.json"}, "--values means nothing to catalogue"},
        {{"run", "method_phys_factory_reset_device_specific", "--answer", "99999"},
         "--answer: Factory Reset (phys_factory_reset) is a 2-byte integer: it holds whole numbers from -32768 to "
         "32767, not \"99999\""},
        {{"run", "method_phys_factory_reset_device_specific", "--answer", "x"}, "\"x\" is no number"},
        {{"run", "UpdateAccessCode", "--answer", "2917.9"}, "is a code: it takes whole numbers from 0 to 9999"},
        {{"run", "UpdateAccessCode", "--answer", "4294970213"}, "is a code"},
    };
    // clang-format on
    expectRefused(rows);
}

// A --set value that the variable's type cannot hold: status 2 and the
// variable, its type and what it holds in the line. A number must be written
// in decimal for a numeric variable, or as one of an enumeration's values.
TEST(Ddhost, RefusesValuesTheVariablesTypeCannotHold) {
    const std::string twoBytes = ") is a 2-byte enumeration: it holds whole numbers from 0 to 65535";
    const std::string enumeration = "Write Locking (phys_write_locking" + twoBytes;
    const std::string decimal = ", written in decimal or as one of its values, not \"";
    const std::string floats =
        ") is a float: it holds numbers up to 3.4028235e+38 either side of 0, none nearer 0 than "
        "1e-45";
    // clang-format off
    const BadInput rows[] = {
        {{"phys_write_locking=70000"},        enumeration + ", not \"70000\""},
        {{"phys_write_locking=-2147483648"},  enumeration},
        {{"phys_write_locking=-1"},           enumeration},
        {{"phys_write_locking=.5"},           enumeration},
        {{"phys_write_locking=-0.5"},         enumeration},
        {{"phys_write_locking=1e-999"},       enumeration},
        {{"phys_write_locking=65536.0"},      enumeration},
        {{"phys_write_locking=0xF204"},       enumeration + decimal + "0xF204\""},
        {{"phys_write_locking=12abc"},        enumeration + decimal},
        {{"phys_write_locking="},             enumeration + decimal},
        {{"HMISTATELOCKING=61956x"},          "(HMISTATELOCKING" + twoBytes + decimal},
        {{"func1_AI_out_decimal_point=300"},  "(func1_AI_out_decimal_point) is a 1-byte enumeration: it holds whole "
                                              "numbers from 0 to 255"},
        {{"id_num_of_func_blocks=-5"},        "(id_num_of_func_blocks) is a 2-byte unsigned integer: it holds whole "
                                              "numbers from 0 to 65535"},
        {{"trans1_volume_flow_unit=128"},     "(trans1_volume_flow_unit) is a 1-byte integer: it holds whole numbers "
                                              "from -128 to 127"},
        {{"phys_permitted_mode=256"},         "(phys_permitted_mode) is a 1-byte bit enumeration"},
        {{"func1_AI_hi_lim=1e-400"},          "Upper Limit Warning (func1_AI_hi_lim" + floats},
        {{"func1_AI_hi_lim=1e-50"},           "(func1_AI_hi_lim" + floats},
        {{"func1_AI_hi_lim=-3.5e38"},         "(func1_AI_hi_lim" + floats},
        {{"func1_AI_hi_lim=1,5"},             "(func1_AI_hi_lim" + floats},
        {{"phys_descriptor=123456789012345678901234567890123"},
                                              "Descriptor (phys_descriptor) takes at most 32 characters, not 33"},
    };
    // clang-format on
    for (const BadInput& row : rows) {
        const Result r = ddhost({"validity", "HMIFORMAT", "--set", row.args[0]});
        EXPECT_EQ(r.status, 2) << row.args[0];
        EXPECT_TRUE(r.out.empty()) << row.args[0];
        expectOneErrorLine(r, row.args[0]);
        const std::string& arg = row.args[0];
        const std::string quoted = '"' + (arg.size() > 40 ? arg.substr(0, 40) + kEllipsis : arg) + '"';
        EXPECT_NE(r.err.find("--set " + quoted + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
    // What each type holds at its ends is taken, NaN and the infinities for a
    // float among them (what a device may report).
    for (const char* setting : {"phys_write_locking=65535", "trans1_volume_flow_unit=-128", "func1_AI_hi_lim=-3.4e38",
                                "func1_AI_hi_lim=1e-44", "id_num_of_func_blocks=0e-400", "phys_tag_desc=1,5",
                                "func1_AI_hi_lim=nan", "func1_AI_hi_lim=-inf", "HMISTATELOCKING= 61956"}) {
        const Result r = ddhost({"validity", "HMIFORMAT", "--set", setting});
        EXPECT_EQ(r.status, 0) << setting << ": " << r.err;
    }
}

// The table of value cases every face runs: each value a setting gives is
// taken as the checker takes it, and shown by describe as the host holds it;
// each it refuses ends ddhost with status 2 and the checker's words. (The
// checker itself runs the table on every build; ddhost's face of it is
// checked where its arguments pass unchanged.)
TEST(Ddhost, JudgesEveryValueOfTheTableAsTheCheckerDoes) {
#if defined(_WIN32)
    GTEST_SKIP() << "the command shell passes arguments in its code page";
#endif
    std::ifstream file(std::string(DDM_SOURCE_DIR) + "/tests/data/value_cases.json");
    const json table = json::parse(file);
    // A row's value as --set takes it: its text, a number as written.
    const auto setting = [](const json& row) {
        const json& given = row.contains("written") ? row["written"] : row["given"];
        return row["variable"].get<std::string>() + "=" + (given.is_string() ? given.get<std::string>() : given.dump());
    };
    // The --set of a row's state, before its value.
    const auto state = [](const json& row, std::vector<std::string>& args) {
        const json given = row.value("state", json::object());
        for (const auto& [name, value] : given.items()) {
            const std::string set = name + "=" + value.dump();
            if (std::find(args.begin(), args.end(), set) != args.end()) continue;
            args.push_back("--set");
            args.push_back(set);
        }
    };
    // The values taken, a few describe calls for them all: each call sets a
    // variable once.
    std::vector<std::vector<json>> batches;
    for (const json& row : table["cases"]) {
        if (row["source"] != "setting") continue;
        const std::string name = row["variable"];
        if (row.contains("refused")) {
            std::vector<std::string> args = {"describe", name};
            state(row, args);
            args.push_back("--set");
            args.push_back(setting(row));
            const Result r = ddhost(args);
            EXPECT_EQ(r.status, 2) << setting(row);
            EXPECT_NE(r.err.find(row["refused"].get<std::string>()), std::string::npos) << name << ": " << r.err;
            continue;
        }
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const std::vector<json>& rows) {
            return std::none_of(rows.begin(), rows.end(), [&](const json& r) { return r["variable"] == name; });
        });
        if (batch == batches.end()) batch = batches.insert(batches.end(), std::vector<json>{});
        batch->push_back(row);
    }
    for (const std::vector<json>& rows : batches) {
        std::vector<std::string> args = {"describe"};
        for (const json& row : rows) args.push_back(row["variable"]);
        for (const json& row : rows) state(row, args);
        for (const json& row : rows) {
            args.push_back("--set");
            args.push_back(setting(row));
        }
        const Result r = ddhost(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const json described = json::parse(r.out);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json expected = rows[i].contains("expect") ? rows[i]["expect"] : json("***");
            EXPECT_EQ(described[i]["value"].dump(), expected.dump()) << setting(rows[i]);
        }
    }
}

// No error line shows a value given for an access code: not its setting,
// not an answer to its edit action.
TEST(Ddhost, ErrorLinesNeverShowTheAccessCodes) {
    // clang-format off
    std::vector<std::vector<std::string>> commands = {
        {"validity", "HMIFORMAT", "--set", "HMIACCESSCODE=4711e999"},
        {"validity", "HMIFORMAT", "--set", "HMIPRIVATECODE=47119999999999"},
        {"validity", "HMIFORMAT", "--set", "HMIACCESSCODE=4711,0"},
        {"validity", "HMIFORMAT", "--set", "HMIPRIVATECODE=4711e39"},
    };
    // clang-format on
    if (kRefusedAnswersEndRuns) commands.push_back({"run", "UpdateAccessCode", "--answer", "4711e999"});
#if !defined(_WIN32)
    commands.push_back({"validity", "HMIFORMAT", "--text", "HMIACCESSCODE=4711\xE2\x82\xAC"});
#endif
    for (const auto& command : commands) {
        const Result r = ddhost(command);
        EXPECT_EQ(r.status, 2) << command.back();
        expectOneErrorLine(r, command.back());
        EXPECT_EQ(r.err.find("4711"), std::string::npos) << r.err;
        // A setting is quoted with the code masked; an answer is not quoted.
        if (command[0] != "run") {
            EXPECT_NE(r.err.find("***"), std::string::npos) << r.err;
        }
    }
}

// A code outside the description's range, or with a fraction, is refused
// before any method sees it, set or answered: no conversion of the module's
// can make it grant anything. A code in range grants what the methods
// decide (after a read, 0 stands for customer access where the private code
// is 0).
TEST(Ddhost, ACodeOutsideItsRangeIsRefusedBeforeAnyMethodSeesIt) {
    struct Row {
        std::vector<std::string> args;
        int state;  // 0: refused
    };
    // clang-format off
    const Row rows[] = {
        {{"run", "UpdateAccessCodeAfterRead", "--set", "HMIACCESSCODE=3e38", "--set", "HMIPRIVATECODE=0"}, 0},
        {{"run", "UpdateAccessCodeAfterRead", "--set", "HMIACCESSCODE=-3e38", "--set", "HMIPRIVATECODE=0"}, 0},
        {{"run", "UpdateAccessCodeAfterRead", "--set", "HMIACCESSCODE=2917.9"}, 0},
        {{"run", "UpdateAccessCodeAfterRead", "--set", "HMIACCESSCODE=1234", "--set", "HMIPRIVATECODE=3e9"}, 0},
        {{"run", "UpdateAccessCode", "--answer", "1e300", "--set", "HMIPRIVATECODE=0"}, 0},
        {{"run", "UpdateAccessCode", "--answer", "4294970213", "--set", "HMIPRIVATECODE=0"}, 0},
        {{"run", "UpdateAccessCodeAfterRead", "--set", "HMIACCESSCODE=0.0", "--set", "HMIPRIVATECODE=0"}, 61955},
        {{"run", "UpdateAccessCode", "--answer", "1234", "--set", "HMIPRIVATECODE=1234"}, 61955},
        {{"run", "UpdateAccessCode", "--answer", "1235", "--set", "HMIPRIVATECODE=1234"}, 61954},
    };
    // clang-format on
    for (const Row& row : rows) {
        if (!kRefusedAnswersEndRuns && row.state == 0 && row.args[2] == "--answer") continue;
        const Result r = ddhost(row.args);
        if (row.state == 0) {
            EXPECT_EQ(r.status, 2) << row.args[3] << ": " << r.out;
            EXPECT_NE(r.err.find("is a code: it takes whole numbers from 0 to 9999"), std::string::npos) << r.err;
            continue;
        }
        ASSERT_EQ(r.status, 0) << row.args[3] << ": " << r.err;
        EXPECT_EQ(json::parse(r.out)["values"]["HMISTATELOCKING"], json({{"long", row.state}})) << row.args[3];
    }
}

// An error line quotes the input, but never at length, and stays one line
// of valid UTF-8 whatever bytes it quotes.
TEST(Ddhost, KeepsErrorLinesShortAndUtf8) {
#if defined(_WIN32)
    const std::size_t longest = 6000;  // what the command shell passes on
#else
    const std::size_t longest = 100000;
#endif
    const std::string many(longest, 'x');
    std::string words;
    while (words.size() < longest) words += "word ";
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    // clang-format off
    std::vector<Row> rows = {
        {{"describe", many}, "unknown item \"" + std::string(40, 'x') + kEllipsis + "\""},
        {{"validity", "HMIFORMAT", "--set", "X=" + many}, "unknown item \"X\""},
        {{"validity", "HMIFORMAT", "--set", "HMIASSIGNLINE=1" + std::string(longest, '0')}, "from 0 to 65535"},
        {{"catalogue", "--kind", many}, "\" is not one of"},
        {{"describe", words}, "unknown item \"word word"},
        {{"--" + many, "info"}, "unknown option"},
    };
    // clang-format on
#if !defined(_WIN32)
    rows.push_back({{"describe", "bad\xFF\xC3(bytes"},
                    std::string("unknown item \"bad") + kReplacement + kReplacement + "(bytes\""});
    rows.push_back({{"describe", "two\nlines"}, "unknown item \"two\\x0Alines\""});
    // Words of control characters, each shown as four: the limits count
    // what is shown.
    std::string controls = "1";
    for (int word = 0; word < 10; ++word) controls += std::string(59, '\x1E') + " ";
    rows.push_back({{"serve", "--port", controls}, "--port"});
    rows.push_back({{"validity", "HMIFORMAT", "--text", "phys_tag_desc=\xE2\x82\xAC"}, "ISO 8859-1"});
#endif
    for (const Row& row : rows) {
        const Result r = ddhost(row.args);
        const std::string what = row.args[0] + " " + row.says;
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.out.empty()) << what;
        expectOneErrorLine(r, what);
        EXPECT_LT(r.err.size(), 1000u) << what;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << what << ": " << r.err.substr(0, 1000);
    }
}

TEST(Ddhost, HelpsWithTheCommandAndEachSubcommand) {
    const Result top = ddhost({"--help"});
    ASSERT_EQ(top.status, 0);
    EXPECT_TRUE(top.err.empty());
    EXPECT_NE(top.out.find("Usage: ddhost [OPTIONS] SUBCOMMAND"), std::string::npos) << top.out;
    EXPECT_NE(top.out.find("--module PATH"), std::string::npos) << top.out;
    struct Row {
        const char* subcommand;
        std::vector<const char*> mentions;
    };
    // clang-format off
    const Row rows[] = {
        {"catalogue", {"--relations", "--kind KIND"}},
        {"describe", {"ITEM", "--context N", "--set NAME=VALUE", "--text NAME=TEXT"}},
        {"validity", {"ITEM", "--set NAME=VALUE", "--switch KIND"}},
        {"run", {"METHOD", "--set NAME=VALUE", "--answer VALUE", "--abort-after N", "--ignore-abort"}},
        {"transfer", {"DIRECTION", "upload", "download", "--set NAME=VALUE", "--abort-after N"}},
        {"info", {"GetInformation"}},
        {"register", {"DllRegisterServer"}},
        {"unregister", {"DllUnregisterServer"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        EXPECT_NE(top.out.find(row.subcommand), std::string::npos) << row.subcommand;
        for (const char* help : {"--help", "-h"}) {
            const Result r = ddhost({row.subcommand, help});
            ASSERT_EQ(r.status, 0) << row.subcommand;
            EXPECT_TRUE(r.err.empty()) << row.subcommand;
            EXPECT_NE(r.out.find(std::string("Usage: ddhost ") + row.subcommand), std::string::npos) << r.out;
            for (const char* mention : row.mentions) EXPECT_NE(r.out.find(mention), std::string::npos) << r.out;
        }
    }
}

// --version prints ddhost's version (the project's, as the package states it) and exits 0, with
// or without a subcommand, loading no module.
TEST(Ddhost, PrintsItsVersion) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"describe", "1", "--version"},
                                                 {"--module", "/nonexistent", "--version"}}) {
        const Result r = ddhost(args);
        EXPECT_EQ(r.status, 0) << args.front();
        EXPECT_EQ(r.out, "ddhost " DDM_VERSION_TEXT "\n");
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

struct TextInLanguage {
    std::vector<std::string> args;
    const char* pointer;  // where the text stands in the JSON
    const char* text;     // UTF-8
};

// --lang prints every text the module gave in that language, else in
// English; without it the texts stay as the module gives them, and values
// stay as they are in every language.
TEST(Ddhost, PrintsEveryTextInTheLanguageAsked) {
    // clang-format off
    const TextInLanguage rows[] = {
        {{"--lang", "de", "describe", "phys_write_locking"}, "/0/label", "Schreibverriegelung"},
        {{"describe", "phys_write_locking", "--lang", "en"}, "/0/label", "Write Locking"},
        {{"describe", "phys_write_locking"}, "/0/label",
         "Write Locking  |de|Schreibverriegelung  |fr|Verrouillage de s\xC3\xA9" "curit\xC3\xA9  |it|Chiusura di "
         "sicurezza  |es|Cierre de seguridad"},
        {{"--lang", "de", "describe", "phys_write_locking"}, "/0/type/enumerators/0/description", "Aus"},
        {{"--lang", "de", "describe", "phys_tag_desc"}, "/0/label", "TAG"},
        {{"--lang", "fr", "describe", "phys_tag_desc"}, "/0/label", "Rep\xC3\xA8re de l'appareil"},
        {{"--lang", "es", "run", "method_phys_factory_reset_warm"}, "/calls/2/text", "Arranque en caliente"},
        {{"--lang", "es", "run", "method_phys_factory_reset_warm"}, "/calls/1/locals/sz/text",
         "Warm start|de|Warmstart|fr|D\xC3\xA9marrage \xC3\xA0 chaud|it|Avvio a caldo|sp|Arranque en caliente"},
        {{"--lang", "de", "run", "meth_abort", "--text", "phys_tag_desc=A  |de|B"}, "/values/phys_tag_desc/text",
         "A  |de|B"},
    };
    // clang-format on
    for (const TextInLanguage& row : rows) {
        const Result r = ddhost(row.args);
        ASSERT_EQ(r.status, 0) << row.args[1] << ": " << r.err;
        EXPECT_EQ(json::parse(r.out).at(json::json_pointer(row.pointer)), row.text) << row.args[1] << row.pointer;
    }
}

// Objects begin with what a reader looks for first; the compact form holds
// the same JSON, one item a line.
TEST(Ddhost, PrintsItemsIdNameAndKindFirstAndCompactlyOnRequest) {
    // clang-format off
    const std::vector<std::vector<std::string>> commands = {
        {"describe", "phys_tag_desc", "read_phys_tag_desc", "--set", "phys_write_locking=2457"},
        {"validity", "HMIFORMAT", "89"},
        {"catalogue", "--kind", "block"},
        {"info"},
        {"run", "meth_abort"},
    };
    // clang-format on
    for (const auto& command : commands) {
        const Result pretty = ddhost(command);
        std::vector<std::string> compactly = command;
        compactly.insert(compactly.begin(), "--compact");
        const Result compact = ddhost(compactly);
        ASSERT_EQ(pretty.status, 0) << command[0];
        ASSERT_EQ(compact.status, 0) << command[0];
        EXPECT_EQ(json::parse(compact.out), json::parse(pretty.out)) << command[0];
    }
    const Result r = ddhost({"--compact", "describe", "read_phys_tag_desc"});
    EXPECT_EQ(
        r.out.substr(0, r.out.find('\n', 2) + 1),
        "[\n  {\"id\":206,\"name\":\"read_phys_tag_desc\",\"kind\":1,\"kindName\":\"command\",\"available\":true,"
        "\"block\":\"physical_block\",\"index\":2,\"operation\":2,\"operationName\":\"read\",\"transactions\":[{"
        "\"number\":0,\"request\":[],\"reply\":[{\"kind\":1,\"kindName\":\"reference\",\"variable\":\"phys_tag_desc\","
        "\"mask\":0}]}],\"reads\":[]}\n");
    const Result catalogue = ddhost({"--compact", "catalogue", "--kind", "block"});
    EXPECT_EQ(
        catalogue.out.substr(0, catalogue.out.find('\n', 15) + 1),
        "{\n  \"items\": [\n    {\"id\":33,\"name\":\"id_physical_block\",\"kind\":12,\"kindName\":\"block\"},\n");
}

TEST(Ddhost, PrintsTheModuleInformation) {
    const Result r = ddhost({"info"});
    ASSERT_EQ(r.status, 0);
    const auto j = json::parse(r.out);
    EXPECT_EQ(j["manufacturerId"], 17);
    EXPECT_EQ(j["identNumber"], 5435);
    EXPECT_EQ(j["deviceName"], "Kestrum / 31 / PA / V1.00.00...V1.01.00");
    EXPECT_EQ(j["menuNames"], json({{"0", "download_variables"},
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
    EXPECT_EQ(j["values"], json::object());
    EXPECT_EQ(j["modulePath"], ddm::test::builtModule());
    EXPECT_EQ(j.size(), 23u);
}

std::vector<std::string> operationsOf(const json& calls) {
    std::vector<std::string> operations;
    for (const auto& call : calls) operations.push_back(call["op"]);
    return operations;
}

// A method run: each builtin call with its arguments by name and its answer;
// the user's answers in the order the run asks (here the question, then the
// value just edited); shouldAbort true from the N-th question on.
TEST(Ddhost, RunsAMethodWithTheUsersAnswersAndAnAbort) {
    const Result r =
        ddhost({"run", "func2_TOT_set_tot_post_edit", "--answer", "1", "--answer", "2", "--abort-after", "2"});
    ASSERT_EQ(r.status, 1) << r.err;  // aborted: shown whole, and a failure
    const auto j = json::parse(r.out);
    EXPECT_EQ(j["method"], "func2_TOT_set_tot_post_edit");
    EXPECT_EQ(j["id"], 408);
    EXPECT_EQ(j["result"], -2);
    EXPECT_EQ(operationsOf(j["calls"]),
              (std::vector<std::string>{"beginMethod", "addAbortMethod", "setLocalVariables", "showMessage",
                                        "shouldAbort", "getEditedIntValue", "putIntValue", "sendWriteCommand",
                                        "shouldAbort", "stopMethod", "abortMethod", "endMethod"}));
    EXPECT_EQ(
        j["calls"][0],
        json({{"op", "beginMethod"}, {"context", 1}, {"method", "func2_TOT_set_tot_post_edit"}, {"argument", 0}}));
    EXPECT_EQ(j["calls"][1], json({{"op", "addAbortMethod"}, {"method", "func2_TOT_set_tot_abort"}, {"answer", true}}));
    EXPECT_EQ(j["calls"][2], json({{"op", "setLocalVariables"}, {"locals", json::object()}}));
    EXPECT_EQ(j["calls"][3], json({{"op", "showMessage"},
                                   {"text",
                                    "The totalizer will be reset. Are you sure?|de|Der Totalizer wird "
                                    "zur\xC3\xBCkgesetzt. Sind Sie sicher?"},
                                   {"flags", 0},
                                   {"answer", 1}}));
    EXPECT_EQ(j["calls"][4]["answer"], false);
    EXPECT_EQ(j["calls"][5], json({{"op", "getEditedIntValue"}, {"answer", 2}}));
    EXPECT_EQ(j["calls"][6],
              json({{"op", "putIntValue"}, {"variable", "func2_TOT_set_tot"}, {"value", 2}, {"answer", true}}));
    // The preset makes the device act: the write says so, by the act's name.
    const json preset = json::array(
        {json({{"name", "func2_TOT_set_tot"}, {"code", 2}, {"label", "Totalizer Value"}, {"action", "Preset"}})});
    EXPECT_EQ(
        j["calls"][7],
        json({{"op", "sendWriteCommand"}, {"command", "write_func2_TOT_set_tot"}, {"answer", true}, {"acts", preset}}));
    EXPECT_EQ(j["calls"][8]["answer"], true);
    EXPECT_EQ(j["calls"][10], json({{"op", "abortMethod"}, {"code", -2}}));
    EXPECT_EQ(j["calls"][11], json({{"op", "endMethod"}, {"answer", -2}}));
    EXPECT_EQ(j["values"], json({{"func2_TOT_set_tot", {{"int", 2}}}}));
    EXPECT_EQ(j["errors"], json::array());
    // What the run sent: the one write, with what it carried.
    EXPECT_EQ(j["sent"], json::array({json({{"command", "write_func2_TOT_set_tot"},
                                            {"kind", "write"},
                                            {"data", {{"func2_TOT_set_tot", {{"int", 2}}}}},
                                            {"acts", preset}})}));
    // A method that sends nothing says so by an empty list.
    const Result none = ddhost({"run", "meth_set_unit_to_bus"});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(json::parse(none.out)["sent"], json::array());
}

// A method by its id, in a device state; aborts ignored; the locals handed
// over in their kinds; every value the host holds afterwards. An item that
// is no method is reported by the module, and the run fails.
TEST(Ddhost, RunsAMethodByIdInADeviceState) {
    const Result r = ddhost({"run", "1041", "--context", "5", "--set", "func1_AI_hi_hi_lim_local=10.0", "--set",
                             "func1_AI_lo_lo_lim_local=-10.0", "--set", "func1_AI_alarm_hys=25.0", "--abort-after", "1",
                             "--ignore-abort"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = json::parse(r.out);
    EXPECT_EQ(j["method"], "method_check_func1_AI_alarm_hys_local");
    EXPECT_EQ(j["result"], 0);
    EXPECT_EQ(j["calls"][0]["context"], 5);
    EXPECT_EQ(operationsOf(j["calls"]),
              (std::vector<std::string>{"beginMethod", "getFloatValue", "getFloatValue", "getFloatValue",
                                        "putFloatValue", "getItemId", "shouldAbort", "getItemId", "shouldAbort",
                                        "setLocalVariables", "showMessage", "shouldAbort", "endMethod"}));
    EXPECT_EQ(j["calls"][5], json({{"op", "getItemId"}, {"variable", "func1_AI_alarm_hys"}, {"answer", 613}}));
    EXPECT_EQ(j["calls"][9]["locals"], json({{"hi_hi_lim", {{"float", 10.0}}},
                                             {"lo_lo_lim", {{"float", -10.0}}},
                                             {"hyst", {{"float", 25.0}}},
                                             {"hyst_new", {{"float", 1.0}}},
                                             {"fDiff", {{"double", 20.0}}},
                                             {"var_id", {{"ids", {613, 311, 0}}}}}));
    // A float variable holds what a float holds, whether set or put.
    EXPECT_EQ(j["values"], json({{"func1_AI_alarm_hys", {{"float", 1.0}}},
                                 {"func1_AI_hi_hi_lim_local", {{"float", 10.0}}},
                                 {"func1_AI_lo_lo_lim_local", {{"float", -10.0}}}}));

    const Result other = ddhost({"run", "HMIFORMAT"});
    EXPECT_EQ(other.status, 1);
    expectOneErrorLine(other, "run HMIFORMAT");
    EXPECT_NE(other.err.find("\"HMIFORMAT\" is no method: the module ran nothing (result -1)"), std::string::npos)
        << other.err;
    const auto o = json::parse(other.out);
    EXPECT_EQ(o["result"], -1);
    EXPECT_EQ(o["calls"], json::array());
    EXPECT_EQ(o["errors"], json::array({":   0,  0 : illegal method ID (execute)"}));
}

// Answers the run never asked for are named on stderr; the run is done. A
// run that ends in error says so too, after that line.
TEST(Ddhost, SaysWhenAnswersGoUnused) {
    struct Row {
        std::vector<std::string> args;
        std::string says;  // empty: nothing on stderr
        int status = 0;
    };
    // clang-format off
    const Row rows[] = {
        {{"run", "meth_abort", "--answer", "1"}, "--answer: the method never asked for an answer; the 1 given went unused"},
        {{"run", "method_phys_factory_reset_device_specific", "--answer", "1", "--answer", "2", "--answer", "3"},
         "--answer: the method asked for 1 of the 3 answers given; the last 2 went unused"},
        {{"run", "method_phys_factory_reset_device_specific", "--answer", "1"}, ""},
        // Unanswered, the reset it would send is one no one gave: held
        // back, and no word of answers.
        {{"run", "method_phys_factory_reset_device_specific"}, "not sent: Factory Reset holds no value", 1},
    };
    // clang-format on
    for (const Row& row : rows) {
        const Result r = ddhost(row.args);
        EXPECT_EQ(r.status, row.status) << row.says;
        EXPECT_NO_THROW(json::parse(r.out)) << row.says;
        if (row.says.empty()) {
            EXPECT_TRUE(r.err.empty()) << r.err;
            continue;
        }
        expectOneErrorLine(r, row.says);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
    const Result failed = ddhost(
        {"run", "func2_TOT_set_tot_post_edit", "--answer", "1", "--answer", "2", "--answer", "3", "--answer", "4"});
    EXPECT_EQ(failed.status, 1);
    std::string err = failed.err;  // Windows ends its lines with CR LF
    err.erase(std::remove(err.begin(), err.end(), '\r'), err.end());
    EXPECT_EQ(err,
              "ddhost: --answer: the method asked for 2 of the 4 answers given; the last 2 went unused\n"
              "ddhost: the method ended with result -2, not 0\n");
}

// A whole upload against the reference device: the steps in order, every
// command with the step that sent it, the host's and the device's values.
// The access codes' values never show, wherever they pass.
TEST(Ddhost, TransfersAListAndNeverShowsTheAccessCodes) {
    const std::vector<std::string> limits = {
        "--set", "func1_AI_lo_lo_lim_local=1.0", "--set", "func1_AI_lo_lim_local=2.0",
        "--set", "func1_AI_hi_lim_local=3.0",    "--set", "func1_AI_hi_hi_lim_local=4.0"};
    std::vector<std::string> args = {
        "transfer",          "upload", "--set", "HMISTATELOCKING=61955", "--set", "HMIPRIVATECODE=4711", "--set",
        "HMIACCESSCODE=4711"};
    args.insert(args.end(), limits.begin(), limits.end());
    const Result r = ddhost(args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* secret : {"2917", "4711"}) EXPECT_EQ(r.out.find(secret), std::string::npos) << secret;
    const auto j = json::parse(r.out);
    EXPECT_EQ(j["transfer"], "upload");
    EXPECT_EQ(j["list"], "upload_variables");
    EXPECT_EQ(j["id"], 988);
    EXPECT_EQ(j["result"], "done");
    const json& steps = j["steps"];
    EXPECT_EQ(steps[0]["step"], "pre-action");
    EXPECT_EQ(steps[0]["method"], "uploadVariablesPreWriteActions");
    EXPECT_EQ(steps[0]["calls"][5],
              json({{"op", "putIntValue"}, {"variable", "HMIACCESSCODE"}, {"value", "***"}, {"answer", true}}));
    EXPECT_EQ(steps[1]["method"], "meth_write_limits");
    // Given no value, the entry is left out and named: nothing is written as 0.
    EXPECT_EQ(steps[2], json({{"step", "entry"},
                              {"position", 1},
                              {"variable", "trans1_nominal_size"},
                              {"command", "write_trans1_nominal_size"},
                              {"unset", {"trans1_nominal_size"}},
                              {"text", u8"1. Normal Size \u2014 no value"}}));
    EXPECT_EQ(j["skipped"][0], json({{"variable", "trans1_nominal_size"}}));
    for (const json& command : j["commands"]) EXPECT_NE(command["command"], "write_trans1_nominal_size");
    const json& last = steps[steps.size() - 1];
    EXPECT_EQ(last["step"], "post-action");
    EXPECT_EQ(last["method"], "uploadVariablesPostWriteActions");
    EXPECT_EQ(last["calls"][2], json({{"op", "getFloatValue"}, {"variable", "HMIPRIVATECODE"}, {"answer", "***"}}));
    EXPECT_EQ(j["commands"][0], json({{"step", 1},
                                      {"command", "read_HMISTATELOCKING"},
                                      {"kind", "read"},
                                      {"data", {{"HMISTATELOCKING", {{"int", 61955}}}}}}));
    EXPECT_EQ(j["commands"][1], json({{"step", 1},
                                      {"command", "write_HMIACCESSCODE"},
                                      {"kind", "write"},
                                      {"data", {{"HMIACCESSCODE", "***"}}}}));
    EXPECT_EQ(j["values"]["HMIACCESSCODE"], "***");
    EXPECT_EQ(j["values"]["HMIPRIVATECODE"], "***");
    EXPECT_EQ(j["values"]["HMISTATELOCKING"], json({{"int", 61955}}));
    EXPECT_EQ(j["device"]["HMIPRIVATECODE"], "***");
    EXPECT_EQ(j["device"]["func1_AI_hi_hi_lim"], json({{"float", 4.0}}));
    EXPECT_EQ(j["errors"], json::array());

    // Aborted after the unlock: the saved state's code is entered again.
    args.insert(args.end(), {"--abort-after", "2"});
    const auto aborted = json::parse(ddhost(args).out);
    EXPECT_EQ(aborted["result"], "aborted");
    EXPECT_EQ(aborted["steps"].size(), 2u);
    EXPECT_EQ(aborted["steps"][1]["step"], "abort method");
    EXPECT_EQ(aborted["device"]["HMISTATELOCKING"], json({{"int", 61955}}));

    const Result down = ddhost({"--compact", "transfer", "download", "--set", "HMIPRIVATECODE=4711"});
    ASSERT_EQ(down.status, 0) << down.err;
    EXPECT_EQ(down.out.find("4711"), std::string::npos);
    const auto d = json::parse(down.out);
    EXPECT_EQ(d["list"], "download_variables");
    EXPECT_EQ(d["steps"][7], json({{"step", "entry"},
                                   {"position", 7},
                                   {"variable", "func1_AI_alarm"},
                                   {"command", nullptr},
                                   {"text", "7. Skipped: the device description gives this entry no command"}}));
    EXPECT_EQ(d["steps"][2]["text"], u8"2. Entry without a label \u2014 read from the device") << "DEVICETYPESTORED";
}

// Commands go to the reference device; a write it refuses is the call's
// answer false in a run, and in a transfer the command and its entry are
// marked refused and the transfer has failed. The device keeps its values.
TEST(Ddhost, ShowsTheWritesTheDeviceRefuses) {
    struct Case {
        const char* locking;
        bool taken;
        int stateAfter;  // the access state read back after the unlock
    };
    for (const Case& c : {Case{"2457", true, 61956}, Case{"0", false, 61954}}) {
        SCOPED_TRACE(c.locking);
        const std::string locking = std::string("phys_write_locking=") + c.locking;
        const Result r = ddhost({"run", "uploadVariablesPreWriteActions", "--set", locking});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = json::parse(r.out);
        EXPECT_EQ(j["calls"][6],
                  json({{"op", "sendWriteCommand"}, {"command", "write_HMIACCESSCODE"}, {"answer", c.taken}}));
        EXPECT_EQ(j["calls"][8],
                  json({{"op", "sendReadCommand"}, {"command", "read_HMISTATELOCKING"}, {"answer", true}}));
        EXPECT_EQ(j["values"]["HMISTATELOCKING"], json({{"int", c.stateAfter}}));

        const Result t = ddhost({"--compact", "transfer", "upload", "--set", locking, "--set",
                                 "func1_AI_lo_lo_lim_local=1.0", "--set", "func1_AI_lo_lim_local=2.0", "--set",
                                 "func1_AI_hi_lim_local=3.0", "--set", "func1_AI_hi_hi_lim_local=4.0"});
        ASSERT_EQ(t.status, c.taken ? 0 : 1) << t.err;
        const auto u = json::parse(t.out);
        EXPECT_EQ(u["result"], c.taken ? "done" : "failed");
        EXPECT_EQ(u["steps"][0]["calls"][6]["answer"], c.taken);
        std::size_t refused = 0;
        for (const json& command : u["commands"]) refused += command.value("refused", false);
        EXPECT_EQ(refused > 0, !c.taken);
        // The closing action enters the locking code 0; the device has no
        // private code, which reads as 0, so 0 is its private code and opens
        // at customer level, as the module's methods read it.
        EXPECT_EQ(u["device"]["HMISTATELOCKING"], json({{"int", c.taken ? 61955 : 61954}}));
        if (c.taken) {
            EXPECT_FALSE(u.contains("stop"));
            continue;
        }
        // The first refusal stops the upload: the abort methods alone run after it.
        EXPECT_EQ(u["stop"]["reason"], "writeLocking");
        EXPECT_EQ(u["stop"]["step"], 1);
        EXPECT_EQ(u["written"], 0);
        for (std::size_t s = 1; s < u["steps"].size(); ++s) EXPECT_EQ(u["steps"][s]["step"], "abort method");
    }
}

// A method run shows no access code either: not the value put, not the value
// read, not the values the host holds afterwards.
TEST(Ddhost, RunsNeverShowTheAccessCodes) {
    const Result r = ddhost({"run", "uploadVariablesPostWriteActions", "--set", "HMISTATELOCKING_BACKUP=61955", "--set",
                             "HMIPRIVATECODE=4711"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("4711"), std::string::npos);
    const auto j = json::parse(r.out);
    EXPECT_EQ(j["calls"][2], json({{"op", "getFloatValue"}, {"variable", "HMIPRIVATECODE"}, {"answer", "***"}}));
    EXPECT_EQ(j["calls"][3],
              json({{"op", "putFloatValue"}, {"variable", "HMIACCESSCODE"}, {"value", "***"}, {"answer", true}}));
    EXPECT_EQ(j["values"]["HMIACCESSCODE"], "***");
    EXPECT_EQ(j["values"]["HMIPRIVATECODE"], "***");
    EXPECT_EQ(j["values"]["HMISTATELOCKING_BACKUP"], json({{"int", 61955}}));
    const Result service = ddhost({"run", "uploadVariablesPreWriteActions"});
    EXPECT_EQ(service.out.find("2917"), std::string::npos);
    // The value just edited in the access code's edit action is the code.
    const Result edited = ddhost({"run", "UpdateAccessCode", "--answer", "4711", "--set", "HMIPRIVATECODE=4711"});
    ASSERT_EQ(edited.status, 0) << edited.err;
    EXPECT_EQ(edited.out.find("4711"), std::string::npos);
    EXPECT_EQ(json::parse(edited.out)["calls"][1], json({{"op", "getEditedLongValue"}, {"answer", "***"}}));
}

// A run or a transfer that ends in error is shown whole, and the exit status
// says so: 1 for a method whose result is not 0 (aborted, or an error), a
// transfer aborted or one whose command the device refused; 0 otherwise.
TEST(Ddhost, ExitsWithOneWhenARunOrATransferEndsInError) {
    const std::vector<std::string> limits = {
        "--set", "func1_AI_lo_lo_lim_local=1.0", "--set", "func1_AI_lo_lim_local=2.0",
        "--set", "func1_AI_hi_lim_local=3.0",    "--set", "func1_AI_hi_hi_lim_local=4.0"};
    struct Row {
        std::vector<std::string> args;
        const char* pointer;  // the answer's member that tells the outcome
        json outcome;
        int status;
        std::string says;  // the line on stderr (empty: none)
    };
    // clang-format off
    const Row rows[] = {
        {{"run", "method_phys_factory_reset_device_specific", "--answer", "1"}, "/result", 0, 0, ""},
        {{"run", "uploadVariablesPreWriteActions", "--abort-after", "1"}, "/result", -2, 1,
         "the method ended with result -2, not 0"},
        // The totalizer's method ends through its abort handler, also when every step succeeded.
        {{"run", "func2_TOT_set_tot_post_edit", "--answer", "1", "--answer", "2"}, "/result", -2, 1,
         "the method ended with result -2, not 0"},
        {{"run", "meth_abort"}, "/result", 0, 0, ""},  // the method that tells of an abort ends well
        {{"transfer", "download"}, "/result", "done", 0, ""},
        {{"transfer", "upload", "--set", "HMISTATELOCKING=61955", "--set", "HMIPRIVATECODE=1234", "--abort-after", "2"},
         "/result", "aborted", 1, "the transfer was aborted"},
        {{"transfer", "upload", "--set", "phys_write_locking=0"}, "/result", "failed", 1,
         "the transfer failed: the device refused a command"},
    };
    // clang-format on
    for (Row row : rows) {
        if (row.args[0] == "transfer" && row.args[1] == "upload")
            row.args.insert(row.args.end(), limits.begin(), limits.end());
        SCOPED_TRACE(row.says);
        const Result r = ddhost(row.args);
        EXPECT_EQ(r.status, row.status) << r.err;
        const json answer = json::parse(r.out);  // whole, whatever the outcome
        EXPECT_EQ(answer.at(json::json_pointer(row.pointer)), row.outcome);
        EXPECT_TRUE(answer.contains("values"));
        EXPECT_TRUE(answer.contains("errors"));
        if (row.says.empty()) {
            EXPECT_TRUE(r.err.empty()) << r.err;
            continue;
        }
        expectOneErrorLine(r, row.says);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
}

// ddhost finds the module beside itself wherever its folder is copied to,
// and takes a bare file name given with --module from the current folder.
TEST(Ddhost, FindsTheModuleBesideItselfAndABareNameInTheCurrentFolder) {
    const TemporaryFolder copy;
    const fs::path module = fs::path(ddm::test::builtModule()).filename();
    const fs::path program = fs::path(ddm::test::builtDdhost()).filename();
    fs::copy_file(ddm::test::builtModule(), copy.path() / module);
    fs::copy_file(ddm::test::builtDdhost(), copy.path() / program);

    const Result beside = run((copy.path() / program).string(), {"info"});
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(json::parse(beside.out)["modulePath"], (copy.path() / module).string());

    const Result named = run(ddm::test::builtDdhost(), {"--module", module.string(), "info"}, copy.path());
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(json::parse(named.out)["modulePath"], (copy.path() / module).string());

    fs::remove(copy.path() / module);
    const Result alone = run((copy.path() / program).string(), {"info"});
    EXPECT_EQ(alone.status, 2);
    // Error lines cut long words, and a temporary folder's path can be long
    // (under Wine it is): the start of the path tells the copy from the build.
    const std::string copied = (copy.path() / module).string();
    EXPECT_NE(alone.err.find("cannot load module " + copied.substr(0, 40)), std::string::npos) << alone.err;
}

#if !defined(_WIN32)

// ddhost refuses the module file: status 2, nothing on stdout, one line on
// stderr that names the file (a long path is cut: its end tells) and says why.
void expectModuleRefused(const fs::path& file, const std::string& says) {
    const std::string name = file.filename().string();
    const Result r = ddhost({"--module", file.string(), "info"});
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_TRUE(r.out.empty()) << name;
    expectOneErrorLine(r, name);
    EXPECT_NE(r.err.find(says), std::string::npos) << name << ": " << r.err;
    EXPECT_NE(r.err.find(name + ": "), std::string::npos) << r.err;
}

// A module file that is not a whole library for this machine is refused
// before the loader maps it (a cut-short file would fault inside it), and so
// is one whose loaded bytes do not match its digest (a damaged file would
// fault in ddhost itself).
TEST(Ddhost, RefusesAModuleFileThatIsNoWholeLibrary) {
    const TemporaryFolder folder;
    const std::string module = contents(ddm::test::builtModule());
    ASSERT_GT(module.size(), 65536u);
    struct Row {
        std::string name;
        std::string bytes;
        std::string says;
    };
    std::string otherClass = module;
    otherClass[4] = otherClass[4] == 2 ? 1 : 2;  // the other of 32 and 64 bits
    std::string program = module;
    program[16] = 2;  // an executable, not a shared library
    // clang-format off
    const Row rows[] = {
        {"cut-4096.so",  module.substr(0, 4096),               "cut short or damaged: it holds 4096 bytes, a segment ends at byte "},
        {"cut-65536.so", module.substr(0, 65536),              "cut short or damaged"},
        {"header.so",    module.substr(0, 64),                 "cut short or damaged: its program headers lie beyond its end"},
        {"short.so",     module.substr(0, 10),                 "not a shared library (no ELF header)"},
        {"empty.so",     "",                                   "not a shared library (no ELF header)"},
        {"text.so",      "hello\n",                            "not a shared library (no ELF header)"},
        {"class.so",     otherClass,                           "a library for another machine"},
        {"program.so",   program,                              "not a shared library"},
        {"byte-64.so",   ddm::test::withByte(module, 64, 0x02), "its loaded bytes do not match the digest it carries"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const fs::path file = folder.path() / row.name;
        std::ofstream(file, std::ios::binary) << row.bytes;
        expectModuleRefused(file, row.says);
    }
}

// A copy with a trap at the first description of a variable with a unit
// (the unit relations' attributes): `describe 1` crashed with no message;
// now it is refused before it is loaded, one line, status 2. With
// --unchecked-module a copy without a digest loads (one whose digest note's
// owner is changed), and the damaged copy is no longer refused by its digest.
TEST(Ddhost, RefusesAModuleWhoseLoadedBytesDoNotMatchItsDigest) {
    const TemporaryFolder folder;
    const std::string module = contents(ddm::test::builtModule());
    const auto symbol =
        ddm::test::symbolAddress(module, "_ZN3ddm20AttributeCalculation23calculateUnitAttributesEiP9CDDObject");
    ASSERT_TRUE(symbol);
    const auto at = ddm::test::fileOffsetOf(module, *symbol);
    ASSERT_TRUE(at);
    const fs::path file = folder.path() / "unit-trap.so";
    std::ofstream(file, std::ios::binary) << ddm::test::withByte(module, *at, 0xCC);
    const Result r = ddhost({"--module", file.string(), "describe", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    expectOneErrorLine(r, "unit-trap.so");
    EXPECT_NE(r.err.find("unit-trap.so: its loaded bytes do not match the digest it carries"), std::string::npos)
        << r.err;

    const std::size_t owner = module.find(std::string("\x04\0\0\0\x20\0\0\0\x01\0\0\0DDM\0", 16));
    ASSERT_NE(owner, std::string::npos);
    const fs::path undigested = folder.path() / "undigested.so";
    std::ofstream(undigested, std::ios::binary) << ddm::test::withByte(module, owner + 14, 'X');
    const Result refused = ddhost({"--module", undigested.string(), "info"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("undigested.so: it carries no digest of its loaded bytes"), std::string::npos)
        << refused.err;
    const Result unchecked = ddhost({"--unchecked-module", "--module", undigested.string(), "info"});
    EXPECT_EQ(unchecked.status, 0) << unchecked.err;
    EXPECT_NE(unchecked.out.find("\"deviceName\""), std::string::npos) << unchecked.out;
}

// What is no regular file is refused unread: a FIFO would keep ddhost
// waiting for a writer.
TEST(Ddhost, RefusesAModuleThatIsNoRegularFile) {
    const TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.so").c_str(), 0600), 0);
    fs::create_directory(folder.path() / "folder.so");
    expectModuleRefused(folder.path() / "fifo.so", "not a regular file: it is a FIFO");
    expectModuleRefused(folder.path() / "folder.so", "not a regular file: it is a folder");
    expectModuleRefused("/dev/zero", "not a regular file: it is a device");
}

// Output that cannot be written is a failure: a line on stderr, status 1.
// Past the file size limit (ulimit -f) too, which would end a program that
// takes SIGXFSZ as it comes, its output cut short.
TEST(Ddhost, FailsWhenItsOutputCannotBeWritten) {
    struct Row {
        std::vector<std::string> args;
        std::string redirect;
        std::string says;
        bool limited = false;  // run under the file size limit, stdout a file past it
    };
    const TemporaryFolder folder;
    const std::string pastTheLimit = (folder.path() / "past-the-limit").string();
    const std::string tooLarge = "cannot write the output: File too large";
    // clang-format off
    const Row rows[] = {
        {{"catalogue"},       " >/dev/full", "cannot write the output: No space left on device"},
        {{"--help"},          " >/dev/full", "cannot write the output: No space left on device"},
        {{"run", "meth_abort"}, " >/dev/full", "cannot write the output: No space left on device"},
        {{"catalogue"},       " >&-",        "cannot write the output: standard output is closed"},
        {{"info"},            " >&-",        "cannot write the output: standard output is closed"},
        {{"--from-defaults", "params"}, " >>'" + pastTheLimit + "'", tooLarge, true},
        {{"info"},            " >>'" + pastTheLimit + "'", tooLarge, true},
        {{"--help"},          " >>'" + pastTheLimit + "'", tooLarge, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        std::vector<std::string> command{ddm::test::builtDdhost()};
        command.insert(command.end(), row.args.begin(), row.args.end());
        if (row.limited) {
            ddm::test::pastFileSizeLimit(pastTheLimit);
            command = ddm::test::underFileSizeLimit(command);
        }
        const Result r = run(command[0], {command.begin() + 1, command.end()}, {}, row.redirect);
        EXPECT_EQ(r.status, 1) << row.args[0] << row.redirect;
        expectOneErrorLine(r, row.args[0] + row.redirect);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
}

#endif

using MachineRegistryDdhost = ddm::test::MachineRegistryTest;

TEST_F(MachineRegistryDdhost, RegistersAndUnregistersTheDevice) {
    const Result registered = ddhost({"register"});
    ASSERT_EQ(registered.status, 0) << registered.err;
    EXPECT_TRUE(registered.err.empty());
    const auto j = json::parse(registered.out);
    EXPECT_EQ(j["status"], 0);
    EXPECT_EQ(j["key"], "HKEY_LOCAL_MACHINE\\" + deviceKey());
    EXPECT_EQ(j["exists"], true);
    ASSERT_EQ(j["values"].size(), 5u);
    EXPECT_EQ(values(deviceKey())->size(), 5u);
    const auto value = [&](const char* name) {
        for (const auto& v : j["values"]) {
            if (v["name"] == name) return v;
        }
        return json();
    };
    EXPECT_EQ(value("Description"),
              json({{"name", "Description"}, {"type", "REG_SZ"}, {"length", 14}, {"data", "Flow (Vortex)"}}));
    EXPECT_EQ(value("BottomBarStyle"),
              json({{"name", "BottomBarStyle"}, {"type", "REG_DWORD"}, {"length", 4}, {"data", 1}}));
    EXPECT_EQ(value("DLLPATH")["data"], ddm::test::builtModule());

    for (int time = 0; time < 2; ++time) {  // the second time there is nothing to delete: no failure either
        const Result unregistered = ddhost({"unregister"});
        ASSERT_EQ(unregistered.status, 0) << unregistered.err;
        EXPECT_TRUE(unregistered.err.empty());
        const auto k = json::parse(unregistered.out);
        EXPECT_EQ(k["status"], 0);
        EXPECT_EQ(k["exists"], false);
        EXPECT_EQ(k["values"], json::array());
        EXPECT_FALSE(exists(deviceKey()));
    }
}

#if !defined(_WIN32)

// A store that the exports cannot change: they still answer 0, and ddhost
// shows that status, says on stderr why nothing was written and exits with 1.
TEST_F(MachineRegistryDdhost, SaysWhyNothingWasWritten) {
    const fs::path folder = folder_->path();
    std::ofstream(folder / "not-a-store") << "hello\n";
    fs::create_directory(folder / "a-folder");
    std::ofstream(folder / "a-file") << "x";
    const std::string large = "ddm-registry 1\n" + std::string(1 << 20, '\n');
    std::ofstream(folder / "large") << large;
    struct Row {
        std::string store;
        std::string says;
    };
    // clang-format off
    std::vector<Row> rows = {
        {(folder / "not-a-store").string(), (folder / "not-a-store").string() + " is not a registry store"},
        {(folder / "a-folder").string(), "cannot read the registry store " + (folder / "a-folder").string()},
        {(folder / "a-file" / "registry").string(), "cannot read the registry store"},
        {"/dev/zero", "cannot read the registry store /dev/zero: it is not a regular file"},
        {(folder / "large").string(), "cannot read the registry store " + (folder / "large").string() +
                                      ": it holds more than the 1 MiB a store may hold"},
    };
    // clang-format on
    for (const Row& row : rows) {
        setenv(ddm::platform::kRegistryStoreVariable, row.store.c_str(), 1);
        for (const char* subcommand : {"register", "unregister"}) {
            const Result r = ddhost({subcommand});
            EXPECT_EQ(r.status, 1) << subcommand << " " << row.store;
            EXPECT_EQ(json::parse(r.out)["status"], 0) << subcommand << " " << row.store;
            expectOneErrorLine(r, row.store);
            EXPECT_NE(r.err.find(" changed nothing: " + row.says), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(contents(folder / "not-a-store"), "hello\n");
    EXPECT_TRUE(fs::is_empty(folder / "a-folder"));
    EXPECT_EQ(contents(folder / "a-file"), "x");
    EXPECT_EQ(contents(folder / "large"), large);
}

// Files written by the programs run meanwhile can grow to `bytes` only (the
// store's writes fail beyond it, as on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond fails instead of ending the program
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*signal_)(int) = nullptr;
};

// A registration that leaves the key without all its values, as when an
// unregistration runs meanwhile or the store stops growing, is no success;
// nor is one whose store could not be replaced, which says why.
TEST_F(MachineRegistryDdhost, SaysWhenTheKeyIsNotWhole) {
    const fs::path store = folder_->path() / "registry";
    ASSERT_EQ(ddhost({"register"}).status, 0);
    const auto whole = fs::file_size(store);
    {
        // The store as it stands cannot be written again: nothing changes.
        const FileSizeLimit limit(whole - 1);
        const Result r = ddhost({"register"});
        EXPECT_EQ(r.status, 1);
        expectOneErrorLine(r, "register");
        EXPECT_NE(r.err.find("DllRegisterServer changed nothing: cannot replace the registry store " + store.string() +
                             ": cannot write a file beside it: File too large"),
                  std::string::npos)
            << r.err;
    }
    ASSERT_EQ(ddhost({"unregister"}).status, 0);
    {
        // The key and its first values are written, the last one not.
        const FileSizeLimit limit(whole - 1);
        const Result r = ddhost({"register"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(json::parse(r.out)["exists"], true);
        EXPECT_EQ(json::parse(r.out)["values"].size(), 4u);
        expectOneErrorLine(r, "register");
        EXPECT_NE(r.err.find("the device's key is not whole afterwards: it lacks WriteNotAvailableVariablesToDevice"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_EQ(ddhost({"register"}).status, 0);
    EXPECT_EQ(fs::file_size(store), whole);
}

// A registration in a folder that has since become read-only can be neither
// written again nor deleted (the superuser, who writes anywhere, cannot see
// this).
TEST_F(MachineRegistryDdhost, SaysWhyARegistrationCannotBeChanged) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes in read-only folders";
    const fs::path folder = folder_->path() / "read-only";
    fs::create_directory(folder);
    setenv(ddm::platform::kRegistryStoreVariable, (folder / "registry").c_str(), 1);
    ASSERT_EQ(ddhost({"register"}).status, 0);
    const std::string before = contents(folder / "registry");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    for (const char* subcommand : {"register", "unregister"}) {
        const Result r = ddhost({subcommand});
        EXPECT_EQ(r.status, 1) << subcommand;
        EXPECT_EQ(json::parse(r.out)["exists"], true) << subcommand;
        expectOneErrorLine(r, subcommand);
        EXPECT_NE(r.err.find(" changed nothing: cannot write in the folder " + folder.string()), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(contents(folder / "registry"), before);
    fs::permissions(folder, fs::perms::owner_all);
}

#endif

}  // namespace
