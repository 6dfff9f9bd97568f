// The one checker and the one formatter: the table of value cases every face
// runs (tests/data/value_cases.json), the formatter's own table, malformed
// formats among them, and a value as a person reads it (its enumerator, its
// unit, a decimal comma). Texts below are bytes: this file is compiled to
// the module's single-byte character set, the faces speak UTF-8.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/device_facts.h"
#include "host/json/item_json.h"
#include "host/json/json_parse.h"
#include "host/module_loader.h"
#include "host/session/data_set.h"
#include "host/session/data_set_file.h"
#include "host/session/printf_format.h"
#include "host/session/roles.h"
#include "host/session/run_json.h"
#include "host/session/session.h"
#include "host/text.h"
#include "platform/safe_file.h"

namespace {

using ddm::host::Given;
using ddm::host::Json;
using ddm::host::Language;
using ddm::host::Refusal;
using ddm::host::Session;
using ddm::host::Source;

class Values : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }

    static refhost::LoadedModule* module_;
    Session session{*module_};

    const CDDDefinition& variable(const std::string& name) { return session.variableNamed(name); }
};

refhost::LoadedModule* Values::module_ = nullptr;

Json valueCases() {
    std::ifstream file(std::string(DDM_SOURCE_DIR) + "/tests/data/value_cases.json");
    return Json::parse(file)["cases"];
}

// A row's value as the JSON faces hand it over: its `given`, or its
// `written` number read by the one JSON reader, as written.
Json givenJson(const Json& row) {
    if (!row.contains("written")) return row["given"];
    const std::optional<Json> read = ddm::host::parseJson(row["written"].get<std::string>());
    return read ? *read : Json();
}

// What a row says of a value: `what` names it in a failure.
void expectVerdict(const Json& row, const std::function<CDDCommonVariant()>& judge, const std::string& what) {
    const std::string name = row["variable"];
    try {
        const CDDCommonVariant value = judge();
        ASSERT_FALSE(row.contains("refused")) << what << " was taken";
        if (row.contains("expect")) {
            EXPECT_EQ(ddm::host::taggedJson(value).dump(), row["expect"].dump()) << what;
        }
    } catch (const Refusal& refusal) {
        ASSERT_TRUE(row.contains("refused")) << what << " was refused: " << refusal.what();
        EXPECT_EQ(refusal.kind(), Refusal::Kind::BadValue) << what;
        const std::string message = refusal.what();
        EXPECT_NE(message.find(row["refused"].get<std::string>()), std::string::npos) << what << ": " << message;
        if (ddm::host::facts::isSecret(name) && row["given"].is_string()) {
            EXPECT_EQ(message.find(row["given"].get<std::string>()), std::string::npos)
                << what << ": a code's value is never repeated: " << message;
        }
    }
}

TEST_F(Values, TheCheckerTakesOrRefusesEveryCaseOfTheTable) {
    for (const Json& row : valueCases()) {
        const std::string name = row["variable"];
        const std::string what = name + " " + row.value("given", row.value("written", Json())).dump() + " (" +
                                 row["source"].get<std::string>() + ")";
        const Source source = row["source"] == "edit" ? Source::Edit : Source::Setting;
        const Json state = row.value("state", Json::object());
        for (auto it = state.begin(); it != state.end(); ++it) {
            session.setGiven(variable(it.key()), Given::ofJson(*it), Source::Setting);
        }
        expectVerdict(
            row, [&] { return session.check(variable(name), Given::ofJson(givenJson(row)), source); }, what);
        // A number written as a text is judged as the same number.
        if (row.contains("written")) {
            expectVerdict(
                row, [&] { return session.check(variable(name), Given::ofText(row["written"]), source); },
                what + " as a text");
        }
    }
}

// A data-set file's values are parameters: each row's edit verdict holds for
// the same value in a file (a number as the row writes it); a code and what
// the device keeps never load.
TEST_F(Values, ADataSetFileJudgesEveryValueAsAnEdit) {
    const std::set<std::string> kept = ddm::host::deviceKeptState(session);
    const std::set<std::string> acts = ddm::host::actVariables(session);
    for (const Json& row : valueCases()) {
        if (row["source"] != "edit" || row.contains("state")) continue;
        const std::string name = row["variable"];
        const Json given = givenJson(row);
        const bool text = session.variable(variable(name)).getTypeInfo()->getType() == DD_TYPE_STRING;
        if (given.is_string() != text) continue;  // a file writes a number as a number
        const bool asFloat = session.variable(variable(name)).getTypeInfo()->getType() == DD_TYPE_FLOAT;
        const std::string number = row.contains("written") ? row["written"].get<std::string>() : given.dump();
        const std::string tagged = text                         ? R"({"text": )" + given.dump() + "}"
                                   : asFloat                    ? R"({"float": )" + number + "}"
                                   : given.is_number_unsigned() ? R"({"unsigned": )" + number + "}"
                                                                : R"({"int": )" + number + "}";
        const std::string what = name + " " + tagged;
        const std::optional<Json> file = ddm::host::parseJson(
            R"({"format": ")" + std::string(ddm::host::kDataSetFormat) + R"(", "version": )" +
            std::to_string(ddm::host::kDataSetVersion) + R"(, "values": {")" + name + R"(": )" + tagged + "}}");
        ASSERT_TRUE(file) << what;
        try {
            std::vector<ddm::host::LeftOut> leftOut;
            const ddm::host::DataSet loaded =
                ddm::host::readDataSetFile(*file, session, Language::AsGiven, ddm::host::Reader::Program, &leftOut);
            ASSERT_FALSE(row.contains("refused")) << what << " was loaded";
            ASSERT_FALSE(kept.count(name) && !acts.count(name)) << what << ": the device keeps it";
            if (!loaded.find(name)) {
                // Left out, and said: an act, or a value without the unit it goes with.
                ASSERT_EQ(leftOut.size(), 1u) << what;
                EXPECT_TRUE(acts.count(name) || !ddm::host::valueUnit(session, name).variable.empty()) << what;
                continue;
            }
            EXPECT_TRUE(leftOut.empty()) << what;
            if (row.contains("expect")) {
                EXPECT_EQ(ddm::host::taggedJson(*loaded.find(name)), row["expect"]) << what;
            }
        } catch (const Refusal& refusal) {
            const std::string message = refusal.what();
            const char* why = ddm::host::facts::isSecret(name)        ? "a code is never taken from a file"
                              : kept.count(name) && !acts.count(name) ? "is kept by the device, never taken from a file"
                                                                      : nullptr;
            if (!why) {
                ASSERT_TRUE(row.contains("refused")) << what << " was refused: " << message;
            }
            EXPECT_NE(message.find(why ? why : row["refused"].get<std::string>().c_str()), std::string::npos)
                << what << ": " << message;
        }
    }
}

// A file holds parameters only: it is written without what the device keeps,
// read without it (whatever key names it), and loading keeps the session's
// access as it is. All or nothing, every refusal named.
TEST_F(Values, ADataSetFileHoldsParametersOnlyAndNeverChangesAccess) {
    session.load(session.defaults());
    session.set("HMIACCESSCODE", CDDCommonVariant(1234.0f));
    session.set("HMIPRIVATECODE", CDDCommonVariant(4321.0f));
    session.set("HMISTATELOCKING", CDDCommonVariant(61954));
    session.set("HMISTATELOCKING_BACKUP", CDDCommonVariant(61955));
    session.set("phys_diagnosis", CDDCommonVariant(65536));
    session.set("CommError_Delay_Read", CDDCommonVariant(5));
    session.set("phys_tag_desc", CDDCommonVariant(CStrPP("FT-101")));
    const Json file = ddm::host::dataSetFile(session.dataSet(), session);
    for (const char* left : {"HMIACCESSCODE", "HMIPRIVATECODE", "HMISTATELOCKING", "HMISTATELOCKING_BACKUP",
                             "phys_diagnosis", "phys_permitted_mode"}) {
        EXPECT_FALSE(file["values"].contains(left)) << left;
    }
    for (const char* held : {"CommError_Delay_Read", "phys_tag_desc", "trans1_low_flow_cutoff_vh"}) {
        EXPECT_TRUE(file["values"].contains(held)) << held;
    }
    // What a file saved now loads, and brings the session's access with it.
    const ddm::host::DataSet loaded = ddm::host::readDataSetFile(file, session);
    EXPECT_EQ(loaded.find("HMISTATELOCKING")->integer(), 61954);
    EXPECT_EQ(loaded.find("HMIPRIVATECODE")->toDouble(), 4321.0);

    const struct {
        const char* key;
        Json value;
        const char* refused;
    } refused[] = {
        {"HMISTATELOCKING", {{"int", 61956}}, "STATUS ACCESS (HMISTATELOCKING) is kept by the device"},
        {"978", {{"int", 61956}}, "(HMISTATELOCKING_BACKUP) is kept by the device"},
        {"651", {{"int", 1111}}, "651: a code is never taken from a file"},
        {"HMIACCESSCODE", {{"float", 2917}}, "HMIACCESSCODE: a code is never taken from a file"},
        {"trans1_low_flow_cutoff_vh", {{"float", 99999}}, "takes a value from 0 to 10000"},
        {"HMILCDCONTRAST", {{"float", 250}}, "takes a value from 10 to 100"},
        {"PROCPARALOWFLOWCUTHYST", {{"float", -40}}, "takes a value from 0 to 100"},
        {"trans1_target_mode", {{"int", 200}}, "it takes one of its values"},
    };
    Json all = file;
    for (const auto& r : refused) {
        Json one = file;
        one["values"][r.key] = r.value;
        all["values"][r.key] = r.value;
        try {
            ddm::host::readDataSetFile(one, session);
            ADD_FAILURE() << r.key << " was loaded";
        } catch (const Refusal& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(r.refused), std::string::npos) << refusal.what();
            EXPECT_EQ(std::string(refusal.what()).find("1111"), std::string::npos) << refusal.what();
        }
    }
    try {
        ddm::host::readDataSetFile(all, session);
        ADD_FAILURE() << "a file of refused values was loaded";
    } catch (const Refusal& refusal) {
        for (const auto& r : refused)
            EXPECT_NE(std::string(refusal.what()).find(r.refused), std::string::npos) << r.key;
    }
    // Loaded in a language, the refusals speak it, each variable by its
    // label and name, as on every face.
    try {
        ddm::host::readDataSetFile(all, session, Language::De);
        ADD_FAILURE() << "a file of refused values was loaded";
    } catch (const Refusal& refusal) {
        const std::string message = refusal.what();
        for (const char* part : {"der Datensatz wurde nicht geladen: ", "651: ein Code wird nie aus einer Datei",
                                 "ZUSTAND ZUGRIFF (HMISTATELOCKING) wird vom Ger\xC3\xA4t gehalten",
                                 "(trans1_low_flow_cutoff_vh) erlaubt einen Wert von 0 bis 10000",
                                 "erlaubt ist nur einer der angebotenen Werte"}) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
        }
    }
    EXPECT_EQ(session.value("HMISTATELOCKING")->integer(), 61954) << "nothing was loaded";
    EXPECT_EQ(session.value("HMIPRIVATECODE")->toDouble(), 4321.0);
}

// A file whose head is not a data set's, whatever stands there instead, is
// refused with what is wrong, never failing on the member's kind.
TEST_F(Values, AFileWhoseHeadIsNoDataSetsIsRefusedWhateverItHolds) {
    const struct {
        const char* file;
        const char* says;
    } rows[] = {
        {R"([])", "the file is no data set"},
        {R"("vortex-flowmeter-data-set")", "the file is no data set"},
        {R"({"version": 1, "values": {}})", "the file is no data set"},
        {R"({"format": 1, "version": 1, "values": {}})", "the file is no data set"},
        {R"({"format": null, "version": 1, "values": {}})", "the file is no data set"},
        {R"({"format": ["vortex-flowmeter-data-set"], "version": 1, "values": {}})", "the file is no data set"},
        {R"({"format": "other", "version": 1, "values": {}})", "the file is no data set"},
        {R"({"format": "vortex-flowmeter-data-set", "version": "1", "values": {}})", "a version this host cannot read"},
        {R"({"format": "vortex-flowmeter-data-set", "version": 1.0, "values": {}})", "a version this host cannot read"},
        {R"({"format": "vortex-flowmeter-data-set", "version": 2, "values": {}})", "a version this host cannot read"},
        {R"({"format": "vortex-flowmeter-data-set", "version": 1, "values": []})", "holds no \"values\""},
        {R"({"format": "vortex-flowmeter-data-set", "version": 1})", "holds no \"values\""},
    };
    for (const auto& row : rows) {
        try {
            ddm::host::readDataSetFile(Json::parse(row.file), session);
            ADD_FAILURE() << row.file << " was loaded";
        } catch (const Refusal& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(row.says), std::string::npos)
                << row.file << ": " << refusal.what();
        }
    }
    EXPECT_NO_THROW(ddm::host::readDataSetFile(
        Json::parse(R"({"format": "vortex-flowmeter-data-set", "version": 1, "values": {}})"), session));
}

// What was worked out from a few values holds for other values while each
// value it read is identical in them, one never set included.
TEST(ValuesRead, HoldsWhileEachValueReadIsTheSame) {
    using Set = ddm::host::DataSet::Values;
    const CDDCommonVariant one(1), two(2), zero(0.0);
    const Set made{{"a", one}, {"b", two}, {"z", zero}};
    const ddm::host::ValuesRead read(made, {"a", "c", "z"});  // c read, never set
    const struct {
        const char* what;
        Set values;
        bool holds;
    } cases[] = {
        {"the same", made, true},
        {"a value not read changed", {{"a", one}, {"b", CDDCommonVariant(3)}, {"z", zero}}, true},
        {"a value not read gone", {{"a", one}, {"z", zero}}, true},
        {"a value read changed", {{"a", two}, {"b", two}, {"z", zero}}, false},
        {"a value read of another kind", {{"a", CDDCommonVariant(1.0)}, {"b", two}, {"z", zero}}, false},
        {"a value read gone", {{"b", two}, {"z", zero}}, false},
        {"a value read never set, now set", {{"a", one}, {"b", two}, {"c", one}, {"z", zero}}, false},
        {"a zero read of the other sign", {{"a", one}, {"b", two}, {"z", CDDCommonVariant(-0.0)}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(read.sameIn(c.values), c.holds) << c.what;
    EXPECT_FALSE(ddm::host::ValuesRead().sameIn(made)) << "one made from nothing holds for no values";
}

// Two data sets differ where diff lists a change: numbers by value, a name
// that only one holds, a text against a number; noDifference says the same
// without making the list.
TEST(DataSetDiff, ListsEachChangeAndNoDifferenceAgrees) {
    using ddm::host::DataSet;
    const CDDCommonVariant five(5), fiveFloat(5.0f), six(6), text("5");
    const DataSet base({{"a", five}, {"b", six}});
    const struct {
        const char* what;
        DataSet other;
        std::vector<std::string> changed;
    } cases[] = {
        {"the same", DataSet({{"a", five}, {"b", six}}), {}},
        {"an int and a float of one value", DataSet({{"a", fiveFloat}, {"b", six}}), {}},
        {"a value changed", DataSet({{"a", five}, {"b", five}}), {"b"}},
        {"a text for a number", DataSet({{"a", text}, {"b", six}}), {"a"}},
        {"a name gone", DataSet({{"a", five}}), {"b"}},
        {"a name more", DataSet({{"a", five}, {"b", six}, {"c", six}}), {"c"}},
        {"as many names, one other", DataSet({{"a", five}, {"c", six}}), {"b", "c"}},
        {"nothing", DataSet(), {"a", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> changed;
        for (const ddm::host::Change& change : ddm::host::diff(base, c.other)) changed.push_back(change.variable);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(ddm::host::noDifference(base, c.other), c.changed.empty()) << c.what;
        EXPECT_EQ(ddm::host::noDifference(c.other, base), c.changed.empty()) << c.what;
    }
    EXPECT_TRUE(ddm::host::diff(base, base).empty());
    EXPECT_TRUE(ddm::host::noDifference(base, base));
}

// A code is masked where its value form is made, by the variable it is:
// its value and default, however it was named, never its range.
TEST_F(Values, ACodeIsMaskedWhereItsValueFormIsMade) {
    session.set("HMIPRIVATECODE", CDDCommonVariant(4321.0f));
    for (const char* named : {"HMIPRIVATECODE", "651"}) {
        const CDDVariable filled = session.variable(variable(named));
        const ddm::host::VariableState state = session.stateOf(filled);
        EXPECT_TRUE(state.masked) << named;
        EXPECT_FALSE(state.value) << named;
        EXPECT_EQ(state.text, std::optional<std::string>("***")) << named;
        EXPECT_EQ(state.editText, std::optional<std::string>("***")) << named;
        const std::string json = ddm::host::itemJson(filled, Language::En, &state).dump();
        EXPECT_EQ(json.find("4321"), std::string::npos) << json;
        EXPECT_NE(json.find(R"("maxValues":{"0":{"double":9999.0}})"), std::string::npos) << json;
        EXPECT_EQ(ddm::host::shownText(filled, CDDCommonVariant(4321.0f), Language::De), "***");
    }
    EXPECT_EQ(ddm::host::shownJson("HMIPRIVATECODE", CDDCommonVariant(4321.0f)), Json("***"));
    EXPECT_EQ(ddm::host::shownJson("phys_alert_key", CDDCommonVariant(7)), Json({{"int", 7}}));
}

// A person reads a refusal in the language typed in, by the label alone,
// numbers with the language's separator; a program reads today's English
// with the label and the name.
TEST_F(Values, RefusalsSpeakThePersonsLanguage) {
    const struct {
        Language language;
        const char* variable;
        const char* given;
        const char* expected;
    } cases[] = {
        {Language::AsGiven, "phys_alert_key", "300",
         "Alert Key (phys_alert_key) is a 1-byte unsigned integer: it holds whole numbers from 0 to 255, not \"300\""},
        {Language::En, "phys_alert_key", "300",
         "Alert Key is a 1-byte unsigned integer: it holds whole numbers from 0 to 255, not \"300\""},
        {Language::De, "phys_alert_key", "300",
         "Alarmschl\xC3\xBCssel ist eine vorzeichenlose 1-Byte-Ganzzahl: erlaubt sind ganze Zahlen von 0 bis 255, "
         "nicht \"300\""},
        {Language::De, "trans1_low_flow_cutoff_vh", "12.5",
         "ist eine Gleitkommazahl: Zahlen werden hier mit Dezimalkomma geschrieben, nicht \"12.5\""},
        {Language::Fr, "trans1_low_flow_cutoff_vh", "12.5",
         "est un nombre \xC3\xA0 virgule flottante : les nombres s'\xC3\xA9"
         "crivent ici avec une virgule "
         "d\xC3\xA9"
         "cimale, pas \"12.5\""},
        {Language::It, "trans1_low_flow_cutoff_vh", "20000", "ammette un valore da 0 a 10000"},
        {Language::Es, "trans1_low_flow_cutoff", "6000", "admite un valor de 0 a 5279,58"},
        {Language::De, "HMIASSIGNLINE", "12345", "erlaubt ist nur einer der angebotenen Werte"},
        {Language::Fr, "phys_permitted_mode", "1",
         "seuls les bits des valeurs propos\xC3\xA9"
         "es sont admis"},
        {Language::Es, "phys_descriptor", "5 \xE2\x82\xAC", "solo admite los caracteres de ISO 8859-1"},
        {Language::It, "HMIACCESSCODE", "10000", "\xC3\xA8 un codice: ammette numeri interi da 0 a 9999"},
    };
    for (const auto& c : cases) {
        session.setLanguage(c.language);
        try {
            session.check(variable(c.variable), Given::ofText(c.given), Source::Edit, c.language);
            ADD_FAILURE() << c.variable << " " << c.given << " was taken";
        } catch (const Refusal& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.expected), std::string::npos) << refusal.what();
            EXPECT_TRUE(refusal.text().has_value()) << refusal.what();
        }
    }
}

// Every reason a file is not read or written, and every step the system
// fails at with an error no row names: worded in each language, none in the
// English words, no language marker; the system's own words follow only
// where no row says them.
TEST(FileRefusals, EveryReasonReadsInEachLanguage) {
    using ddm::platform::FileFailure;
    std::vector<FileFailure> failures;
    // System is the last reason, MakeLinkTarget the last step.
    for (int r = 0; r < static_cast<int>(FileFailure::Reason::System); ++r) {
        failures.push_back({FileFailure::Kind::Refused, static_cast<FileFailure::Reason>(r), 0, FileFailure::Step::Open,
                            "/tmp/x.json", 200, 100});
    }
    for (int s = 0; s <= static_cast<int>(FileFailure::Step::MakeLinkTarget); ++s) {
        for (const int code : {0, EIO}) {
            failures.push_back({FileFailure::Kind::Failed,
                                FileFailure::Reason::System,
                                code,
                                static_cast<FileFailure::Step>(s),
                                {},
                                0,
                                0});
        }
    }
    std::vector<int> named{ENOENT, EACCES, EPERM, EROFS, ENOSPC, ENOTDIR, ENAMETOOLONG, ELOOP};
#if defined(EDQUOT)
    named.push_back(EDQUOT);
#endif
    for (const int code : named) {
        failures.push_back(
            {FileFailure::Kind::Failed, FileFailure::Reason::System, code, FileFailure::Step::Write, {}, 0, 0});
    }
    const std::string systemWords = std::generic_category().message(EIO);
    for (const FileFailure& failure : failures) {
        const std::string english = ddm::host::fileFailureText(failure, Language::En);
        EXPECT_EQ(english, ddm::host::fileFailureText(failure, Language::AsGiven));
        EXPECT_EQ(english.find(systemWords) != std::string::npos, failure.code == EIO) << english;
        for (const Language language : {Language::De, Language::Fr, Language::It, Language::Es}) {
            const std::string text = ddm::host::fileFailureText(failure, language);
            EXPECT_NE(text, english);
            EXPECT_EQ(text.find('|'), std::string::npos) << text;
            if (failure.code == EIO) {
                // The step in the language, then the system's words.
                EXPECT_EQ(text.substr(text.size() - systemWords.size()), systemWords) << text;
                EXPECT_EQ(text.find(english.substr(0, english.size() - systemWords.size())), std::string::npos);
            }
        }
    }
}

// A save that found no room says what became of the file: as it was, or,
// where there was none, that none was made; in each language in its own
// words. A damaged file is said to be damaged alone, and a failure that is
// not the room's claims nothing about the file.
TEST(FileRefusals, ARoomFailureSaysWhatBecameOfTheFile) {
    using ddm::platform::FileFailure;
    using Reason = FileFailure::Reason;
    using Step = FileFailure::Step;
    struct Row {
        Reason reason;
        int code;
        Step step;
        bool newFile;
        std::string says;  // in English
    };
    const std::string ioError = std::generic_category().message(EIO);
    // clang-format off
    const Row rows[] = {
        {Reason::System, ENOSPC, Step::WriteBeside, false, "there is no room for it (the file is as it was)"},
        {Reason::System, ENOSPC, Step::WriteBeside, true,  "there is no room for it (no file was made)"},
        {Reason::System, ENOSPC, Step::PutInPlace,  true,  "there is no room for it (no file was made)"},
#if defined(EDQUOT)
        {Reason::System, EDQUOT, Step::WriteBeside, true,  "the disk quota is used up (no file was made)"},
        {Reason::System, EDQUOT, Step::Write,       false, "the disk quota is used up (the file is as it was)"},
#endif
        {Reason::System, EIO,    Step::ReserveRoom, false,
         "the room for the new text cannot be reserved (the file is as it was): " + ioError},
        {Reason::System, EIO,    Step::WriteBeside, true,  "cannot write a file beside it: " + ioError},
        {Reason::DamagedWhileWritten, ENOSPC, Step::Write, false,
         "the file is damaged (its old text was already overwritten): there is no room for it"},
    };
    // clang-format on
    for (const Row& row : rows) {
        FileFailure failure{FileFailure::Kind::Failed, row.reason, row.code, row.step, {}, 0, 0};
        failure.newFile = row.newFile;
        FileFailure other = failure;
        other.newFile = !row.newFile;
        EXPECT_EQ(ddm::host::fileFailureText(failure, Language::En), row.says);
        const bool claims = row.says.find("(the file is as it was)") != std::string::npos ||
                            row.says.find("(no file was made)") != std::string::npos;
        for (const Language language : {Language::De, Language::Fr, Language::It, Language::Es}) {
            const std::string text = ddm::host::fileFailureText(failure, language);
            EXPECT_NE(text, row.says) << text;
            EXPECT_EQ(text != ddm::host::fileFailureText(other, language), claims) << text;
        }
    }
}

TEST_F(Values, ADecimalCommaIsTheSeparatorInTheLanguagesThatWriteOne) {
    const struct {
        Language language;
        const char* given;
        double expected;
    } cases[] = {
        {Language::De, "12,5", 12.5}, {Language::Fr, "-0,25", -0.25}, {Language::It, "1,5e3", 1500},
        {Language::Es, "7", 7},       {Language::En, "12.5", 12.5},   {Language::AsGiven, "2.5", 2.5},
    };
    for (const auto& c : cases) {
        const CDDCommonVariant value =
            session.check(variable("func1_AI_hi_hi_lim"), Given::ofText(c.given), Source::Edit, c.language);
        EXPECT_EQ(value.kind(), CDDCommonVariant::Float) << c.given;
        EXPECT_FLOAT_EQ(static_cast<float>(value.toDouble()), static_cast<float>(c.expected)) << c.given;
    }
}

// What was given may be any bytes (a command line's); the refusal quotes it
// in UTF-8, each byte that begins no well-formed sequence as U+FFFD.
TEST_F(Values, ARefusalQuotesWhatWasGivenInUtf8) {
    const struct {
        const char* variable;
        const char* given;
        const char* quoted;
    } cases[] = {
        {"phys_tag_desc", "\xFF", "Latin-1), not \"\xEF\xBF\xBD\""},
        {"phys_tag_desc", "a\xE2\x82", "Latin-1), not \"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"phys_alert_key", "1\xC0\xAF", "written in decimal, not \"1\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"phys_alert_key", "\xE2\x82\xAC", "\"\xE2\x82\xAC\" is no number"},  // a whole sequence stays
    };
    for (const auto& c : cases) {
        try {
            session.check(variable(c.variable), Given::ofText(c.given), Source::Setting);
            ADD_FAILURE() << c.variable << ": taken";
        } catch (const Refusal& refusal) {
            const std::string message = refusal.what();
            EXPECT_TRUE(ddm::host::isUtf8(message)) << message;
            EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
        }
    }
}

TEST_F(Values, AStringVariablesValueIsTextWhateverItLooksLikeAndANumbersIsNeverText) {
    EXPECT_EQ(session.check(variable("phys_descriptor"), Given::ofLiteral("61457"), Source::Setting).kind(),
              CDDCommonVariant::Text);
    EXPECT_THROW(session.check(variable("HMIASSIGNLINE"), Given::ofLiteral("61457"), Source::Setting), Refusal);
}

TEST(Formatter, WritesTheConversionsTheDescriptionUsesAndRefusesEveryOtherFormat) {
    const struct {
        const char* format;
        CDDCommonVariant value;
        const char* expected;  // null: refused
    } cases[] = {
        {"%u", CDDCommonVariant(61457), "61457"},
        {"%u", CDDCommonVariant(-5), "-5"},  // never wrapped
        {"%d", CDDCommonVariant(-32768), "-32768"},
        {"%d", CDDCommonVariant(2.9f), "2"},
        {"%G", CDDCommonVariant(293.15f), "293.15"},
        {"%G", CDDCommonVariant(3.4e38f), "3.4E+38"},
        {"5.2f", CDDCommonVariant(1.5f), " 1.50"},
        {".0e", CDDCommonVariant(12345.0), "1e+04"},
        {"e", CDDCommonVariant(0.5), "5.000000e-01"},
        {"%7.3f", CDDCommonVariant(-2.0), " -2.000"},
        {"%x", CDDCommonVariant(255), "ff"},
        {"%+d %%", CDDCommonVariant(5), "+5 %"},
        {"Flow: %.1f l", CDDCommonVariant(2.25), "Flow: 2.2 l"},
        {"%G", CDDCommonVariant(std::nan("")), "NAN"},
        {"%d", CDDCommonVariant(1e300), "9223372036854775807"},
        {"%s", CDDCommonVariant(1), nullptr},
        {"%n", CDDCommonVariant(1), nullptr},
        {"%d %d", CDDCommonVariant(1), nullptr},
        {"%*d", CDDCommonVariant(1), nullptr},
        {"%100d", CDDCommonVariant(1), nullptr},
        {"%.100f", CDDCommonVariant(1.0), nullptr},
        {"%ld", CDDCommonVariant(1), nullptr},
        {"%", CDDCommonVariant(1), nullptr},
        {"", CDDCommonVariant(1), nullptr},
        {"%5.2", CDDCommonVariant(1), nullptr},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::optional<std::string> text = ddm::host::formatNumber(c.format, c.value, &problem);
        if (c.expected) {
            EXPECT_EQ(text, std::optional<std::string>(c.expected)) << c.format << ": " << problem;
        } else {
            EXPECT_FALSE(text) << c.format << " gave " << text.value_or("");
            EXPECT_NE(problem.find("is no format"), std::string::npos) << c.format << ": " << problem;
        }
    }
}

TEST_F(Values, AValueIsShownInItsFormatsByItsEnumeratorAndWithItsUnit) {
    session.set("func1_AI_out_unit", CDDCommonVariant(1349));
    session.set("func1_AI_hi_lim", CDDCommonVariant(12.5f));
    session.set("HMIASSIGNLINE", CDDCommonVariant(61457));
    const struct {
        Language language;
        const char* variable;
        const char* text;
        const char* editText;
        const char* unit;
    } cases[] = {
        {Language::En, "func1_AI_hi_lim", "12.5", "12.5", "m\xC2\xB3/h"},
        {Language::De, "func1_AI_hi_lim", "12,5", "12,5", "m\xC2\xB3/h"},
        {Language::Fr, "func1_AI_hi_lim", "12,5", "12,5", "m\xC2\xB3/h"},
        {Language::It, "func1_AI_hi_lim", "12,5", "12,5", "m\xC2\xB3/h"},
        {Language::Es, "func1_AI_hi_lim", "12,5", "12,5", "m\xC2\xB3/h"},
        {Language::En, "HMIASSIGNLINE", "VOLUME FLOW", "61457", ""},
        {Language::De, "HMIASSIGNLINE", "VOLUMENFLUSS", "61457", ""},
    };
    for (const auto& c : cases) {
        session.setLanguage(c.language);
        const ddm::host::VariableState state = session.stateOf(session.variable(variable(c.variable)));
        EXPECT_EQ(state.text, std::optional<std::string>(c.text)) << c.variable;
        EXPECT_EQ(state.editText, std::optional<std::string>(c.editText)) << c.variable;
        EXPECT_EQ(state.unit, c.unit) << c.variable;
        EXPECT_EQ(state.formatProblem, "") << c.variable;
    }
    session.setLanguage(Language::En);
    const ddm::host::VariableState unset = session.stateOf(session.variable(variable("phys_descriptor")));
    EXPECT_FALSE(unset.value);
    EXPECT_FALSE(unset.text) << "a variable never set has no text, not \"0\"";
    EXPECT_EQ(session.stateOf(session.variable(variable("func1_AI_hi_lim"))).unitRelation, "AI_1_OUT_SCALE_UNIT");
}

// A float of one format ("%G" shown and edited) writes every value in it:
// where the format's own precision does not read back as the float, the
// same conversion with the least precision that does; never a second form
// beside it. A float of two formats (".0e" shown, "%G" edited) is written
// in the shortest form that reads back, each value alike.
TEST_F(Values, AFloatOfOneFormatWritesEveryValueInIt) {
    const struct {
        const char* variable;
        float value;
        Language language;
        const char* text;  // shown and edited alike
    } cases[] = {
        {"trans1_mass_flow_hi_limit", 1e-38f, Language::En, "1E-38"},
        {"trans1_mass_flow_hi_limit", std::numeric_limits<float>::min(), Language::En, "1.1754944E-38"},
        {"trans1_mass_flow_hi_limit", std::numeric_limits<float>::min(), Language::De, "1,1754944E-38"},
        {"trans1_mass_flow_hi_limit", 1234567.0f, Language::En, "1234567"},
        {"trans1_mass_flow_hi_limit", 1e6f, Language::En, "1E+06"},
        {"func1_AI_hi_lim", 12.5f, Language::En, "12.5"},
        {"func1_AI_hi_lim", std::numeric_limits<float>::min(), Language::En, "1.1754944e-38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + c.text);
        session.set(c.variable, CDDCommonVariant(c.value));
        session.setLanguage(c.language);
        const ddm::host::VariableState state = session.stateOf(session.variable(variable(c.variable)));
        EXPECT_EQ(state.text, std::optional<std::string>(c.text));
        EXPECT_EQ(state.editText, std::optional<std::string>(c.text));
    }
}

// A value of the variable's type, drawn at random: any value the type
// holds (beyond what an edit takes too), now and then one that is not
// finite for a float.
CDDCommonVariant anyValueOf(const CDDType& type, std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 9);
    const DDLong size = type.size().value_or(4);
    switch (type.getType()) {
        case DD_TYPE_FLOAT: {
            const int kind = pick(random);
            if (kind == 0) return CDDCommonVariant(std::numeric_limits<float>::infinity());
            if (kind == 1) return CDDCommonVariant(std::numeric_limits<float>::quiet_NaN());
            return CDDCommonVariant(std::uniform_real_distribution<float>(-1e5f, 1e5f)(random));
        }
        case DD_TYPE_STRING: {
            std::string text(std::uniform_int_distribution<int>(0, static_cast<int>(size))(random), 'x');
            return CDDCommonVariant(CStrPP(text));
        }
        case DD_TYPE_INTEGER: {
            const int bits = static_cast<int>(8 * std::min<DDLong>(size, 4)) - 1;
            const std::int64_t most = (std::int64_t{1} << bits) - 1;
            return CDDCommonVariant(static_cast<int>(std::uniform_int_distribution<std::int64_t>(-most, most)(random)));
        }
        default: {
            const std::int64_t most = (std::int64_t{1} << (8 * std::min<DDLong>(size, 3))) - 1;
            return CDDCommonVariant(static_cast<int>(std::uniform_int_distribution<std::int64_t>(0, most)(random)));
        }
    }
}

// What a save writes, every face loads back with the same values; what a
// load would refuse the save leaves out and names ("leftOut"), never lost
// without a word: random states within the types, each saved and loaded.
TEST_F(Values, ASavedDataSetLoadsBackOrTheSaveNamesWhatItLeftOut) {
    session.load(session.defaults());
    const ddm::host::DataSet defaults = session.dataSet();
    const std::set<std::string> kept = ddm::host::deviceKeptState(session);
    std::vector<std::string> parameters;
    for (const auto& [name, value] : defaults.values()) {
        if (!kept.count(name)) parameters.push_back(name);
    }
    ASSERT_GT(parameters.size(), 50u);
    std::mt19937 random(20261216);
    for (int round = 0; round < 6; ++round) {
        session.load(defaults);
        for (int n = 0; n < 12; ++n) {
            const std::string& name = parameters[random() % parameters.size()];
            const CDDVariable filled = session.variable(variable(name));
            if (!filled.getTypeInfo() || ddm::host::facts::isSecret(name)) continue;
            session.set(name, anyValueOf(*filled.getTypeInfo(), random));
        }
        const ddm::host::DataSet saved = session.dataSet();
        std::vector<ddm::host::LeftOut> leftOut;
        const Json file = ddm::host::dataSetFile(saved, session, &leftOut);
        std::set<std::string> named;
        for (const ddm::host::LeftOut& l : leftOut) {
            named.insert(l.variable);
            EXPECT_FALSE(l.why.empty()) << l.variable;
            EXPECT_TRUE(file["leftOut"].contains(l.variable)) << l.variable;
        }
        // Loaded into a session that starts from the defaults, as a face's does.
        Session other{*module_};
        other.load(defaults);
        ddm::host::DataSet loaded;
        ASSERT_NO_THROW(loaded = ddm::host::readDataSetFile(Json::parse(file.dump()), other)) << "round " << round;
        for (const auto& [name, value] : saved.values()) {
            if (kept.count(name)) continue;
            if (named.count(name)) {
                EXPECT_FALSE(file["values"].contains(name)) << name << " was left out and written";
                continue;
            }
            const CDDCommonVariant* back = loaded.find(name);
            ASSERT_NE(back, nullptr) << name << " was neither loaded nor named";
            EXPECT_EQ(ddm::host::taggedJson(*back), ddm::host::taggedJson(value)) << name;
        }
    }
}

// A save leaves out what a data set does not keep, and says why: a value
// whose unit it leaves out (with that unit) or that has none, a one-shot act,
// a copy that held another value than its variable (which the file names
// alone). What it writes loads back whole, leaving nothing out.
TEST_F(Values, ASaveLeavesOutWhatADataSetDoesNotKeepAndSaysWhy) {
    const ddm::host::DataSet start = ddm::host::defaultDataSet(session);
    ASSERT_EQ(start.find("func2_TOT_set_tot_local"), nullptr) << "the defaults as a data set keeps them: no act";
    const struct Case {
        const char* what;
        std::vector<std::pair<const char*, CDDCommonVariant>> set;
        std::vector<const char*> unset;
        std::map<std::string, std::string> leftOut;  // by name: the why (empty: a load's refusal)
        const char* line;                            // leftOutText's start
    } cases[] = {
        {"a unit not valid for the channel",
         {{"func2_TOT_channel_vh", CDDCommonVariant(277)},
          {"func2_TOT_unit_tot", CDDCommonVariant(1038)},
          {"func2_TOT_preset_tot", CDDCommonVariant(5.0f)}},
         {},
         {{"func2_TOT_unit_tot", ""},
          {"func2_TOT_preset_tot",
           "Preset Value (func2_TOT_preset_tot) is left out with its unit, Unit (Totalizer) (func2_TOT_unit_tot)"},
          {"func2_TOT_hi_lim",
           "Upper Limit Warning (func2_TOT_hi_lim) is left out with its unit, Unit (Totalizer) (func2_TOT_unit_tot)"}},
         "left out 7 values: "},
        {"a unit of no value",
         {{"func2_TOT_preset_tot", CDDCommonVariant(5.0f)}},
         {"func2_TOT_unit_tot"},
         {{"func2_TOT_preset_tot",
           "Preset Value (func2_TOT_preset_tot) is left out: its unit, Unit (Totalizer) (func2_TOT_unit_tot), has no "
           "value"}},
         "left out 6 values: "},
        {"an act",
         {{"SUPERVISIONRST", CDDCommonVariant(62336)}},
         {},
         {{"SUPERVISIONRST",
           "SYSTEM RESET (SUPERVISIONRST) is an act that only the device performs: a data set never keeps it"}},
         "left out 1 value: "},
        {"a copy of another value",
         {{"phys_tag_desc", CDDCommonVariant("A")}, {"phys_tag_desc_vh", CDDCommonVariant("B")}},
         {},
         {{"phys_tag_desc_vh",
           "TAG (phys_tag_desc_vh) is a copy of TAG (phys_tag_desc) and follows it: B is left out"}},
         "left out 1 value: "},
        {"a copy of the same value",
         {{"phys_tag_desc", CDDCommonVariant("A")}, {"phys_tag_desc_vh", CDDCommonVariant("A")}},
         {},
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.load(start);
        for (const auto& [name, value] : c.set) session.set(name, value);
        for (const char* name : c.unset) session.unset(name);
        std::vector<ddm::host::LeftOut> leftOut;
        const Json file = ddm::host::dataSetFile(session.dataSet(), session, &leftOut);
        std::map<std::string, const ddm::host::LeftOut*> named;
        for (const ddm::host::LeftOut& l : leftOut) {
            named[l.variable] = &l;
            EXPECT_FALSE(file["values"].contains(l.variable)) << l.variable;
            EXPECT_TRUE(file["leftOut"].contains(l.variable)) << l.variable;
        }
        for (const auto& [name, why] : c.leftOut) {
            ASSERT_TRUE(named.count(name)) << name << " was not left out";
            EXPECT_EQ(named[name]->refused, why.empty()) << name;
            if (!why.empty()) {
                EXPECT_EQ(named[name]->why, why);
            }
        }
        if (c.leftOut.empty()) {
            EXPECT_TRUE(leftOut.empty()) << file.dump();
        }
        EXPECT_EQ(ddm::host::leftOutText(leftOut).rfind(c.line, 0), 0u) << ddm::host::leftOutText(leftOut);
        EXPECT_FALSE(file["values"].contains("phys_tag_desc_vh")) << "the file names the tag alone";
        // What it wrote loads back, leaving nothing out, the copy with its variable.
        std::vector<ddm::host::LeftOut> notLoaded;
        const ddm::host::DataSet loaded =
            ddm::host::readDataSetFile(file, session, Language::AsGiven, ddm::host::Reader::Program, &notLoaded);
        EXPECT_TRUE(notLoaded.empty()) << (notLoaded.empty() ? "" : notLoaded.front().why);
        const CDDCommonVariant* tag = loaded.find("phys_tag_desc");
        const CDDCommonVariant* copy = loaded.find("phys_tag_desc_vh");
        ASSERT_EQ(tag == nullptr, copy == nullptr);
        if (tag) {
            EXPECT_EQ(ddm::host::taggedJson(*tag), ddm::host::taggedJson(*copy));
        }
    }
}

// A float that is not finite keeps its value through the value form: one
// spelling each, read back by the data-set file's reader.
TEST_F(Values, ANonFiniteFloatIsSpeltInTheValueFormAndReadBack) {
    const struct {
        float value;
        const char* spelt;
    } rows[] = {
        {std::numeric_limits<float>::infinity(), R"({"float":"Infinity"})"},
        {-std::numeric_limits<float>::infinity(), R"({"float":"-Infinity"})"},
        {std::numeric_limits<float>::quiet_NaN(), R"({"float":"NaN"})"},
        {2.5f, R"({"float":2.5})"},
    };
    for (const auto& row : rows) {
        const Json tagged = ddm::host::taggedJson(CDDCommonVariant(row.value));
        EXPECT_EQ(tagged.dump(), row.spelt);
        const CDDCommonVariant back = session.check(
            variable("func1_AI_hi_hi_lim"),
            Given::ofText(tagged["float"].is_string() ? tagged["float"].get<std::string>() : tagged["float"].dump()),
            Source::Setting);
        EXPECT_EQ(ddm::host::taggedJson(back).dump(), row.spelt);
    }
}

// One text per refusal: the person's language throughout (no label of one
// language in a sentence of another), a float's bound in its shortest form,
// and never the module's text of every language.
TEST_F(Values, ARefusalSpeaksOneLanguageAndWritesAFloatsBoundShortest) {
    session.load(session.defaults());
    const struct {
        Language texts, typedIn;
        const char* says;
    } rows[] = {
        {Language::AsGiven, Language::AsGiven,
         "Low Flow Cut Off (trans1_low_flow_cutoff) takes a value from 0 to 5279.58, not \"99999\""},
        {Language::De, Language::AsGiven,
         "(trans1_low_flow_cutoff) erlaubt einen Wert von 0 bis 5279,58, nicht \"99999\""},
        {Language::De, Language::De, "erlaubt einen Wert von 0 bis 5279,58, nicht \"99999\""},
        {Language::Fr, Language::Fr, "admet une valeur de 0 \xC3\xA0 5279,58"},
    };
    for (const auto& row : rows) {
        session.setLanguage(row.texts);
        try {
            session.check(variable("trans1_low_flow_cutoff"), Given::ofWhole(99999), Source::Edit, row.typedIn);
            ADD_FAILURE() << row.says;
        } catch (const Refusal& refusal) {
            const std::string message = refusal.what();
            EXPECT_NE(message.find(row.says), std::string::npos) << message;
            EXPECT_EQ(message.find("|de|"), std::string::npos) << message;
            EXPECT_EQ(message.find("5279.580078125"), std::string::npos) << message;
            if (row.texts == Language::AsGiven) {
                EXPECT_EQ(message.find("Schleichm"), std::string::npos) << message;
            }
        }
    }
    session.setLanguage(Language::AsGiven);
}

}  // namespace
