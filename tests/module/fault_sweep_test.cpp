// The host failing at every call of the whole device's answers, under several
// device states: every item's fill and validity rule, and whole transfers.
// What the host throws passes out of a fill or a rule as thrown, and the
// call holds nothing afterwards (the sanitizer build sees any leak); a
// transfer the host's failure did not stop leaves the device at the access
// it found.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/transfer_run.h"
#include "module/exports.h"
#include "support/engine_fixture.h"
#include "support/fault_sweep.h"

namespace ddm::test {
namespace {

std::string where(DDLong id, const DeviceState& state, const SweepPoint& p) {
    return std::string(catalogueEntry(id).name) + " (" + state.name + ") call " + std::to_string(p.call) +
           (p.asInt ? " as int" : "");
}

Outcome thrownAs(const SweepPoint& p) { return p.asInt ? Outcome::integer : Outcome::hostFailure; }

// The items are dealt out to kParts tests, every kParts-th to each, so that
// the parts take about equal time and run side by side.
constexpr DDLong kParts = 6;

class FillSweep : public EngineTest, public ::testing::WithParamInterface<DDLong> {};

TEST_P(FillSweep, EveryFillUnderEachStatePassesEveryHostFailureOutAndStaysUnfinished) {
    for (const DeviceState& state : deviceStates()) {
        setState(host, state);  // a fill changes no value
        for (DDLong id = kFirstItemId + GetParam(); id <= kLastItemId; id += kParts) {
            std::unique_ptr<CDDObject> object;
            sweepHostFailures(
                host,
                [&] {
                    object = fresh(id);
                    host.clearCalls();
                },
                [&] { refhost::calculateByKind(calc, kContext, object.get()); },
                [&](const SweepPoint& p) {
                    EXPECT_EQ(p.outcome, thrownAs(p)) << where(id, state, p);
                    EXPECT_FALSE(object->getAttributesAvailable()) << where(id, state, p);
                });
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Parts, FillSweep, ::testing::Range<DDLong>(0, kParts));

using ValiditySwitch = bool (AttributeCalculation::*)(Context, CDDObject*);

ValiditySwitch switchOf(enumDDObjectKind kind) {
    switch (kind) {
        case DD_OBJECT_MENU: return &AttributeCalculation::calculateMenuValidity;
        case DD_OBJECT_METHOD: return &AttributeCalculation::calculateMethodValidity;
        default: return &AttributeCalculation::calculateVariableValidity;
    }
}

class ValiditySweep : public EngineTest {};

// The validity rule of every variable, menu and method item; a host that
// answers null to a rule that asks it anything is a contract error.
TEST_F(ValiditySweep, EveryRuleUnderEachStatePassesEveryHostFailureOut) {
    for (const DeviceState& state : deviceStates()) {
        setState(host, state);  // a rule changes no value
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
            const enumDDObjectKind kind = catalogueEntry(id).kind;
            if (kind != DD_OBJECT_VARIABLE && kind != DD_OBJECT_MENU && kind != DD_OBJECT_METHOD) continue;
            const ValiditySwitch ask = switchOf(kind);
            const auto object = fresh(id);
            const std::size_t calls = sweepHostFailures(
                host, [&] { host.clearCalls(); }, [&] { (calc.*ask)(kContext, object.get()); },
                [&](const SweepPoint& p) { EXPECT_EQ(p.outcome, thrownAs(p)) << where(id, state, p); });
            if (calls == 0) continue;
            host.answerNull(true);
            EXPECT_EQ(outcomeOf([&] { (calc.*ask)(kContext, object.get()); }), Outcome::contractError)
                << catalogueEntry(id).name;
            host.answerNull(false);
        }
    }
}

// --- whole transfers

constexpr int kLocked = 61954;
constexpr int kCustomer = 61955;
constexpr int kService = 61956;

struct TransferCase {
    const char* name;
    refhost::TransferDirection direction;
    int access;  // the device's access state at the start
};
// clang-format off
const TransferCase kTransfers[] = {
    {"upload at customer access", refhost::TransferDirection::Upload, kCustomer},
    {"upload, locked", refhost::TransferDirection::Upload, kLocked},
    {"download at service access", refhost::TransferDirection::Download, kService},
};
// clang-format on

class TransferSweep : public EngineTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    std::unique_ptr<ModuleInformationInterface> information_{GetInformation()};
};

// A host failure passes out of the transfer. An int ends the method run it
// is thrown in as an abort, or passes out where no run holds it; either way
// no builtins object is left. A transfer that ends, whose upload saved the
// access state, leaves the device at that state unless the int was thrown in
// the run that restores it. The calls are dealt out to kParts tests.
TEST_P(TransferSweep, EveryHostFailurePassesOutOrEndsTheTransferWithTheAccessRestored) {
    for (const TransferCase& c : kTransfers) {
        std::optional<refhost::ReferenceDevice> device;
        std::optional<refhost::TransferRun> run;
        sweepHostFailures(
            host,
            [&] {
                host.clearValues();
                for (const char* off : {"HMIASSIGNLINE", "HMIASSIGNLINE2", "PROCPARAASSIGNLOWFLOW"}) {
                    host.setValue(off, CDDCommonVariant(61440));
                }
                host.setValue("HMIPRIVATECODE", CDDCommonVariant(1234));
                device.emplace(refhost::ReferenceDevice::Values{{"HMISTATELOCKING", CDDCommonVariant(c.access)},
                                                                {"HMIPRIVATECODE", CDDCommonVariant(1234)}});
                host.attachDevice(&*device);
                host.scriptMethods({});
                run.reset();
                host.clearCalls();
            },
            [&] { run = refhost::runTransfer(calc, host, *information_, kContext, c.direction); },
            [&](const SweepPoint& p) {
                const std::string at =
                    std::string(c.name) + " call " + std::to_string(p.call) + (p.asInt ? " int" : "");
                EXPECT_EQ(host.builtinsAlive(), 0u) << at;
                if (!p.asInt) {
                    EXPECT_EQ(p.outcome, Outcome::hostFailure) << at;
                    return;
                }
                ASSERT_TRUE(p.outcome == Outcome::integer || p.outcome == Outcome::returned) << at;
                if (!run || c.direction != refhost::TransferDirection::Upload) return;
                const std::string failed = host.calls()[p.call - 1].operation;
                const std::size_t builtin = builtinIndexOf(host, p.call);
                for (const refhost::TransferStep& s : run->steps) {
                    const bool restoring =
                        s.kind == refhost::TransferStep::PostAction || s.kind == refhost::TransferStep::AbortMethod;
                    if (restoring && builtin >= s.firstCall && builtin < s.endCall) return;
                }
                EXPECT_EQ(device->value("HMISTATELOCKING").toInt(), c.access) << at << " at " << failed;
            },
            1 + GetParam(), kParts);
        host.attachDevice(nullptr);
    }
}
INSTANTIATE_TEST_SUITE_P(Parts, TransferSweep, ::testing::Range<std::size_t>(0, kParts));

}  // namespace
}  // namespace ddm::test
