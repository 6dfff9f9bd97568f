// The texts and tables of the process, sensor, service and supervision
// parameters: the system-condition help to the byte, device texts with odd
// blanks, the service-only enumerator groups, the system-error codes, the unit
// lists and their unit texts, and one text per device text code across every
// enumeration of the maker's parameters.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/display_access/tables.h"
#include "items/process_service/tables.h"
#include "items/process_service/texts.h"
#include "items/transducer/tables.h"
#include "items/unit_catalogue/unit_catalogue.h"
#include "support/enum_values.h"

namespace ddm::items::process_service {
namespace {

using ddm::test::valuesOf;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    EXPECT_EQ(from, text.size()) << "text after the last line feed";
    return lines;
}

TEST(ProcessServiceTexts, TheSystemConditionHelpIsTheDevicesTextToTheByte) {
    const std::string help = texts::kSystemConditionHelp;
    EXPECT_EQ(help.size(), 7950u);
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 250);
    EXPECT_EQ(help.find('\r'), std::string::npos);
    EXPECT_EQ(help.rfind("#001 CRITICAL FAILURE\n  Device failure\n", 0), 0u);
    EXPECT_EQ(help.substr(help.size() - 37), "  Behebung: Simulation ausschalten.\n\n");

    // Seventeen entries in English, then the same seventeen in German, the
    // first German name line behind the marker; every entry closes with an
    // empty line, every other line but the first is indented by two blanks.
    const std::vector<std::string> lines = linesOf(help);
    std::vector<std::string> names;
    std::size_t empty = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty()) {
            ++empty;
            continue;
        }
        EXPECT_NE(l.back(), ' ') << i;
        if (i > 0) {
            EXPECT_EQ(l.rfind("  ", 0), 0u) << i;
        }
        const std::size_t hash = l.find('#');
        if (hash != std::string::npos && (i == 0 || lines[i - 1].empty())) names.push_back(l.substr(hash + 1, 3));
    }
    EXPECT_EQ(empty, 34u);
    const std::vector<std::string> numbers = {"001", "011", "012", "021", "022", "111", "261", "379", "394",
                                              "395", "396", "399", "501", "502", "601", "691", "692"};
    std::vector<std::string> twice = numbers;
    twice.insert(twice.end(), numbers.begin(), numbers.end());
    EXPECT_EQ(names, twice);
    EXPECT_NE(help.find("\n\n  |de|  #001 SCHWERER FEHLR\n  Device failure (Ger\xE4tefehler)\n"), std::string::npos);
    EXPECT_EQ(help.find("|fr|"), std::string::npos);
}

TEST(ProcessServiceTexts, DeviceTextsKeepTheirBlanksAndLanguages) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        // two blanks inside the French part
        {texts::kHighpassFilterLabel, "HIGHPASS FILTER|de|HOCHPASSFILTER|fr|FIL. PASSE  HAUT|it|FILTRO PASSA ALT"},
        // the French part is the English text
        {texts::kFlowDampingLabel, "FLOW DAMPING|de|DURCHFL.D\xC4MPFUNG|fr|FLOW DAMPING|it|SMORZAM. PORTATA"},
        {texts::kSensorVoltageWarningLabel, "WARN SV|de|WARNUNG SV|fr|ETAT SV|it|ATTENZIONE SV!"},
        // "30Min" in French, without blank
        {kVortexAlarmModes[1].description, "30 MINUTES|de|30 MINUTEN|fr|30Min|it|30 MINUTI"},
        // the low-flow cut-off names 61456 the mass flow, the display lines the calculated mass flow
        {kLowFlowQuantities[1].description, "MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA"},
        {kSimulatedMeasurands[2].description, display_access::kMassFlowText},
        // the simulated measurand's label and the simulation error differ
        {texts::kSimulatedMeasurandLabel, "SIM. MEASURAND|de|SIM.MESSGR\xD6SSE|fr|SIM.GRAND.MES.|it|SIMULAZ.MISURA"},
        {kSystemErrors[12].description, "SIM. MEASURAND|de|SIM.MESSGR\xD6SSE|fr|SIM. MESURE|it|SIMULAZ. MISURA"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_STREQ(c.text, c.expected);
    // Two resets share their Italian text and stay apart by value.
    auto italian = [](const std::string& text) { return text.substr(text.rfind("|it|")); };
    EXPECT_EQ(italian(kSystemResets[2].description), "|it|RESET FABBRICA");
    EXPECT_EQ(italian(kSystemResets[4].description), "|it|RESET FABBRICA");
}

TEST(ProcessServiceTables, ServiceOnlyEnumeratorsKeepTheirPlace) {
    struct Case {
        const char* name;
        EnumTable table;
        std::vector<DDLong> codes;
    };
    // clang-format off
    const Case cases[] = {
        {"resets", kSystemResetsAlways, {61444, 62336, 62354}},
        {"resets for service", kSystemResetsForService, {62355, 62356}},
        {"errors", kSystemErrorsBefore, {61442, 61424, 60795, 60810, 60811, 60812, 60815, 60917, 60918, 61017, 61426}},
        {"errors for service", kSystemErrorsForService, {61107, 61108}},
        {"errors after", kSystemErrorsAfter, {61114}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(valuesOf(c.table), c.codes) << c.name;
    // The groups cover their tables in order; the largest value, the maximum
    // enumeration index, is offered at every access state.
    EXPECT_EQ(kSystemResetsAlways.count() + kSystemResetsForService.count(), std::size(kSystemResets));
    EXPECT_EQ(kSystemErrorsBefore.count() + kSystemErrorsForService.count() + kSystemErrorsAfter.count(),
              std::size(kSystemErrors));
    EXPECT_EQ(kResetFactorySettings, 62356);
    const std::vector<DDLong> always = valuesOf(kSystemErrorsBefore);
    EXPECT_EQ(*std::max_element(always.begin(), always.end()), 61442);
}

TEST(ProcessServiceTables, SystemErrorsAreNumberedFrom0xEC00) {
    const std::map<int, int> byNumber = {{379, 60795}, {394, 60810}, {395, 60811}, {396, 60812},
                                         {399, 60815}, {501, 60917}, {502, 60918}, {601, 61017},
                                         {691, 61107}, {692, 61108}, {698, 61114}};
    for (const auto& [number, code] : byNumber) EXPECT_EQ(systemErrorCode(number), code) << number;
    std::size_t numbered = 0;
    for (const Enumerator& e : kSystemErrors) numbered += byNumber.count(e.value - 0xEC00) ? 1 : 0;
    EXPECT_EQ(numbered, byNumber.size());
}

TEST(ProcessServiceTables, UnitListsAndTheirUnitTexts) {
    const EnumTable catalogue = unit_catalogue::unitCodeTable();
    auto catalogueRow = [&](DDLong code) -> const Enumerator* {
        for (const Enumerator& e : catalogue.rows()) {
            if (e.value == code) return &e;
        }
        return nullptr;
    };
    // The density list: seven catalogue codes, then thirteen of its own; its
    // unit texts follow the list's order.
    std::vector<DDLong> density(std::begin(kDensityCatalogueUnits), std::end(kDensityCatalogueUnits));
    for (const Enumerator& e : kDensityOwnUnits) {
        EXPECT_EQ(catalogueRow(e.value), nullptr) << e.value;
        density.push_back(e.value);
    }
    std::vector<DDLong> densityTexts;
    for (const auto& c : kDensityUnitTexts) densityTexts.push_back(c.when);
    EXPECT_EQ(densityTexts, density);
    EXPECT_EQ(density.size(), 20u);
    for (DDLong code : kDensityCatalogueUnits) {
        const Enumerator* row = catalogueRow(code);
        ASSERT_NE(row, nullptr) << code;
        EXPECT_NE(std::strlen(row->help), 0u) << code;
    }
    EXPECT_STREQ(catalogueRow(kKilogramsPerLitre)->description, "kg/L");
    EXPECT_STREQ(kDensityUnitTexts[3].then, "kg/l");
    EXPECT_STREQ(kDensityUnitTexts[6].then, kDensityUnitTexts[5].then);  // "lb/gal" twice
    for (std::size_t i = 14; i < 20; ++i) EXPECT_STREQ(kDensityUnitTexts[i].then, "lb/bbl") << i;

    // The corrected volume flow: sixteen catalogue codes with empty helps.
    for (DDLong code : kCorrectedVolumeFlowUnits) {
        const Enumerator* row = catalogueRow(code);
        ASSERT_NE(row, nullptr) << code;
        EXPECT_STREQ(row->help, "") << code;
    }
    EXPECT_EQ(
        std::count(std::begin(kCorrectedVolumeFlowUnits), std::end(kCorrectedVolumeFlowUnits), kNormCubicMetresPerHour),
        1);

    // The temperature list has its own rows; its unit texts differ at 1003.
    ASSERT_EQ(std::size(kTemperatureUnits), std::size(kTemperatureUnitTexts));
    for (std::size_t i = 0; i < std::size(kTemperatureUnits); ++i) {
        EXPECT_EQ(kTemperatureUnits[i].value, kTemperatureUnitTexts[i].when);
        EXPECT_STREQ(kTemperatureUnits[i].help, "");
        EXPECT_EQ(std::strcmp(kTemperatureUnits[i].description, kTemperatureUnitTexts[i].then) != 0, i == 3) << i;
    }
    EXPECT_STREQ(kTemperatureUnitTexts[3].then, "\xB0R");
    EXPECT_EQ(kDensityUnit.selector.variable, item::SYSUNITDENSITY);
    EXPECT_EQ(kTemperatureUnit.selector.variable, item::SYSUNITTEMPERATURE);
    EXPECT_EQ(kNominalSizeUnit.selector.variable, item::trans1_nominal_size_units);
    EXPECT_EQ(kSimulatedValueUnit.selector.variable, item::SUPERVISIONSIMMEASVAR);
    EXPECT_EQ(kSimulatedValueUnit.choices.begin(), std::begin(transducer::kFlowQuantityUnitText));

    // Bounds and the counters' scaling factor are doubles as the device gives them.
    EXPECT_EQ(kUnboundedBelow.kind, Value::Double);
    EXPECT_EQ(kUnboundedBelow.real, -1e21);
    EXPECT_EQ(kUnboundedAbove.real, 1e21);
    EXPECT_EQ(kSecondsToHours, 0.00027778);
}

// Every enumeration of the maker's parameters, for the device-text-code check.
struct Table {
    const char* name;
    EnumTable table;
};
// clang-format off
const Table kMakerEnumerations[] = {
    {"display lines", display_access::kSecondLineValues},
    {"display formats", display_access::kDisplayFormats},
    {"access states", transducer::kAccessStateTable},
    {"off and on", display_access::kOffOn},
    {"languages", display_access::kDisplayLanguages},
    {"low-flow quantities", kLowFlowQuantities},
    {"applications", kApplications},
    {"vortex alarms", kVortexAlarmModes},
    {"voltage warnings", kSensorVoltageWarnings},
    {"resets", kSystemResets},
    {"troubleshooting", kTroubleshootingGroups},
    {"system errors", kSystemErrors},
    {"error categories", kErrorCategories},
    {"measurands", kSimulatedMeasurands},
};
// clang-format on

TEST(ProcessServiceTables, ADeviceTextCodeCarriesOneTextWhereverItIsOffered) {
    std::map<DDLong, std::string> textOf;
    for (const Table& t : kMakerEnumerations) {
        for (const Enumerator& e : t.table.rows()) {
            EXPECT_STREQ(e.help, "") << t.name << " " << e.value;
            if (e.value < 61440 || e.value > 62359) continue;
            // The low-flow cut-off alone names 61456 the mass flow.
            if (t.table.rows().begin() == std::begin(kLowFlowQuantities) && e.value == display_access::kMassFlow) {
                continue;
            }
            const auto [at, fresh] = textOf.emplace(e.value, e.description);
            if (!fresh) {
                EXPECT_EQ(at->second, e.description) << t.name << " " << e.value;
            }
        }
    }
    EXPECT_EQ(textOf.size(), 58u);
    // 61496 and 61497 carry the same text.
    EXPECT_EQ(textOf.at(61496), textOf.at(61497));
}

}  // namespace
}  // namespace ddm::items::process_service
