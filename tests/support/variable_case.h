// What the block tests expect of a variable after a fill, as one row of a
// table per variable, and the texts and values those rows compare.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ddlib/ddlib.h"

namespace ddm::test {

// The English part of a multi-language text; "-" for no text at all.
inline std::string english(const std::string& text) { return text.substr(0, text.find("  |")); }
inline std::string english(const char* text) { return english(std::string(text)); }
inline std::string english(const CStrPP& text) { return english(text.str()); }
inline std::string english(const std::optional<CStrPP>& text) { return text ? english(*text) : "-"; }

// The language markers of a text in their order ("de fr it es"); each must
// follow two blanks.
inline std::string languages(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 4)) {
        EXPECT_TRUE(at >= 2 && text.compare(at - 2, 2, "  ") == 0) << text;
        if (!found.empty()) found += ' ';
        found += text.substr(at + 1, 2);
    }
    return found;
}

// A type's default as "i:<int>", "d:<double>" or "t:<text>"; "" when it has none.
inline std::string defaultOf(const CDDType& t) {
    if (!t.defaultValue()) return "";
    const CDDCommonVariant& v = *t.defaultValue();
    switch (v.kind()) {
        case CDDCommonVariant::Int: return "i:" + std::to_string(v.toInt());
        case CDDCommonVariant::Double: return "d:" + std::to_string(v.toDouble());
        case CDDCommonVariant::Text: return "t:" + v.toText().str();
        default: return "?";
    }
}

// The values a type offers as enumerators or bit enumerators, in order.
inline std::vector<DDLong> values(const CDDType& t) {
    std::vector<DDLong> out;
    for (const auto& e : t.enumerators().items()) out.push_back(e.getValue().toLong());
    for (const auto& e : t.bitEnumerators().items()) out.push_back(e.getValue().toLong());
    return out;
}

// The values a variable offers: every one of them in order, or (for a long
// table) its first value, its last value and their count.
struct Offered {
    Offered() = default;
    Offered(std::initializer_list<DDLong> all) : values(all) {}  // NOLINT: rows list the values
    std::vector<DDLong> values;
    bool summary = false;
};
inline Offered firstLastCount(DDLong first, DDLong last, DDLong count) {
    Offered o{first, last, count};
    o.summary = true;
    return o;
}

struct VariableCase {
    DDLong id;
    std::string label;      // English part; "" for the empty label
    std::string languages;  // the label's language markers after the English part
    std::string help;       // English part; "-" for no help put
    int type;
    DDLong size;               // -1: none
    const char* format;        // display and edit format, with scaling 1.0 and range count -1; null: none of them
    std::string defaultValue;  // as defaultOf gives it
    DDLong maxIndex;           // enumerator or bit-enumerator index; -2: none
    Offered values;
    bool write;  // write granted; read always is
};

// Checks a filled variable against its case. Where the fill put no help, the
// variable keeps the help it came with (helpBefore; "-": none).
inline void expectVariable(const CDDVariable& v, const VariableCase& c, const std::string& helpBefore = "-") {
    const std::string name = v.getcDefinition()->name().str();
    ASSERT_TRUE(v.label()) << name;
    EXPECT_EQ(english(v.label()), c.label) << name;
    EXPECT_EQ(languages(v.label()->str()), c.languages) << name;
    EXPECT_EQ(english(v.help()), c.help == "-" ? english(helpBefore) : c.help) << name;
    const CDDType& t = *v.getTypeInfo();
    EXPECT_EQ(t.getType(), c.type) << name;
    EXPECT_EQ(t.size().value_or(-1), c.size) << name;
    EXPECT_EQ(t.displayFormat() ? t.displayFormat()->str() : "-", c.format ? c.format : "-") << name;
    EXPECT_EQ(t.editFormat() ? t.editFormat()->str() : "-", c.format ? c.format : "-") << name;
    EXPECT_EQ(t.scalingFactor().value_or(0.0), c.format ? 1.0 : 0.0) << name;
    EXPECT_EQ(t.maxRangeNo().value_or(-2), c.format ? -1 : -2) << name;
    EXPECT_EQ(defaultOf(t), c.defaultValue) << name;
    EXPECT_EQ(t.maxEnumIndex().value_or(t.maxBitEnumIndex().value_or(-2)), c.maxIndex) << name;
    const std::vector<DDLong> offered = values(t);
    if (c.values.summary && !offered.empty()) {
        EXPECT_EQ((std::vector<DDLong>{offered.front(), offered.back(), DDLong(offered.size())}), c.values.values)
            << name;
    } else {
        EXPECT_EQ(offered, c.values.values) << name;
    }
    for (const auto& e : t.bitEnumerators().items()) EXPECT_TRUE(e.getMethod().isEmpty()) << name;
    EXPECT_TRUE(v.getHandling(DD_HANDLING_READ)) << name;
    EXPECT_EQ(v.getHandling(DD_HANDLING_WRITE), c.write) << name;
    EXPECT_FALSE(v.constantUnit()) << name;
}

}  // namespace ddm::test
