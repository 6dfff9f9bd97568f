// Enumerations, codes and selections whose home is the display, access and
// identification parameters; the process and supervision parameters and other
// blocks use them too. Every enumerator has the empty help. The device text
// codes, the texts their enumerations share and the flow unit selections are
// the blocks' shared ones (items/shared/), named here as this block's own.
#pragma once

#include "items/common/row_types.h"
#include "items/display_access/texts.h"
#include "items/shared/flow_units.h"
#include "items/shared/tables.h"

namespace ddm::items::display_access {

using namespace shared;

// --------------------------------------------------------------- access

// AccessState: HMISTATELOCKING offers the shared kAccessStateTable (as its
// backup does), default customer access.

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
    {kVolumeFlowPercent, kByVolumeFlowUnit},
    {kMassFlowPercent, kByMassFlowUnit},
    {kCorrectedVolumeFlowPercent, kByCorrectedVolumeFlowUnit},
    {kVolumeFlowBarGraph, kByVolumeFlowUnit},
    {kMassFlowBarGraph, kByMassFlowUnit},
    {kCorrectedVolumeFlowBarGraph, kByCorrectedVolumeFlowUnit},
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

// ChannelCode (kVolumeFlowChannel, ...): the measuring channels
// that feed a function block, as func1_AI_channel and func2_TOT_channel_vh
// offer them (the totalizer's own channel variable has other texts).
inline constexpr Enumerator kChannels[] = {
    {kVolumeFlowChannel, kVolumeFlowText},
    {kMassFlowChannel, kMassFlowText},
    {kCorrectedVolumeFlowChannel, kCorrectedVolumeFlowText},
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
