// Rows as a table a person opens: each cell as CSV and as Markdown write it.
// Texts below are bytes: this file is compiled to the module's single-byte
// character set, the tables are UTF-8.
#include <string>

#include <gtest/gtest.h>

#include "host/json/json.h"
#include "host/session/table.h"

namespace {

using ddm::host::Json;
using ddm::host::Language;
using ddm::host::TableFormat;

// The text of a table of one column and one row holding the value.
std::string oneCell(const Json& value, TableFormat format) {
    return ddm::host::tableText(Json::array({Json{{"c", value}}}), {"c"}, format);
}

TEST(Table, WritesEachCellAsASpreadsheetAndMarkdownReadIt) {
    struct Case {
        Json value;
        std::string csv;
        std::string markdown;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",                "plain",                      "plain"},
        {nullptr,                "",                           ""},
        {true,                   "true",                       "true"},
        {2457,                   "2457",                       "2457"},
        {Json::array({"a > b", "c"}), "a > b; c",              "a > b; c"},
        {"m\xC2\xB3/h",          "m\xC2\xB3/h",                "m\xC2\xB3/h"},
        {"1,5",                  "\"1,5\"",                    "1,5"},
        {"say \"hi\"",           "\"say \"\"hi\"\"\"",         "say \"hi\""},
        {"two\nlines",           "\"two\nlines\"",             "two<br>lines"},
        {"two\r\nlines",         "\"two\r\nlines\"",           "two<br>lines"},
        {" padded ",             "\" padded \"",               " padded "},
        // No text becomes a formula; numbers stay numbers.
        {"=1+1",                 "'=1+1",                      "=1+1"},
        {"+cmd|' /C calc'!A0",   "'+cmd|' /C calc'!A0",        "+cmd\\|' /C calc'!A0"},
        {"@SUM(A1)",             "'@SUM(A1)",                  "@SUM(A1)"},
        {"-2+3",                 "'-2+3",                      "-2+3"},
        {"\tx",                  "'\tx",                       "\tx"},
        {"\rx",                  "\"'\rx\"",                   "<br>x"},
        {"=HYPERLINK(\"http://x.example\")", "\"'=HYPERLINK(\"\"http://x.example\"\")\"",
                                 "=HYPERLINK(\"http://x.example\")"},
        {"-20.5",                "-20.5",                      "-20.5"},
        {"-1e+21",               "-1e+21",                     "-1e+21"},
        {"-0,50",                "\"-0,50\"",                  "-0,50"},
        {"-inf",                 "'-inf",                      "-inf"},
        // A spreadsheet skips what comes before the sign: blanks, NULs and other
        // control characters.
        {std::string("\0=1+1", 5), std::string("'\0=1+1", 6), std::string("\0=1+1", 5)},
        {" =1+1",                "' =1+1",                     " =1+1"},
        {"\x01\x7F@SUM(A1)",     "'\x01\x7F@SUM(A1)",          "\x01\x7F@SUM(A1)"},
        {"\n-2+3",               "\"'\n-2+3\"",               "<br>-2+3"},
        {" 12",                  "\" 12\"",                   " 12"},
        // Markdown's own characters are escaped.
        {"a|b\\c*d`e[f]<g>",     "a|b\\c*d`e[f]<g>",           "a\\|b\\\\c\\*d\\`e\\[f\\]&lt;g>"},
    };
    // clang-format on
    const std::string bom = "\xEF\xBB\xBF";
    for (const Case& c : cases) {
        EXPECT_EQ(oneCell(c.value, TableFormat::Csv), bom + "c\r\n" + c.csv + "\r\n") << c.value;
        EXPECT_EQ(oneCell(c.value, TableFormat::Markdown), std::string("| c |\n| --- |\n| ") + c.markdown + " |\n")
            << c.value;
    }
}

TEST(Table, WritesEveryColumnOfEveryRowUnderItsHeader) {
    const Json rows = Json::array({Json{{"b", 2}, {"a", "x"}}, Json{{"a", "y"}}});
    EXPECT_EQ(ddm::host::tableText(rows, {"a", "b"}, TableFormat::Csv),
              "\xEF\xBB\xBF"
              "a,b\r\nx,2\r\ny,\r\n");
    EXPECT_EQ(ddm::host::tableText(rows, {"a", "b"}, TableFormat::Markdown),
              "| a | b |\n| --- | --- |\n| x | 2 |\n| y |  |\n");
    EXPECT_EQ(ddm::host::tableText(Json::array(), {"a"}, TableFormat::Csv),
              "\xEF\xBB\xBF"
              "a\r\n");
}

// Where the language writes a decimal comma, a spreadsheet in it separates
// cells by ";": the cells are, and a cell is quoted for the separator it
// holds, not for the other one. The formula guard holds in every language.
TEST(Table, SeparatesCellsByTheLanguagesSeparator) {
    struct Case {
        Language language;
        const char* csv;
    };
    // clang-format off
    const Case cases[] = {
        {Language::AsGiven, "a,b,c\r\n\"1,5\",a;b,'=1+1\r\n"},
        {Language::En,      "a,b,c\r\n\"1,5\",a;b,'=1+1\r\n"},
        {Language::De,      "a;b;c\r\n1,5;\"a;b\";'=1+1\r\n"},
        {Language::Fr,      "a;b;c\r\n1,5;\"a;b\";'=1+1\r\n"},
        {Language::It,      "a;b;c\r\n1,5;\"a;b\";'=1+1\r\n"},
        {Language::Es,      "a;b;c\r\n1,5;\"a;b\";'=1+1\r\n"},
    };
    // clang-format on
    const Json rows = Json::array({Json{{"a", "1,5"}, {"b", "a;b"}, {"c", "=1+1"}}});
    for (const Case& c : cases) {
        EXPECT_EQ(ddm::host::tableText(rows, {"a", "b", "c"}, TableFormat::Csv, c.language),
                  std::string("\xEF\xBB\xBF") + c.csv)
            << static_cast<int>(c.language);
        // Markdown has no separator to choose.
        EXPECT_EQ(ddm::host::tableText(rows, {"a"}, TableFormat::Markdown, c.language), "| a |\n| --- |\n| 1,5 |\n");
    }
}

}  // namespace
