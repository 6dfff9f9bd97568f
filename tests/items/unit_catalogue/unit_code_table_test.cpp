// Checks of the engineering-unit code table (items/shared/unit_codes.def):
// its codes and their order, the byte form of its texts under the ISO 8859-1
// execution character set, and the language parts each help and symbol carries.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The member order matches the braces that the UNIT macro expands to, so a change here needs the
// same change there. Both texts are string literals, so a row owns nothing and can be copied
// freely.
struct UnitRow {
    int code;
    const char* symbol;
    const char* help;
};

// clang-format off
constexpr UnitRow kRows[] = {
#define UNIT(code, symbol, help) {code, symbol, help},
#include "items/shared/unit_codes.def"
#undef UNIT
};
// clang-format on

constexpr std::size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// Walks the table from the start, because the codes are not fully ascending (1997 follows 1999)
// and a binary search could miss a row. Returns null for a code that has no row, so callers assert
// on the result before they use it.
const UnitRow* findRow(int code) {
    for (const UnitRow& row : kRows) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

// Both ends belong to the range, so a single code is written with first equal to last, as in
// {1000, 1000}.
struct CodeRange {
    int first;
    int last;
};

// Language parts of a multi-language text, in the order they must appear.
enum class Parts { All, NoGerman, NoSpanish, EnglishOnly, Empty };

// EnglishOnly and Empty both expect no markers at all; checkMarkers tells them apart afterwards by
// looking at the text itself.
std::vector<std::string> expectedMarkers(Parts parts) {
    switch (parts) {
        case Parts::All: return {"|de|", "|fr|", "|it|", "|es|"};
        case Parts::NoGerman: return {"|fr|", "|it|", "|es|"};
        case Parts::NoSpanish: return {"|de|", "|fr|", "|it|"};
        case Parts::EnglishOnly:
        case Parts::Empty: return {};
    }
    // Reached only by a value outside the enumerators, since each enumerator returns from the
    // switch.
    return {};
}

// Helps that lack some language parts; every code not listed carries all four
// further parts.
// clang-format off
const std::vector<std::pair<Parts, std::vector<CodeRange>>> kHelpParts = {
    {Parts::NoGerman,
     {{1000, 1000}, {1008, 1008}, {1010, 1010}, {1013, 1017}, {1049, 1049}, {1052, 1052},
      {1110, 1114}, {1117, 1117}, {1127, 1127}, {1161, 1164}, {1167, 1167}, {1183, 1183},
      {1209, 1209}, {1211, 1214}, {1216, 1217}, {1262, 1267}, {1270, 1270}, {1272, 1274},
      {1287, 1287}, {1290, 1290}, {1305, 1305}, {1309, 1309}, {1314, 1314}, {1316, 1316},
      {1402, 1403}, {1408, 1408}, {1410, 1413}, {1416, 1416}, {1423, 1425}, {1464, 1470},
      {1473, 1475}, {1478, 1478}}},
    {Parts::NoSpanish, {{1555, 1560}, {1562, 1566}}},
    {Parts::EnglishOnly,
     {{1077, 1081}, {1120, 1124}, {1130, 1135}, {1137, 1138}, {1168, 1174}, {1186, 1189},
      {1191, 1194}, {1215, 1215}, {1218, 1220}, {1243, 1249}}},
    {Parts::Empty,
     {{1046, 1047}, {1050, 1050}, {1139, 1139}, {1184, 1184}, {1417, 1418}, {1522, 1525},
      {1532, 1535}, {1561, 1561}, {1996, 1999}, {32768, 32814}, {33024, 33031},
      {33280, 33287}, {57355, 57358}}},
};
// clang-format on

// Symbols that are multi-language texts; all other symbols are plain.
const std::map<int, Parts> kTranslatedSymbols = {
    {1022, Parts::All},       {1038, Parts::NoGerman}, {1084, Parts::All}, {1465, Parts::NoGerman},
    {1560, Parts::NoSpanish}, {1996, Parts::All},      {1998, Parts::All}, {1999, Parts::All},
};

// Places where a marker is preceded by three blanks instead of two, as the
// device has them.
const std::set<std::pair<int, std::string>> kThreeBlankHelpMarkers = {{1031, "|es|"}, {1356, "|es|"}, {1360, "|fr|"}};
// The key holds the code and the marker together, so for 1084 the blanks before "|es|" must number
// three while its other markers keep two.
const std::set<std::pair<int, std::string>> kThreeBlankSymbolMarkers = {{1084, "|es|"}};

// The first range that holds the code decides, so the lists must not overlap. For example 1015
// lies within {1013, 1017} and gives NoGerman, while 1001 is in no range and falls through to All.
Parts helpPartsOf(int code) {
    for (const auto& entry : kHelpParts) {
        for (const CodeRange& range : entry.second) {
            if (code >= range.first && code <= range.last) return entry.first;
        }
    }
    return Parts::All;
}

// The position is that of the marker's first bar, not of the blanks before it; the text part in
// front therefore ends at position minus blanksBefore.
struct MarkerUse {
    std::string marker;
    std::size_t position;
    std::size_t blanksBefore;
};

// Tries the four markers at every position, so the result is in text order and also shows repeated
// or misplaced markers. The blanks are counted here but judged in checkMarkers, which knows where
// three are wanted.
std::vector<MarkerUse> markersOf(const std::string& text) {
    static const char* const kMarkers[] = {"|de|", "|fr|", "|it|", "|es|"};
    std::vector<MarkerUse> found;
    // Adding 4 on the left keeps the unsigned arithmetic from wrapping: for a text shorter than
    // four characters, size() - 4 would become a huge number.
    for (std::size_t pos = 0; pos + 4 <= text.size(); ++pos) {
        for (const char* marker : kMarkers) {
            if (text.compare(pos, 4, marker) == 0) {
                // Counts backwards from the marker and stops at the start of the text, so a marker
                // at position 0 gives zero blanks.
                std::size_t blanks = 0;
                while (blanks < pos && text[pos - blanks - 1] == ' ') ++blanks;
                found.push_back({marker, pos, blanks});
            }
        }
    }
    return found;
}

// Checks the marker sequence of one text; returns a description of the first
// mismatch, or the empty string.
std::string checkMarkers(const std::string& text, Parts parts, const std::set<std::pair<int, std::string>>& threeBlanks,
                         int code) {
    // The order of the checks matters: the number of markers first, then their sequence and
    // blanks, and last the English part. Only the first mismatch is reported, worded so that the
    // caller can put the code in front of it.
    const std::vector<MarkerUse> found = markersOf(text);
    const std::vector<std::string> expected = expectedMarkers(parts);
    // Equal sizes are needed before the loop below, which uses one index for both lists.
    if (found.size() != expected.size()) {
        return "has " + std::to_string(found.size()) + " language markers, expected " + std::to_string(expected.size());
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].marker != expected[i]) {
            return "marker " + std::to_string(i) + " is " + found[i].marker + ", expected " + expected[i];
        }
        // For code 1031 the pair with "|es|" is in the help set and wants three blanks, while
        // "|fr|" of the same code wants two.
        const std::size_t wantBlanks = threeBlanks.count({code, found[i].marker}) ? 3 : 2;
        if (found[i].blanksBefore != wantBlanks) {
            return std::to_string(found[i].blanksBefore) + " blanks before " + found[i].marker;
        }
    }
    // Cuts off the blanks together with the marker. In "Not used  |de|..." the marker stands at 10
    // with two blanks before it, so the first 8 characters, "Not used", remain.
    const std::string english = found.empty() ? text : text.substr(0, found[0].position - found[0].blanksBefore);
    if (parts != Parts::Empty && english.empty()) {
        return "has no English part";
    }
    // With no markers found, a text may still hold plain English; here that counts as a mismatch,
    // because Empty means no characters at all.
    if (parts == Parts::Empty && !text.empty()) return "is not empty";
    return {};
}

TEST(UnitCodeTable, HasSixHundredSixteenRows) { EXPECT_EQ(kRowCount, 616u); }

TEST(UnitCodeTable, CodesAreTheProfileAndMakerRangesInTableOrder) {
    // The special codes stand as 1996, 1998, 1999, 1997: the single-blank code comes last.
    // clang-format off
    const std::vector<CodeRange> ranges = {
        {1000, 1520}, {1522, 1525}, {1532, 1535}, {1551, 1566}, {1996, 1996},
        {1998, 1999}, {1997, 1997}, {32768, 32814}, {33024, 33031}, {33280, 33287},
        {57355, 57358}};
    // The ranges are written out into single codes so that one vector comparison catches a
    // missing, an extra and a moved row alike. Their sizes add up to 521 + 4 + 4 + 16 + 1 + 2 + 1
    // + 47 + 8 + 8 + 4 = 616.
    std::vector<int> expected;
    for (const CodeRange& range : ranges) {
        for (int code = range.first; code <= range.last; ++code) expected.push_back(code);
    }
    std::vector<int> actual;
    for (const UnitRow& row : kRows) actual.push_back(row.code);
    EXPECT_EQ(actual, expected);

    // Collects each neighbouring pair that does not rise. Equal neighbours count too, because the
    // comparison is "less or equal". The step from 1999 to 1997 is the one place where this may
    // happen; the next row, 32768, rises again.
    std::vector<std::pair<int, int>> descents;
    for (std::size_t i = 1; i < kRowCount; ++i) {
        if (kRows[i].code <= kRows[i - 1].code) descents.push_back({kRows[i - 1].code, kRows[i].code});
    }
    const std::vector<std::pair<int, int>> onlyDescent = {{1999, 1997}};
    EXPECT_EQ(descents, onlyDescent);

    // Every code fits the variable's two-byte size (maker codes use the top bit).
    for (const UnitRow& row : kRows) {
        EXPECT_GE(row.code, 1000);
        EXPECT_LE(row.code, 0xFFFF);
    }
}

TEST(UnitCodeTable, NoCodeIsRepeated) {
    std::set<int> codes;
    for (const UnitRow& row : kRows) {
        // insert reports false in second when the code is already in the set, so the message names
        // the later of the two rows.
        EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " repeated";
    }
}

TEST(UnitCodeTable, TextsAreSingleByteLatin1WithoutControlBytes) {
    for (const UnitRow& row : kRows) {
        for (const char* text : {row.symbol, row.help}) {
            for (const char* p = text; *p != '\0'; ++p) {
                // Goes through unsigned char because plain char may be signed: 0xB0 would then
                // turn negative and widen to a huge unsigned value.
                const unsigned byte = static_cast<unsigned char>(*p);
                // Refuses both control ranges of ISO 8859-1 and the delete byte. Some two-byte
                // encodings would still pass, such as 0xC3 0xA9 for an accented e, so the lengths
                // in the next test are needed as well.
                EXPECT_FALSE(byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F))
                    << "code " << row.code << ": byte 0x" << std::hex << byte;
            }
        }
    }
}

// The lengths are counted in bytes, which exposes a wider encoding: "°C" has 2 bytes in ISO 8859-1
// but 3 in UTF-8. The 50 bytes of 1560 are 4 + 6 + 4 + 6 + 11 + 6 + 13, the four texts with two
// blanks and a marker between them.
TEST(UnitCodeTable, NonAsciiLettersAreOneByteEach) {
    struct Case {
        int code;
        std::size_t symbolLength;
        unsigned firstByte;
    };
    // clang-format on
    const Case cases[] = {
        {1001, 2, 0xB0},  // degree sign, then 'C'
        {1014, 2, 0xB5},  // micro sign, then 'm'
        {1017, 1, 0xC5},  // A with ring
        {1023, 2, 'm'},   // 'm', then superscript two
        {1560, 50, '%'},  // "%Sät" and its translations
    };
    for (const Case& c : cases) {
        const UnitRow* row = findRow(c.code);
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(std::strlen(row->symbol), c.symbolLength) << c.code;
        EXPECT_EQ(static_cast<unsigned char>(row->symbol[0]), c.firstByte) << c.code;
    }
    // The loop above ends the test when a row is missing, so both lookups here find their row.
    EXPECT_EQ(static_cast<unsigned char>(findRow(1023)->symbol[1]), 0xB2u);
    EXPECT_EQ(static_cast<unsigned char>(findRow(1560)->symbol[2]), 0xE4u);  // a umlaut
}

TEST(UnitCodeTable, EachHelpCarriesItsLanguagePartsInOrder) {
    std::map<Parts, int> counts;
    for (const UnitRow& row : kRows) {
        const Parts parts = helpPartsOf(row.code);
        // A missing key starts at zero, so a kind that no row uses would be counted as 0 and fail
        // below.
        ++counts[parts];
        const std::string problem = checkMarkers(row.help, parts, kThreeBlankHelpMarkers, row.code);
        EXPECT_TRUE(problem.empty()) << "help of " << row.code << " " << problem;
    }
    // The five counts add up to 616, the number of rows. They guard the range lists as well: a
    // range entered too wide or too narrow shifts a code from one kind to another.
    EXPECT_EQ(counts[Parts::All], 406);
    EXPECT_EQ(counts[Parts::NoGerman], 68);
    EXPECT_EQ(counts[Parts::NoSpanish], 11);
    EXPECT_EQ(counts[Parts::EnglishOnly], 44);
    EXPECT_EQ(counts[Parts::Empty], 87);
}

TEST(UnitCodeTable, OnlyTheListedSymbolsCarryLanguageParts) {
    for (const UnitRow& row : kRows) {
        const auto it = kTranslatedSymbols.find(row.code);
        // A symbol that is not listed must have no markers and must not be empty. The single blank
        // of 1997 passes, since one blank is still a character.
        const Parts parts = it == kTranslatedSymbols.end() ? Parts::EnglishOnly : it->second;
        const std::string problem = checkMarkers(row.symbol, parts, kThreeBlankSymbolMarkers, row.code);
        EXPECT_TRUE(problem.empty()) << "symbol of " << row.code << " " << problem;
    }
}

TEST(UnitCodeTable, TrailingBlanksStandOnlyWhereTheDeviceHasThem) {
    std::set<int> symbols;
    std::set<int> helps;
    for (const UnitRow& row : kRows) {
        const std::string symbol = row.symbol;
        const std::string help = row.help;
        // The size test leaves out the symbol of 1997, which is nothing but one blank; without it
        // that code would join the set.
        if (symbol.size() > 1 && symbol.back() == ' ') symbols.insert(row.code);
        if (!help.empty() && help.back() == ' ') helps.insert(row.code);
    }
    EXPECT_EQ(symbols, (std::set<int>{1052, 1156, 1499}));
    EXPECT_EQ(helps, (std::set<int>{1092, 1156, 1345}));
}

TEST(UnitCodeTable, HelpsAreDistinctWhileSomeSymbolsRepeat) {
    std::set<std::string> helps;
    std::map<std::string, int> symbolCounts;
    for (const UnitRow& row : kRows) {
        // Empty helps are left out, since the 87 rows without a help would otherwise count as
        // repeats of each other.
        if (row.help[0] != '\0') {
            EXPECT_TRUE(helps.insert(row.help).second) << "help of " << row.code << " repeated";
        }
        ++symbolCounts[row.symbol];
    }
    std::map<std::string, int> repeated;
    for (const auto& entry : symbolCounts) {
        // Keeps the symbols used more than once, so the comparison below fails both for a new
        // repeat and for a listed one that has gone. Symbols are compared as whole texts, language
        // parts included.
        if (entry.second > 1) repeated.insert(entry);
    }
    const std::map<std::string, int> expected = {{"pH", 2},      {"mg/l", 2},  {"ml/min", 2},  {"bbl/s", 6},
                                                 {"bbl/min", 6}, {"bbl/h", 6}, {"bbl/day", 5}, {"CUSTOM UNIT", 4}};
    EXPECT_EQ(repeated, expected);
}

TEST(UnitCodeTable, SelectedRowsAreStoredByteForByte) {
    // clang-format off
    const UnitRow expected[] = {
        {1000, "K", "Kelvin; SI  |fr|Kelvin ; SI  |it|Kelvin; SI  |es|Kelvin ; SI"},
        {1001, "°C",
         "degree Celsius; delta-T 1°C = delta-T 1K  |de|Grad Celsiuus ; delta-T 1°C = delta-T 1K"
         "  |fr|Degré Celsius ; delta-T 1°C = delta-T 1K  |it|Gradi Celsius; delta T 1° C= delta T 1 K"
         "  |es|Grado Celsius; delta T 1°C = delta T 1K"},
        {1031, "ft²",
         "Square feet  |de|Quadratfuss  |fr|Pied carré  |it|Piedi quadrati   |es|Pies cuadrados"},
        {1052, "bbl (liq) ",
         "Barrel liquid; 1 liquid bbl = 31.5 US gallons  |fr|Baril liquide ; 1 liquid bbl = 31.5 "
         "gallons US  |it|Barili liquidi; 1 barile liquido=31,5 galloni USA  |es|Barril líquido; "
         "1 liquid bbl = 31.5 US galones"},
        {1077, "Hz", "Hertz; 1 Hz = 1 s-1"},
        {1084,
         "Rev/s  |de|Umdrehungen pro Sekunde  |fr|Rotations par seconde  |it|Rotazioni al secondo"
         "   |es|Vueltas/segundo",
         "Revolutions per second  |de|Umdrehungen pro Sekunde  |fr|Rotations par seconde"
         "  |it|Rotazioni al secondo  |es|Revoluciones por segundo"},
        {1092, "t",
         "Metric ton; 1 t = 10³kg  |de|Metrische Tonne; 1 t = 1000 kg  |fr|Tonne métrique ; "
         "1 t = 10³kg  |it|Tonnellate metriche; 1 t = 10³kg  |es|Tonelada métrica; 1 t = 10³kg "},
        {1139, "torr", ""},
        {1345, "% stm qual",
         "Percent steam quality  |de|Prozent  Dampf Qualität  |fr|Percent steam quality"
         "  |it|Percentuale qualità vapore  |es|Porcentaje calidad vapor "},
        {1499, "µm³/min ",
         "Cubic micrometer per minute  |de|Kubikmikrometer pro Minute  |fr|Micromètre cube par "
         "minute  |it|Micrometri cubi al minuto  |es|Micrometros cúbicos/segundo"},
        {1560, "%Sät  |de|%Sät  |fr|%Saturation  |it|% Saturazione",
         "Percent saturation  |de|Prozent Sättigung  |fr|Pourcentage de saturation"
         "  |it|Saturazione in percentuale"},
        {1996, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado",
         ""},
        {1997, " ", ""},
        {57358, "CUSTOM UNIT", ""},
    };
    // clang-format on
    for (const UnitRow& want : expected) {
        const UnitRow* row = findRow(want.code);
        ASSERT_NE(row, nullptr) << want.code;
        // Compares the characters and not the pointers, up to the closing zero, so a lost trailing
        // blank such as the one in "bbl (liq) " shows up.
        EXPECT_STREQ(row->symbol, want.symbol) << "symbol of " << want.code;
        EXPECT_STREQ(row->help, want.help) << "help of " << want.code;
    }
}

}  // namespace
