// JSON text read in linear time: the value is the JSON library's own parse
// (members in their order, a name given twice at its first place with its
// last value), and what nests too deep or is no JSON is none.
#include "host/json/json_parse.h"

#include <string>

#include <gtest/gtest.h>

#include "host/json/json.h"

namespace ddm::host {
namespace json_parse_test {

TEST(ParseJson, GivesWhatTheJsonLibraryGives) {
    const char* const texts[] = {
        R"({"b": 1, "a": [1, 2.5, "x", null, true, {"z": {}, "y": []}], "c": {"d": -7, "e": 18446744073709551615}})",
        R"({"a": 1, "b": 2, "a": {"x": 3}})",  // a name twice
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

}  // namespace json_parse_test
}  // namespace ddm::host
