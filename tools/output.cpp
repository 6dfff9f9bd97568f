#include "tools/output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <vector>

namespace ddhost {
namespace {

constexpr std::size_t kQuotedLimit = 40;  // characters of a quoted input
constexpr std::size_t kWordLimit = 60;    // characters of any one word of an error line
constexpr std::size_t kLineLimit = 300;   // characters of an error line
constexpr char kEllipsis[] = "\u2026";
constexpr char kReplacement[] = "\uFFFD";

// The length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// The text's characters, each as its UTF-8 bytes: a malformed byte becomes
// U+FFFD, a control character \xNN.
std::vector<std::string> characters(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            out.emplace_back(kReplacement);
            at += 1;
            continue;
        }
        if (lead < 0x20 || lead == 0x7F)
            out.push_back({'\\', 'x', digits[lead >> 4], digits[lead & 15]});
        else
            out.push_back(text.substr(at, length));
        at += length;
    }
    return out;
}

// The first `limit` characters, and "…" when there were more.
std::string cut(const std::vector<std::string>& chars, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < chars.size() && i < limit; ++i) out += chars[i];
    if (chars.size() > limit) out += kEllipsis;
    return out;
}

std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// An object or array one member a line; arrays inside it likewise, objects
// on one line.
void printOpen(std::ostream& out, const Json& json, const std::string& indent) {
    const bool object = json.is_object();
    if (json.empty()) {
        out << dumped(json);
        return;
    }
    out << (object ? '{' : '[');
    const std::string inner = indent + "  ";
    for (auto it = json.begin(); it != json.end(); ++it) {
        out << (it == json.begin() ? "\n" : ",\n") << inner;
        if (object) out << dumped(it.key()) << ": ";
        if (it->is_array())
            printOpen(out, *it, inner);
        else
            out << dumped(*it);
    }
    out << '\n' << indent << (object ? '}' : ']');
}

// The members that hold values, not the module's texts: the host's and the
// device's values, a command's data, a method's locals, what a builtin put or
// a user answered.
const char* const kValueMembers[] = {"values", "device", "data", "locals", "value", "answer", "entered"};

bool holdsValues(const std::string& member) {
    return std::any_of(std::begin(kValueMembers), std::end(kValueMembers),
                       [&](const char* name) { return member == name; });
}

void resolve(Json& json, ddm::host::Language language) {
    if (json.is_string()) {
        json = ddm::host::inLanguage(json.get_ref<const std::string&>(), language);
    } else if (json.is_array()) {
        for (Json& element : json) resolve(element, language);
    } else if (json.is_object()) {
        for (auto& [member, value] : json.items()) {
            if (!holdsValues(member)) resolve(value, language);
        }
    }
}

}  // namespace

Json inLanguage(Json json, ddm::host::Language language) {
    if (language != ddm::host::Language::AsGiven) resolve(json, language);
    return json;
}

std::string inQuotes(const std::string& input) { return '"' + cut(characters(input), kQuotedLimit) + '"'; }

std::string errorLine(const std::string& text) {
    std::vector<std::string> kept;
    std::size_t word = 0;
    for (std::string& c : characters(text)) {
        word = c == " " ? 0 : word + 1;
        if (word <= kWordLimit)
            kept.push_back(std::move(c));
        else if (word == kWordLimit + 1)
            kept.emplace_back(kEllipsis);
    }
    return cut(kept, kLineLimit);
}

void printJson(const Json& json, bool compact) {
    if (!compact) {
        std::cout << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    } else if (json.is_structured()) {
        printOpen(std::cout, json, "");
        std::cout << '\n';
    } else {
        std::cout << dumped(json) << '\n';
    }
}

std::optional<std::string> outputFailure() {
    std::cout.flush();
    if (std::cout) return std::nullopt;
    // Nothing but the failed write or flush set errno since.
    const int error = errno;
    return std::string("cannot write the output") + (error ? std::string(": ") + std::strerror(error) : "");
}

}  // namespace ddhost
