// JSON text read in linear time: the value is the one the JSON library reads
// (members in their order), but for a number that no double holds as
// written, which is kept as written; what nests too deep, names a member
// twice, holds a NUL anywhere or is no JSON is none, with a word on why.
#include "host/json/json_parse.h"

#include <string>

#include <gtest/gtest.h>

#include "host/json/json.h"
#include "host/json/json_tape.h"

namespace ddm::host {
namespace json_parse_test {

// An object of that many members, named "m0", "m1", ..., and then `more`.
std::string manyMembers(int count, const std::string& more = "") {
    std::string out = "{";
    for (int i = 0; i < count; ++i) out += (i ? ", \"m" : "\"m") + std::to_string(i) + "\": " + std::to_string(i);
    return out + more + "}";
}

TEST(ParseJson, GivesWhatTheJsonLibraryGives) {
    const std::string many = manyMembers(40), fewer = manyMembers(15), justIndexed = manyMembers(17);
    const char* const texts[] = {
        many.c_str(),  // past the members a name is looked for among
        fewer.c_str(),
        justIndexed.c_str(),
        R"({"b": 1, "a": [1, 2.5, "x", null, true, {"z": {}, "y": []}], "c": {"d": -7, "e": 18446744073709551615}})",
        R"({"a": {"x": 1}, "b": {"x": 2}, "": {"": 0}})",  // one name in two objects, the empty name
        R"([{"a": 1}, {"a": 2}, [[[]]]])",
        R"("just a text")",
        "12",
        "{}",
    };
    for (const char* text : texts) {
        const auto parsed = parseJson(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->dump(), Json::parse(text).dump()) << text;
    }
}

TEST(ParseJson, RefusesWhatIsNoJsonOrNestsTooDeep) {
    const std::string deep(kJsonDepthLimit + 1, '[');
    const std::string deepest = std::string(kJsonDepthLimit, '[') + std::string(kJsonDepthLimit, ']');
    EXPECT_TRUE(parseJson(deepest));
    for (const std::string& text : {deep + std::string(kJsonDepthLimit + 1, ']'), std::string("{\"a\": }"),
                                    std::string(""), std::string("{} {}"), std::string("[1,]")}) {
        EXPECT_FALSE(parseJson(text)) << text;
    }
}

TEST(ParseJson, SaysWhyATextIsRefused) {
    using namespace std::string_literals;
    const std::string longName(50, 'n');
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"{\"a\":1}\0 anything }}}"s, "a NUL character at byte 8"},
        {"\0{\"a\":1}"s, "a NUL character at byte 1"},
        {"[\"a\0b\"]"s, "a NUL character at byte 4"},
        {R"({"format": 1, "format": 1})", "the name \"format\" twice in one object"},
        {R"({"values": {"A": 1, "B": 2, "A": 3}})", "the name \"A\" twice in one object"},
        {R"([{"x": 1}, {"": 1, "": 2}])", "the name \"\" twice in one object"},
        {R"({"a": {"b": []}, "a": 2})", "the name \"a\" twice in one object"},
        {"{\"" + longName + "\": 1, \"" + longName + "\": 2}",
         "the name \"" + longName.substr(0, 40) + "\xE2\x80\xA6\" twice in one object"},
        // A name given again before and after its object is indexed.
        {manyMembers(3, ", \"m2\": 0"), "the name \"m2\" twice in one object"},
        {manyMembers(15, ", \"m0\": 0"), "the name \"m0\" twice in one object"},
        {manyMembers(16, ", \"m0\": 0"), "the name \"m0\" twice in one object"},
        {manyMembers(40, ", \"m39\": 0"), "the name \"m39\" twice in one object"},
        {manyMembers(40, ", \"m7\": 0, \"m40\": 1"), "the name \"m7\" twice in one object"},
        {std::string(kJsonDepthLimit + 1, '['), "arrays and objects nested deeper than 64"},
        {"{\"a\": }", "a syntax error at byte 7"},
        {"{} {}", "a syntax error at byte 4"},
        // The byte where the text stops being JSON; one past the end where it
        // ends too soon.
        {"[1,]", "a syntax error at byte 4"},
        {"01", "a syntax error at byte 2"},
        {"\"abc", "a syntax error at byte 5"},
        {"", "a syntax error at byte 1"},
        {"[\"\xC3\xA9\xC3\"]", "a syntax error at byte 5"},
        {"[1e999, ]", "a syntax error at byte 9"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parseJson(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
        EXPECT_FALSE(parseJson(c.text)) << c.text;
    }
}

// The reader's verdict is the library's on texts at the edges of JSON's
// grammar: strings (escapes, surrogates, UTF-8 that is well-formed or not,
// control characters), numbers, words, blanks and the byte order mark.
TEST(ParseJson, TakesWhatTheJsonLibraryTakesAndNoMore) {
    using namespace std::string_literals;
    const std::string texts[] = {
        R"("\u00e9\u20AC\ud83d\ude00\"\\\/\b\f\n\r\t")",
        R"("\u0000")",
        "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"",
        "\"\x7F\"",
        "\xEF\xBB\xBF{\"a\": [1]}",
        " \t\r\n[ 1 , 2 ] \n",
        "-0",
        "0",
        "-0.0",
        "1E+2",
        "1e-2",
        "0.5",
        "9223372036854775807",
        "-9223372036854775808",
        "18446744073709551615",
        "[true, false, null]",
        // refused by both
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\x")",
        R"("\u12")",
        "\"\xC0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x82\"",
        "\"\x80\"",
        "\"\x01\"",
        "\"a\tb\"",
        "\"abc",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "1e+",
        "-a",
        "tru",
        "nul",
        "True",
        "NaN",
        "Infinity",
        "[1 2]",
        "{\"a\" 1}",
        "{,}",
        "[,]",
        "{\"a\":1,}",
        "[1,]",
        "{1: 2}",
        "\f1",
        "\v1",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
        "",
        "   ",
        "[",
        "{\"a\":",
        "'a'",
    };
    for (const std::string& text : texts) {
        const auto ours = parseJson(text);
        const Json library = Json::parse(text.begin(), text.end(), nullptr, false);
        EXPECT_EQ(ours.has_value(), !library.is_discarded()) << text;
        if (ours && !library.is_discarded()) {
            EXPECT_EQ(ours->dump(), library.dump()) << text;
        }
    }
}

// A number is read as written: a whole one within 64 bits as the library's
// integer, another as the double whose shortest form is the number written,
// and one that no double holds as written kept as written (the library's
// double would be another number, or none).
TEST(ParseJson, KeepsANumberThatNoDoubleHoldsAsWritten) {
    const struct {
        const char* text;
        const char* dump;     // the value taken, as the library writes it; null: kept as written
        const char* library;  // the value the library gives instead; null: it refuses the text
    } cases[] = {
        {"2457", "2457", nullptr},
        {"-17", "-17", nullptr},
        {"0.1", "0.1", nullptr},
        {"1.50", "1.5", nullptr},
        {"2457.0", "2457.0", nullptr},
        {"300.00001", "300.00001", nullptr},
        {"1e300", "1e+300", nullptr},
        {"1.7976931348623157e308", "1.7976931348623157e+308", nullptr},
        {"5e-324", "5e-324", nullptr},
        {"0e999", "0.0", nullptr},
        // A double's shortest form, its exact value and its digits as a
        // program prints them (%.17g) all write it.
        {"18446744073709551616", "1.8446744073709552e+19", nullptr},
        {"1.8446744073709552e19", "1.8446744073709552e+19", nullptr},
        {"0.1000000000000000055511151231257827021181583404541015625", "0.1", nullptr},
        {"1e999", nullptr, nullptr},
        {"-1e999", nullptr, nullptr},
        {"1e-999", nullptr, "0.0"},
        {"-1e-999", nullptr, "-0.0"},
        {"61457.0000000000001", nullptr, "61457.0"},
        {"1038.0000000000001", nullptr, "1038.0"},
        {"18446744073709551617", nullptr, "1.8446744073709552e+19"},
        {"-9223372036854775809", nullptr, "-9.223372036854776e+18"},
        {"0.10000000000000001", "0.1", nullptr},
        {"9.999999999999999e+22", "9.999999999999999e+22", nullptr},
        {"1e23", "9.999999999999999e+22", nullptr},
        {"4.9e-324", "5e-324", nullptr},
        {"300.00000000000001", nullptr, "300.0"},
        {"0.100000000000000001", nullptr, "0.1"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("[") + c.text + "]";
        const auto read = parseJson(text);
        ASSERT_TRUE(read) << c.text;
        const Json& number = read->at(0);
        const Json library = Json::parse(text, nullptr, false);
        if (c.dump) {
            EXPECT_TRUE(number.is_number()) << c.text;
            EXPECT_EQ(number.dump(), c.dump) << c.text;
            EXPECT_EQ(library.dump(), read->dump()) << c.text;
            EXPECT_FALSE(numberAsWritten(number)) << c.text;
            continue;
        }
        EXPECT_FALSE(number.is_number()) << c.text << ": no reader takes a rounded number for it";
        EXPECT_TRUE(isNumber(number)) << c.text;
        EXPECT_EQ(numberAsWritten(number).value_or("(none)"), c.text);
        if (c.library)
            EXPECT_EQ(library.at(0).dump(), c.library) << c.text;
        else
            EXPECT_TRUE(library.is_discarded()) << c.text;
        // Written back as JSON, a number kept as written is its text: never
        // a number it was not.
        JsonTape tape;
        tape.value(*read);
        EXPECT_EQ(toJson(tape).dump(), std::string("[\"") + c.text + "\"]");
    }
}

}  // namespace json_parse_test
}  // namespace ddm::host
