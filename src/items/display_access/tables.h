// Enumerations, codes and selections whose home is the display, access and
// identification parameters; the process and supervision parameters and other
// blocks use them too. Every enumerator has the empty help.
#pragma once

#include "items/common/row_types.h"
#include "items/display_access/texts.h"
#include "items/totalizer/tables.h"
#include "items/transducer/unit_texts.h"

namespace ddm::items::display_access {

// --------------------------------------------------------------- device text codes

// DeviceTextCode: the device's own enumeration codes, 61440 to 62359. A code
// carries the same text in every enumeration that offers it, but for 61456:
// "CALC. MASS FLOW" on the display lines and in the simulation, "MASS FLOW" as
// the low-flow cut-off's quantity. Named here: the codes that conditions,
// defaults and methods use, and those of the display lines.
enum DeviceTextCode : int {
    kOff = 61440,
    kOn = 61441,
    // what a display line shows; the first three are also the flow quantities
    // of the low-flow cut-off and of the simulation
    kMassFlow = 61456,
    kVolumeFlow = 61457,
    kCorrectedVolumeFlow = 61458,
    kAnalogInputFlow = 61470,
    kTotalizer = 61497,
    kMassFlowPercent = 61958,
    kVolumeFlowPercent = 61959,
    kTagName = 61960,
    kOperatingCondition = 61961,
    kMassFlowBarGraph = 61963,
    kVolumeFlowBarGraph = 61964,
    kCorrectedVolumeFlowBarGraph = 61983,
    kCorrectedVolumeFlowPercent = 61984,
    // the display format "xx.xxx", HMIFORMAT's default
    kFormatThreeDecimals = 61968,
};

// Texts that several enumerations share (the corrected volume flow's is also
// the label of the standard volume flow, STDVOLFLOW).
inline constexpr char kOffText[] = "OFF|de|AUS|fr|ARRET|it|INATTIVO";
inline constexpr char kOnText[] = "ON|de|EIN|fr|MARCHE|it|ATTIVO";
inline constexpr char kMassFlowText[] = "CALC. MASS FLOW|de|BERECHN.MASSEFL.|fr|DEBIT MASS.CALC.|it|PORT.MASS. CALC.";
inline constexpr char kVolumeFlowText[] = "VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR";
inline constexpr char kCorrectedVolumeFlowText[] =
    "COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD.";
inline constexpr char kTotalizerText[] = "TOTALIZER|de|SUMMENZÄHLER|fr|TOTALISATEUR|it|TOTALIZZATORE";

// Off and on: the display test and its local copy (HMITST, HMITST_LOCAL), the
// positive zero return and the fail-safe simulation.
inline constexpr Enumerator kOffOn[] = {
    {kOff, kOffText},
    {kOn, kOnText},
};

// --------------------------------------------------------------- access

// AccessState: HMISTATELOCKING offers transducer::kAccessStateTable (its
// backup's), default customer access.

// The private code as the device leaves the factory: HMIPRIVATECODE's
// default, a double value.
inline constexpr Value kFactoryPrivateCode = doubleValue(47.0);

// --------------------------------------------------------------- display lines

// What the second display line (HMIASSIGNLINE2) can show. The first line
// (HMIASSIGNLINE) offers the same values in the same order but the bar
// graphs, the tag name and the operating and system condition.
inline constexpr Enumerator kDisplayLineValues[] = {
    {kOff, kOffText},
    {kVolumeFlow, kVolumeFlowText},
    {kMassFlow, kMassFlowText},
    {kCorrectedVolumeFlow, kCorrectedVolumeFlowText},
    {kVolumeFlowPercent, "VOLUME FLOW IN %|de|VOLUMENFLUSS IN %|fr|DEBIT VOLUMIQUE %|it|PORTATA VOLUMETR %"},
    {kMassFlowPercent, "CALC. MASS FLOW IN %|de|BERECHN.MASSEFL. IN %|fr|DEBIT MASS.CALC. %|it|PORT.MASS. CALC. %"},
    {kCorrectedVolumeFlowPercent,
     "COR. VOLUME FLOW IN %|de|NORMVOLUMENFLUSS IN %|fr|DEBIT VOLUME STD %|it|PORTATA VOL.STD. %"},
    {kVolumeFlowBarGraph,
     "VOLUME FLOW BARGR. IN %|de|VOLUMENFLUSS BARGR. IN %|fr|BARGR. DEBIT VOLUMIQUE %|it|BARGR. PORTATA VOLUMETR %"},
    {kMassFlowBarGraph,
     "CALC. MASS FLOW BARGR. IN %|de|BERECHN.MASSEFL. BARGR. IN %|fr|BARGR. DEBIT MASS.CALC. %|it|BARGR. PORT.MASS. "
     "CALC. %"},
    {kCorrectedVolumeFlowBarGraph,
     "COR. VOLUME FLOW BARGR. IN %|de|NORMVOLUMENFLUSS BARGR. IN %|fr|BARGR. DEBIT VOLUME STD %|it|BARGR. PORTATA "
     "VOL.STD. %"},
    {kAnalogInputFlow, "FLOW AI|de|DURCHFLUSS AI|fr|DEBIT AI|it|PORTATA AI"},
    {kTotalizer, kTotalizerText},
    {kTagName, "TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG"},
    {kOperatingCondition, "OPER/SYS.CONDIT.|de|BETR/SYS.ZUSTAND|fr|CONDIT.FONCT.SYS|it|CONDIZ.OPER/SIST"},
};
inline constexpr DDLong kSecondLineOnly[] = {kVolumeFlowBarGraph, kMassFlowBarGraph, kCorrectedVolumeFlowBarGraph,
                                             kTagName, kOperatingCondition};
inline constexpr EnumTable kSecondLineValues = EnumTable(kDisplayLineValues);             // 14, default kTotalizer
inline constexpr EnumTable kFirstLineValues = kSecondLineValues.except(kSecondLineOnly);  // 9, default kVolumeFlow

// The values under which a line shows a flow or the totalizer: the display
// format matters only while the first line, or else the second, shows one of
// them (tested in this order, the first line's five codes first).
inline constexpr int kFlowOrTotalizerLines[] = {kMassFlow, kVolumeFlow, kCorrectedVolumeFlow, kAnalogInputFlow,
                                                kTotalizer};

// The values under which a line shows a flow in percent, each with the unit
// its line's hundred-percent value carries: that of the flow quantity's unit
// variable (one "CUSTOM UNIT" for the custom volume units), in the order they
// are tested. The first line knows the three percentages
// (HMIHUNDREDPERCENTVAL), the second also the three bar graphs
// (HMIHUNDREDPERCENTVALMULTMAIN); a hundred-percent value is valid exactly
// while its line shows one of its codes.
inline constexpr Choice<TextSource> kPercentLineUnits[] = {
    {kVolumeFlowPercent, transducer::kByVolumeFlowUnit},
    {kMassFlowPercent, transducer::kByMassFlowUnit},
    {kCorrectedVolumeFlowPercent, transducer::kByCorrectedVolumeFlowUnit},
    {kVolumeFlowBarGraph, transducer::kByVolumeFlowUnit},
    {kMassFlowBarGraph, transducer::kByMassFlowUnit},
    {kCorrectedVolumeFlowBarGraph, transducer::kByCorrectedVolumeFlowUnit},
};
inline constexpr Span<Choice<TextSource>> kFirstLinePercentages{kPercentLineUnits, 3};
inline constexpr Span<Choice<TextSource>> kSecondLinePercentages{kPercentLineUnits};
inline constexpr TextLevels kFirstLineHundredPercentUnit{item::HMIASSIGNLINE, kFirstLinePercentages};
inline constexpr TextLevels kSecondLineHundredPercentUnit{item::HMIASSIGNLINE2, kSecondLinePercentages};

// HMIFORMAT: the number format of the displayed value.
inline constexpr Enumerator kDisplayFormats[] = {
    {61965, "xxxxx."}, {61966, "xxxx.x"}, {61967, "xxx.xx"}, {kFormatThreeDecimals, "xx.xxx"}, {61969, "x.xxxx"},
};

// --------------------------------------------------------------- ident number and unit transfer

// IDENTNUMBER: one enumerator, value 0, whose text is the ident number that
// the physical block's selection (phys_ident_number) puts in use; no
// enumerator for any other selection.
inline constexpr Enumerator kIdentNumber9740[] = {{0, "0x9740"}};
inline constexpr Enumerator kIdentNumber153B[] = {{0, "0x153B"}};
inline constexpr Enumerator kIdentNumber1510[] = {{0, "0x1510"}};
inline constexpr Enumerator kIdentNumber9700[] = {{0, "0x9700"}};
inline constexpr Enumerator kIdentNumberAuto[] = {{0, "Auto"}};
inline constexpr Choice<EnumTable> kIdentNumberBySelection[] = {
    {0, kIdentNumber9740},    // profile specific
    {1, kIdentNumber153B},    // manufacturer specific
    {2, kIdentNumber1510},    // profile 2.0
    {128, kIdentNumber1510},  // the first device model
    {129, kIdentNumber153B},  // the second device model
    {131, kIdentNumber9700},  // profile standard
    {255, kIdentNumberAuto},  // automatic
};
inline constexpr EnumSelection kIdentNumberText{item::phys_ident_number, kIdentNumberBySelection};

// The unit transfer to the bus blocks: online (PB_SET_UNIT_TO_BUS) and
// offline (SetUnitToBusOffline, whose rest value 0 shows one blank).
inline constexpr Enumerator kSetUnitToBusRequests[] = {
    {0, "Cancel|de|Abbrechen"},
    {1, texts::kSetUnitToBusLabel},
};
inline constexpr Enumerator kSetUnitToBusOfflineRequests[] = {
    {0, " "},
    {1, texts::kSetUnitToBusLabel},
};

// --------------------------------------------------------------- measuring channels

// ChannelCode (totalizer::kVolumeFlowChannel, ...): the measuring channels
// that feed a function block, as func1_AI_channel and func2_TOT_channel_vh
// offer them (the totalizer's own channel variable has other texts).
inline constexpr Enumerator kChannels[] = {
    {totalizer::kVolumeFlowChannel, kVolumeFlowText},
    {totalizer::kMassFlowChannel, kMassFlowText},
    {totalizer::kCorrectedVolumeFlowChannel, kCorrectedVolumeFlowText},
};

// func1_AI_out_decimal_point: the digits after the decimal point.
inline constexpr Enumerator kDecimalPointDigits[] = {
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
};

// --------------------------------------------------------------- local display

// HMILANGUAGE: the language of the local display, each name in its own
// language only.
inline constexpr Enumerator kDisplayLanguages[] = {
    {61952, "ENGLISH"},    {61953, "DEUTSCH"}, {61973, "FRANCAIS"}, {61974, "ESPANOL"}, {61975, "ITALIANO"},
    {61976, "NEDERLANDS"}, {61978, "NORSK"},   {61979, "SVENSKA"},  {61980, "SUOMI"},   {61982, "PORTUGUES"},
};

}  // namespace ddm::items::display_access
