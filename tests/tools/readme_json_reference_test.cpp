// The JSON reference (docs/json.md, which the README links) stays true: it names every code name of the
// tables the items' JSON takes its names from, and every field (and every
// builtin operation and transfer step) that ddhost's answers give. A code or
// a field added without its place in the reference fails here.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/program_run.h"

namespace {

using nlohmann::json;

std::string sourceFile(const std::string& path) {
    return ddm::test::contents(std::string(DDM_SOURCE_DIR) + "/" + path);
}

// The JSON reference: the page the README links for it, whole; empty when
// the README links no such page or the page is not there.
std::string jsonReference() {
    const std::string page = "docs/json.md";
    if (sourceFile("README.md").find("](" + page + ")") == std::string::npos) return {};
    return sourceFile(page);
}

// The words of the list that the section does not name as code (`word`).
std::vector<std::string> unnamed(const std::string& section, const std::set<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& word : words) {
        if (section.find("`" + word + "`") == std::string::npos) out.push_back(word);
    }
    return out;
}

// The string literals of every name table (`constexpr Named<...> kX[] =
// {...};`) of the items' JSON, and the names of the kinds and types of the
// word table those take theirs from.
std::set<std::string> codeNames() {
    const std::string source = sourceFile("host/json/item_json.cpp");
    std::set<std::string> out;
    for (std::size_t at = source.find("constexpr Named<"); at != std::string::npos;
         at = source.find("constexpr Named<", at)) {
        const std::size_t begin = source.find("= {", at);
        const std::size_t end = source.find("};", begin);
        if (begin == std::string::npos || end == std::string::npos) break;
        for (std::size_t quote = source.find('"', begin); quote < end; quote = source.find('"', quote)) {
            const std::size_t close = source.find('"', quote + 1);
            const std::string literal = source.substr(quote + 1, close - quote - 1);
            if (literal.find(".def") == std::string::npos) out.insert(literal);  // not the table included
            quote = close + 1;
        }
        at = end;
    }
    const std::string words = sourceFile("host/words.def");
    for (const char* row : {"\nDDM_KIND(", "\nDDM_TYPE("}) {
        for (std::size_t at = words.find(row); at != std::string::npos; at = words.find(row, at + 1)) {
            const std::size_t quote = words.find('"', at);
            out.insert(words.substr(quote + 1, words.find('"', quote + 1) - quote - 1));
        }
    }
    return out;
}

// Members whose keys are variable names or numbers, not fields.
const std::set<std::string> kKeyedByName = {"values",    "device",           "data",      "locals",
                                            "menuNames", "specialItemNames", "minValues", "maxValues"};

// Every member name of the answer, at any depth, and the values of the
// members that name a builtin operation or a transfer step.
void collect(const json& j, std::set<std::string>& fields, std::set<std::string>& names) {
    if (j.is_array()) {
        for (const json& member : j) collect(member, fields, names);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        fields.insert(key);
        if ((key == "op" || key == "step") && value.is_string()) names.insert(value.get<std::string>());
        if (kKeyedByName.count(key) && value.is_object()) {
            for (const json& member : value) collect(member, fields, names);
        } else {
            collect(value, fields, names);
        }
    }
}

TEST(JsonReference, NamesEveryCodeOfTheNameTables) {
    const std::string section = jsonReference();
    ASSERT_FALSE(section.empty()) << "README.md links no JSON reference docs/json.md, or it is missing";
    const std::set<std::string> names = codeNames();
    // The tables were found: kinds, types, accesses, operations, data item
    // kinds, block types, qualifications.
    for (const char* known : {"variable", "time-stamp", "offline", "write", "reference", "function", "read-only"}) {
        EXPECT_TRUE(names.count(known)) << known;
    }
    EXPECT_EQ(unnamed(section, names), std::vector<std::string>{});
}

TEST(JsonReference, NamesEveryFieldOfEveryAnswer) {
#if defined(_WIN32)
    GTEST_SKIP() << "the answers are those of every build; under Wine its 17 runs of ddhost would take minutes";
#endif
    const std::string section = jsonReference();
    ASSERT_FALSE(section.empty()) << "README.md links no JSON reference docs/json.md, or it is missing";
    std::vector<std::vector<std::string>> asked = {
        {"validity", "phys_write_locking", "Menu_CommError", "--switch", "menu"},
        {"catalogue", "--relations", "--where"},
        {"info"},
        {"transfer", "upload"},
        {"transfer", "download"},
        {"params", "--menu", "Menu_CommError"},
        {"find", "write lock"},
        {"find", "--reads", "func1_AI_out_unit"},
        {"diff", "phys_tag_desc", "phys_write_locking", "--against", "phys_write_locking=2457", "--reads"},
    };
    // Every item, of every kind.
    std::vector<std::string> describe = {"describe"};
    for (int id = 1; id <= 1045; ++id) describe.push_back(std::to_string(id));
    asked.push_back(describe);
    // Methods that among them make every builtin call.
    for (const char* method : {"func2_TOT_set_tot_post_edit", "UpdateAccessCode", "method_check_func1_AI_alarm_hys",
                               "post_edit_CommErrorSetting", "method_phys_factory_reset_device_specific",
                               "phys_tag_desc_post_edit", "SyncUnitTotChannel", "meth_write_limits"}) {
        asked.push_back({"run", method, "--answer", "1", "--answer", "1", "--abort-after", "5"});
    }

    std::set<std::string> fields, names;
    for (const auto& args : asked) {
        const ddm::test::Result r = ddm::test::ddhost(args);
        const json answer = json::parse(r.out, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << args[0] << " " << args[1] << ": " << r.err;
        collect(answer, fields, names);
    }
    // The answers were read: items, builtin calls, transfer steps.
    for (const char* known : {"kindName", "qualificationNames", "op", "locals", "rereads", "changes"}) {
        EXPECT_TRUE(fields.count(known)) << known;
    }
    EXPECT_TRUE(names.count("beginMethod"));
    EXPECT_TRUE(names.count("pre-action"));
    EXPECT_EQ(unnamed(section, fields), std::vector<std::string>{}) << "fields";
    EXPECT_EQ(unnamed(section, names), std::vector<std::string>{}) << "builtin operations and transfer steps";
}

}  // namespace
