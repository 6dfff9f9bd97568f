// A JSON value written into a tape reads back as the same Json value, and
// as the same text as the JSON library writes (indented, or on one line), or
// as ddhost's one-item-a-line form: every number, every character, every
// layout.
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/json/json.h"
#include "host/json/json_tape.h"

namespace {

using ddm::host::appendJsonText;
using ddm::host::Json;
using ddm::host::JsonLayout;
using ddm::host::JsonTape;
using ddm::host::Latin1;

JsonTape tapeOf(const Json& json) {
    JsonTape tape;
    tape.value(json);
    return tape;
}

std::string textOf(const JsonTape& tape, JsonLayout layout) {
    std::string text;
    appendJsonText(text, tape, layout);
    return text;
}

std::string dumped(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

// Values of every kind: numbers at their limits and in the forms the library
// writes them, texts with every character it escapes or leaves, malformed
// UTF-8, objects and arrays empty, nested and in order.
const Json kValues[] = {
    nullptr,
    true,
    false,
    0,
    -1,
    std::numeric_limits<std::int64_t>::min(),
    std::numeric_limits<std::uint64_t>::max(),
    1.0,
    -0.0,
    0.1,
    static_cast<double>(0.1f),
    3.4028234663852886e38,
    -3.4e38,
    1e-45,
    1e16,
    123456789.125,
    std::nan(""),
    std::numeric_limits<double>::infinity(),
    "",
    "plain",
    "quote \" backslash \\ slash / tab \t newline \n return \r feed \f back \b",
    std::string("nul \0 unit \x1f delete \x7f", 22),
    "UTF-8: \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
    "malformed: \xC3 \xFF \xE2\x82 end",
    Json::array(),
    Json::object(),
    Json::array({Json::array(), Json::object(), 1, "two", Json::array({3, Json::array({4})})}),
    Json{{"z", 1}, {"a", Json::array({Json{{"b", Json::array()}, {"c", Json::object()}}})}, {"m", nullptr}},
    Json{{"items", Json::array({Json{{"id", 1}, {"reads", Json::array({"x", "y"})}}, Json{{"id", 2}}})},
         {"errors", Json::array()}},
};

TEST(JsonTape, ReadsBackAsTheSameJsonAndTheSameText) {
    for (const Json& value : kValues) {
        const JsonTape tape = tapeOf(value);
        EXPECT_EQ(textOf(tape, JsonLayout::Indented), dumped(value)) << dumped(value);
        EXPECT_EQ(textOf(tape, JsonLayout::OneLine), value.dump(-1, ' ', false, Json::error_handler_t::replace));
        const Json back = ddm::host::toJson(tape);
        EXPECT_EQ(back.type(), value.type()) << dumped(value);
        // NaN is no value equal to itself: compared by its text.
        if (value.is_number_float() && std::isnan(value.get<double>())) {
            EXPECT_EQ(dumped(back), dumped(value));
        } else {
            EXPECT_EQ(back, value) << dumped(value);
        }
    }
}

TEST(JsonTape, WritesOneItemALineAsDdhostDoes) {
    struct Case {
        Json value;
        const char* text;
    };
    // clang-format off
    const Case kCases[] = {
        {5, "5"},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
        // The outermost array one member a line, objects in it on one line.
        {Json::array({Json{{"id", 1}, {"reads", Json::array({"x"})}}, 2}),
         "[\n  {\"id\":1,\"reads\":[\"x\"]},\n  2\n]"},
        // The outermost object one member a line, and each array in it, but
        // not an object in it.
        {Json{{"items", Json::array({Json{{"a", Json::array()}}, Json::array({1})})}, {"errors", Json::array()},
              {"device", Json{{"x", Json::array({1, 2})}}}},
         "{\n  \"items\": [\n    {\"a\":[]},\n    [\n      1\n    ]\n  ],\n  \"errors\": [],\n"
         "  \"device\": {\"x\":[1,2]}\n}"},
    };
    // clang-format on
    for (const Case& c : kCases) EXPECT_EQ(textOf(tapeOf(c.value), JsonLayout::OneItemALine), c.text);
}

TEST(JsonTape, WritesToAStreamAPieceAtATimeWhatItAppendsToAString) {
    Json large = Json::array();
    for (int i = 0; i < 20000; ++i) large.push_back(Json{{"id", i}, {"text", std::string(i % 97, 'x')}});
    const JsonTape tape = tapeOf(large);
    for (const JsonLayout layout : {JsonLayout::Indented, JsonLayout::OneItemALine, JsonLayout::OneLine}) {
        std::ostringstream stream;
        ddm::host::writeJsonText(stream, tape, layout);
        EXPECT_EQ(stream.str(), textOf(tape, layout));
    }
    EXPECT_GT(textOf(tape, JsonLayout::Indented).size(), 1000000u);
}

TEST(JsonTape, TurnsTheModulesLatin1TextsIntoUtf8WhereTheyAreRead) {
    JsonTape tape;
    tape.beginObject();
    tape.key(
        Latin1(std::string_view("Gr\xF6\xDF"
                                "e")));
    tape.value(Latin1(std::string_view("\xB5s \"\x01\" \xFF")));
    tape.endObject();
    const Json expected{
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         "\xC2\xB5s \"\x01\" \xC3\xBF"}};
    EXPECT_EQ(ddm::host::toJson(tape), expected);
    EXPECT_EQ(textOf(tape, JsonLayout::Indented), dumped(expected));
}

}  // namespace
