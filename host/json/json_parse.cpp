#include "host/json/json_parse.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/decimal.h"
#include "host/json/json.h"
#include "host/session/values.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// A name as a refusal shows it: its first 40 bytes, cut before a character,
// not inside one.
std::string shortened(const std::string& name) {
    constexpr std::size_t kShown = 40;
    if (name.size() <= kShown) return name;
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end) + "…";
}

bool isJsonDigit(char c) { return c >= '0' && c <= '9'; }

// A JSON text read into a Json, one value in one pass. An object's members
// are gathered in a list of their own (a name found by hash once there are
// many) and moved into the object once it ends: the object's own list keeps
// its names const, so it would copy every one each time it grows.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The value the whole text holds, or none with fault() saying why.
    std::optional<Json> read() {
        // A byte order mark may stand before the value, as text editors save it.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
        Json out;
        blanks();
        if (!value(out, 0)) return std::nullopt;
        blanks();
        if (at_ != text_.size()) return fail();
        return out;
    }

    const JsonFault& fault() const { return fault_; }

private:
    using Members = std::vector<std::pair<std::string, Json>>;
    // Below this many members a name given twice is looked for among them,
    // from it in an index made then: most objects are small (a tagged value
    // has one member), and an index made for each costs more than the search.
    static constexpr std::size_t kIndexedFrom = 16;

    // A syntax error at the byte read now (one past the end where the text
    // ended too soon).
    std::nullopt_t fail() {
        fault_ = JsonFault{JsonFault::Kind::Syntax, at_ + 1, {}};
        return std::nullopt;
    }
    bool failed() {
        fail();
        return false;
    }

    bool more() const { return at_ < text_.size(); }
    char now() const { return text_[at_]; }
    bool take(char c) {
        if (!more() || now() != c) return false;
        ++at_;
        return true;
    }
    void blanks() {
        while (more() && (now() == ' ' || now() == '\t' || now() == '\n' || now() == '\r')) ++at_;
    }

    // The value that begins here, inside `depth` open arrays and objects.
    bool value(Json& out, std::size_t depth) {
        if (!more()) return failed();
        switch (now()) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': return word("true", Json(true), out);
            case 'f': return word("false", Json(false), out);
            case 'n': return word("null", Json(nullptr), out);
            default: return number(out);
        }
    }

    bool word(std::string_view spelt, Json meant, Json& out) {
        for (const char c : spelt) {
            if (!take(c)) return failed();
        }
        out = std::move(meant);
        return true;
    }

    bool opened(std::size_t depth) {
        if (depth < kJsonDepthLimit) return true;
        fault_ = JsonFault{JsonFault::Kind::TooDeep, 0, {}};
        return false;
    }

    bool array(Json& out, std::size_t depth) {
        if (!opened(depth)) return false;
        ++at_;
        out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        blanks();
        if (take(']')) return true;
        while (true) {
            blanks();
            Json element;
            if (!value(element, depth + 1)) return false;
            elements.push_back(std::move(element));
            blanks();
            if (take(']')) return true;
            if (!take(',')) return failed();
        }
    }

    bool object(Json& out, std::size_t depth) {
        if (!opened(depth)) return false;
        ++at_;
        Members members;
        std::unordered_map<std::string, std::size_t> places;  // their places by name, from kIndexedFrom members
        blanks();
        if (!take('}')) {
            while (true) {
                blanks();
                if (!more() || now() != '"') return failed();
                std::string name;
                if (!string(name)) return false;
                if (named(members, places, name)) {
                    fault_ = JsonFault{JsonFault::Kind::NameTwice, 0, shortened(name)};
                    return false;
                }
                blanks();
                if (!take(':')) return failed();
                blanks();
                Json member;
                if (!value(member, depth + 1)) return false;
                members.emplace_back(std::move(name), std::move(member));
                blanks();
                if (take('}')) break;
                if (!take(',')) return failed();
            }
        }
        out = Json::object();
        auto& object = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
        object.reserve(members.size());
        for (auto& [name, member] : members) object.emplace_back(std::move(name), std::move(member));
        return true;
    }

    // Whether the object has a member of that name (else, once it is
    // indexed, the name is noted at the place the next member takes).
    static bool named(const Members& members, std::unordered_map<std::string, std::size_t>& places,
                      const std::string& name) {
        if (members.size() < kIndexedFrom) {
            return std::any_of(members.begin(), members.end(),
                               [&name](const auto& member) { return member.first == name; });
        }
        if (places.empty()) {
            for (std::size_t at = 0; at < members.size(); ++at) places.emplace(members[at].first, at);
        }
        return !places.emplace(name, members.size()).second;
    }

    // A string, its escapes undone; only well-formed UTF-8 and no control
    // character unescaped.
    bool string(std::string& out) {
        ++at_;
        while (true) {
            const std::size_t run = at_;
            while (more() && now() != '"' && now() != '\\' && static_cast<unsigned char>(now()) >= 0x20 &&
                   static_cast<unsigned char>(now()) < 0x80) {
                ++at_;
            }
            out.append(text_, run, at_ - run);
            if (!more()) return failed();
            const auto byte = static_cast<unsigned char>(now());
            if (byte == '"') {
                ++at_;
                return true;
            }
            if (byte < 0x20) return failed();
            if (byte >= 0x80) {
                const std::size_t length = utf8SequenceLength(text_, at_);
                if (length == 0) return failed();
                out.append(text_, at_, length);
                at_ += length;
                continue;
            }
            ++at_;  // the backslash
            if (!escape(out)) return false;
        }
    }

    bool escape(std::string& out) {
        if (!more()) return failed();
        const char c = now();
        const char* const from = "\"\\/bfnrt";
        const char* const to = "\"\\/\b\f\n\r\t";
        for (int i = 0; from[i]; ++i) {
            if (c == from[i]) {
                out += to[i];
                ++at_;
                return true;
            }
        }
        if (c != 'u') return failed();
        ++at_;
        std::uint32_t code = 0;
        if (!hex(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return failed();  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {                 // a high surrogate: a low one follows
            std::uint32_t low = 0;
            if (!take('\\') || !take('u')) return failed();
            if (!hex(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return failed();
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // Four hexadecimal digits.
    bool hex(std::uint32_t& code) {
        for (int i = 0; i < 4; ++i) {
            if (!more()) return failed();
            const char c = now();
            const int digit = isJsonDigit(c)         ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return failed();
            code = code * 16 + static_cast<std::uint32_t>(digit);
            ++at_;
        }
        return true;
    }

    bool digits() {
        if (!more() || !isJsonDigit(now())) return failed();
        while (more() && isJsonDigit(now())) ++at_;
        return true;
    }

    // A number: a whole one within 64 bits as an integer, any other as the
    // double that is the number written, else as written.
    bool number(Json& out) {
        const std::size_t first = at_;
        take('-');
        if (!more() || !isJsonDigit(now())) return failed();
        if (!take('0') && !digits()) return false;
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!digits()) return false;
        }
        if (more() && (now() == 'e' || now() == 'E')) {
            ++at_;
            whole = false;
            if (more() && (now() == '+' || now() == '-')) ++at_;
            if (!digits()) return false;
        }
        const std::string_view text = text_.substr(first, at_ - first);
        const char* const end = text.data() + text.size();
        if (whole) {
            std::int64_t integer = 0;
            std::uint64_t size = 0;
            if (text[0] == '-' && std::from_chars(text.data(), end, integer).ec == std::errc()) {
                out = integer;
                return true;
            }
            if (text[0] != '-' && std::from_chars(text.data(), end, size).ec == std::errc()) {
                out = size;
                return true;
            }
        }
        const Decimal written = *readDecimal(text);
        if (written.zero()) {
            out = text[0] == '-' ? -0.0 : 0.0;
            return true;
        }
        // The double nearest it where that double is the number written: by
        // its shortest form, or rounded to as many digits as were written
        // (as a program prints a double: 0.10000000000000001 by %.17g, its
        // exact value by enough digits). A double written to 15 digits is
        // so without a look: within a double's normal range, 15 digits read
        // back as written (most numbers a file holds).
        double nearest = 0;
        const bool read = std::from_chars(text.data(), end, nearest).ec == std::errc() && nearest != 0;
        if (read && written.digits.size() <= 15 && std::fabs(nearest) >= DBL_MIN) {
            out = nearest;
        } else if (read && (compare(decimalOf(nearest), written) == 0 ||
                            compare(roundedDecimal(nearest, written.digits.size()), written) == 0)) {
            out = nearest;
        } else {
            out = writtenNumber(text);
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    JsonFault fault_;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text, JsonFault* fault) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (fault) *fault = JsonFault{JsonFault::Kind::Nul, nul + 1, {}};
        return std::nullopt;
    }
    JsonReader reader(text);
    std::optional<Json> read = reader.read();
    if (!read && fault) *fault = reader.fault();
    return read;
}

Json writtenNumber(std::string_view text) {
    return Json::binary(Json::binary_t::container_type(text.begin(), text.end()), kWrittenNumber);
}

std::optional<std::string_view> numberAsWritten(const Json& value) {
    if (!value.is_binary()) return std::nullopt;
    const Json::binary_t& bytes = value.get_binary();
    if (!bytes.has_subtype() || bytes.subtype() != kWrittenNumber) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool isNumber(const Json& value) { return value.is_number() || numberAsWritten(value); }

std::optional<Json> parseJson(std::string_view text, std::string* why) {
    JsonFault fault;
    std::optional<Json> parsed = parseJson(text, &fault);
    if (!parsed && why) *why = jsonFaultText(fault, Language::AsGiven);
    return parsed;
}

std::string jsonFaultText(const JsonFault& fault, Language language) {
    switch (fault.kind) {
        case JsonFault::Kind::Nul: return refusalText(RefusalText::JsonNul, language, {std::to_string(fault.at)});
        case JsonFault::Kind::NameTwice:
            return refusalText(RefusalText::JsonNameTwice, language, {'"' + fault.name + '"'});
        case JsonFault::Kind::TooDeep:
            return refusalText(RefusalText::JsonTooDeep, language, {std::to_string(kJsonDepthLimit)});
        case JsonFault::Kind::Syntax: break;
    }
    return refusalText(RefusalText::JsonSyntax, language, {std::to_string(fault.at)});
}

}  // namespace ddm::host
