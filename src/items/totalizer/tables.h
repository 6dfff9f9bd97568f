// Enumerations of the totalizer block's own, in the order they are offered,
// with the codes that conditions and defaults name: the measuring channels,
// the units of the total by channel, the set switch, the totalizing modes, the
// fail-safe behaviours, the block's parent class and class, and the defaults
// of the quality, the status limit and the alarm limits. Every row has the
// empty help.
//
// The block also offers the profile's tables (items/profile/tables.h): the mode
// codes, the profile codes and revisions, the quality and status limit codes,
// the alarm-summary bits and the function block object.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "engine/catalogue.h"
#include "items/common/row_types.h"
#include "items/common/sources.h"
#include "items/shared/tables.h"
#include "items/totalizer/texts.h"

namespace ddm::items::totalizer {

// --------------------------------------------------------------- channel

// ChannelCode as the block's own channel parameter offers it: each text opens
// with an explicit "|en|" marker and has no Spanish part. The maker's channel
// variable, whose value chooses the unit list below, has the same three codes.
// The codes are the shared measuring channels (items/shared/tables.h).
using shared::kCorrectedVolumeFlowChannel;
using shared::kMassFlowChannel;
using shared::kVolumeFlowChannel;
inline constexpr Enumerator kChannelCodes[] = {
    {kVolumeFlowChannel, "|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR"},
    {kMassFlowChannel, "|en|CALC. MASS FLOW|de|BERECHN.MASSEFL.|fr|DEBIT MASS.CALC.|it|PORT.MASS. CALC."},
    {kCorrectedVolumeFlowChannel, "|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD."},
};
constexpr int kLargestChannelCode = kCorrectedVolumeFlowChannel;

// --------------------------------------------------------------- unit of the total

// TotalizerUnitList, one group per channel. The texts are the totalizer's own
// (an explicit "|en|" marker and no other language, the customer unit without
// a marker), also for the codes the unit catalogue offers with other texts;
// several codes share one text.
inline constexpr Enumerator kVolumeUnits[] = {
    {1034, "|en|m³"},  {1035, "|en|dm³"},   {1036, "|en|cm³"}, {1038, "|en|l"},   {1040, "|en|ml"},
    {1041, "|en|hl"},  {1043, "|en|ft³"},   {1048, "|en|gal"}, {1049, "|en|gal"}, {1051, "|en|bbl"},
    {33536, "|en|Ml"}, {33537, "|en|cc"},   {33538, "|en|af"}, {33539, "|en|oz f"}, {33540, "|en|Mgl"},
    {33541, "|en|bbl"}, {33542, "|en|bbl"}, {33543, "|en|bbl"}, {33544, "|en|Mgl"}, {33545, "|en|bbl"},
    {33546, "|en|bbl"}, {57352, "CUSTOMER UNIT"},
};
inline constexpr Enumerator kMassUnits[] = {
    {1088, "|en|kg"}, {1089, "|en|g"}, {1092, "|en|t"}, {1093, "|en|oz"}, {1094, "|en|lb"}, {34048, "|en|ton"},
};
inline constexpr Enumerator kCorrectedVolumeUnits[] = {
    {1053, "|en|Scf"}, {1521, "|en|Nm³"}, {1526, "|en|Sm³"}, {1531, "|en|Nl"},
};

// ChannelUnitDefault with the units of each channel: the current value of the
// maker's channel variable chooses both the default and the list (read once
// for each); any other channel value offers no unit and puts no default. The
// method that syncs the unit with the channel takes its default from here too.
struct ChannelUnits {
    int channel;
    int defaultUnit;
    Span<Enumerator> units;
};
inline constexpr ChannelUnits kUnitsByChannel[] = {
    {kVolumeFlowChannel, 1034, kVolumeUnits},
    {kMassFlowChannel, 1088, kMassUnits},
    {kCorrectedVolumeFlowChannel, 1521, kCorrectedVolumeUnits},
};

// The two choices by channel, as the unit's row names them.
template <class T, class Pick>
constexpr std::array<Choice<T>, std::size(kUnitsByChannel)> byChannel(Pick pick) {
    std::array<Choice<T>, std::size(kUnitsByChannel)> choices{};
    for (std::size_t i = 0; i < choices.size(); ++i) choices[i] = {kUnitsByChannel[i].channel, pick(kUnitsByChannel[i])};
    return choices;
}
inline constexpr auto kDefaultUnitByChannel =
    byChannel<Value>([](const ChannelUnits& c) { return intValue(c.defaultUnit); });
inline constexpr auto kUnitListByChannel = byChannel<EnumTable>([](const ChannelUnits& c) { return EnumTable(c.units); });
inline constexpr ValueSelection kChannelUnitDefault{
    item::func2_TOT_channel_vh, {kDefaultUnitByChannel.data(), kDefaultUnitByChannel.size()}};
inline constexpr EnumSelection kTotalizerUnitList{item::func2_TOT_channel_vh,
                                                  {kUnitListByChannel.data(), kUnitListByChannel.size()}};

// --------------------------------------------------------------- control parameters

// TotalizerSetEnumeration, of the set switch and its local twin. Reset and
// Preset are also the labels of the two methods that send them.
constexpr int kTotalize = 0;
constexpr int kReset = 1;
constexpr int kPreset = 2;
inline constexpr Enumerator kTotalizerSet[] = {
    {kTotalize, "Totalize  |de|Zählen  |fr|Compter  |it|Contatore"},
    {kReset, texts::kResetLabel},
    {kPreset, texts::kPresetLabel},
};

// The totalizing modes: which flow the block adds up, or none.
inline constexpr Enumerator kTotalizingModes[] = {
    {0, "Pos. and neg. values  |de|Pos. und neg. Werte  |fr|Valeurs positives et négatives  |it|Valori positivi e "
        "negativi  |es|Valores pos. y neg."},
    {1, "Positive values only  |de|Nur positive Werte  |fr|Uniquement valeurs positives  |it|Solo valori positivi  "
        "|es|Sólo valores positivos"},
    {2, "Negative values only  |de|Nur negative Werte  |fr|Uniquement valeurs négatives  |it|Solo valori negativi  "
        "|es|Sólo valores negativos"},
    {3, "Hold Count  |de|Zählstand halten  |fr|Stopper l'état du compteur  |it|Mantenere valore di conteggio  "
        "|es|Suspender conteo"},
};
constexpr int kLargestTotalizingMode = 3;

// The fail-safe behaviours: what the block does while its input is bad.
constexpr int kFailSafeRun = 0;
inline constexpr Enumerator kFailSafeBehaviours[] = {
    {kFailSafeRun, "Run  |de|Betrieb  |fr|Fonctionnement  |it|Funzionamento  |es|Ejecución"},
    {1, "Hold  |de|Halten  |fr|Garder  |it|Mantieni  |es|Suspensión"},
    {2, "Memory  |de|Sicherer Betrieb  |fr|Sécurité  |it|Funzionamento di sicurezza  |es|Seguridad"},
};

// --------------------------------------------------------------- block header

// BlockHeaderEnumerations of the totalizer: its parent class and class (its
// block object is the function blocks' one).
constexpr int kCalculationParentClass = 5;
constexpr int kTotalizerClass = 8;
inline constexpr Enumerator kCalculationParentClasses[] = {
    {kCalculationParentClass, "Calculation  |de|Berechnung  |fr|Calcul  |it|Calcolo  |es|Cálculo"},
};
inline constexpr Enumerator kTotalizerClasses[] = {
    {kTotalizerClass, "Totalizer  |de|Zählwerk  |fr|Compteur  |it|Contatore  |es|Totalizador"},
};

// --------------------------------------------------------------- defaults

// The total's status: Uncertain, initial value; Value constant.
constexpr int kUncertainInitialValue = 19;
constexpr int kLimitValueConstant = 3;

// FloatLimitDefault of the totalizer: the upper limits default to the double
// nearest 3.40282e38, the lower ones to its negative (neither the
// single-precision maximum nor the 3.4e38 of the analog input).
constexpr double kLimitDefault = 3.40282e38;

}  // namespace ddm::items::totalizer
