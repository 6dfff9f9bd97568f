// The vocabulary of item rows: constant values, enumerator tables, class
// codes, handling forms and action lists. Everything here is a literal type,
// so rows and tables are constexpr data that the builders interpret.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/call.h"
#include "engine/catalogue.h"
#include "engine/condition.h"
#include "engine/span.h"

namespace ddm::items {

// Tables and lists name the engine's span as theirs (items::Span).
using ddm::Span;

// --------------------------------------------------------------- texts

// A text that is put as the empty text once, with no second call. Compared by
// address: write kOnlyEmpty, not "".
inline constexpr char kOnlyEmpty[] = "";

// --------------------------------------------------------------- classes

// Class codes in the order they are set (at most three).
struct ClassCodes {
    std::int8_t codes[3] = {0, 0, 0};
    std::uint8_t count = 0;
};

// The codes and their count in one word (code i in byte i, the count in byte
// 3), as the variable steps take them.
constexpr std::uint32_t packed(const ClassCodes& c) {
    return std::uint32_t(std::uint8_t(c.codes[0])) | std::uint32_t(std::uint8_t(c.codes[1])) << 8 |
           std::uint32_t(std::uint8_t(c.codes[2])) << 16 | std::uint32_t(c.count) << 24;
}
constexpr ClassCodes unpacked(std::uint32_t word) {
    return {
        {std::int8_t(std::uint8_t(word)), std::int8_t(std::uint8_t(word >> 8)), std::int8_t(std::uint8_t(word >> 16))},
        std::uint8_t(word >> 24)};
}

constexpr ClassCodes classCodes(int a) { return {{static_cast<std::int8_t>(a), 0, 0}, 1}; }
constexpr ClassCodes classCodes(int a, int b) {
    return {{static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), 0}, 2};
}
constexpr ClassCodes classCodes(int a, int b, int c) {
    return {{static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(c)}, 3};
}

// --------------------------------------------------------------- values

// A constant CDDCommonVariant as a row states it: the kind is part of the data
// (an int default stays an int, a double a double, a text a text).
struct Value {
    enum Kind : std::uint8_t { None, Int, Double, Text };
    Kind kind = None;
    // The one the kind names.
    union {
        int integer = 0;
        double real;
        const char* text;
    };

    constexpr Value() = default;
    constexpr Value(int v, Kind k) : kind(k), integer(v) {}
    constexpr Value(double v, Kind k) : kind(k), real(v) {}
    constexpr Value(const char* v, Kind k) : kind(k), text(v) {}

    constexpr bool present() const { return kind != None; }
    [[gnu::always_inline]] CDDCommonVariant make() const {
        switch (kind) {
            case Int: return CDDCommonVariant(integer);
            case Double: return CDDCommonVariant(real);
            case Text: return CDDCommonVariant(text);
            case None: break;
        }
        return CDDCommonVariant();
    }
};

constexpr Value intValue(int v) { return Value(v, Value::Int); }
constexpr Value doubleValue(double v) { return Value(v, Value::Double); }
constexpr Value textValue(const char* v) { return Value(v, Value::Text); }
constexpr Value kNoValue{};

// --------------------------------------------------------------- enumerations

// One enumerator (or bit enumerator: the value is then the bit value). The row
// layout matches UNIT(code, symbol, help) rows, so a unit table is an
// Enumerator array without conversion.
struct Enumerator {
    DDLong value;
    const char* description;
    const char* help = "";
};

// The rows of an enumeration: an Enumerator array, or a part of one. A table
// may leave out the rows of some values (`except`), keeping the order of the
// rest; no row is copied. Addresses and counts, so that a row holding a table
// stays small.
class EnumTable {
public:
    constexpr EnumTable() = default;
    template <std::size_t N>
    constexpr EnumTable(const Enumerator (&rows)[N])
        : EnumTable(Span<Enumerator>(rows)) {}  // NOLINT: tables pass as they are
    constexpr EnumTable(Span<Enumerator> rows)  // NOLINT
        : rows_(rows.begin()), rowCount_(count32(rows.size())) {}

    // Rows first .. first + count - 1.
    constexpr EnumTable slice(std::size_t first, std::size_t count) const {
        EnumTable t = *this;
        t.rows_ = rows_ + first;
        t.rowCount_ = count32(count);
        return t;
    }
    // The same rows without those whose value is listed.
    constexpr EnumTable except(Span<DDLong> values) const {
        EnumTable t = *this;
        t.skipped_ = values.begin();
        t.skippedCount_ = count32(values.size());
        return t;
    }

    constexpr bool skips(DDLong value) const {
        for (DDLong v : skipped()) {
            if (v == value) return true;
        }
        return false;
    }
    constexpr Span<Enumerator> rows() const { return {rows_, rowCount_}; }
    constexpr Span<DDLong> skipped() const { return {skipped_, skippedCount_}; }
    // Number of rows offered.
    constexpr std::size_t count() const {
        if (skippedCount_ == 0) return rowCount_;
        std::size_t n = 0;
        for (const Enumerator& e : rows()) n += skips(e.value) ? 0 : 1;
        return n;
    }

private:
    static constexpr std::uint32_t count32(std::size_t n) {
        if (n != static_cast<std::uint32_t>(n)) throw std::logic_error("a table of too many rows");
        return static_cast<std::uint32_t>(n);
    }

    const Enumerator* rows_ = nullptr;
    const DDLong* skipped_ = nullptr;
    std::uint32_t rowCount_ = 0;
    std::uint32_t skippedCount_ = 0;
};

// --------------------------------------------------------------- handling

// How a variable's handling is put. None makes no handling call at all (the
// object keeps what it came with); the others first clear both permissions
// (write, then read) and then grant:
//   Read       read
//   ReadWrite  read, then write
//   UnderCondition  while the condition holds write, then read; otherwise read alone
struct Handling {
    enum Form : std::uint8_t { None, Read, ReadWrite, UnderCondition };
    Form form = None;
    const Condition* condition = nullptr;
};

constexpr Handling kNoHandling{Handling::None};
constexpr Handling kReadOnly{Handling::Read};
constexpr Handling kReadWrite{Handling::ReadWrite};
constexpr Handling writeUnder(const Condition& condition) { return Handling{Handling::UnderCondition, &condition}; }

// --------------------------------------------------------------- actions

// An action list of one method, as a row states it. Without a condition the
// list is handed over when a method is named; with one it is handed over in
// any case and names the method only while the condition holds.
struct Actions {
    DDLong method = 0;
    DDLong then = 0;  // a second method, listed after the first (0: none)
    const Condition* onlyWhile = nullptr;
};

}  // namespace ddm::items
