/// \file
/// A text of the module in one language. The module's texts carry their
/// languages in one string: the English part first, then each further
/// language's part after its marker ("Write Locking  |de|Schreibverriegelung
/// |fr|..."). Every face of the reference host that shows a text in one
/// language asks inLanguage for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ddm::host {

/// AsGiven leaves a text as the module gives it, markers and all; the others
/// are the languages of the word table (host/words.def).
enum class Language {
    AsGiven,
#define DDM_LANGUAGE(symbol, code, name, decimalComma) symbol,
#include "host/words.def"
};

/// The language of a code: "en", "de", "fr", "it" or "es"; none for any other.
std::optional<Language> parseLanguage(std::string_view code);

/// The part of the text in that language, else its English part, as a host
/// shows it; AsGiven: the text unchanged.
///
/// How the device writes its texts, and how they are read here:
/// - A marker is a language code between bars: |en|, |de|, |fr|, |it|, |es|,
///   and |sp| for Spanish as one method writes it. Extra bars around the code
///   belong to the marker ("Volumenfluss||fr||Debit"); any other word between
///   bars is text.
/// - What stands before the first marker is the English part; a text may also
///   mark its English part with |en|. A text without markers is English only.
/// - Blanks before a marker separate the parts (two, three or none) and are
///   dropped; blanks after a marker begin the part (a help text's indent).
/// - A part that is missing or empty counts as missing: the English part stands
///   in for it; where there is no English part either, the text's first part.
/// The markers are ASCII, so the text may be ISO 8859-1 or UTF-8.
std::string inLanguage(std::string_view text, Language language);
/// The same part, as a view of the text.
std::string_view languagePart(std::string_view text, Language language);

/// Every part of the text, each as inLanguage would give it, in the text's
/// order (a text without markers: the whole text); none for an empty text.
std::vector<std::string_view> languageParts(std::string_view text);

}  // namespace ddm::host
