// ddhost's everyday tasks, run as a user runs them: the parameter list
// (params), finding items (find, find --reads), what differs between two
// states or two modules (diff), and saving the values (dataset save).
#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/built_files.h"
#include "support/program_run.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;
using ddm::test::contents;
using ddm::test::ddhost;
using ddm::test::expectOneErrorLine;
using ddm::test::Result;
using ddm::test::TemporaryFolder;
using nlohmann::json;

// Texts below are bytes: this file is compiled to the module's single-byte
// character set, ddhost speaks UTF-8.
constexpr char kBom[] = "\xEF\xBB\xBF";

json ddhostJson(const std::vector<std::string>& args, int status = 0) {
    const Result r = ddhost(args);
    EXPECT_EQ(r.status, status) << args[0] << ": " << r.err;
    return r.out.empty() || (r.out[0] != '{' && r.out[0] != '[') ? json() : json::parse(r.out);
}

const json* rowNamed(const json& rows, const std::string& name) {
    for (const json& row : rows) {
        if (row["name"] == name) return &row;
    }
    return nullptr;
}

const std::vector<std::string> kColumns = {"name",  "id",   "label", "help",   "type",  "unit",  "default",  "value",
                                           "range", "read", "write", "access", "valid", "block", "menuPaths"};

// --- params

TEST(DdhostParams, GivesARowPerVariableWithItsTextsUnitDefaultRangeAndAccess) {
    const json rows = ddhostJson({"--lang", "en", "--from-defaults", "params", "--set", "phys_write_locking=2457"});
    ASSERT_TRUE(rows.is_array());
    ASSERT_GT(rows.size(), 100u);
    // Every row has the columns in their order.
    for (const auto& row : nlohmann::ordered_json::parse(ddhost({"params"}).out)) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) keys.push_back(key);
        ASSERT_EQ(keys, kColumns) << row["name"];
    }
    struct Case {
        const char* name;
        json expected;  // the members of its row
    };
    const Case cases[] = {
        {"phys_write_locking",
         {{"label", "Write Locking"},
          {"type", "enumerated"},
          {"default", "Off"},
          {"read", true},
          {"write", true},
          {"block", "physical_block"},
          {"valid", true}}},
        {"PROCPARAFIXOPNDENSITY",
         {{"type", "float"},
          {"unit", "kg/l"},
          {"default", "1.0000"},
          {"value", "1.0000"},
          {"range", "-1000000000000000000000.0000 \xE2\x80\xA6 1000000000000000000000.0000"},
          {"access", {"ACCESS CUSTOMER", "ACCESS SERVICE"}},
          {"block", nullptr}}},
        {"HMIACCESSCODE", {{"default", "***"}, {"value", "***"}, {"range", "0 \xE2\x80\xA6 9999"}}},
        {"trans1_volume_flow_units_vh", {{"default", "m\xC2\xB3/h"}, {"block", "transducer_block_1"}}},
    };
    for (const Case& c : cases) {
        const json* row = rowNamed(rows, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ((*row)[key], value) << c.name << "." << key;
    }
    const json* locking = rowNamed(rows, "phys_write_locking");
    const json& paths = (*locking)["menuPaths"];
    EXPECT_NE(std::find(paths.begin(), paths.end(), "&Device > Write Locking"), paths.end()) << paths;
}

TEST(DdhostParams, FollowsThePresentStateAndChoosesABlockOrAMenu) {
    const json block = ddhostJson({"--lang", "de", "--from-defaults", "params", "--block", "function_block_2", "--set",
                                   "func2_TOT_channel_vh=277", "--set", "func2_TOT_unit_tot=kg"});
    ASSERT_FALSE(block.empty());
    for (const json& row : block) EXPECT_EQ(row["block"], "function_block_2") << row["name"];
    const json* total = rowNamed(block, "func2_TOT_total_value");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ((*total)["unit"], "kg");
    EXPECT_EQ((*total)["default"], "0");

    // Write locking on: no access state may write a process parameter.
    const json locked = ddhostJson(
        {"--lang", "de", "--from-defaults", "params", "--menu", "ProcPara_Menu1", "--set", "phys_write_locking=0"});
    const json* density = rowNamed(locked, "PROCPARAFIXOPNDENSITY");
    ASSERT_NE(density, nullptr);
    EXPECT_EQ((*density)["access"], json::array());
    EXPECT_EQ((*density)["write"], false);
    EXPECT_EQ((*density)["value"], "1,0000");  // a German number
    EXPECT_EQ((*density)["menuPaths"], json::array({"PROZESSPARAMETER"}));

    const json menu = ddhostJson({"--lang", "en", "params", "--menu", "DTM_write_locking"});
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0]["name"], "phys_write_locking");
    EXPECT_EQ(menu[0]["menuPaths"], json::array({"Write Locking"}));
    EXPECT_EQ(menu[0]["value"], nullptr);  // never set
}

// A CSV text's rows of cells, as a spreadsheet reads them (lines ended by
// CR LF, or LF as the Windows shell's pipe hands them on; cells separated as
// in the language: a comma, or a semicolon).
std::vector<std::vector<std::string>> csvRows(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"')
                rows.back().back() += text[++at];
            else if (c == '"')
                quoted = false;
            else
                rows.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            rows.back().emplace_back();
        } else if (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            at += c == '\r';
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
    return rows;
}

TEST(DdhostParams, WritesCsvAsSpreadsheetsReadItAndAMarkdownTable) {
    // A text a spreadsheet would take for a formula, with Markdown's own
    // characters in it.
    const std::vector<std::string> state = {"--set", "phys_write_locking=2457", "--text", "phys_tag_desc==1+1, A*[B]"};
    std::vector<std::string> csv = {"--lang", "de", "params", "--format", "csv"};
    csv.insert(csv.end(), state.begin(), state.end());
    const Result r = ddhost(csv);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.rfind(kBom, 0), 0u);

    // German writes a decimal comma: its cells are separated by ";".
    const std::vector<std::vector<std::string>> rows = csvRows(r.out.substr(3), ';');
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0], kColumns);
    for (const auto& row : rows) EXPECT_EQ(row.size(), kColumns.size()) << row[0];
#if !defined(_WIN32)
    // Every row ends with CR LF (a line break within a cell is the text's).
    std::size_t lineEnds = 0;
    for (std::size_t at = r.out.find("\r\n"); at != std::string::npos; at = r.out.find("\r\n", at + 2)) ++lineEnds;
    EXPECT_EQ(lineEnds, rows.size());
#endif
    const auto tag = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[0] == "phys_tag_desc"; });
    ASSERT_NE(tag, rows.end());
    EXPECT_EQ((*tag)[7], "'=1+1, A*[B]");  // never taken for a formula
    EXPECT_EQ((*tag)[1], "177");
    const auto density =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[0] == "PROCPARAFIXOPNDENSITY"; });
    ASSERT_NE(density, rows.end());
    EXPECT_EQ((*density)[6], "1,0000");  // the default, one cell

    // English: a comma, and a decimal point.
    std::vector<std::string> english = {"--lang", "en", "--from-defaults", "params", "--format", "csv"};
    english.insert(english.end(), state.begin(), state.end());
    const Result e = ddhost(english);
    ASSERT_EQ(e.status, 0) << e.err;
    const std::vector<std::vector<std::string>> englishRows = csvRows(e.out.substr(3), ',');
    EXPECT_EQ(englishRows[0], kColumns);
    for (const auto& row : englishRows) EXPECT_EQ(row.size(), kColumns.size()) << row[0];
    const auto englishTag =
        std::find_if(englishRows.begin(), englishRows.end(), [](const auto& row) { return row[0] == "phys_tag_desc"; });
    ASSERT_NE(englishTag, englishRows.end());
    EXPECT_EQ((*englishTag)[7], "'=1+1, A*[B]");

    std::vector<std::string> md = {"--lang", "de", "params", "--format", "md"};
    md.insert(md.end(), state.begin(), state.end());
    const Result m = ddhost(md);
    ASSERT_EQ(m.status, 0) << m.err;
    EXPECT_EQ(m.out.rfind("| name | id | label |", 0), 0u);
    EXPECT_NE(m.out.find("\n| --- | --- |"), std::string::npos);
    EXPECT_NE(m.out.find("| =1+1, A\\*\\[B\\] |"), std::string::npos);
    EXPECT_EQ(std::count(m.out.begin(), m.out.end(), '\n'), static_cast<long>(rows.size()) + 1);
}

// --- find

TEST(DdhostFind, FindsItemsByAPieceOfAnyTextInAnyLanguage) {
    struct Case {
        std::vector<std::string> args;
        const char* item;
        json match;
    };
    const Case cases[] = {
        {{"--lang", "en", "find", "schreibVERR"},
         "phys_write_locking",
         {{"field", "label"}, {"text", "Schreibverriegelung"}}},
        {{"find", "storage location for a pass"},
         "phys_write_locking",
         {{"field", "help"},
          {"text",
           "Storage location for a password used by the host software to check   if the device parameters "
           "are accessible."}}},
        {{"find",
          "s\xC3\xA9"
          "curit\xC3\xA9"},
         "phys_write_locking",
         {{"field", "label"},
          {"text",
           "Verrouillage de s\xC3\xA9"
           "curit\xC3\xA9"}}},
        {{"find", "utilisat."}, "HMISTATELOCKING", {{"field", "enumerator"}, {"text", "ACCES UTILISAT."}}},
        {{"find", "PHYS_WRITE_LOCK"}, "phys_write_locking", {{"field", "name"}, {"text", "phys_write_locking"}}},
    };
    for (const Case& c : cases) {
#if defined(_WIN32)
        // The Windows shell hands a program its arguments in the ANSI code
        // page: a UTF-8 argument does not arrive as it was.
        const std::string& text = c.args.back();
        if (std::any_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
            continue;
#endif
        const json found = ddhostJson(c.args);
        const json* item = nullptr;
        for (const json& i : found["items"]) {
            if (i["name"] == c.item) item = &i;
        }
        ASSERT_NE(item, nullptr) << c.args.back() << ": " << found.dump();
        const json& matches = (*item)["matches"];
        EXPECT_NE(std::find(matches.begin(), matches.end(), c.match), matches.end()) << matches;
    }
    const json english = ddhostJson({"--lang", "en", "find", "schreibverr"});
    EXPECT_EQ(english["items"][0]["label"], "Write Locking");
    const json& paths = english["items"][0]["menuPaths"];
    EXPECT_NE(std::find(paths.begin(), paths.end(), "&Device > Write Locking"), paths.end()) << paths;
    EXPECT_EQ(ddhostJson({"find", "no item says this"})["items"], json::array());
}

// As the panel's search: word starts in one spelling, a word the description
// abbreviates found by its full spelling, the whole label first.
TEST(DdhostFind, MatchesWordStartsInOneSpellingAndRanksTheWholeLabelFirst) {
    const auto names = [](const std::vector<std::string>& args) {
        std::vector<std::string> out;
        const json found = ddhostJson(args);
        for (const json& item : found["items"]) out.push_back(item["name"].get<std::string>());
        return out;
    };
    const json lowFlow = ddhostJson({"--lang", "en", "find", "low flow"})["items"];
    ASSERT_FALSE(lowFlow.empty());
    EXPECT_EQ(lowFlow[0]["label"], "Low Flow Cut Off");
    const std::vector<std::string> abbreviated = names({"--lang", "de", "find", "Schleichmenge"});
    EXPECT_NE(std::find(abbreviated.begin(), abbreviated.end(), "trans1_low_flow_cutoff_vh"), abbreviated.end());
    const std::vector<std::string> ss = names({"--lang", "de", "find", "Durchfluss"});
    EXPECT_FALSE(ss.empty());
#if !defined(_WIN32)  // a UTF-8 argument does not arrive as it was on Windows
    EXPECT_EQ(ss, names({"--lang", "de", "find", "Durchflu\xC3\x9F"}));
    EXPECT_EQ(names({"--lang", "de", "find", "Zaehler"}), names({"--lang", "de", "find", "Z\xC3\xA4hler"}));
#endif
    EXPECT_FALSE(names({"--lang", "de", "find", "Zaehler"}).empty());
}

// Every item whose describe or validity reads the variable, as those answers
// show it, and no other.
TEST(DdhostFind, ListsTheItemsThatReadAVariableAsDescribeAndValidityShow) {
    const std::vector<std::string> state = {"--set", "HMISTATELOCKING=61956", "--set", "phys_write_locking=2457"};
    std::vector<std::string> every;
    for (int id = 1; id <= 1045; ++id) every.push_back(std::to_string(id));
    std::set<std::string> expected[2];  // describe, validity
    for (const std::string command : {"describe", "validity"}) {
        std::vector<std::string> args = {command};
        args.insert(args.end(), every.begin(), every.end());
        args.insert(args.end(), state.begin(), state.end());
        const json all = ddhostJson(args);
        for (const json& item : command == "describe" ? all : all["items"]) {
            const json& reads = item["reads"];
            if (std::find(reads.begin(), reads.end(), "HMISTATELOCKING") != reads.end()) {
                expected[command == "validity"].insert(item["name"].get<std::string>());
            }
        }
    }
    std::vector<std::string> args = {"find", "--reads", "HMISTATELOCKING"};
    args.insert(args.end(), state.begin(), state.end());
    const json readers = ddhostJson(args);
    std::set<std::string> found[2];
    for (const json& item : readers["items"]) {
        for (const json& in : item["in"]) found[in == "validity"].insert(item["name"].get<std::string>());
    }
    EXPECT_FALSE(expected[0].empty());
    EXPECT_FALSE(expected[1].empty());
    EXPECT_EQ(found[0], expected[0]);
    EXPECT_EQ(found[1], expected[1]);

    const json unit = ddhostJson({"find", "--reads", "func2_TOT_unit_tot"});
    ASSERT_EQ(unit["rereads"].size(), 1u);
    EXPECT_EQ(unit["rereads"][0]["relation"], "func2_tot_unit_relation");
    EXPECT_EQ(unit["rereads"][0]["reread"][0], "func2_TOT_total_value");
}

// --- diff

TEST(DdhostDiff, ShowsWhatChangesWhenAValueChanges) {
    const TemporaryFolder folder;
    const fs::path values = folder.path() / "values.json";
    std::ofstream(values) << R"({"format": "vortex-flowmeter-data-set", "version": 1,
                                 "values": {"func2_TOT_channel_vh": {"int": 398}}})";
    // The access state is the device's: no file carries it.
    const fs::path access = folder.path() / "access.json";
    std::ofstream(access) << R"({"format": "vortex-flowmeter-data-set", "version": 1,
                                 "values": {"HMISTATELOCKING": {"int": 61956}}})";
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* item;  // one that differs (null: none differs)
        json change;       // one of its changes
    };
    const Case cases[] = {
        {{"--set", "func2_TOT_channel_vh=277", "--against", "func2_TOT_channel_vh=398"},
         1,
         "func2_TOT_unit_tot",
         {{"attribute", "type.default"}, {"before", {{"int", 1088}}}, {"after", {{"int", 1521}}}}},
        {{"SERVICEVORTEXMAXFREQ", "--set", "HMISTATELOCKING=61954", "--against", "HMISTATELOCKING=61956"},
         1,
         "SERVICEVORTEXMAXFREQ",
         {{"attribute", "valid"}, {"before", false}, {"after", true}}},
        {{"func2_TOT_unit_tot", "--set", "func2_TOT_channel_vh=277", "--against-values", values.string()},
         1,
         "func2_TOT_unit_tot",
         {{"attribute", "type.default"}, {"before", {{"int", 1088}}}, {"after", {{"int", 1521}}}}},
        {{"SERVICEVORTEXMAXFREQ", "--against-values", access.string()}, 2, nullptr, nullptr},
        {{"phys_tag_desc", "--against-text", "phys_tag_desc=12"},
         1,
         "phys_tag_desc",
         {{"attribute", "value"}, {"before", nullptr}, {"after", {{"text", "12"}}}}},
        {{"phys_tag_desc", "phys_write_locking", "--set", "phys_write_locking=2457", "--against",
          "phys_write_locking=2457"},
         0,
         nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--lang", "en", "diff"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const json diff = ddhostJson(args, c.status);
        if (c.status == 2) continue;  // refused: nothing on stdout
        if (!c.item) {
            EXPECT_EQ(diff["items"], json::array()) << diff;
            continue;
        }
        const auto item = std::find_if(diff["items"].begin(), diff["items"].end(),
                                       [&](const json& i) { return i["name"] == c.item; });
        ASSERT_NE(item, diff["items"].end()) << diff;
        const json& changes = (*item)["changes"];
        EXPECT_NE(std::find(changes.begin(), changes.end(), c.change), changes.end()) << changes;
    }
}

TEST(DdhostDiff, ComparesTwoModulesWithTheSameValues) {
    const TemporaryFolder folder;
    const std::string extension = fs::path(ddm::test::builtModule()).extension().string();
    std::string module = contents(ddm::test::builtModule());
    const fs::path same = folder.path() / ("same" + extension);
    std::ofstream(same, std::ios::binary) << module;
    // Another module: one text changed in every language part it stands in,
    // and one menu renamed; changed after its build, so loaded unchecked.
    const auto replace = [&module](const std::string& was, const std::string& is) {
        for (std::size_t at = module.find(was); at != std::string::npos; at = module.find(was, at)) {
            module.replace(at, was.size(), is);
        }
    };
    replace("Schreibverriegelung", "Schreibsperre!!!!!!");
    replace("Val_VortexFreq", "Val_VortexFrex");
    const fs::path other = folder.path() / ("other" + extension);
    std::ofstream(other, std::ios::binary) << module;

    EXPECT_EQ(ddhostJson({"diff", "--against-module", same.string()}, 0)["items"], json::array());
    const json diff =
        ddhostJson({"--lang", "de", "--unchecked-module", "diff", "--against-module", other.string(), "--reads"}, 1);
    const json label = {{"attribute", "label"}, {"before", "Schreibverriegelung"}, {"after", "Schreibsperre!!!!!!"}};
    std::vector<std::string> seen;
    for (const json& item : diff["items"]) {
        const std::string name = item["name"];
        seen.push_back(name + (item.contains("only") ? " only " + item["only"].get<std::string>() : ""));
        if (name == "Page_MeasuredValues") {
            ASSERT_EQ(item["changes"].size(), 1u) << item;
            EXPECT_EQ(item["changes"][0]["attribute"], "entries");
            EXPECT_EQ(item["changes"][0]["after"][3]["item"], "Val_VortexFrex");
        } else if (!item.contains("only")) {
            EXPECT_EQ(item["changes"], json::array({label})) << item;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"phys_write_locking", "OnlineDialog_write_locking", "Page_MeasuredValues",
                                              "Val_VortexFreq only before", "DTM_write_locking",
                                              "Val_VortexFrex only after"}));
    EXPECT_EQ(diff["relations"], json::array());
}

// Bad input: one line on stderr, nothing on stdout, status 2 (for diff:
// trouble, as diff says it).
TEST(DdhostTasks, RefuseWhatTheyCannotMean) {
    const TemporaryFolder folder;
    const fs::path notModule = folder.path() / "not-a-module.so";
    std::ofstream(notModule) << "text";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"params", "--block", "phys_tag_desc"}, "\"phys_tag_desc\" is no block"},
        {{"params", "--menu", "nosuch"}, "unknown item \"nosuch\""},
        {{"params", "--block", "physical_block", "--menu", "Menu_S_Device"}, "--block excludes --menu"},
        {{"params", "--format", "xml"}, "\"xml\" is not one of json, csv, md"},
        {{"find"}, "find: give a TEXT or --reads"},
        {{"find", "--reads", "Menu_S_Device"}, "\"Menu_S_Device\" is no variable"},
        {{"dataset", "load", "x"}, "\"load\" is not one of save"},
        {{"dataset", "save"}, "FILE is required"},
        {{"diff", "phys_tag_desc"}, "diff needs a second state"},
        {{"diff", "nosuch", "--against", "phys_write_locking=1"}, "unknown item \"nosuch\""},
        {{"diff", "--against", "phys_write_locking=x"}, "--against \"phys_write_locking=x\": "},
        {{"diff", "--against-module", notModule.string()}, "cannot load module"},
    };
    for (const Case& c : cases) {
        const Result r = ddhost(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        expectOneErrorLine(r, c.args.back());
    }
}

// --- dataset save

TEST(DdhostDataset, SavesTheValuesGivenAsADataSetFileThatLoadsAgain) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "saved.json";
    std::ofstream(file) << R"({"format": "vortex-flowmeter-data-set", "version": 1, "values": {}})";  // an older one
    const json saved = ddhostJson({"--from-defaults", "dataset", "save", file.string(), "--set", "phys_write_locking=0",
                                   "--set", "HMIPRIVATECODE=1234", "--text", "phys_tag_desc=FT-7"});
    EXPECT_EQ(saved["saved"], file.string());
    const json written = json::parse(contents(file));
    EXPECT_EQ(written["format"], "vortex-flowmeter-data-set");
    EXPECT_EQ(written["values"]["phys_tag_desc"], json({{"text", "FT-7"}}));
    EXPECT_EQ(written["values"]["phys_write_locking"], json({{"int", 0}}));
    EXPECT_FALSE(written["values"].contains("HMIPRIVATECODE"));  // a code is never written
    EXPECT_EQ(saved["values"], written["values"].size());
    // What the file holds is what the values were.
    const json again = ddhostJson({"--values", file.string(), "dataset", "save", "-"});
    EXPECT_EQ(again, written);
    const json described = ddhostJson({"--values", file.string(), "describe", "phys_tag_desc"});
    EXPECT_EQ(described[0]["value"], json({{"text", "FT-7"}}));
    // A folder or a FIFO is refused, nothing written; a file that cannot be
    // written is a failure, and leaves nothing behind.
    std::vector<fs::path> refusedPaths{folder.path()};
#if !defined(_WIN32)
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    refusedPaths.push_back(folder.path() / "fifo");
#endif
    for (const fs::path& refused : refusedPaths) {
        const Result r = ddhost({"dataset", "save", refused.string()});
        EXPECT_EQ(r.status, 2) << refused;
        expectOneErrorLine(r, "dataset save " + refused.string());
    }
#if !defined(_WIN32)
    EXPECT_TRUE(fs::is_fifo(folder.path() / "fifo"));
#endif
    const Result r = ddhost({"dataset", "save", (folder.path() / "no-folder" / "saved.json").string()});
    EXPECT_EQ(r.status, 1);
    expectOneErrorLine(r, "dataset save NO-FOLDER");
    // The saved file, and the FIFO where there is one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(refusedPaths.size()));
}

#if !defined(_WIN32)

// A data-set file an earlier save wrote: what a save may replace.
constexpr char kOld[] = R"({"format": "vortex-flowmeter-data-set", "version": 1, "values": {}})";

// dataset save writes the file the person named and nothing else: a link's
// target as the kernel follows it, a hard-linked file in place; never a file
// reached through a process's descriptor (/proc/self/fd, /dev/fd,
// /dev/stdin, behind a link too), the module ddhost holds open or its
// standard input by its path, a FIFO,
// device, socket or folder, nor a folder it may not write. Each refusal:
// exit status 2, one line that says why, every file as it was.
TEST(DdhostDataset, SavesOnlyTheFileThePersonNamed) {
    struct Target {
        std::string path;
        std::string redirect;  // besides the run's own
    };
    struct Row {
        const char* what;
        Target (*make)(const fs::path& folder);
        int status;
        const char* says;  // in the error line (exit status 2)
        void (*check)(const fs::path& folder);
        bool (*skip)(std::string& why);
    };
    const auto onlyRoot = [](std::string& why) {
        why = "only root makes a link of another user's";
        return ::geteuid() != 0;
    };
    const auto none = [](std::string&) { return false; };
    // clang-format off
    const Row rows[] = {
        {"a symbolic link", [](const fs::path& f) {
             std::ofstream(f / "target.json") << kOld; fs::create_symlink("target.json", f / "link.json");
             return Target{(f / "link.json").string(), ""}; }, 0, "",
         [](const fs::path& f) {
             EXPECT_TRUE(fs::is_symlink(f / "link.json"));
             EXPECT_EQ(json::parse(contents(f / "target.json"))["format"], "vortex-flowmeter-data-set"); }, none},
        {"a dangling symbolic link", [](const fs::path& f) {
             fs::create_symlink("made.json", f / "link.json"); return Target{(f / "link.json").string(), ""}; }, 0, "",
         [](const fs::path& f) { EXPECT_EQ(json::parse(contents(f / "made.json"))["format"], "vortex-flowmeter-data-set"); },
         none},
        {"a hard link", [](const fs::path& f) {
             std::ofstream(f / "a.json") << kOld; fs::create_hard_link(f / "a.json", f / "b.json");
             return Target{(f / "a.json").string(), ""}; }, 0, "",
         [](const fs::path& f) {
             EXPECT_EQ(fs::hard_link_count(f / "a.json"), 2u);
             EXPECT_EQ(json::parse(contents(f / "b.json"))["format"], "vortex-flowmeter-data-set"); }, none},
        {"a link of another user's in a sticky folder", [](const fs::path& f) {
             std::ofstream(f / "target.json") << kOld;
             fs::create_directory(f / "sticky"); ::chmod((f / "sticky").c_str(), 01777);
             fs::create_symlink(f / "target.json", f / "sticky/link.json");
             EXPECT_EQ(::lchown((f / "sticky/link.json").c_str(), 65534, 65534), 0);
             return Target{(f / "sticky/link.json").string(), ""}; }, 2, "another user's, in a sticky folder",
         [](const fs::path& f) { EXPECT_EQ(contents(f / "target.json"), kOld); }, onlyRoot},
        {"/proc/self/fd/3 of the shell's input", [](const fs::path& f) {
             std::ofstream(f / "in.json") << kOld; return Target{"/proc/self/fd/3", " 3<" + (f / "in.json").string()}; },
         2, "process's open descriptor", [](const fs::path& f) { EXPECT_EQ(contents(f / "in.json"), kOld); }, none},
        {"/dev/fd/3 of the shell's input", [](const fs::path& f) {
             std::ofstream(f / "in.json") << kOld; return Target{"/dev/fd/3", " 3<" + (f / "in.json").string()}; },
         2, "process's open descriptor", [](const fs::path& f) { EXPECT_EQ(contents(f / "in.json"), kOld); }, none},
        {"a link to /proc/self/fd/3", [](const fs::path& f) {
             std::ofstream(f / "in.json") << kOld; fs::create_symlink("/proc/self/fd/3", f / "link.json");
             return Target{(f / "link.json").string(), " 3<" + (f / "in.json").string()}; },
         2, "process's open descriptor", [](const fs::path& f) { EXPECT_EQ(contents(f / "in.json"), kOld); }, none},
        {"/dev/stdin", [](const fs::path& f) {
             std::ofstream(f / "in.json") << kOld; return Target{"/dev/stdin", " <" + (f / "in.json").string()}; },
         2, "process's open descriptor", [](const fs::path& f) { EXPECT_EQ(contents(f / "in.json"), kOld); }, none},
        {"/dev/stdout, a pipe", [](const fs::path&) { return Target{"/dev/stdout", ""}; }, 2,
         "it is a FIFO, not a regular file", [](const fs::path&) {}, none},
        {"the file ddhost's stdin reads, by its path", [](const fs::path& f) {
             std::ofstream(f / "in.json") << kOld; return Target{(f / "in.json").string(), " <" + (f / "in.json").string()}; },
         2, "holds that file open", [](const fs::path& f) { EXPECT_EQ(contents(f / "in.json"), kOld); }, none},
        // A save looks at no descriptor ddhost did not open or hold as its
        // own: a file the shell left open beside the standard streams is
        // written as any file is.
        {"a file on a descriptor ddhost inherited besides, by its path", [](const fs::path& f) {
             std::ofstream(f / "in.json") << kOld; return Target{(f / "in.json").string(), " 3<" + (f / "in.json").string()}; },
         0, "", [](const fs::path& f) {
             EXPECT_EQ(json::parse(contents(f / "in.json"))["format"], "vortex-flowmeter-data-set"); }, none},
        {"the module ddhost loaded, by /proc/self/fd/3", [](const fs::path& f) {
             fs::copy_file(ddm::test::builtModule(), f / "module.so"); return Target{"/proc/self/fd/3", ""}; },
         2, "the data set cannot be written there",
         [](const fs::path& f) { EXPECT_EQ(contents(f / "module.so"), contents(ddm::test::builtModule())); }, none},
        {"the module ddhost loaded, by its path", [](const fs::path& f) {
             fs::copy_file(ddm::test::builtModule(), f / "module.so"); return Target{(f / "module.so").string(), ""}; },
         2, "holds that file open",
         [](const fs::path& f) { EXPECT_EQ(contents(f / "module.so"), contents(ddm::test::builtModule())); }, none},
        {"a FIFO", [](const fs::path& f) { ::mkfifo((f / "fifo").c_str(), 0600); return Target{(f / "fifo").string(), ""}; },
         2, "it is a FIFO, not a regular file", [](const fs::path& f) { EXPECT_TRUE(fs::is_fifo(f / "fifo")); }, none},
        {"a device", [](const fs::path&) { return Target{"/dev/null", ""}; }, 2, "it is a device, not a regular file",
         [](const fs::path&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }, none},
        {"a socket", [](const fs::path& f) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{}; address.sun_family = AF_UNIX;
             (f / "socket").string().copy(address.sun_path, sizeof address.sun_path - 1);
             ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address); ::close(fd);
             return Target{(f / "socket").string(), ""}; }, 2, "it is a socket, not a regular file",
         [](const fs::path& f) { EXPECT_TRUE(fs::is_socket(f / "socket")); }, none},
        {"a folder", [](const fs::path& f) { return Target{f.string(), ""}; }, 2, "it is a folder, not a file",
         [](const fs::path&) {}, none},
        {"a read-only folder", [](const fs::path& f) {
             fs::create_directory(f / "read-only");
             std::ofstream(f / "read-only/old.json") << kOld;
             // root writes in any folder its mode forbids: a read-only mount of it.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::mount((f / "read-only").c_str(), (f / "read-only").c_str(), nullptr, MS_BIND, nullptr), 0);
                 EXPECT_EQ(::mount(nullptr, (f / "read-only").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
             } else {
                 ::chmod((f / "read-only").c_str(), 0555);
             }
             return Target{(f / "read-only/old.json").string(), ""}; },
         2, ::geteuid() == 0 ? "the file system is read-only" : "permission denied", [](const fs::path& f) {
             EXPECT_EQ(contents(f / "read-only/old.json"), kOld);
             if (::geteuid() == 0) ::umount2((f / "read-only").c_str(), MNT_DETACH);
             ::chmod((f / "read-only").c_str(), 0755); },
         [](std::string& why) {
             // Whether this machine lets root mount a folder read-only.
             if (::geteuid() != 0) return false;
             const TemporaryFolder probe;
             const bool refused = ::mount(probe.path().c_str(), probe.path().c_str(), nullptr, MS_BIND, nullptr) != 0;
             why = std::string("no folder can be mounted read-only here: ") + std::strerror(errno);
             if (!refused) ::umount2(probe.path().c_str(), MNT_DETACH);
             return refused; }},
    };
    // clang-format on
    // The rows this machine cannot set up are left out; the test then says
    // it was skipped, naming them (the other rows have run).
    std::string skipped;
    for (const Row& row : rows) {
        std::string why;
        if (row.skip(why)) {
            skipped += (skipped.empty() ? "" : "; ") + std::string(row.what) + ": " + why;
            continue;
        }
        const TemporaryFolder folder;
        const Target target = row.make(folder.path());
        const std::string module =
            fs::exists(folder.path() / "module.so") ? (folder.path() / "module.so").string() : ddm::test::builtModule();
        const Result r = ddm::test::run(ddm::test::builtDdhost(), {"--module", module, "dataset", "save", target.path},
                                        {}, target.redirect);
        EXPECT_EQ(r.status, row.status) << row.what << ": " << r.err;
        if (row.status != 0) {
            expectOneErrorLine(r, row.what);
            EXPECT_NE(r.err.find("dataset save"), std::string::npos) << row.what << ": " << r.err;
            EXPECT_NE(r.err.find(row.says), std::string::npos) << row.what << ": " << r.err;
        }
        row.check(folder.path());
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << row.what;
        }
        if (fs::exists(folder.path() / "module.so")) {
            EXPECT_EQ(ddhost({"--module", module, "info"}).status, 0) << row.what;
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "rows not run: " << skipped;
}

// On a full disk (a tmpfs of 16 KiB) a save fails with exit status 1 and the
// file stays whole: a hard-linked one (written in place once its room is
// reserved) and a plain one (replaced once its temporary holds the text). A
// hard-linked file needs room for the new text alone, not for a copy beside.
// Where there was no file, none is made, and the line says so (not that a
// file is as it was), in the language asked for.
TEST(DdhostDataset, LeavesTheFileWholeOnAFullDisk) {
    const TemporaryFolder folder;
    const ddm::test::SmallDisk small(folder.path() / "disk", "16k");
    if (!small.mounted()) GTEST_SKIP() << small.why();
    const fs::path& disk = small.path();
    enum class There { HardLinked, Plain, None };
    struct Row {
        const char* what;
        There there;
        std::size_t ballast;  // bytes that fill the disk beside the file's 4 KiB
        int status;
        const char* lang;
        const char* says;
    };
    const char* asItWas = "there is no room for it (the file is as it was)";
    // The data set from the defaults takes two pages of 4 KiB; the disk holds four.
    // clang-format off
    const Row rows[] = {
        {"a hard-linked file, no room",               There::HardLinked, 3 * 4096, 1, "en", asItWas},
        {"a plain file, no room beside it",           There::Plain,      2 * 4096, 1, "en", asItWas},
        {"a hard-linked file, room for the new text", There::HardLinked, 4096,     0, "en", ""},
        {"no file, no room for one",                  There::None,       3 * 4096, 1, "en",
         "there is no room for it (no file was made)"},
        {"no file, no room for one, in German",       There::None,       3 * 4096, 1, "de",
         u8"daf\u00FCr ist kein Platz (es wurde keine Datei angelegt)"},
        {"a plain file, no room beside it, in German", There::Plain,     2 * 4096, 1, "de",
         u8"daf\u00FCr ist kein Platz (die Datei ist unver\u00E4ndert)"},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A data-set file of 4 KiB.
        const std::string head = R"({"format": "vortex-flowmeter-data-set", "values": ")";
        const std::string before = head + std::string(4096 - head.size() - 2, 'o') + "\"}";
        const fs::path file = disk / "orig.json";
        if (row.there != There::None) std::ofstream(file) << before;
        if (row.there == There::HardLinked) fs::create_hard_link(file, disk / "other.json");
        std::ofstream(disk / "ballast") << std::string(row.ballast, 'b');
        const Result r = ddhost({"--lang", row.lang, "--from-defaults", "dataset", "save", file.string()});
        EXPECT_EQ(r.status, row.status) << row.what << ": " << r.err;
        if (row.status == 0) {
            EXPECT_EQ(json::parse(contents(disk / "other.json"))["format"], "vortex-flowmeter-data-set") << row.what;
        } else {
            expectOneErrorLine(r, row.what);
            EXPECT_NE(r.err.find(row.says), std::string::npos) << row.what << ": " << r.err;
            if (row.there == There::None) {
                EXPECT_FALSE(fs::exists(file)) << row.what;
            } else {
                EXPECT_TRUE(contents(file) == before) << row.what << ": " << contents(file).size() << " bytes";
            }
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(disk)) {
            const std::string name = entry.path().filename().string();
            if (name != "orig.json" && name != "other.json" && name != "ballast") left.push_back(name);
            fs::remove(entry.path());
        }
        EXPECT_EQ(left, std::vector<std::string>()) << row.what;
    }
}

// A value the data set holds that a load would refuse (beyond the range an
// edit takes, a float that is not finite) is left out of the file and named
// at the save (exit status 0, one line on stderr, "leftOut"): the file then
// loads, and every face loads it.
TEST(DdhostDataset, LeavesOutAndNamesWhatALoadWouldRefuseSoThatTheFileLoads) {
    const TemporaryFolder folder;
    const struct {
        std::string set;
        const char* why;
    } rows[] = {
        {"trans1_low_flow_cutoff=99999", "takes a value from 0 to 5279.58, not \"99999\""},
        {"trans1_low_flow_cutoff=inf", "it holds finite numbers"},
        {"trans1_low_flow_cutoff=nan", "it holds finite numbers"},
    };
    for (const auto& row : rows) {
        const fs::path file = folder.path() / "big.json";
        const Result r = ddhost({"--from-defaults", "dataset", "save", file.string(), "--set", row.set});
        EXPECT_EQ(r.status, 0) << row.set << ": " << r.err;
        EXPECT_NE(r.err.find("ddhost: dataset save: left out 1 value that a load would refuse: Low Flow Cut Off "
                             "(trans1_low_flow_cutoff)"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(row.why), std::string::npos) << r.err;
        const json saved = json::parse(r.out);
        ASSERT_EQ(saved["leftOut"].size(), 1u) << r.out;
        EXPECT_EQ(saved["leftOut"][0]["name"], "trans1_low_flow_cutoff");
        const json written = json::parse(contents(file));
        EXPECT_FALSE(written["values"].contains("trans1_low_flow_cutoff")) << row.set;
        EXPECT_TRUE(written["leftOut"].contains("trans1_low_flow_cutoff")) << row.set;
        EXPECT_EQ(saved["values"], written["values"].size());
        const Result loaded = ddhost({"--values", file.string(), "describe", "trans1_low_flow_cutoff"});
        EXPECT_EQ(loaded.status, 0) << row.set << ": " << loaded.err;
    }
    // In a language chosen, the whole line speaks it.
    const Result german = ddhost({"--lang", "de", "--from-defaults", "dataset", "save",
                                  (folder.path() / "de.json").string(), "--set", rows[0].set});
    EXPECT_EQ(german.status, 0) << german.err;
    EXPECT_NE(german.err.find("ddhost: dataset save: 1 Wert ausgelassen, der beim Laden abgelehnt w\xC3\xBCrde: "
                              "Einpkt. Schleichm. (trans1_low_flow_cutoff) erlaubt einen Wert von 0 bis 5279,58"),
              std::string::npos)
        << german.err;
}

// A value goes with its unit, and a one-shot act with the device alone: a
// save that leaves the unit out (not valid for the channel) leaves out what
// goes with it and says so; an upload of that file writes none of them; a
// file that gives a value without its unit, or an act, loads without it and
// says so on stderr (exit status 0), as does diff's second file.
TEST(DdhostDataset, NeverKeepsLoadsOrSendsAValueWithoutItsUnitNorAnAct) {
    const TemporaryFolder folder;
    const std::string lo = (folder.path() / "lo.json").string();
    const Result saved = ddhost({"--from-defaults", "dataset", "save", lo, "--set", "func2_TOT_unit_tot=l", "--set",
                                 "func2_TOT_preset_tot=5", "--set", "func2_TOT_channel_vh=277"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err.rfind("ddhost: dataset save: left out 7 values: ", 0), 0u) << saved.err;
    std::map<std::string, std::string> why;
    const json answer = json::parse(saved.out);
    for (const json& left : answer["leftOut"]) why[left["name"].get<std::string>()] = left["why"].get<std::string>();
    EXPECT_EQ(why["func2_TOT_preset_tot"],
              "Preset Value (func2_TOT_preset_tot) is left out with its unit, Unit (Totalizer) (func2_TOT_unit_tot)")
        << saved.out;
    const json written = json::parse(contents(lo));
    EXPECT_FALSE(written["values"].contains("func2_TOT_preset_tot")) << written.dump();
    EXPECT_FALSE(written["values"].contains("func2_TOT_unit_tot")) << written.dump();
    const Result uploaded = ddhost({"--values", lo, "transfer", "upload"});
    EXPECT_EQ(uploaded.status, 0) << uploaded.err;
    EXPECT_FALSE(json::parse(uploaded.out)["device"].contains("func2_TOT_preset_tot")) << "no preset was sent";

    json file = written;
    file.erase("leftOut");
    file["values"]["func2_TOT_preset_tot"] = {{"float", 5.0}};
    file["values"]["SUPERVISIONRST"] = {{"int", 62336}};
    const std::string given = (folder.path() / "given.json").string();
    std::ofstream(given) << file.dump();
    const Result loaded = ddhost({"--values", given, "describe", "func2_TOT_preset_tot", "SUPERVISIONRST"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.err.rfind("ddhost: --values \"", 0), 0u) << loaded.err;
    EXPECT_NE(loaded.err.find("\": left out 2 values: SYSTEM RESET (SUPERVISIONRST) is an act that only the device "
                              "performs: a data set never keeps it; Preset Value (func2_TOT_preset_tot) is left out: "
                              "the file gives no value of its unit"),
              std::string::npos)
        << loaded.err;
    const json described = json::parse(loaded.out);
    for (const json& item : described) EXPECT_TRUE(item["value"].is_null()) << item["name"];
    const Result diffed = ddhost({"diff", "SUPERVISIONRST", "--against-values", given});
    EXPECT_EQ(diffed.err.rfind("ddhost: --against-values \"", 0), 0u) << diffed.err;
    EXPECT_NE(diffed.err.find("\": left out 2 values: "), std::string::npos) << diffed.err;
}

// Every option that reads a data-set file refuses what is none at once, with
// exit status 2 and one line saying why: a FIFO (no writer: it would wait for
// ever), a device, a folder, a file over 16 MiB, a name that is no
// variable's (a NUL in it quoted as \0, not ending the line); a text that is
// no JSON by the one reader's rule (a NUL after it, a name twice), one
// variable named twice by two spellings (its name and id, an id padded), a
// text value holding a control character, a number that the value's type
// cannot hold as written (quoted as written: no 0 for 1e-999, no syntax
// error for 1e999).
TEST(DdhostDataset, RefusesWhatIsNoDataSetFileAtOnce) {
    const TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    std::ofstream(folder.path() / "large.json") << "{}";
    fs::resize_file(folder.path() / "large.json", (16u << 20) + 1);
    std::ofstream(folder.path() / "nul.json", std::ios::binary)
        << R"({"format": "vortex-flowmeter-data-set", "version": 1, "values": {"a\u0000b": {"int": 1}}})";
    const std::string head = R"({"format": "vortex-flowmeter-data-set", "version": 1, )";
    const std::pair<const char*, std::string> texts[] = {
        {"after-nul.json", head + R"("values": {}})" + std::string("\0 }}} anything", 14)},
        {"format-twice.json", head + R"("format": "other", "values": {}})"},
        {"value-twice.json", head + R"("values": {"phys_tag_desc": {"text": "A"}, "phys_tag_desc": {"text": "B"}}})"},
        {"name-and-id.json", head + R"("values": {"phys_tag_desc": {"text": "A"}, "177": {"text": "B"}}})"},
        {"id-and-padded.json", head + R"("values": {"177": {"text": "A"}, "0177": {"text": "B"}}})"},
        {"text-nul.json", head + R"("values": {"phys_tag_desc": {"text": "AB\u0000CD"}}})"},
        {"text-line.json", head + R"("values": {"phys_message": {"text": "two\nlines"}}})"},
        // Numbers as written, judged before any rounding.
        {"tiny.json", head + R"("values": {"HMIDAMPING": {"float": 1e-999}}})"},
        {"minus-tiny.json", head + R"("values": {"HMIDAMPING": {"float": -1e-999}}})"},
        {"huge.json", head + R"("values": {"HMIDAMPING": {"float": 1e999}}})"},
        {"fraction.json", head + R"("values": {"HMIASSIGNLINE": {"int": 61457.0000000000001}}})"},
        {"beyond-64.json", head + R"("values": {"func1_AI_batch_id": {"unsigned": 18446744073709551617}}})"},
        {"past-range.json", head + R"("values": {"func1_AI_pv_ftime": {"float": 300.00001}}})"},
    };
    for (const auto& [name, text] : texts) std::ofstream(folder.path() / name, std::ios::binary) << text;
    struct Row {
        fs::path file;
        const char* says;
    };
    const Row rows[] = {
        {folder.path() / "after-nul.json", "the file is no JSON: it holds a NUL character at byte 68"},
        {folder.path() / "format-twice.json", "the file is no JSON: it holds the name \"format\" twice in one object"},
        {folder.path() / "value-twice.json", "the file is no JSON: it holds the name \"phys_tag_desc\" twice"},
        {folder.path() / "name-and-id.json",
         "the data set was not loaded: TAG (phys_tag_desc) is given twice, as \"phys_tag_desc\" and as \"177\""},
        {folder.path() / "id-and-padded.json", "TAG (phys_tag_desc) is given twice, as \"177\" and as \"0177\""},
        {folder.path() / "text-nul.json", "it holds no control characters"},
        {folder.path() / "text-line.json", "it holds no control characters"},
        {folder.path() / "tiny.json",
         "DISPLAY DAMPING (HMIDAMPING) is a float: it holds numbers up to 3.4028235e+38 "
         "either side of 0, none nearer 0 than 1e-45, not \"1e-999\""},
        {folder.path() / "minus-tiny.json", "none nearer 0 than 1e-45, not \"-1e-999\""},
        {folder.path() / "huge.json", "none nearer 0 than 1e-45, not \"1e999\""},
        {folder.path() / "fraction.json", "it holds whole numbers from 0 to 65535, not \"61457.0000000000001\""},
        {folder.path() / "beyond-64.json", "from 0 to 4294967295, not \"18446744073709551617\""},
        {folder.path() / "past-range.json", "takes a value from 0 to 300 s, not \"300.00001\""},
        {folder.path() / "fifo", "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {folder.path(), "it is a folder, not a file"},
        {folder.path() / "large.json", "the file is larger than a data set can be"},
        {folder.path() / "nul.json", "\"a\\0b\" is no variable of the module"},
    };
    for (const Row& row : rows) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--values", row.file.string(), "describe", "phys_tag_desc"},
              std::vector<std::string>{"diff", "phys_tag_desc", "--against-values", row.file.string()}}) {
            // A bound only against the wait for ever (a busy machine takes seconds).
            std::vector<std::string> line{"60", ddm::test::builtDdhost()};
            line.insert(line.end(), args.begin(), args.end());
            const Result r = ddm::test::run("timeout", line);
            EXPECT_EQ(r.status, 2) << args[0] << " " << row.file;
            expectOneErrorLine(r, args[0] + " " + row.file.string());
            EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        }
    }
}
#endif

}  // namespace
