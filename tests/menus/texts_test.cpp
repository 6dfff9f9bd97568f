// The menu tree's texts and tables: the bytes of the device texts that are easy
// to get wrong (blanks before markers or none, missing languages, access keys,
// doubled bars, trailing blanks), the texts it takes from other items, the
// members of patch and pc in their order, and the title variables.
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "items/analog_input/texts.h"
#include "items/display_access/tables.h"
#include "items/display_access/texts.h"
#include "items/physical_block/texts.h"
#include "items/process_service/tables.h"
#include "items/process_service/texts.h"
#include "items/profile/texts.h"
#include "items/totalizer/texts.h"
#include "items/transducer/texts.h"
#include "menus/tables.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

// The language markers of a text in their order ("de fr it"), each with the
// number of blanks before it ("2de 2fr 2it").
std::string markers(const std::string& text) {
    // Collects the result, one group per marker with a blank between groups. A text in one
    // language leaves it empty, which is what the cases without markers expect.
    std::string found;
    // Every bar is tried as the start of a marker, because a bar may also be a mere extra
    // character, as in the doubled-bar label.
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 1)) {
        // substr cuts off at the end of the text, so a bar among the last three characters gives a
        // shorter piece that matches no marker. No bounds check is needed, since at is a position
        // find has returned.
        const std::string marker = text.substr(at, 4);
        // With "Volumenfluss||fr||Debit" the first bar yields "||fr" and is passed over; the
        // second yields "|fr|" and counts. The bar left after the marker yields "||De" and is
        // passed over too.
        if (marker != "|de|" && marker != "|fr|" && marker != "|it|" && marker != "|es|") continue;
        // Counts backwards from the marker. The bound blanks < at keeps the index from wrapping
        // below zero when a text starts with blanks or with the marker itself. For a doubled bar
        // the character before the marker is a bar, so the count is 0.
        std::size_t blanks = 0;
        while (blanks < at && text[at - 1 - blanks] == ' ') ++blanks;
        if (!found.empty()) found += ' ';
        // The two characters after the opening bar are the language, so "Device  |de|" gives "2de"
        // and "Sensor-Data|de|" gives "0de".
        found += std::to_string(blanks) + marker.substr(1, 2);
        // Moves to the marker's closing bar, and the loop goes on behind it. Otherwise that bar
        // could open a false marker, if the text after it began with a language code and a bar, as
        // in "|de|fr|".
        at += 3;
    }
    return found;
}

// Compares the shape of each text, not its words: which languages it has, in which order, and how
// many blanks precede each marker. A missing language shows as a missing group, so "0fr 0it" says
// that German and Spanish are absent.
TEST(MenuTexts, KeepTheDevicesMarkersAndTheBlanksBeforeThem) {
    struct Case {
        const char* text;
        // Has the name of the function above but hides it just inside the struct; markers(c.text)
        // in the loop still calls the function.
        const char* markers;
    };
    // clang-format off
    const Case cases[] = {
        {items::display_access::kVolumeFlowText, "0de 0fr 0it"},
        {texts::kVolumeFlowMixedCaseMemberText, "2de 2fr 2it"},  // the same words in mixed case, with blanks
        {texts::kIdentNumberMemberText, "0fr 0it"},             // no German part
        {texts::kAssignTotalizerMemberText, "0de"},
        {texts::kDensityUnitHelp, "2de 2fr 2it 2es"},
        {texts::kDeviceMenuLabel, "2de 2fr 2it 2es"},
        {texts::kSensorDataDialogLabel, "0de 0fr 0it"},
        {texts::kAccessCodeDialogLabel, "0de"},
        {texts::kVolumeFlowDisplayLabel, "0de 0fr 0it"},  // doubled bars, below
        {texts::kMeasuringSystemLabel, "2de"},
        {texts::kStandardViewLabel, "2de"},
        {texts::kSeeAccessCode, "2de"},
        {texts::kSeeSystemReset, "2de 2fr 2it"},
        {items::totalizer::texts::kFunctionBlock2Label, "2fr 2it 2es"},  // no German part
        {texts::kTransferLabel, "0de"},
        {texts::kSetUnitToBusLabel, "2de 2fr 2it"},  // no Spanish part
        {texts::kSetAddressLabel, "2de 2fr 2it 2es"},
        // one language, no markers
        {texts::kDeviceStateGroupLabel, ""},
        {texts::kSpecialistTableLabel, ""},
        {texts::kProfibusLabel, ""},
        {texts::kSimulationTitleLabel, ""},
        {texts::kEditNoticeHelp, ""},
        {texts::kDiagnosisLabel, ""},
        {texts::kSimulationMenuLabel, ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(markers(c.text), c.markers) << c.text;
}

// Compares whole texts byte for byte. Accented letters are written as single-byte escapes, so the
// result does not depend on this file's encoding. A hex escape swallows every hex digit that
// follows, which is why "\xDC" "BERWACHUNG" is split before the B, while "L\xC4NGE" can stay in
// one piece.
TEST(MenuTexts, OddBytesStayAsTheDeviceHasThem) {
    struct Case {
        const char* text;
        // The expected bytes are written out again and not taken from a shared constant, so a
        // change to the table has to be repeated here on purpose.
        const char* bytes;
    };
    // clang-format off
    const Case cases[] = {
        // doubled bars
        {texts::kVolumeFlowDisplayLabel, "Volume Flow|de|Volumenfluss||fr||Debit Volumique||it||Portata Volumetr"},
        // access keys: "&&" is two characters, the service group has a single "&"
        {texts::kDeviceMenuLabel, "&Device  |de|&Ger\xE4t  |fr|&Appareil  |it|&Dispositivo  |es|&Aparato"},
        {texts::kServiceBlockLabel, "Service && Analysis|de|Service && Analyse|fr|Maintenance|it|Service/Analisi"},
        {texts::kServiceAnalysisLabel, "SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI"},
        {texts::kSetAddressLabel,
         "Set Address...  |de|Adresse vergeben...  |fr|Attribuer adresse...  |it|Assegna indirizzo ...  "
         "|es|&Asignar direcci\xF3n..."},
        // the sensor data dialog carries the troubleshooting dialog's French and Italian
        {texts::kSensorDataDialogLabel, "Sensor-Data|de|Aufnehmer-Daten|fr|Repar.Defaut|it|Ricerca Guasti"},
        // a small "siehe" and "Menu" without umlaut
        {texts::kSeeSimulation, "See Menu Device: Simulation  |de|siehe Menu Ger\xE4t: Simulation"},
        {texts::kSeeSensorData, "See Menu Device: Sensor Data  |de|Siehe Men\xFC Ger\xE4t: Aufnehmer Daten"},
        {texts::kIdentNumberMemberText,
         "PROFIBUS IDENT NUMBER|fr|NUM\xC9RO D'INDENTIFICATION PROFIBUS|it|NUMERO DI IDENTIFICAZIONE PROFIBUS"},
        {texts::kUnitLengthMemberText, "UNIT LENGTH|de|EINHEIT L\xC4NGE|fr|UNITE LONGUEUR|it|UNITA'LUNGHEZZA"},
        {texts::kSupervisionLabel, "SUPERVISION|de|\xDC" "BERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE"},
        {texts::kResetTotalizerTitleLabel,
         "RESET TOTALIZER|de|RESET SUMMENZ\xC4HL|fr|RESET TOTALISAT.|it|RESET TOTALIZZ."},
        {texts::kTransferLabel, "Transfer|de|\xDC" "bertragen"},
        {texts::kDisplayWindowLabel,
         "Display  |de|Me\xDFwertanzeige  |fr|Affichage des valeurs de mesure  |it|Visualizza valori di "
         "misura/processo  |es|Visualizar valores medidos"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_STREQ(c.text, c.bytes);

    // Trailing blanks stay; the Spanish part of the density unit's help ends in one.
    EXPECT_EQ(std::string(texts::kDensityUnitHelp).substr(std::strlen(texts::kDensityUnitHelp) - 4), "ad. ");
    // A std::string built from the constant makes this a comparison of contents, not of addresses.
    EXPECT_EQ(std::string(texts::kYap), "yap");
    // Fixes just the length, ten bytes without the terminating zero.
    EXPECT_EQ(std::strlen(texts::kMaintenanceTableLabel), 10u);
}

// The tree carries these texts of other items; they must stay the device's.
TEST(MenuTexts, TextsTakenFromOtherItemsAreTheTreesToo) {
    // Most of these constants live in the headers of other items, so rewording one there for that
    // item's sake fails here. The blanks are as binding as the words: the measured value label has
    // three before its Italian marker and two before the others, and the write locking help ends
    // in one.
    struct Case {
        const char* text;
        // Literals are split after an escape wherever the next letter is a hex digit, as in
        // "D\xE9" "bit" or "contrase\xF1" "a"; joining the pieces would change the character.
        const char* bytes;
    };
    // clang-format off
    const Case cases[] = {
        {items::analog_input::texts::kSimulationLabel,
         "Simulation  |de|Simulation  |fr|Simulation  |it|Simulazione  |es|Simulaci\xF3n"},
        {items::profile::texts::kOutputLabel, "Output  |de|Ausgang  |fr|Sortie  |it|Uscita  |es|Salida"},
        {items::analog_input::texts::kFailSafeModeLabel,
         "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di "
         "guasto  |es|Comportamiento en caso de fallo"},
        {items::physical_block::texts::kWriteLockingLabel,
         "Write Locking  |de|Schreibverriegelung  |fr|Verrouillage de s\xE9" "curit\xE9  |it|Chiusura di sicurezza  "
         "|es|Cierre de seguridad"},
        {texts::kWriteLockingFrameHelp,
         "Storage location for a password used by the host software to check   if the device parameters are "
         "accessible.  |de|Speicherstelle f\xFCr ein Pa\xDFwort zur Verwendung f\xFCr den Host, dient   zur "
         "\xDC" "berpr\xFC" "fung der Zugriffsrechte.  |fr|Emplacement de m\xE9moire pour le mot de passe utilis\xE9 "
         "par le logiciel   h\xF4te pour v\xE9rifier les droits d'acc\xE8s.  |it|Luogo di memoria per una parola "
         "d'ordine per l'uso in un host, serve   per il controllo dei diritti di accesso.  |es|Posici\xF3n de "
         "memoria para una contrase\xF1" "a destinada al host; sirve   para verificar los derechos de acceso. "},
        {items::transducer::texts::kMeasuredValuePageLabel,
         "Measured Value  |de|Messwert  |fr|Valeur de mesure   |it|Valore di misura  |es|Valor medido"},
        {items::transducer::texts::kVortexFrequencyLabel,
         "Vortex Frequency  |de|Vortex Frequenz  |fr|Fr\xE9quence vortex  |it|Frequenza Vortex  |es|Frecuencia Vortex"},
        {items::transducer::texts::kFlowLabel, "Flow  |de|Durchflu\xDF  |fr|D\xE9" "bit  |it|Portata  |es|Caudal"},
        {items::transducer::texts::kUnitLabel, "Unit  |de|Einheit  |fr|Unit\xE9  |it|Unit\xE0  |es|Unidad"},
        {items::totalizer::texts::kTotalizerResetLabel,
         "Totalizer reset  |de|Z\xE4hler r\xFC" "cksetzen  |fr|Remise \xE0 z\xE9ro compteur  |it|Reset contatore  "
         "|es|Reset totalizador"},
        {items::totalizer::texts::kTotalizerValueLabel,
         "Totalizer Value  |de|Z\xE4hlwerkausgang  |fr|Sortie compteur  |it|Uscita contatore  |es|Salida totalizador"},
        {items::totalizer::texts::kFunctionBlock2Label,
         "Function Block 2 - Totalizer  |fr|Bloc fonctionnel 2 - Totalisateur  |it|Blocco funzionale 2 - "
         "totalizzatore  |es|Bloque de funci\xF3n 2 - Totalizador"},
        {items::profile::texts::kSimulationOutputLabel,
         "Simulation (Output)  |de|Simulation (Ausgang)  |fr|Simulation (Sortie)  |it|Simulazione (uscita)  "
         "|es|Simulaci\xF3n (salida)"},
        {items::display_access::texts::kAccessCodeLabel,
         "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO"},
        {items::display_access::texts::kPrivateCodeLabel,
         "DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO"},
        {items::display_access::kMassFlowText,
         "CALC. MASS FLOW|de|BERECHN.MASSEFL.|fr|DEBIT MASS.CALC.|it|PORT.MASS. CALC."},
        {items::display_access::kVolumeFlowText, "VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR"},
        {items::display_access::kTotalizerText, "TOTALIZER|de|SUMMENZ\xC4HLER|fr|TOTALISATEUR|it|TOTALIZZATORE"},
        {items::process_service::texts::kSystemResetLabel,
         "SYSTEM RESET|de|SYSTEM RESET|fr|RAZ SYSTEME|it|RESET SISTEMA"},
        {items::process_service::texts::kTroubleshootingLabel,
         "TROUBLESHOOTING|de|FEHLERBEHEBUNG|fr|REPAR.DEFAUT|it|RICERCA GUASTI"},
        {items::process_service::kNominalSizeMember, "SYSUNITNOMINALDIAMETER"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_STREQ(c.text, c.bytes);
    // The compensated calibration factor's help and the temperature unit's help
    // are those of the transducer's variables.
    EXPECT_EQ(std::string(items::transducer::texts::kCalibrationFactorHelp).rfind("Gain compensation value", 0), 0u);
    // Just the beginning is compared, by a search that can match at position 0 alone. The help of
    // the temperature page in tabs_test.cpp is expected to begin with the same words.
    EXPECT_EQ(std::string(items::transducer::texts::kUnitHelp).rfind("Engineering unit to be displayed", 0), 0u);
}

// Checks the two member tables row by row against the lists below, then some relations between
// single members of patch. Those last checks address members by index, so a row inserted into
// patch also shifts what they refer to.
TEST(MenuTables, CollectionMembersInTheirOrder) {
    // Both lists run by name without regard to case, which puts trans1_temperature_unit before
    // WRITE_LOCKING; a new member has to go to the same place here as in its table.
    struct Expected {
        const char* name;
        item::Id variable;
        // True where the member's help repeats its description. The contents are compared, so two
        // separate copies of one text count as the same.
        bool helpIsDescription;
    };
    // clang-format off
    const Expected patch[] = {
        {"MEASVARFLOW", item::func1_AI_out_value, false},
        {"MEASVARFREQ", item::trans1_vortex_frequency_value, true},
        {"MEASVARMASSFLOW", item::trans1_mass_flow_value_vh, true},
        {"MEASVARVOLFLOW", item::trans1_volume_flow_value_vh, true},
        {"MEASVARVOLFLOW_lc", item::trans1_volume_flow_value_vh, true},
        {"PB_IDENT_NUMBER_SELECTOR", item::phys_ident_number, true},
        {"PROCPARALOWFLOWCUTONVAL", item::trans1_low_flow_cutoff_vh, true},
        {"SENSVORTEXPARACOMPENSATEDCALF", item::trans1_calibration_factor_vh, false},
        {"SENSVORTEXPARANOMINALDIAMETER", item::trans1_nominal_size, true},
        {"SYSUNITFLOWCATEGORY", item::func1_AI_channel, true},
        {"SYSUNITMASSFLOW", item::trans1_mass_flow_units_vh, false},
        {"SYSUNITNOMINALDIAMETER", item::trans1_nominal_size_units, true},
        {"SYSUNITVOLFLOW", item::trans1_volume_flow_units_vh, false},
        {"TOTASSIGN", item::func2_TOT_channel_vh, true},
        {"TOTFAILSAFEMODE_1", item::func2_TOT_fail_tot, true},
        {"TOTSUM_1", item::func2_TOT_total_value, true},
        {"TOTUNITVOL_1", item::func2_TOT_unit_tot, true},
        {"trans1_density_units", item::SYSUNITDENSITY, false},
        {"trans1_temperature_unit", item::SYSUNITTEMPERATURE, false},
        {"WRITE_LOCKING", item::phys_write_locking, true},
    };
    // clang-format on
    const Expected pc[] = {
        {"SUPERVISIONOPERATIONHOURS", item::SUPERVISIONOPERATIONHOURS, true},
        {"SUPERVISIONPRESENTSYSCONDSTRING", item::SUPERVISIONPRESENTSYSCONDSTRING, true},
    };
    // Copies both the table and its expectation into vectors, so that patch with 20 members and pc
    // with 2 can go through one loop although their arrays differ in length.
    struct Collection {
        const char* name;
        std::vector<Member> members;
        std::vector<Expected> expected;
    };
    // clang-format off
    const Collection collections[] = {
        {"patch", {std::begin(kPatchMembers), std::end(kPatchMembers)}, {std::begin(patch), std::end(patch)}},
        {"pc", {std::begin(kPcMembers), std::end(kPcMembers)}, {std::begin(pc), std::end(pc)}},
    };
    // clang-format on
    for (const Collection& c : collections) {
        // The loop below indexes both vectors with one counter; a table that has lost a row must
        // stop here and not be read past its end.
        ASSERT_EQ(c.members.size(), c.expected.size()) << c.name;
        // Made anew for each collection, so a name has to be unique within its own collection, not
        // across both.
        std::set<std::string> names;
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            const Member& m = c.members[i];
            const Expected& e = c.expected[i];
            EXPECT_STREQ(m.name, e.name) << c.name << " " << i;
            // Different members may lead to one variable: MEASVARVOLFLOW and MEASVARVOLFLOW_lc
            // both expect trans1_volume_flow_value_vh. Uniqueness is therefore asked of the names
            // and not of the variables.
            EXPECT_EQ(m.variable, e.variable) << e.name;
            // Looks the member's variable up in the catalogue, which catches an id that belongs to
            // another kind of item, such as a menu.
            EXPECT_EQ(catalogueEntry(m.variable).kind, DD_OBJECT_VARIABLE) << e.name;
            // strlen and strcmp below have no defined result for a null pointer, so both texts
            // must be known to exist first.
            ASSERT_NE(m.description, nullptr) << e.name;
            ASSERT_NE(m.help, nullptr) << e.name;
            EXPECT_GT(std::strlen(m.description), 0u) << e.name;
            // Fails in either direction: when a help meant to repeat the description departs from
            // it, and when one meant to be separate turns out equal, as for MEASVARFLOW.
            EXPECT_EQ(std::strcmp(m.description, m.help) == 0, e.helpIsDescription) << e.name;
            // insert reports false in second when the name is already in the set, so the message
            // points at the later of two equal names.
            EXPECT_TRUE(names.insert(m.name).second) << "twice: " << e.name;
        }
    }
    // The two volume-flow members: one variable, two descriptions.
    EXPECT_STRNE(kPatchMembers[3].description, kPatchMembers[4].description);
    // The ident number's texts have no German part; the flow unit helps are one text.
    EXPECT_EQ(std::strstr(kPatchMembers[5].help, "|de|"), nullptr);
    // Indices 10 and 12 are SYSUNITMASSFLOW and SYSUNITVOLFLOW, counted from 0; index 11 between
    // them is the unit of the nominal diameter.
    EXPECT_STREQ(kPatchMembers[10].help, kPatchMembers[12].help);
}

// Checks two sources together for each title: its row in kTitleVariables and the catalogue entry
// found through the row's id. The order of the rows is binding, since ids, names and labels are
// all matched by position.
TEST(MenuTables, TitleVariables) {
    struct Expected {
        const char* name;
        const char* label;
    };
    // clang-format off
    const Expected expected[] = {
        {"TitleV_HMIACCESSCODE__Access_Code", "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO"},
        {"TitleV_HMIPRIVATECODE__Access_Code", "DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO"},
        {"TitleV_ServiceAnalyse__Device_Adjustment",
         "SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI"},
        {"TitleV_SIMDUMMY1__mnuSimulation", "SIMULATION"},
        {"TitleV_SUPERVISIONRST__ConfigReset", "SYSTEM RESET|de|SYSTEM RESET|fr|RAZ SYSTEME|it|RESET SISTEMA"},
        {"TitleV_SUPERVISIONRSTFCTBLOCKFAILURE__TroubleShooting",
         "TROUBLESHOOTING|de|FEHLERBEHEBUNG|fr|REPAR.DEFAUT|it|RICERCA GUASTI"},
        {"TitleV_TOTRST__Reset_Totalizer",
         "RESET TOTALIZER|de|RESET SUMMENZ\xC4HL|fr|RESET TOTALISAT.|it|RESET TOTALIZZ."},
        {"TitleV_SENSOR_DATA", "SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE"},
    };
    // clang-format on
    ASSERT_EQ(std::size(kTitleVariables), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TitleVariable& t = kTitleVariables[i];
        // Name, kind, type and classes come from this entry, while label and where come from the
        // title row; an error in the id would therefore show up as a wrong name.
        const CatalogueEntry& entry = catalogueEntry(t.id);
        // The ids run without a gap from 965 for the first row to 972 for the eighth. A title
        // inserted in the middle would shift the ones behind it.
        EXPECT_EQ(t.id, static_cast<DDLong>(965 + i));
        EXPECT_STREQ(entry.name, expected[i].name);
        EXPECT_EQ(entry.kind, DD_OBJECT_VARIABLE);
        EXPECT_EQ(entry.type, DD_TYPE_ENUMERATED);
        // The whole mask is compared, so a class added beside 12 fails just as a missing one does.
        EXPECT_EQ(entry.classes, classMask({12}));
        EXPECT_STREQ(t.label, expected[i].label);
        // "See Menu Device: " in English, then German (the system reset's also French and Italian).
        EXPECT_EQ(std::string(t.where).rfind("See Menu Device: ", 0), 0u) << t.where;
        // Row 4 is the system reset, TitleV_SUPERVISIONRST__ConfigReset; the exception is tied to
        // its position and has to move if the row does. The others must have a German part with
        // two blanks before its marker and no further language.
        EXPECT_EQ(markers(t.where), i == 4 ? "2de 2fr 2it" : "2de") << t.where;
    }
    EXPECT_EQ(kTitleValue, 0);
    // The two code titles: different labels, one description.
    EXPECT_STRNE(kTitleVariables[0].label, kTitleVariables[1].label);
    // Compares contents, so the two rows may hold separate copies of the text, but rewording one
    // of them alone fails.
    EXPECT_STREQ(kTitleVariables[0].where, kTitleVariables[1].where);
}

}  // namespace
}  // namespace ddm::menus
