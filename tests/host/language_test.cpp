// Texts in one language: the device's texts as it writes them, and what a
// host shows of each in each language.
#include <string>

#include <gtest/gtest.h>

#include "host/language.h"

namespace {

using ddm::host::inLanguage;
using ddm::host::Language;
using ddm::host::parseLanguage;

struct Row {
    const char* text;
    Language language;
    const char* shown;
};

// clang-format off
const Row kRows[] = {
    // Parts separated by two blanks; the German part, the Spanish part, English.
    {"Write Locking  |de|Schreibverriegelung  |fr|Verrouillage  |it|Chiusura  |es|Cierre", Language::De, "Schreibverriegelung"},
    {"Write Locking  |de|Schreibverriegelung  |fr|Verrouillage  |it|Chiusura  |es|Cierre", Language::Es, "Cierre"},
    {"Write Locking  |de|Schreibverriegelung  |fr|Verrouillage  |it|Chiusura  |es|Cierre", Language::En, "Write Locking"},
    // No blanks between the parts; three blanks before one marker.
    {"TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG",                   Language::Fr, "NOM REPERE"},
    {"Mode  |de|Betriebsart  |fr|Mode   |it|Modo  |es|Modo",                     Language::Fr, "Mode"},
    // A part missing: the English part stands in, also where Spanish is missing.
    {"TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG",                          Language::De, "TAG"},
    {"TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG",                   Language::Es, "TAG NAME"},
    // An explicit English marker, with and without other languages.
    {"|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE",                       Language::De, "VOLUMENFLUSS"},
    {"|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE",                       Language::It, "VOLUME FLOW"},
    {"|en|m³",                                                                   Language::De, "m³"},
    {"|en|m³",                                                                   Language::En, "m³"},
    // The Spanish part marked the device's own way.
    {"Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente", Language::Es, "Arranque en caliente"},
    {"Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente", Language::It, "Avvio a caldo"},
    // Doubled bars around a marker belong to it.
    {"Volume Flow|de|Volumenfluss||fr||Debit Volumique||it||Portata Volumetr",   Language::De, "Volumenfluss"},
    {"Volume Flow|de|Volumenfluss||fr||Debit Volumique||it||Portata Volumetr",   Language::Fr, "Debit Volumique"},
    {"Volume Flow|de|Volumenfluss||fr||Debit Volumique||it||Portata Volumetr",   Language::It, "Portata Volumetr"},
    // An empty part counts as missing, and does not swallow the next marker.
    {"Flow|de||fr|Debit",                                                        Language::De, "Flow"},
    {"Flow|de||fr|Debit",                                                        Language::Fr, "Debit"},
    {"Flow  |de|  |fr|Debit",                                                    Language::De, "Flow"},
    // A multi-line help text: blanks after a marker are the part's indent, a
    // line break before it the English part's own.
    {"  #692 SIM.\n  Remedy: Switch off.\n\n  |de|  #001 FEHLER\n  Behebung: Austauschen.\n", Language::De, "  #001 FEHLER\n  Behebung: Austauschen.\n"},
    {"  #692 SIM.\n  Remedy: Switch off.\n\n  |de|  #001 FEHLER\n  Behebung: Austauschen.\n", Language::Fr, "  #692 SIM.\n  Remedy: Switch off.\n\n"},
    // Bars that mark no language are text; so is a code the device never uses.
    {"A|B|C|de|X|Y",                                                             Language::De, "X|Y"},
    {"Min|max|de|Min|Max",                                                       Language::En, "Min|max"},
    {"Flow|nl|Debiet",                                                           Language::De, "Flow|nl|Debiet"},
    {"Flow|DE|Durchfluss",                                                       Language::De, "Flow|DE|Durchfluss"},
    // Access-key marks and the blanks of a text without markers are its own.
    {"&Device  |de|&Gerät  |fr|&Appareil",                                       Language::De, "&Gerät"},
    {"  Flow  ",                                                                 Language::De, "  Flow  "},
    {"Cierre de ",                                                               Language::Es, "Cierre de "},
    // No English part: the first part the text has; nothing at all: nothing.
    {"|de|Nur deutsch|fr|Seulement",                                             Language::It, "Nur deutsch"},
    {"  |de|Nur deutsch",                                                        Language::En, "Nur deutsch"},
    {"",                                                                         Language::De, ""},
    {"|de|",                                                                     Language::De, ""},
    // The first of two parts in one language.
    {"Flow|de|Eins|de|Zwei",                                                     Language::De, "Eins"},
    // As given: unchanged, markers and all.
    {"TAG  |fr|Repère  |it|TAG",                                                 Language::AsGiven, "TAG  |fr|Repère  |it|TAG"},
};
// clang-format on

TEST(Language, ShowsThePartOfTheLanguageElseTheEnglishPart) {
    for (const Row& row : kRows) {
        EXPECT_EQ(inLanguage(row.text, row.language), row.shown)
            << '"' << row.text << "\" in language " << static_cast<int>(row.language);
    }
}

TEST(Language, ResolvesUtf8AsItResolvesTheModulesBytes) {
    const std::string utf8 = "TAG  |fr|Rep\xC3\xA8re  |it|TAG";
    EXPECT_EQ(inLanguage(utf8, Language::Fr), "Rep\xC3\xA8re");
}

TEST(Language, ParsesTheFiveCodesOnly) {
    struct Code {
        const char* code;
        std::optional<Language> language;
    };
    // clang-format off
    const Code kCodes[] = {
        {"en", Language::En}, {"de", Language::De}, {"fr", Language::Fr}, {"it", Language::It}, {"es", Language::Es},
        {"sp", std::nullopt}, {"DE", std::nullopt}, {"", std::nullopt}, {"deu", std::nullopt}, {"d", std::nullopt},
        {"|de|", std::nullopt},
    };
    // clang-format on
    for (const Code& c : kCodes) EXPECT_EQ(parseLanguage(c.code), c.language) << c.code;
}

}  // namespace
