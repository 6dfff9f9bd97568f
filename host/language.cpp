#include "host/language.h"

namespace ddm::host {
namespace {

struct Code {
    std::string_view code;
    Language language;
};

constexpr Code kCodes[] = {
    {"as-given", Language::AsGiven},
    {"en", Language::En},
    {"de", Language::De},
    {"fr", Language::Fr},
    {"it", Language::It},
    {"es", Language::Es},
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The position of the next marker "|xx|" from `from`, or npos.
std::size_t nextMarker(std::string_view text, std::size_t from) {
    for (auto at = text.find('|', from); at != std::string_view::npos; at = text.find('|', at + 1)) {
        if (at + 3 < text.size() && text[at + 3] == '|') return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<Language> parseLanguage(std::string_view code) {
    for (const Code& c : kCodes) {
        if (c.code == code) return c.language;
    }
    return std::nullopt;
}

std::string inLanguage(std::string_view text, Language language) {
    if (language == Language::AsGiven) return std::string(text);
    std::string_view wanted;
    for (const Code& c : kCodes) {
        if (c.language == language) wanted = c.code;
    }
    const std::size_t first = nextMarker(text, 0);
    std::string_view english = text.substr(0, first);
    for (std::size_t at = first; at != std::string_view::npos;) {
        const std::size_t next = nextMarker(text, at + 4);
        const std::string_view code = text.substr(at + 1, 2);
        const std::string_view wording = text.substr(at + 4, next == std::string_view::npos ? next : next - at - 4);
        if (code == wanted) return std::string(trimmed(wording));
        if (code == "en") english = wording;
        at = next;
    }
    return std::string(trimmed(english));
}

}  // namespace ddm::host
