// JSON text read in linear time: the value is the JSON library's own parse
// (members in their order); what nests too deep, names a member twice, holds
// a NUL anywhere or is no JSON is none, with a word on why.
#include "host/json/json_parse.h"

#include <string>

#include <gtest/gtest.h>

#include "host/json/json.h"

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
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parseJson(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
        EXPECT_FALSE(parseJson(c.text)) << c.text;
    }
}

}  // namespace json_parse_test
}  // namespace ddm::host
