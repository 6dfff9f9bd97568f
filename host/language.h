// The one place that picks a text's wording in one language. The module's
// texts carry their translations behind language markers: "Totalizer|de|
// Summenzähler|fr|Totalisateur"; the wording before the first marker is the
// English one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ddm::host {

enum class Language { AsGiven, En, De, Fr, It, Es };

// The language of a code ("en", "de", "fr", "it", "es"; "as-given" for the
// texts as the module gives them); nothing for any other code.
std::optional<Language> parseLanguage(std::string_view code);

// The text's wording in the language, without the blanks around it; the
// English wording where the text has none in that language. AsGiven gives the
// text unchanged.
std::string inLanguage(std::string_view text, Language language);

}  // namespace ddm::host
