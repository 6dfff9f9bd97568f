// Whole transfers through the reference host and its device: the lists found
// by their menu names, the actions run, every entry written or read in order;
// the device's access state and limits afterwards, also when a transfer is
// aborted midway.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_access.h"
#include "host/transfer_run.h"
#include "module/exports.h"
#include "support/engine_fixture.h"
#include "transfer/tables.h"

namespace ddm::transfer {
namespace {

using refhost::TransferDirection;
using refhost::TransferStep;
using Names = std::vector<std::string>;

Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr int kLocked = 61954;
constexpr int kCustomer = 61955;
constexpr int kService = 61956;
constexpr int kPrivateCode = 1234;
// The device's service code, which the upload enters to unlock it.
constexpr int kServiceCode = 2917;

// The abort questions an upload asks before its entries: four in the
// pre-write action, eight in the limits' reads and writes.
constexpr std::size_t kQuestionsBeforeEntries = 12;

const Names kBlockLimits = {"func1_AI_lo_lo_lim", "func1_AI_lo_lim", "func1_AI_hi_lim", "func1_AI_hi_hi_lim"};
const Names kLocalLimitNames = {"func1_AI_lo_lo_lim_local", "func1_AI_lo_lim_local", "func1_AI_hi_lim_local",
                                "func1_AI_hi_hi_lim_local"};
const Names kShadows = {"func1_AI_lo_lo_lim_local_shadow", "func1_AI_lo_lim_local_shadow",
                        "func1_AI_hi_lim_local_shadow", "func1_AI_hi_hi_lim_local_shadow"};

// What the device knows of its parameters' access: the module's answer,
// through a calculation object of the device's own.
std::unique_ptr<refhost::ParameterAccess> moduleAccess() {
    return std::make_unique<refhost::ModuleParameterAccess>(std::make_unique<AttributeCalculation>(deviceAssembly()),
                                                            1);
}

class Transfer : public test::EngineTest {
protected:
    // Host and device start alike: the access state and codes, the block's
    // limits; the local limits and the shadows are the host's alone.
    void start(int accessState, std::vector<double> device, std::vector<double> local, int flag = 0) {
        // The device's last code entered stands for its access state.
        const int code = accessState == kService ? kServiceCode : accessState == kCustomer ? kPrivateCode : 0;
        refhost::ReferenceDevice::Values values{{"HMISTATELOCKING", CDDCommonVariant(accessState)},
                                                {"HMIACCESSCODE", CDDCommonVariant(code)},
                                                {"HMIPRIVATECODE", CDDCommonVariant(kPrivateCode)}};
        for (std::size_t i = 0; i < 4; ++i) values[kBlockLimits[i]] = CDDCommonVariant(device[i]);
        for (const auto& [name, value] : values) host.setValue(name, value);
        for (std::size_t i = 0; i < 4; ++i) {
            host.setValue(kLocalLimitNames[i], CDDCommonVariant(local[i]));
            host.setValue(kShadows[i], CDDCommonVariant(double(i + 1)));
        }
        host.setValue("loc_limit_error", CDDCommonVariant(flag));
        // The display lines and the low-flow cut-off off: the upload list
        // holds its 58 fixed entries.
        for (const char* off : {"HMIASSIGNLINE", "HMIASSIGNLINE2", "PROCPARAASSIGNLOWFLOW"}) {
            host.setValue(off, CDDCommonVariant(61440));
        }
        device_.emplace(values, moduleAccess());
        host.attachDevice(&*device_);
    }

    refhost::TransferRun transfer(TransferDirection direction, std::size_t abortAfter = 0) {
        refhost::MethodScript script;
        script.abortAfter = abortAfter;
        host.scriptMethods(script);
        const refhost::TransferRun run = refhost::runTransfer(calc, host, *information_, kContext, direction);
        EXPECT_EQ(host.builtinsAlive(), 0u);
        return run;
    }

    // The list's actions as "kind method result"; with the entries also
    // "entry position variable command" and the entries' own actions.
    static Names steps(const refhost::TransferRun& run, bool withEntries = false) {
        Names out;
        for (const TransferStep& s : run.steps) {
            const bool ofEntry = s.kind == TransferStep::Entry || s.kind == TransferStep::EntryAction;
            if (ofEntry && !withEntries) continue;
            if (s.kind == TransferStep::Entry) {
                out.push_back("entry " + std::to_string(s.position) + " " + s.variable + " " + s.command);
                continue;
            }
            out.push_back(std::string(refhost::kindName(s.kind)) + " " + s.method + " " + std::to_string(s.result));
        }
        return out;
    }
    Names writes() const {
        Names out;
        for (const refhost::SentCommand& c : host.sentCommands()) {
            if (c.write) out.push_back(c.command + (c.refused ? " refused" : ""));
        }
        return out;
    }
    std::vector<double> deviceValues(const Names& names) const {
        std::vector<double> out;
        for (const std::string& name : names) out.push_back(device_->value(name).toDouble());
        return out;
    }
    std::vector<double> hostValues(const Names& names) const {
        std::vector<double> out;
        for (const std::string& name : names) out.push_back(host.currentValue(name).toDouble());
        return out;
    }
    double hostValue(const std::string& name) const { return host.currentValue(name).toDouble(); }

    std::optional<refhost::ReferenceDevice> device_;
    std::unique_ptr<ModuleInformationInterface> information_{GetInformation()};
};

const std::vector<double> kDeviceLimits = {0, 10, 90, 100};
const std::vector<double> kHigherLocals = {200, 210, 290, 300};

TEST_F(Transfer, AnUploadWritesEveryEntryAndRestoresTheAccessState) {
    struct Case {
        const char* name;
        int saved;
        int restored;  // the device's access state afterwards
        double code;   // the code the host holds afterwards
    };
    // clang-format off
    const Case cases[] = {
        {"locked", kLocked, kLocked, 0},
        {"customer access", kCustomer, kCustomer, kPrivateCode},
        {"service access", kService, kService, kServiceCode},
        // A saved state that is none of the three locks the device.
        {"no state", 0, kLocked, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearValues();
        start(c.saved, kDeviceLimits, kHigherLocals);
        const refhost::TransferRun run = transfer(TransferDirection::Upload);
        EXPECT_EQ(run.list, "upload_variables");
        EXPECT_FALSE(run.aborted);
        EXPECT_FALSE(run.refused);
        EXPECT_EQ(steps(run), (Names{"pre-action uploadVariablesPreWriteActions 0", "pre-action meth_write_limits 0",
                                     "post-action uploadVariablesPostWriteActions 0"}));
        // The code, the limits in an order the device keeps (the highest
        // first, as the new set lies above the old), each of the 58 entries'
        // command (and what the entries' own actions send), the code again.
        const Names all = writes();
        ASSERT_GE(all.size(), 5u + 58u + 1u);
        EXPECT_EQ(Names(all.begin(), all.begin() + 5),
                  (Names{"write_HMIACCESSCODE", "write_func1_AI_hi_hi_lim", "write_func1_AI_hi_lim",
                         "write_func1_AI_lo_lim", "write_func1_AI_lo_lo_lim"}));
        EXPECT_EQ(all.back(), "write_HMIACCESSCODE");
        auto at = all.begin() + 5;
        std::size_t entries = 0;
        for (const TransferStep& s : run.steps) {
            if (s.kind != TransferStep::Entry) continue;
            ++entries;
            at = std::find(at, all.end() - 1, s.command);
            ASSERT_NE(at, all.end() - 1) << s.position << " " << s.command;
            ++at;
        }
        EXPECT_EQ(entries, std::size(kUploadFixedEntries));
        EXPECT_EQ(device_->value("HMISTATELOCKING").toInt(), c.restored);
        EXPECT_EQ(hostValue("HMISTATELOCKING"), c.restored);
        EXPECT_EQ(hostValue("HMISTATELOCKING_BACKUP"), c.saved);
        EXPECT_EQ(hostValue("HMIACCESSCODE"), c.code);
        EXPECT_EQ(deviceValues(kBlockLimits), kHigherLocals);
        EXPECT_EQ(hostValues(kBlockLimits), kHigherLocals);
        EXPECT_EQ(hostValues(kShadows), (std::vector<double>{1, 2, 3, 4}));
    }
}

// Every entry goes out with the command that carries it, in the list's order.
TEST_F(Transfer, EachEntryIsSentWithItsCommand) {
    start(kLocked, kDeviceLimits, kHigherLocals);
    const Names entries = steps(transfer(TransferDirection::Upload), true);
    const Names expected = {"entry 1 trans1_nominal_size write_trans1_nominal_size",
                            "entry 17 trans1_nominal_size write_trans1_nominal_size",
                            "entry 24 func2_TOT_channel_vh write_func2_TOT_channel_vh",
                            "entry 58 phys_tag_desc write_phys_tag_desc"};
    auto at = entries.begin();
    for (const std::string& e : expected) {
        at = std::find(at, entries.end(), e);
        EXPECT_NE(at, entries.end()) << e;
    }
}

// The upload stops where it is aborted. Before the state is saved nothing is
// written and no abort method is registered; afterwards the post-write action
// runs once, as the abort method, and the device is back at the saved access.
TEST_F(Transfer, AnAbortedUploadLeavesTheDeviceAtTheSavedAccess) {
    struct Case {
        const char* name;
        std::size_t abortAfter;
        std::vector<double> local;
        int flag;
        Names steps;
        Names writes;
        std::vector<double> deviceLimits;
    };
    const Names restore = {"abort method uploadVariablesPostWriteActions 0"};
    // clang-format off
    const Case cases[] = {
        {"at the first question", 1, kHigherLocals, 0, {"pre-action uploadVariablesPreWriteActions -2"}, {},
         kDeviceLimits},
        {"after unlocking", 2, kHigherLocals, 0,
         Names{"pre-action uploadVariablesPreWriteActions -2"} + restore, {"write_HMIACCESSCODE", "write_HMIACCESSCODE"},
         kDeviceLimits},
        {"while writing the limits", 10, kHigherLocals, 0,
         Names{"pre-action uploadVariablesPreWriteActions 0", "pre-action meth_write_limits -2"} + restore,
         {"write_HMIACCESSCODE", "write_func1_AI_hi_hi_lim", "write_func1_AI_hi_lim", "write_HMIACCESSCODE"},
         {0, 10, 290, 300}},
        // The two warning limits are equal: once the lower limits are
        // written, no further write keeps the device's order; the user is
        // told and the writing ends through the abort path.
        {"with limits that cannot be ordered", 0, {50, 60, 60, 70}, 0,
         Names{"pre-action uploadVariablesPreWriteActions 0", "pre-action meth_write_limits -2"} + restore,
         {"write_HMIACCESSCODE", "write_func1_AI_lo_lim", "write_func1_AI_lo_lo_lim", "write_HMIACCESSCODE"},
         {50, 60, 90, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearValues();
        start(kCustomer, kDeviceLimits, c.local, c.flag);
        const refhost::TransferRun run = transfer(TransferDirection::Upload, c.abortAfter);
        EXPECT_TRUE(run.aborted);
        EXPECT_EQ(steps(run, true), c.steps);
        EXPECT_EQ(writes(), c.writes);
        EXPECT_EQ(device_->value("HMISTATELOCKING").toInt(), kCustomer);
        EXPECT_EQ(deviceValues(kBlockLimits), c.deviceLimits);
    }
}

TEST_F(Transfer, AnUploadAbortedAtAnEntryWritesNoFurtherEntry) {
    start(kService, kDeviceLimits, kHigherLocals);
    const refhost::TransferRun run = transfer(TransferDirection::Upload, kQuestionsBeforeEntries + 3);
    EXPECT_TRUE(run.aborted);
    const Names all = steps(run, true);
    EXPECT_EQ(Names(all.begin() + 2, all.end()),
              (Names{"entry 1 trans1_nominal_size write_trans1_nominal_size",
                     "entry 2 SYSUNITSTDVOLFLOW write_SYSUNITSTDVOLFLOW", "entry 3 SYSUNITDENSITY write_SYSUNITDENSITY",
                     "abort method uploadVariablesPostWriteActions 0"}));
    EXPECT_EQ(device_->value("HMISTATELOCKING").toInt(), kService);
    EXPECT_EQ(deviceValues(kBlockLimits), kHigherLocals);
}

// While the flag says the local limits are out of order, the limits are
// neither read nor written; the rest of the upload runs.
TEST_F(Transfer, AnUploadWritesNoLimitWhileTheFlagIsSet) {
    start(kLocked, kDeviceLimits, {300, 200, 100, 0}, 1);
    const refhost::TransferRun run = transfer(TransferDirection::Upload);
    EXPECT_FALSE(run.aborted);
    for (const refhost::SentCommand& c : host.sentCommands()) {
        for (const LocalLimit& limit : kLocalLimits) {
            EXPECT_NE(c.command, catalogueEntry(limit.read).name);
            EXPECT_NE(c.command, catalogueEntry(limit.write).name);
        }
    }
    EXPECT_EQ(deviceValues(kBlockLimits), kDeviceLimits);
    EXPECT_EQ(device_->value("HMISTATELOCKING").toInt(), kLocked);
}

// A download reads every entry but the placeholders, then copies the block's
// limits into the local limits; the shadows stay as they were.
TEST_F(Transfer, ADownloadReadsEveryEntryAndTakesTheLimitsLocally) {
    start(kCustomer, {5, 15, 85, 95}, kHigherLocals);
    const refhost::TransferRun run = transfer(TransferDirection::Download);
    EXPECT_EQ(run.list, "download_variables");
    EXPECT_FALSE(run.aborted);
    EXPECT_EQ(steps(run).front(), "pre-action downloadVariablesPreReadActions 0");
    EXPECT_EQ(steps(run).back(), "post-action meth_read_limits 0");
    std::size_t withoutCommand = 0;
    for (const TransferStep& s : run.steps) withoutCommand += s.kind == TransferStep::Entry && s.command.empty();
    EXPECT_EQ(withoutCommand, std::size(kPlaceholderRecords));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(hostValues(kLocalLimitNames), (std::vector<double>{5, 15, 85, 95}));
    EXPECT_EQ(hostValues(kShadows), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(hostValue("HMISTATELOCKING"), kCustomer);
}

TEST_F(Transfer, AnAbortedDownloadStopsReadingAndKeepsTheLocalLimits) {
    start(kCustomer, {5, 15, 85, 95}, kHigherLocals);
    const refhost::TransferRun run = transfer(TransferDirection::Download, 2);
    EXPECT_TRUE(run.aborted);
    EXPECT_EQ(steps(run, true),
              (Names{"pre-action downloadVariablesPreReadActions 0", "entry 1 CHECK_CFG read_CHECK_CFG",
                     "entry 2 DEVICETYPESTORED read_DEVICETYPESTORED"}));
    EXPECT_EQ(hostValues(kLocalLimitNames), kHigherLocals);
}

// Sent without the pre-write action, the locked device refuses every entry
// that needs the customer's access (the maker's parameters, entries 1 to 23
// among them) and keeps its values; with it, the same upload is taken whole.
TEST_F(Transfer, AnUploadFromALockedDeviceCompletesThroughItsUnlock) {
    start(kLocked, kDeviceLimits, kHigherLocals);
    host.setValue("trans1_nominal_size", CDDCommonVariant(80));
    Names taken;
    for (const DDLong entry : kUploadFixedEntries) {
        const std::string command = host.commandFor(catalogueEntry(entry).name, true)->name().str();
        if (host.sendCommand(command, true)) taken.push_back(command);
    }
    // The standard parameters, which every access state lets be written.
    // clang-format off
    const Names standard = {
        "write_phys_descriptor", "write_phys_message", "write_phys_install_date", "write_func1_AI_pv_ftime",
        "write_func1_AI_batch_information", "write_func1_AI_batch_information", "write_func1_AI_batch_information",
        "write_func1_AI_batch_information", "write_func1_AI_FSafeType", "write_func1_AI_FSafeValue",
        "write_func2_TOT_mode_tot", "write_func2_TOT_preset_tot", "write_func2_TOT_batch_information",
        "write_func2_TOT_batch_information", "write_func2_TOT_batch_information", "write_func2_TOT_batch_information",
        "write_func2_TOT_lo_lo_lim", "write_func2_TOT_lo_lim", "write_func2_TOT_hi_lim", "write_func2_TOT_hi_hi_lim",
        "write_func2_TOT_alarm_hys", "write_phys_tag_desc",
    };
    // clang-format on
    EXPECT_EQ(taken, standard);
    EXPECT_FALSE(device_->holds("trans1_nominal_size"));
    EXPECT_EQ(device_->value("HMISTATELOCKING").toInt(), kLocked);

    const refhost::TransferRun run = transfer(TransferDirection::Upload);
    EXPECT_FALSE(run.aborted);
    EXPECT_FALSE(run.refused);
    EXPECT_EQ(device_->value("trans1_nominal_size").toInt(), 80);
}

// While its write locking is on, the device takes no write but one of the
// write locking: the upload stops at the first write it refuses, as an abort
// does (the abort methods the pre-actions registered run), writes no entry
// after it, and the device keeps its values.
TEST_F(Transfer, AWriteLockedDeviceStopsTheUploadAtItsFirstRefusal) {
    start(kCustomer, kDeviceLimits, kHigherLocals);
    ASSERT_TRUE(device_->write({{"phys_write_locking", CDDCommonVariant(0)}}));
    const refhost::ReferenceDevice::Values before = device_->values();
    const refhost::TransferRun run = transfer(TransferDirection::Upload);
    EXPECT_TRUE(run.aborted);
    EXPECT_TRUE(run.refused);
    ASSERT_GT(run.stoppedAt, 0u);
    const Names sent = writes();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.front().find(" refused"), std::string::npos) << "the first write refused stops the upload";
    EXPECT_EQ(run.written, 0u);
    for (std::size_t s = run.stoppedAt; s < run.steps.size(); ++s) {
        EXPECT_EQ(run.steps[s].kind, TransferStep::AbortMethod) << "only the abort methods run after the stop";
    }
    EXPECT_EQ(device_->values(), before);
}

// A refusal in the middle (write locking switched on at the device while the
// fifth entry begins): the entries before it were written and counted, the
// refused one is the last entry sent; an entry the host names variables
// without a value for is left out, its command never sent.
TEST_F(Transfer, AnUploadLeavesOutUnsetEntriesAndStopsAtTheEntryTheDeviceRefuses) {
    start(kCustomer, kDeviceLimits, kHigherLocals);
    refhost::MethodScript script;
    host.scriptMethods(script);
    std::string leftOut;  // the command of the second entry that has one
    std::size_t withCommand = 0;
    const refhost::UnsetVariables unset = [&](const std::string& command) {
        if (++withCommand != 2) return std::vector<std::string>{};
        leftOut = command;
        return std::vector<std::string>{"never_set"};
    };
    const refhost::TransferObserver observer = [&](const refhost::TransferRun& run, bool ended) {
        const TransferStep& step = run.steps.back();
        if (!ended && step.kind == TransferStep::Entry && step.position == 5) {
            ASSERT_TRUE(device_->write({{"phys_write_locking", CDDCommonVariant(0)}}));
        }
    };
    const refhost::TransferRun run =
        refhost::runTransfer(calc, host, *information_, kContext, TransferDirection::Upload, observer, unset);
    EXPECT_TRUE(run.aborted);
    ASSERT_GT(run.stoppedAt, 0u);
    const TransferStep& stop = run.steps[run.stoppedAt - 1];
    EXPECT_EQ(stop.kind, TransferStep::Entry);
    EXPECT_EQ(stop.position, 5u);
    EXPECT_TRUE(stop.refused);
    std::size_t taken = 0;
    for (std::size_t s = 0; s + 1 < run.stoppedAt; ++s) {
        const TransferStep& step = run.steps[s];
        if (step.kind != TransferStep::Entry) continue;
        if (step.command == leftOut) {
            EXPECT_EQ(step.unset, std::vector<std::string>{"never_set"});
            EXPECT_FALSE(step.refused);
            const TransferStep& next = run.steps[s + 1];
            EXPECT_FALSE(next.kind == TransferStep::EntryAction && next.position == step.position)
                << "no action follows an entry left out";
        }
        taken += !step.command.empty() && step.unset.empty() && !step.refused;
    }
    EXPECT_EQ(run.written, taken);
    EXPECT_GT(run.written, 0u);
    for (const refhost::SentCommand& c : host.sentCommands()) EXPECT_NE(c.command, leftOut) << "sent though left out";
    for (std::size_t s = run.stoppedAt; s < run.steps.size(); ++s) {
        EXPECT_EQ(run.steps[s].kind, TransferStep::AbortMethod) << "step " << s + 1;
    }
}

// The device takes a write only as its write locking and access state admit
// it: the write locking alone while it is on; a parameter the module offers
// for writing at service level only at the access state the module asks for.
// An observer is told of every step as it begins, before the host has sent
// anything for it, and as it ends, as the run then holds it.
TEST_F(Transfer, AnObserverFollowsEveryStep) {
    for (const TransferDirection direction : {TransferDirection::Upload, TransferDirection::Download}) {
        SCOPED_TRACE(direction == TransferDirection::Upload ? "upload" : "download");
        host.clearValues();
        start(kLocked, kDeviceLimits, kHigherLocals);
        Names told;
        std::size_t entries = 0;
        const refhost::TransferObserver observer = [&](const refhost::TransferRun& run, bool ended) {
            const TransferStep& step = run.steps.back();
            entries = run.entries;
            if (!ended) {
                EXPECT_EQ(step.firstCommand, host.sentCommands().size()) << "nothing sent yet";
                EXPECT_EQ(step.endCall, step.firstCall);
            }
            told.push_back(std::string(ended ? "end " : "begin ") + refhost::kindName(step.kind) + " " +
                           std::to_string(run.steps.size()));
        };
        host.scriptMethods({});
        const refhost::TransferRun run = refhost::runTransfer(calc, host, *information_, kContext, direction, observer);
        Names expected;
        for (std::size_t s = 1; s <= run.steps.size(); ++s) {
            const std::string kind = refhost::kindName(run.steps[s - 1].kind);
            expected.push_back("begin " + kind + " " + std::to_string(s));
            expected.push_back("end " + kind + " " + std::to_string(s));
        }
        EXPECT_EQ(told, expected);
        EXPECT_EQ(entries,
                  static_cast<std::size_t>(std::count_if(run.steps.begin(), run.steps.end(), [](const TransferStep& s) {
                      return s.kind == TransferStep::Entry;
                  })));
    }
}

TEST(ReferenceDevice, RefusesWhatItsLockingAndAccessDoNotAdmit) {
    struct Case {
        int state;
        int locking;
        Names written;
        bool taken;
    };
    const std::string customer = "trans1_nominal_size", service = "SENSVORTEXPARACALIBDIAMETER",
                      standard = "phys_tag_desc", locking = "phys_write_locking";
    // clang-format off
    const Case cases[] = {
        {kLocked,   2457, {standard},          true},
        {kLocked,   2457, {customer},          false},
        {kLocked,   2457, {standard, customer}, false},
        {kCustomer, 2457, {customer},          true},
        {kCustomer, 2457, {service},           false},
        {kLocked,   2457, {service},           false},
        {kService,  2457, {service, customer}, true},
        {kService,  0,    {standard},          false},
        {kService,  1,    {service},           false},
        {kService,  0,    {"HMIACCESSCODE"},   false},
        {kLocked,   0,    {locking},           true},
        {kService,  0,    {locking, standard}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        refhost::ReferenceDevice device(
            {{"HMISTATELOCKING", CDDCommonVariant(c.state)}, {locking, CDDCommonVariant(c.locking)}}, moduleAccess());
        const refhost::ReferenceDevice::Values before = device.values();
        refhost::ReferenceDevice::Data data;
        for (const std::string& name : c.written) data.emplace_back(name, CDDCommonVariant(2457));
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.locking) + " " + c.written.front());
        EXPECT_EQ(device.write(data), c.taken);
        if (!c.taken) {
            EXPECT_EQ(device.values(), before);
        }
    }
}

// The reference device: the code written sets its access state; a write that
// would leave its limits out of order is refused as a whole.
TEST(ReferenceDevice, AnswersCodesAndKeepsItsLimitsInOrder) {
    struct Case {
        double code;
        int state;
    };
    for (const Case& c :
         {Case{kServiceCode, kService}, Case{kPrivateCode, kCustomer}, Case{0, kLocked}, Case{1, kLocked}}) {
        refhost::ReferenceDevice device({{"HMIPRIVATECODE", CDDCommonVariant(kPrivateCode)}});
        EXPECT_TRUE(device.write({{"HMIACCESSCODE", CDDCommonVariant(float(c.code))}}));
        EXPECT_EQ(device.value("HMISTATELOCKING").toInt(), c.state) << c.code;
    }
    refhost::ReferenceDevice unset;
    EXPECT_TRUE(unset.write({{"HMIACCESSCODE", CDDCommonVariant(0)}}));
    // No private code reads as 0: the code 0 is then the private code, as the
    // module's methods read it, and opens at customer level.
    EXPECT_EQ(unset.value("HMISTATELOCKING").toInt(), kCustomer);

    refhost::ReferenceDevice device;
    EXPECT_EQ(device.value("func1_AI_lo_lo_lim").toDouble(), -3.4e38);
    EXPECT_EQ(device.value("func1_AI_hi_hi_lim").toDouble(), 3.4e38);
    EXPECT_TRUE(device.write({{"func1_AI_hi_lim", CDDCommonVariant(10.0)}}));
    EXPECT_FALSE(device.write({{"func1_AI_lo_lim", CDDCommonVariant(10.0)}}));  // the warning limits must differ
    EXPECT_FALSE(device.write({{"func1_AI_hi_hi_lim", CDDCommonVariant(5.0)}, {"phys_tag_desc", CDDCommonVariant(1)}}));
    EXPECT_FALSE(device.holds("phys_tag_desc"));
    EXPECT_TRUE(
        device.write({{"func1_AI_lo_lim", CDDCommonVariant(5.0)}, {"func1_AI_lo_lo_lim", CDDCommonVariant(5.0)}}));
    EXPECT_EQ(device.value("func1_AI_lo_lo_lim").toDouble(), 5.0);
    // A command that carries a limit twice leaves the last value.
    EXPECT_TRUE(
        device.write({{"func1_AI_lo_lim", CDDCommonVariant(10.0)}, {"func1_AI_lo_lim", CDDCommonVariant(6.0)}}));
    EXPECT_EQ(device.value("func1_AI_lo_lim").toDouble(), 6.0);
}

}  // namespace
}  // namespace ddm::transfer
