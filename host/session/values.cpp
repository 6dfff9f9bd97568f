#include "host/session/values.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "host/decimal.h"
#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/session/printf_format.h"
#include "host/system.h"
#include "host/text.h"
#include "host/words.h"

namespace ddm::host {
namespace {

// --- the words of refusals

const char* const kRefusalTexts[][5] = {
#define REFUSAL_TEXT(id, en, de, fr, it, es) {u8##en, u8##de, u8##fr, u8##it, u8##es},
#include "host/session/refusal_texts.def"
#undef REFUSAL_TEXT
};

std::size_t column(Language language) {
    switch (language) {
        case Language::De: return 1;
        case Language::Fr: return 2;
        case Language::It: return 3;
        case Language::Es: return 4;
        default: return 0;
    }
}

// --- numbers as they are given

// A number before it is judged: exactly as written (a double given by its
// shortest form), or NaN or an infinity by its name.
struct Number {
    Decimal exact;                    // a finite number
    std::optional<double> notFinite;  // NaN or an infinity

    bool finite() const { return !notFinite; }
};

Number fromDouble(double real) {
    if (!std::isfinite(real)) return {{}, real};
    return {decimalOf(real), std::nullopt};
}

// Decimal digits with an optional sign.
std::optional<Number> fromDigits(std::string_view text) {
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (text.size() == sign || text.find_first_not_of("0123456789", sign) != std::string_view::npos) {
        return std::nullopt;
    }
    return Number{*readDecimal(text), std::nullopt};
}

bool usesDecimalComma(Language language) { return writesDecimalComma(language); }

// A number typed as text: decimal, with the language's decimal separator
// and an optional exponent, or NaN and the infinities by their names. None
// when the text is no number.
std::optional<Number> parseNumber(std::string_view typed, Language language) {
    const std::string_view text = trimmed(typed);
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::string word = foldCase(text.substr(sign));
    if (word == "nan" || word == "inf" || word == "infinity") {
        const double named =
            word == "nan" ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        return Number{{}, text[0] == '-' ? -named : named};
    }
    const std::optional<Decimal> exact = readDecimal(text, usesDecimalComma(language) ? ',' : '.');
    if (!exact) return std::nullopt;
    return Number{*exact, std::nullopt};
}

// --- what a type holds

struct WholeRange {
    std::int64_t least, most;
};

DDLong sizeOf(const CDDType& type) {
    const DDLong size = type.size().value_or(4);
    return size >= 1 && size <= 4 ? size : 4;
}

// The numbers the host's value kinds hold for a whole-number type of its size.
WholeRange wholeRange(const CDDType& type) {
    const int bits = static_cast<int>(8 * sizeOf(type));
    if (type.getType() == DD_TYPE_INTEGER) {
        return {-(std::int64_t{1} << (bits - 1)), (std::int64_t{1} << (bits - 1)) - 1};
    }
    if (type.getType() == DD_TYPE_TIME_STAMP) return {0, UINT32_MAX};
    return {0, (std::int64_t{1} << bits) - 1};
}

// The whole number the type holds for what was given; none for a fraction or
// a number beyond the type's range.
std::optional<std::int64_t> wholeWithin(const Number& n, const WholeRange& range) {
    const std::optional<std::uint64_t> size = n.finite() ? wholeSize(n.exact) : std::nullopt;
    if (!size) return std::nullopt;
    if (!n.exact.negative) {
        if (*size > static_cast<std::uint64_t>(range.most)) return std::nullopt;
        return static_cast<std::int64_t>(*size);
    }
    if (range.least >= 0 || *size - 1 > static_cast<std::uint64_t>(-(range.least + 1))) return std::nullopt;
    return -static_cast<std::int64_t>(*size - 1) - 1;
}

// The number as a message writes it: whole numbers in full, others in their
// shortest exact form.
std::string written(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<long long>(number));
    }
    return shortestNumber(number);
}

std::string writtenFloat(float number) { return shortestNumber(number, true); }

std::string written(const CDDCommonVariant& value) {
    return value.isIntegral() ? std::to_string(value.integer()) : written(value.toDouble());
}

// A number in a message in the language: with a decimal comma where it
// writes one.
std::string writtenIn(std::string number, Language language) {
    if (usesDecimalComma(language)) {
        for (char& c : number) {
            if (c == '.') c = ',';
        }
    }
    return number;
}

// "a 2-byte unsigned integer", "a float", "a text of at most 32 characters".
std::string typeWords(const CDDType& type, Language language) {
    using T = RefusalText;
    const auto sized = [&](T kind) {
        const DDLong size = sizeOf(type);
        return refusalText(
            kind, language,
            {size == 1 ? refusalText(T::OneByte, language) : refusalText(T::Bytes, language, {std::to_string(size)})});
    };
    switch (type.getType()) {
        case DD_TYPE_FLOAT: return refusalText(T::TypeFloat, language);
        case DD_TYPE_STRING:
            return type.size() ? refusalText(T::TypeTextOf, language, {std::to_string(*type.size())})
                               : refusalText(T::TypeText, language);
        case DD_TYPE_TIME_STAMP: return refusalText(T::TypeTimeStamp, language);
        case DD_TYPE_INTEGER: return sized(T::TypeInteger);
        case DD_TYPE_UNSIGNED: return sized(T::TypeUnsigned);
        case DD_TYPE_ENUMERATED: return sized(T::TypeEnum);
        case DD_TYPE_BIT_ENUMERATED: return sized(T::TypeBitEnum);
    }
    return sized(T::TypeUnsigned);
}

// The description's ranges by their number: a least value, a most value, or
// both.
struct Range {
    std::optional<CDDCommonVariant> least, most;
};

std::vector<Range> rangesOf(const CDDType& type) {
    std::map<DDLong, Range> ranges;
    for (const auto& [number, least] : type.minValues()) ranges[number].least = least;
    for (const auto& [number, most] : type.maxValues()) ranges[number].most = most;
    std::vector<Range> out;
    for (auto& [number, range] : ranges) out.push_back(std::move(range));
    return out;
}

// A bound of a range as a message writes it: a float's in the shortest form
// that reads back as the same float (5279.58, never 5279.580078125).
std::string boundText(const CDDCommonVariant& bound, bool asFloat) {
    return asFloat && !bound.isIntegral() ? shortestNumber(bound.toDouble(), true) : written(bound);
}

// The description's ranges as a message writes them: "from 0 to 9999 m³/h",
// "of at least 0", "from 0 to 1 or from 5 to 9"; empty without one.
std::string rangeWords(const CDDType& type, const std::string& unit, Language language) {
    using T = RefusalText;
    const bool asFloat = type.getType() == DD_TYPE_FLOAT;
    const auto number = [&](const CDDCommonVariant& v) { return writtenIn(boundText(v, asFloat), language); };
    std::string out;
    for (const Range& range : rangesOf(type)) {
        out += out.empty() ? "" : refusalText(T::RangeOr, language);
        if (range.least && range.most)
            out += refusalText(T::RangeFromTo, language, {number(*range.least), number(*range.most)});
        else if (range.least)
            out += refusalText(T::RangeAtLeast, language, {number(*range.least)});
        else
            out += refusalText(T::RangeAtMost, language, {number(*range.most)});
    }
    return out.empty() || unit.empty() ? out : out + " " + unit;
}

// The forms a bound is written in: as a message writes it and, for a
// float's, the float itself and the double that holds it as the faces' JSON
// writes it (0.1, 0.100000001490116119384765625 and 0.10000000149011612).
std::vector<Decimal> boundForms(const CDDCommonVariant& bound, bool asFloat) {
    std::vector<Decimal> forms;
    if (const std::optional<Decimal> shown = readDecimal(boundText(bound, asFloat))) forms.push_back(*shown);
    const auto held = static_cast<float>(bound.toDouble());
    if (asFloat && !bound.isIntegral() && std::isfinite(held)) {
        forms.push_back(exactDecimal(held));
        forms.push_back(decimalOf(held));
    }
    return forms;
}

// Whether the value, as it was written, lies on the inner side of the bound
// (at most a most, at least a least) in a form the bound is written in. A
// value past every form is refused even where the float nearest it is the
// bound's (300.00001 against at most 300).
bool insideBound(const Decimal& value, const CDDCommonVariant& bound, bool asFloat, bool most) {
    const double real = bound.toDouble();
    if (std::isnan(real)) return false;
    if (std::isinf(real)) return most ? real > 0 : real < 0;
    for (const Decimal& form : boundForms(bound, asFloat)) {
        const int side = compare(value, form);
        if (most ? side <= 0 : side >= 0) return true;
    }
    return false;
}

// Whether the value lies in one of the description's ranges; true without
// ranges.
bool inRanges(const CDDType& type, const Decimal& value) {
    const std::vector<Range> ranges = rangesOf(type);
    if (ranges.empty()) return true;
    const bool asFloat = type.getType() == DD_TYPE_FLOAT;
    for (const Range& range : ranges) {
        if ((!range.least || insideBound(value, *range.least, asFloat, false)) &&
            (!range.most || insideBound(value, *range.most, asFloat, true))) {
            return true;
        }
    }
    return false;
}

// Whether a float holds the number: up to 3.4028235e+38 either side of 0,
// none nearer 0 than 1e-45 (the float's limits as the words write them).
bool floatHolds(const Decimal& value) {
    static const CDDCommonVariant most(FLT_MAX), least(FLT_TRUE_MIN);
    Decimal size = value;
    size.negative = false;
    return insideBound(size, most, true, true) && (size.zero() || insideBound(size, least, true, false));
}

// --- the checker

// Messages for a program name a variable by label and name; a person who
// types in a language reads them with the label alone.
bool forProgram(const CheckOptions& options) { return options.withName || options.typedIn == Language::AsGiven; }

// A refusal speaks the language chosen (the texts' or the one typed in),
// else English: never a label of one language in a sentence of another.
Language messageLanguage(const CheckOptions& options) {
    return messageLanguage(options.language != Language::AsGiven ? options.language : options.typedIn);
}

class Checker {
public:
    Checker(const CDDVariable& variable, const Given& given, const CheckOptions& options)
        : variable_(variable),
          type_(*variable.getTypeInfo()),
          given_(given),
          options_(options),
          secret_(facts::isSecret(variable.getcDefinition()->name().str())),
          edit_(options.source == Source::Edit || secret_) {}

    std::string named() const { return labelAndName(variable_, says(), forProgram(options_)); }

    CDDCommonVariant run() {
        if (type_.getType() == DD_TYPE_STRING) return text();
        if (given_.form == Given::Form::Literal) refuse(why(T::WhyNoTexts), false);
        const Number number = numberGiven();
        // A code is a whole number in the description's range, whatever
        // the source: no method and no device sees anything else.
        if (secret_ && (!number.finite() || !number.exact.whole() || !inRanges(type_, number.exact))) {
            refuse(why(T::WhyCodeRange, {rangeWords(type_, {}, says())}));
        }
        return type_.getType() == DD_TYPE_FLOAT ? real(number) : whole(number);
    }

private:
    // "LABEL (NAME) is TYPE: WHY, not GIVEN".
    using T = RefusalText;

    // The language the refusal speaks: the person's, English for programs.
    Language says() const { return messageLanguage(options_); }
    std::string why(T text, const std::vector<std::string>& parameters = {}) const {
        return refusalText(text, says(), parameters);
    }

    // "LABEL (NAME) is TYPE: WHY, not GIVEN".
    [[noreturn]] void refuse(const std::string& why, bool quoteGiven = true) const {
        const std::string type = secret_ ? refusalText(T::TypeCode, says()) : typeWords(type_, says());
        throw Refusal(Refusal::Kind::BadValue, T::IsType, {named(), type, why}, says(), quoteGiven ? notGiven() : "");
    }
    [[noreturn]] void refuseRange() const {
        throw Refusal(Refusal::Kind::BadValue, T::TakesRange, {named(), rangeWords(type_, options_.unit, says())},
                      says(), notGiven());
    }

    // ", not "GIVEN"" where the given value may be shown.
    std::string notGiven() const {
        if (secret_) return "";
        return refusalText(T::NotGiven, says(),
                           {quotedText(given_.form == Given::Form::Real ? written(given_.real) : given_.text)});
    }

    CDDCommonVariant text() const {
        if (given_.form != Given::Form::Text && given_.form != Given::Form::Literal) refuse(why(T::WhyText));
        const std::optional<std::string> latin1 = utf8ToLatin1(given_.text);
        if (!latin1) refuse(why(T::WhyLatin1));
        // The device's texts are printable: a control character (a NUL
        // above all, which ends a text for many readers) is no part of one.
        const auto control = [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
        };
        if (std::any_of(latin1->begin(), latin1->end(), control)) refuse(why(T::WhyControl));
        if (type_.size() && static_cast<DDLong>(latin1->size()) > *type_.size()) {
            throw Refusal(Refusal::Kind::BadValue, T::TakesAtMost,
                          {named(), std::to_string(*type_.size()), std::to_string(latin1->size())}, says());
        }
        return CDDCommonVariant(CStrPP(*latin1));
    }

    // What was given as a number; a text that is none may name an
    // enumerator.
    Number numberGiven() const {
        switch (given_.form) {
            case Given::Form::Real: return fromDouble(given_.real);
            case Given::Form::Whole:
                if (auto n = fromDigits(given_.text)) return *n;
                break;
            case Given::Form::Number:
                if (auto exact = readDecimal(given_.text)) return Number{*exact, std::nullopt};
                break;
            default:
                if (auto n = parseNumber(given_.text, options_.typedIn)) return *n;
                if (auto n = enumeratorNamed()) return *n;
                break;
        }
        if (usesDecimalComma(options_.typedIn) && given_.text.find('.') != std::string::npos) {
            refuse(why(T::WhyComma));
        }
        // A decimal comma typed in a language that writes a point: a number
        // once the comma is a point.
        if (options_.typedIn != Language::AsGiven && !usesDecimalComma(options_.typedIn) &&
            given_.text.find(',') != std::string::npos) {
            std::string pointed = given_.text;
            std::replace(pointed.begin(), pointed.end(), ',', '.');
            if (parseNumber(pointed, options_.typedIn)) refuse(why(T::WhyPoint));
        }
        // No digit at all: no number, which is what is wrong with it.
        if (!hasEnumerators() && !secret_ &&
            std::none_of(given_.text.begin(), given_.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw Refusal(Refusal::Kind::BadValue, T::NoNumber, {quotedText(given_.text), named()}, says());
        refuse(why(hasEnumerators() ? T::WhyDecimalOrValue : T::WhyDecimal, {whatItHolds()}));
    }

    bool hasEnumerators() const { return type_.enumerators().size() != 0 || type_.bitEnumerators().size() != 0; }

    // The enumerator (or bit enumerator) whose description, in any language,
    // is the text given, regardless of case. A description that several of
    // them share names none: it is refused, with their numbers, by which
    // each is named alone.
    std::optional<Number> enumeratorNamed() const {
        const std::string wanted = foldCase(trimmed(given_.text));
        if (wanted.empty()) return std::nullopt;
        const auto matches = [&](const CDDEnumerator& e) {
            const std::string description = e.getDescription().str();
            for (const std::string_view part : languageParts(description)) {
                if (foldCase(latin1ToUtf8(trimmed(part))) == wanted) return true;
            }
            return false;
        };
        std::vector<CDDCommonVariant> named;
        const auto note = [&named](const CDDCommonVariant& value) {
            if (std::none_of(named.begin(), named.end(), [&](const auto& v) { return v == value; }))
                named.push_back(value);
        };
        for (const CDDEnumerator& e : type_.enumerators().items()) {
            if (matches(e)) note(e.getValue());
        }
        for (const CDDBitEnumerator& e : type_.bitEnumerators().items()) {
            if (matches(e)) note(e.getValue());
        }
        if (named.empty()) return std::nullopt;
        if (named.size() > 1) {
            std::string numbers;
            for (const CDDCommonVariant& value : named) numbers += (numbers.empty() ? "" : ", ") + written(value);
            refuse(why(T::WhyNamesSeveral, {quotedText(given_.text), numbers}), false);
        }
        return fromDouble(named.front().toDouble());
    }

    std::string whatItHolds() const {
        if (secret_) return why(T::WhyCodeRange, {rangeWords(type_, {}, says())});
        if (type_.getType() == DD_TYPE_FLOAT) {
            return why(edit_ ? T::WhyFiniteFloat : T::WhyFloat,
                       {writtenIn(writtenFloat(FLT_MAX), says()), writtenIn(writtenFloat(FLT_TRUE_MIN), says())});
        }
        const WholeRange range = wholeRange(type_);
        return why(T::WhyWhole, {std::to_string(range.least), std::to_string(range.most)});
    }

    // A float: judged as written, within the float's range as the words
    // say it (up to 3.4028235e+38 either side of 0, none nearer 0 than
    // 1e-45) and, for an edit, the description's ranges; only then rounded
    // to the nearest float.
    CDDCommonVariant real(const Number& n) const {
        if (!n.finite()) {
            if (edit_) refuse(whatItHolds());
            return CDDCommonVariant(static_cast<float>(*n.notFinite));
        }
        if (!floatHolds(n.exact)) refuse(whatItHolds());
        if (edit_ && !inRanges(type_, n.exact)) refuseRange();
        const std::optional<float> held = nearestFloat(n.exact);
        if (!held) refuse(whatItHolds());
        return CDDCommonVariant(*held);
    }

    CDDCommonVariant whole(const Number& n) const {
        const std::optional<std::int64_t> within = wholeWithin(n, wholeRange(type_));
        if (!within) refuse(whatItHolds());
        const std::int64_t value = *within;
        if (edit_) {
            if (!inRanges(type_, n.exact)) refuseRange();
            if (type_.getType() == DD_TYPE_ENUMERATED && !isEnumerator(value)) refuse(why(T::WhyOneOf));
            if (type_.getType() == DD_TYPE_BIT_ENUMERATED && (value & ~knownBits()) != 0) {
                refuse(why(T::WhyBits));
            }
        }
        if (value <= INT32_MAX) return CDDCommonVariant(static_cast<int>(value));
        return CDDCommonVariant(static_cast<unsigned>(value));
    }

    bool isEnumerator(std::int64_t value) const {
        for (const CDDEnumerator& e : type_.enumerators().items()) {
            if (e.getValue().isNumeric() && e.getValue().toDouble() == static_cast<double>(value)) return true;
        }
        return false;
    }

    std::int64_t knownBits() const {
        std::int64_t bits = 0;
        for (const CDDBitEnumerator& e : type_.bitEnumerators().items()) bits |= e.getValue().integer();
        return bits;
    }

    const CDDVariable& variable_;
    const CDDType& type_;
    const Given& given_;
    const CheckOptions& options_;
    const bool secret_;
    const bool edit_;  // the rules of an edit: a person's input, or a code
};

// --- the formatter

// The value in its shortest exact form.
std::string shortest(const CDDCommonVariant& value) {
    if (value.isIntegral()) return std::to_string(value.integer());
    char buffer[64];
    const auto done = value.kind() == CDDCommonVariant::Float
                          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value.toDouble()))
                          : std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
    return std::string(buffer, done.ptr);
}

// Whether the text (a decimal point) reads back as the value: as the same
// float for a float's, the same double otherwise.
bool readsBackAs(const std::string& text, const CDDCommonVariant& value) {
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    if (value.kind() == CDDCommonVariant::Float)
        return static_cast<float>(read) == static_cast<float>(value.toDouble()) ||
               (std::isnan(read) && std::isnan(value.toDouble()));
    return read == value.toDouble() || (std::isnan(read) && std::isnan(value.toDouble()));
}

std::string withDecimalComma(std::string text) {
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

}  // namespace

Language messageLanguage(Language chosen) { return chosen == Language::AsGiven ? Language::En : chosen; }

std::string shortestNumber(double number, bool asFloat) {
    if (std::isnan(number)) return kNotANumber;
    if (std::isinf(number)) return number < 0 ? kMinusInfinity : kInfinity;
    char buffer[64];
    const auto done = asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(number))
                              : std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, done.ptr);
}

Given Given::ofJson(const Json& json, Language language) {
    if (json.is_string()) return ofText(json.get<std::string>());
    if (const auto written = numberAsWritten(json)) return ofNumber(std::string(*written));
    if (json.is_number_unsigned()) return ofWhole(std::to_string(json.get<std::uint64_t>()));
    if (json.is_number_integer()) return ofWhole(json.get<std::int64_t>());
    if (json.is_number_float()) return ofReal(json.get<double>());
    const Language says = messageLanguage(language);
    const RefusalText kind = json.is_null()      ? RefusalText::JsonNull
                             : json.is_boolean() ? RefusalText::JsonBoolean
                             : json.is_array()   ? RefusalText::JsonArray
                                                 : RefusalText::JsonObject;
    throw Refusal(Refusal::Kind::BadValue, RefusalText::NumberOrText, {refusalText(kind, says)}, says);
}

CDDCommonVariant check(const CDDVariable& variable, const Given& given, const CheckOptions& options) {
    if (!variable.getTypeInfo()) {
        const Language says = messageLanguage(options);
        throw Refusal(Refusal::Kind::NotNow, RefusalText::NoType, {labelAndName(variable, says, forProgram(options))},
                      says);
    }
    return Checker(variable, given, options).run();
}

void refuseUnlessWritable(const CDDVariable& variable, Language language, Language typedIn) {
    if (!variable.handlingPut() || variable.getHandling(DD_HANDLING_WRITE)) return;
    CheckOptions options;
    options.language = language;
    options.typedIn = typedIn;
    const Language says = messageLanguage(options);
    throw Refusal(Refusal::Kind::NotNow, RefusalText::ReadOnlyNow, {labelAndName(variable, says, forProgram(options))},
                  says);
}

std::string formatValue(const CDDVariable& variable, const CDDCommonVariant& value, Language language, bool edit,
                        std::string* problem) {
    if (value.kind() == CDDCommonVariant::Text) return latin1ToUtf8(value.toText().str());
    const CDDType* type = variable.getTypeInfo();
    if (!type || !value.isNumeric()) return shortest(value);
    if (type->getType() == DD_TYPE_ENUMERATED && !edit) {
        for (const CDDEnumerator& e : type->enumerators().items()) {
            if (e.getValue() == value) return textIn(e.getDescription(), language);
        }
        return shortest(value);
    }
    if (type->getType() == DD_TYPE_BIT_ENUMERATED && !edit) {
        const std::int64_t bits = value.isIntegral() ? value.integer() : static_cast<std::int64_t>(value.toDouble());
        std::string out;
        std::int64_t named = 0;
        for (const CDDBitEnumerator& e : type->bitEnumerators().items()) {
            const std::int64_t bit = e.getValue().integer();
            if (bit == 0 || (bits & bit) != bit) continue;
            out += (out.empty() ? "" : ", ") + textIn(e.getDescription(), language);
            named |= bit;
        }
        if ((bits & ~named) != 0) {
            char hex[32];
            std::snprintf(hex, sizeof hex, "0x%llX", static_cast<unsigned long long>(bits & ~named));
            out += (out.empty() ? "" : ", ") + std::string(hex);
        }
        return out;
    }
    if (type->getType() == DD_TYPE_ENUMERATED || type->getType() == DD_TYPE_BIT_ENUMERATED) return shortest(value);
    // The text by the display or the edit format; the shortest exact form
    // where there is none, or none the host can use.
    const auto byFormat = [&](bool byEdit, std::string* why) {
        const std::optional<CStrPP>& format = byEdit ? type->editFormat() : type->displayFormat();
        std::string out;
        if (format) {
            std::string problemOf;
            if (auto text = formatNumber(format->str(), value, &problemOf)) {
                out = std::string(trimmed(*text));
            } else if (why) {
                *why = (byEdit ? "the edit format " : "the display format ") + problemOf;
            }
        }
        return out.empty() ? shortest(value) : out;
    };
    std::string out = byFormat(edit, problem);
    // A float has one form, shown and edited alike: the formats' text where
    // both give the same one and it reads back as the same float; where they
    // give the same one that does not, the same conversion at the least
    // precision that reads back (so a variable of one format writes all its
    // values alike: "1E-38" and "1.1754944E-38" by "%G"); else the shortest
    // form that reads back.
    if (type->getType() == DD_TYPE_FLOAT) {
        const std::string other = byFormat(!edit, nullptr);
        if (out == other && !readsBackAs(out, value)) {
            out = shortest(value);
            const std::optional<CStrPP>& format = type->displayFormat();
            for (int precision = 0; format && std::isfinite(value.toDouble()) && precision <= 99; ++precision) {
                const std::optional<std::string> text = formatNumber(format->str(), value, precision);
                if (!text) break;
                const std::string written(trimmed(*text));
                if (readsBackAs(written, value)) {
                    out = written;
                    break;
                }
            }
        } else if (out != other) {
            out = shortest(value);
        }
    }
    return usesDecimalComma(language) ? withDecimalComma(out) : out;
}

std::string refusalText(RefusalText text, Language language, const std::vector<std::string>& parameters) {
    const std::string pattern = kRefusalTexts[static_cast<std::size_t>(text)][column(language)];
    std::string out;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '0' &&
            pattern[at + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[at + 1] - '0');
            if (n < parameters.size()) out += parameters[n];
            at += 2;
        } else {
            out += pattern[at];
        }
    }
    return out;
}

Refusal::Refusal(Kind kind, RefusalText text, std::vector<std::string> parameters, Language language,
                 const std::string& after)
    : std::runtime_error(refusalText(text, language, parameters) + after),
      kind_(kind),
      text_(text),
      parameters_(std::move(parameters)) {}

bool isCode(std::string_view variable) { return facts::isSecret(variable); }

Json shownJson(std::string_view variable, const CDDCommonVariant& value) {
    return isCode(variable) ? Json(facts::kMasked) : taggedJson(value);
}

std::string shownText(const CDDVariable& variable, const CDDCommonVariant& value, Language language) {
    if (isCode(variable.getcDefinition()->name().str())) return facts::kMasked;
    return formatValue(variable, value, language, false);
}

VariableState variableState(const CDDVariable& variable, const std::optional<CDDCommonVariant>& value,
                            Language language, std::string unit, std::string unitRelation) {
    VariableState state;
    state.unit = std::move(unit);
    state.unitRelation = std::move(unitRelation);
    if (value && isCode(variable.getcDefinition()->name().str())) {
        state.masked = true;
        state.text = state.editText = facts::kMasked;
        return state;
    }
    state.value = value;
    if (value) {
        state.text = formatValue(variable, *value, language, false, &state.formatProblem);
        std::string editProblem;
        state.editText = formatValue(variable, *value, language, true, &editProblem);
        if (state.formatProblem.empty()) state.formatProblem = editProblem;
    }
    return state;
}

std::string labelAndName(const CDDObject& object, Language language, bool withName) {
    const std::string name = latin1ToUtf8(object.getcDefinition()->name().str());
    const auto* texts = dynamic_cast<const CDDTexts*>(&object);
    if (!texts || !texts->label()) return name;
    // A message is in one language: English where the texts are asked as given.
    const Language shown = language == Language::AsGiven ? Language::En : language;
    const std::string label = std::string(trimmed(textIn(*texts->label(), shown)));
    if (label.empty() || label == name) return name;
    return withName ? label + " (" + name + ")" : label;
}

}  // namespace ddm::host
