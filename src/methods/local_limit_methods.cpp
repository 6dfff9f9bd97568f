// The analog input's local limits: copied from the block after a download,
// checked as a set, kept in order when one is edited (a rejected value
// returns from its shadow), and written back to the device in an order that
// keeps the device's own limits in order after every single command.
#include <array>
#include <optional>

#include "methods/bodies.h"
#include "transfer/tables.h"

namespace ddm::methods {
namespace {

using namespace item;

using transfer::kLocalLimits;
using Limit = transfer::LocalLimit;

// The positions of the four limits in kLocalLimits, in ascending order:
// lo_lo <= lo < hi <= hi_hi.
enum LimitPosition : std::size_t { kLoLo, kLo, kHi, kHiHi };
static_assert(std::size(kLocalLimits) == kHiHi + 1, "four limits");

using LimitValues = std::array<float, std::size(kLocalLimits)>;

// The order in which the limits are read and copied between block and local
// limits, and the ascending order in which shadows are kept and writes tried.
constexpr LimitPosition kTransferOrder[] = {kLoLo, kLo, kHiHi, kHi};
constexpr LimitPosition kAscending[] = {kLoLo, kLo, kHi, kHiHi};

// Whether a limit and the one above it keep their order: the two warning
// limits must differ, an alarm limit may equal its warning limit.
bool inOrder(float lower, float upper, LimitPosition lowerPosition) {
    return lowerPosition == kLo ? lower < upper : lower <= upper;
}

// Which of a limit's items a step takes.
using LimitItem = item::Id Limit::*;

template <std::size_t N>
void copyLimits(MethodRun& run, const LimitPosition (&order)[N], LimitItem destination, LimitItem source) {
    for (LimitPosition p : order) {
        run.putFloatValue(kLocalLimits[p].*destination, run.getFloatValue(kLocalLimits[p].*source));
    }
}

LimitValues readLimits(MethodRun& run, LimitItem which) {
    LimitValues values{};
    for (LimitPosition p : kTransferOrder) values[p] = run.getFloatValue(kLocalLimits[p].*which);
    return values;
}

// --- the check of the whole set: the pairs that must not be reversed

struct SetRule {
    LimitPosition lower, upper;  // broken when the lower one is the greater
    const char* message;
};

// clang-format off
constexpr SetRule kSetRules[] = {
    {kLoLo, kLo,
     "The \"lower limit alarm\" value should be smaller than   the \"lower limit warning\" value.\n\n  "
     "Otherwise output limits   MAY NOT BE SAVED !!!  "
     "|de|Die \"Alarmgrenze unten\" muß kleiner sein, als   die \"Warngrenze unten\".\n\n  "
     "In anderen Fällen können die Alarmgrenzen NICHT GESCHRIEBEN werden !!"},
    {kHi, kHiHi,
     "The \"upper limit alarm\" value should be bigger than   the \"upper limit warning\" value.\n\n  "
     "Otherwise output limits   MAY NOT BE SAVED !!  "
     "|de|Die \"Alarmgrenze oben\" muß größer sein, als   die \"Warngrenze oben\".\n\n  "
     "In anderen Fällen können die Alarmgrenzen NICHT GESCHRIEBEN werden !!"},
    {kLo, kHi,
     "The \"lower limit warning\" value should be smaller than   the \"upper limit warning\" value.\n\n  "
     "Otherwise output limits   MAY NOT BE SAVED !!!  "
     "|de|Die \"Warngrenze unten\" muß kleiner sein, als   die \"Warngrenze oben\".\n\n  "
     "In anderen Fällen können die Alarmgrenzen NICHT GESCHRIEBEN werden !!"},
};
// clang-format on

// --- the order check of one edited limit

// The limit whose order check runs.
LimitPosition checkedLimit(const MethodRun& run) {
    for (std::size_t p = 0; p < std::size(kLocalLimits); ++p) {
        if (kLocalLimits[p].orderCheck == run.method()) return static_cast<LimitPosition>(p);
    }
    throw std::logic_error("an order check runs for a method that checks no limit");
}

constexpr const char* kInvalidLimit = "Limit value is invalid  |de|Grenzwert ist ungültig";

// The locals of an order check: the neighbours above and below (temp1,
// temp2), or the one neighbour (temp), then the edited limit.
Locals orderCheckLocals(float current, std::optional<float> above, std::optional<float> below) {
    if (above && below) return {{"temp1", *above}, {"temp2", *below}, {"current", current}};
    return {{"temp", above ? *above : *below}, {"current", current}};
}

// --- the ordered write

constexpr const char* kLimitsNotWritten =
    "The limit values cannot be written in an order the device accepts. Writing of the limits was "
    "aborted.  |de|Die Grenzwerte können nicht in einer vom Gerät akzeptierten Reihenfolge geschrieben werden. Das "
    "Schreiben der Grenzwerte wurde abgebrochen.  |fr|Les valeurs limites ne peuvent pas être écrites dans un ordre "
    "accepté par l'appareil. L'écriture des valeurs limites a été interrompue.  |it|I valori limite non possono essere "
    "scritti in un ordine accettato dal dispositivo. La scrittura dei valori limite è stata interrotta.  |es|Los "
    "valores límite no se pueden escribir en un orden aceptado por el equipo. Se ha interrumpido la escritura de los "
    "valores límite.";

// Whether a local limit may be written: it keeps its order with the device's
// limits on either side of it.
bool fitsDevice(LimitPosition p, const LimitValues& local, const LimitValues& device) {
    const bool belowFits = p == kLoLo || inOrder(device[p - 1], local[p], static_cast<LimitPosition>(p - 1));
    const bool aboveFits = p == kHiHi || inOrder(local[p], device[p + 1], p);
    return belowFits && aboveFits;
}

// Passes over the four limits, each writing those that fit between the
// device's limits as the writes before have left them, until all four are
// sent. A pass that sends nothing would be repeated unchanged for ever (local
// limits out of order, or device limits that block every remaining write):
// the user is told and the run ends through the abort path.
void writeInOrder(MethodRun& run, const LimitValues& local, LimitValues device) {
    std::array<bool, std::size(kLocalLimits)> sent{};
    std::size_t count = 0;
    while (count < std::size(kLocalLimits)) {
        const std::size_t before = count;
        for (LimitPosition p : kAscending) {
            if (sent[p] || !fitsDevice(p, local, device)) continue;
            run.sendWriteCommand(kLocalLimits[p].write);
            device[p] = local[p];
            ++count;
            sent[p] = true;
        }
        if (count == before) {
            run.showMessage(kLimitsNotWritten, kNoLocals);
            run.abort();
        }
    }
}

}  // namespace

void run_meth_read_limits(MethodRun& run) {
    copyLimits(run, kTransferOrder, &Limit::local, &Limit::block);
    run.saveValues();
}

void run_meth_synchronize_func1_AI_X_X_lim_local_shadow(MethodRun& run) {
    copyLimits(run, kAscending, &Limit::shadow, &Limit::local);
    run.saveValues();
}

// All three rules are tested in every run, so up to three messages are shown.
void run_meth_check_lokal_limits_local(MethodRun& run) {
    const LimitValues loc = readLimits(run, &Limit::local);
    run.putIntValue(loc_limit_error, transfer::kLocalLimitsInOrder);
    for (const SetRule& rule : kSetRules) {
        if (loc[rule.lower] > loc[rule.upper]) {
            run.putIntValue(loc_limit_error, transfer::kLocalLimitsOutOfOrder);
            run.showMessage(
                rule.message,
                {{"loc_lolo", loc[kLoLo]}, {"loc_lo", loc[kLo]}, {"loc_hi", loc[kHi]}, {"loc_hihi", loc[kHiHi]}});
        }
    }
    run.saveValues();
}

// Nothing is read or sent while the local set is out of order.
void run_meth_write_limits(MethodRun& run) {
    if (run.getIntValue(loc_limit_error) == transfer::kLocalLimitsInOrder) {
        const LimitValues local = readLimits(run, &Limit::local);
        for (LimitPosition p : kTransferOrder) run.sendReadCommand(kLocalLimits[p].read);
        const LimitValues device = readLimits(run, &Limit::block);
        for (LimitPosition p : kTransferOrder) run.putFloatValue(kLocalLimits[p].block, local[p]);
        writeInOrder(run, local, device);
    }
    run.saveValues();
}

// An accepted value refreshes all four shadows (through the shadows' own
// method, run nested); a rejected one returns from its shadow.
void run_limit_order_check(MethodRun& run) {
    const LimitPosition p = checkedLimit(run);
    const float current = run.getFloatValue(kLocalLimits[p].local);
    std::optional<float> above, below;
    if (p != kHiHi) above = run.getFloatValue(kLocalLimits[p + 1].local);
    if (p != kLoLo) below = run.getFloatValue(kLocalLimits[p - 1].local);
    const bool accepted = (!above || inOrder(current, *above, p)) &&
                          (!below || inOrder(*below, current, static_cast<LimitPosition>(p - 1)));
    if (accepted) {
        run.runNested(meth_synchronize_func1_AI_X_X_lim_local_shadow);
        return;
    }
    run.putFloatValue(kLocalLimits[p].local, run.getFloatValue(kLocalLimits[p].shadow));
    run.saveValues();
    run.showMessage(kInvalidLimit, orderCheckLocals(current, above, below));
}

}  // namespace ddm::methods
