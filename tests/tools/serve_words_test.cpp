// The page's words are the word table's: the module js/words.js that the
// build makes from host/words.def holds every kind and type code, switch
// kind, direction, language, access state and refusal code as the C++ reads
// them, and the page tells the server's refusals apart by their codes alone,
// never by a message's words.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "host/device_facts.h"
#include "host/json/item_json.h"
#include "host/session/refusal_faces.h"
#include "host/words.h"
#include "support/program_run.h"
#include "tools/serve/web_files.h"

namespace {

// Nothing is escaped, so this suits words without quotes or backslashes. The closing quote keeps a
// word from matching the start of a longer one.
std::string quoted(const std::string& word) { return "\"" + word + "\""; }

// A missing module gives an empty string, which the calling test turns into a stop. A wrong
// content type is recorded as a failure, but the text is still returned, so the word checks go on.
std::string pageWords() {
    const ddhost::WebFile* file = ddhost::webFile("js/words.js");
    if (!file) return {};
    EXPECT_EQ(std::string(file->type), "text/javascript; charset=utf-8");
    return std::string(reinterpret_cast<const char*>(file->data), file->size);
}

// The expected rows are built from the C++ tables and searched for as exact text. Indent, comma
// and line break belong to the pattern: code 1 cannot match a row that holds 12. Rows the page has
// beyond these are not noticed here.
TEST(PageWords, AreTheWordTablesAsTheCxxReadsIt) {
    const std::string words = pageWords();
    ASSERT_FALSE(words.empty()) << "the page has no js/words.js";
    std::string switches;
    for (const std::string& kind : ddm::host::kindNames()) {
        const enumDDObjectKind code = *ddm::host::kindNamed(kind);
        EXPECT_NE(words.find("  " + quoted(kind) + ": " + std::to_string(code) + ",\n"), std::string::npos) << kind;
        // Gathers the switch kinds in the order of kindNames(), with a separator before each but
        // the first.
        if (ddm::host::hasValidity(code)) switches += (switches.empty() ? "" : ", ") + quoted(kind);
    }
    // Both brackets are part of the pattern, so an extra, absent or reordered kind in the page's
    // list fails.
    EXPECT_NE(words.find("export const SWITCH_KINDS = Object.freeze([" + switches + "]);"), std::string::npos);
    for (const std::string& kind : ddm::host::switchKindNames())
        EXPECT_NE(switches.find(quoted(kind)), std::string::npos);
    // Codes 0 to 31 are probed and gaps skipped by their empty name; a type numbered 32 or more
    // would need a higher bound.
    for (int code = 0; code < 32; ++code) {
        const std::string type = ddm::host::typeName(static_cast<enumDDVariableType>(code));
        if (type.empty()) continue;
        EXPECT_NE(words.find("  " + quoted(type) + ": " + std::to_string(code) + ",\n"), std::string::npos) << type;
    }
    for (const std::string& direction : ddm::host::directionNames())
        EXPECT_NE(words.find("  " + direction + ": " + quoted(direction) + ",\n"), std::string::npos) << direction;
    for (const std::string& language : ddm::host::languageCodes()) {
        const bool comma = ddm::host::writesDecimalComma(*ddm::host::parseLanguage(language));
        const std::size_t row = words.find("  [" + quoted(language) + ", ");
        ASSERT_NE(row, std::string::npos) << language;
        const std::string line = words.substr(row, words.find('\n', row) - row);
        const std::string end = comma ? ", true]," : ", false],";
        // The smaller of the two sizes keeps the subtraction from wrapping below zero: for the
        // eight characters of ", true]," a five-character row is compared whole and fails as a
        // normal mismatch.
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), end.size())), end) << line;
    }
    for (const auto& [name, state] : {std::pair<const char*, int>{"locked", ddm::host::facts::kLocked},
                                      {"customer", ddm::host::facts::kCustomerAccess},
                                      {"service", ddm::host::facts::kServiceAccess}}) {
        EXPECT_NE(words.find("  " + quoted(name) + ": " + std::to_string(state) + ",\n"), std::string::npos) << name;
    }
    // The kinds are listed by hand, so a new one must be added here to be checked.
    for (const auto kind : {ddm::host::Refusal::Kind::BadValue, ddm::host::Refusal::Kind::Unknown,
                            ddm::host::Refusal::Kind::NotNow, ddm::host::Refusal::Kind::Failed}) {
        const ddm::host::RefusalFace& face = ddm::host::refusalFace(kind);
        EXPECT_NE(words.find("  " + quoted(face.code) + ": " + std::to_string(face.httpStatus) + ",\n"),
                  std::string::npos)
            << face.code;
    }
    EXPECT_NE(words.find(std::string("  busy: ") + quoted(ddm::host::kBusy.code) + ",\n"), std::string::npos);
}

TEST(PageWords, ThePageNeverReadsAServersMessage) {
    const std::filesystem::path scripts = std::filesystem::path(DDM_SOURCE_DIR) / "web" / "js";
    int read = 0;
    // The scripts are read from the source tree, subfolders included. A missing folder throws,
    // which fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scripts)) {
        if (entry.path().extension() != ".js") continue;
        ++read;
        const std::string script = ddm::test::contents(entry.path().string());
        for (const char* matching : {"test(error.message", "message.includes(", "message.startsWith(", "message.match(",
                                     "message === ", "message.indexOf("}) {
            EXPECT_EQ(script.find(matching), std::string::npos) << entry.path() << ": " << matching;
        }
    }
    // Without a minimum count, a nearly empty folder would pass with hardly anything searched.
    EXPECT_GE(read, 10);
}

}  // namespace
