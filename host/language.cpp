#include "host/language.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace ddm::host {
namespace {

struct Code {
    std::string_view code;
    Language language;
};

// The codes a host is asked for.
constexpr Code kCodes[] = {
#define DDM_LANGUAGE(symbol, code, name, decimalComma) {code, Language::symbol},
#include "host/words.def"
};
// The codes the device writes in its texts: those, and one of its own.
constexpr Code kMarkerCodes[] = {
#define DDM_LANGUAGE(symbol, code, name, decimalComma) {code, Language::symbol},
#include "host/words.def"
    {"sp", Language::Es},
};

template <std::size_t N>
std::optional<Language> languageOf(const Code (&codes)[N], std::string_view code) {
    const auto found = std::find_if(std::begin(codes), std::end(codes), [&](const Code& c) { return c.code == code; });
    if (found == std::end(codes)) return std::nullopt;
    return found->language;
}

// The language of the marker code that stands between single bars at `at`
// ("|de|" from its first bar), if one does.
std::optional<Language> codeBetweenBars(std::string_view text, std::size_t at) {
    if (at + 4 > text.size() || text[at] != '|' || text[at + 3] != '|') return std::nullopt;
    return languageOf(kMarkerCodes, text.substr(at + 1, 2));
}

struct Marker {
    std::size_t begin;  // its first bar
    std::size_t end;    // just after its last bar
    Language language;
};

// The marker that begins at `at`: a run of bars, a code, a run of bars, the
// last run not reaching into the next marker.
std::optional<Marker> markerAt(std::string_view text, std::size_t at) {
    std::size_t code = at;
    while (code < text.size() && text[code] == '|') ++code;
    if (code == at) return std::nullopt;
    const auto language = codeBetweenBars(text, code - 1);
    if (!language) return std::nullopt;
    std::size_t end = code + 3;
    while (end < text.size() && text[end] == '|' && !codeBetweenBars(text, end)) ++end;
    return Marker{at, end, *language};
}

struct Part {
    Language language;
    std::string_view text;
};

std::string_view withoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Hands each of the text's parts, in order, to `take(part)`; empty ones
// left out.
template <class Take>
void eachPart(std::string_view text, Take take) {
    Language language = Language::En;
    std::size_t partBegin = 0;
    auto close = [&](std::size_t partEnd, bool beforeMarker) {
        std::string_view part = text.substr(partBegin, partEnd - partBegin);
        if (beforeMarker) part = withoutTrailingBlanks(part);
        if (!part.empty()) take(Part{language, part});
    };
    for (std::size_t at = text.find('|'); at != std::string_view::npos; at = text.find('|', at)) {
        const auto marker = markerAt(text, at);
        if (!marker) {
            while (at < text.size() && text[at] == '|') ++at;
            continue;
        }
        close(marker->begin, true);
        language = marker->language;
        partBegin = at = marker->end;
    }
    close(text.size(), false);
}

}  // namespace

std::optional<Language> parseLanguage(std::string_view code) { return languageOf(kCodes, code); }

std::vector<std::string_view> languageParts(std::string_view text) {
    std::vector<std::string_view> out;
    eachPart(text, [&](const Part& part) { out.push_back(part.text); });
    return out;
}

std::string_view languagePart(std::string_view text, Language language) {
    if (language == Language::AsGiven) return text;
    // The part in the language, else the English part, else the first.
    std::optional<std::string_view> asked, english, first;
    eachPart(text, [&](const Part& part) {
        if (!first) first = part.text;
        if (!english && part.language == Language::En) english = part.text;
        if (!asked && part.language == language) asked = part.text;
    });
    return asked ? *asked : english ? *english : first.value_or(std::string_view());
}

std::string inLanguage(std::string_view text, Language language) { return std::string(languagePart(text, language)); }

}  // namespace ddm::host
