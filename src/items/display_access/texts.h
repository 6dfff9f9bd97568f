// Texts of the display, access and identification parameters (ids 613 to 678
// and 744): the labels and helps of their variables, in the order of the
// parameters' description. Items that carry one text share its constant: both
// hundred-percent values, both display-test variables and both unit
// transfers. Texts other blocks carry too are used from there: the tag
// mirror's and the software revision's label (items/profile/texts.h), the
// access state's (items/transducer/texts.h) and the channels'
// (items/totalizer/texts.h). The software revision's help is the device's own
// wording here, not the identification items' (items/identification/texts.h).
#pragma once

namespace ddm::items::display_access::texts {

// --- access code and private code
inline constexpr char kAccessCodeLabel[] = "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO";
inline constexpr char kPrivateCodeLabel[] = "DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO";

// --- display lines and display format
inline constexpr char kAssignLine1Label[] = "ASSIGN LINE 1|de|ZUORDNUNG ZEILE1|fr|AFFECT.LIGNE 1|it|ASSEGNAZ.LINEA 1";
inline constexpr char kAssignLine2Label[] = "ASSIGN LINE 2|de|ZUORDNUNG ZEILE2|fr|AFFECT.LIGNE 2|it|ASSEGNAZ.LINEA 2";
inline constexpr char kDisplayFormatLabel[] = "FORMAT|de|FORMAT|fr|FORMAT|it|FORMATO";

// --- ident number, bus address and unit transfer
inline constexpr char kIdentNumberLabel[] = "IDENT. NUMBER|de|IDENT. NUMMER";
inline constexpr char kAbortLabel[] = "ABORT";
inline constexpr char kOnlineTestLabel[] = "Online Test";
inline constexpr char kBusAddressLabel[] = "FIELDBUS ADDRESS|de|BUS-ADRESSE|fr|ADRESSE BUS|it|INDIRIZZO BUS";
inline constexpr char kSetUnitToBusLabel[] = "Set Unit to Bus";

// --- hundred-percent values of both display lines
inline constexpr char kHundredPercentValueLabel[] = "100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%";

// --- extensions of the analog input and the totalizer
inline constexpr char kDecimalPointLabel[] =
    "Decimal Point  |de|Dezimalpunkt  |fr|Point décimal  |it|Punto decimale  |es|Punto decimal";
inline constexpr char kDecimalPointHelp[] =
    "The number of digits to the right of the decimal point."
    "  |de|Die Stellenanzahl nach dem Dezimalpunkt."
    "  |fr|Nombre de positions à droite du point décimal."
    "  |it|Cifre dopo la virgola."
    "  |es|El número de dígitos a la derecha del punto decimal. ";
inline constexpr char kUpperRangeValueLabel[] =
    "Upper Value  |de|Endwert  |fr|Valeur finale  |it|Valore finale  |es|Valor final";
inline constexpr char kUpperRangeValueHelp[] =
    "Defines the operational upper range value of the input value (100%)   in engineering units."
    "  |de|Bestimmt den Betriebsendpunkt der Eingangsgröße (100%) in physikalischer Einheit."
    "  |fr|Détermine le point final de fonctionnement de la grandeur d'entrée   (100%) en unité physique."
    "  |it|Determina il valore finale di esercizio della grandezza di ingresso   (100%) in unità fisica."
    "  |es|Define el alcance final de operación del valor de entrada (100%)   en unidades técnicas. ";

// --- local display settings and display test
inline constexpr char kDisplayDampingLabel[] =
    "DISPLAY DAMPING|de|DÄMPFUNG ANZEIGE|fr|AMORTISS.AFFICH.|it|SMORZAM. DISPLAY";
inline constexpr char kDisplayLanguageLabel[] = "LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA";
inline constexpr char kLcdContrastLabel[] = "CONTRAST LCD|de|KONTRAST LCD|fr|CONTRASTE LCD|it|CONTRASTO LCD";
inline constexpr char kDisplayTestLabel[] = "TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHEUR|it|TEST DISPLAY";

// --- revision mirrors (the software revision's label and the tag's texts are the profile's)
inline constexpr char kHardwareRevisionLabel[] =
    "Hardware Revision  |de|Hardware-Revision  |fr|Révision matériel  |it|Versione hardware  |es|Revisión de hardware";
inline constexpr char kHardwareRevisionHelp[] =
    "Revision that corresponds to the electronics hardware of the Field Device."
    "  |de|Hardware Revision: Revisionsstand der Elektronik des Feldgerätes."
    "  |fr|Date de révision de l'électronique de l'appareil de terrain."
    "  |it|Versione della parte elettronica dell'apparecchio di campo."
    "  |es|Estado de la revisión del sistema electrónico del aparato de campo. ";
inline constexpr char kSoftwareRevisionHelp[] =
    "This revision corresponds to the software or firmware that is embedded   in the Field Device."
    "  |de|Software Revision: Revisionsstand der Software oder Firmware, die   im Feldgerät vorhanden ist."
    "  |fr|Date de révision du logiciel ou Firmware intégré à l'appareil de terrain."
    "  |it|Versione del software o del firmware presente nell'apparecchio di campo."
    "  |es|Estado de la revisión del software o del firmware integrado en el   aparato de campo. ";

}  // namespace ddm::items::display_access::texts
