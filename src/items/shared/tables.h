// Codes, enumerations and defaults that several blocks name and that are the
// device's own rather than the profile's: the device text codes and the texts
// their enumerations share, the measuring channels, the access states and the
// first revision. Every enumerator has the empty help.
#pragma once

#include "items/common/access_rules.h"
#include "items/common/row_types.h"

namespace ddm::items::shared {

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

// --------------------------------------------------------------- measuring channels

// ChannelCode: the measuring channels that feed a function block (the analog
// input's and the totalizer's channel variables, the totalizer's unit by
// channel).
constexpr int kVolumeFlowChannel = 273;
constexpr int kMassFlowChannel = 277;
constexpr int kCorrectedVolumeFlowChannel = 398;

// --------------------------------------------------------------- access state and revision

// AccessState, the values of HMISTATELOCKING (and of its backup); customer
// access is the default.
inline constexpr Enumerator kAccessStateTable[] = {
    {kAccessLocked, "LOCKED|de|VERRIEGELT|fr|VERROUILLE|it|BLOCCATO"},
    {kCustomerAccessState, "ACCESS CUSTOMER|de|ZUGRIFF KUNDE|fr|ACCES UTILISAT.|it|ACCESSO UTENTE"},
    {kServiceAccessState, "ACCESS SERVICE|de|ZUGRIFF SERVICE|fr|ACCES SERVICE|it|ACCESSO SERVICE"},
};

// The first revision: the default of the version texts' revisions and of the
// software revision mirrors.
inline constexpr char kFirstRevision[] = "V1.00.00";

}  // namespace ddm::items::shared
