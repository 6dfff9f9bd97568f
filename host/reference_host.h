/// \file
/// An in-memory host for the module: keeps copies of what the module registers,
/// holds current values by variable name, answers block and collection queries
/// from objects it keeps (each filled once by the module's attribute function
/// of its kind) and a member query with the member's object, and records every
/// call it receives. A host derived from it sees each call it records, and
/// may fail it (ReferenceHost::answers).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/attribute_calculation_interface.h"
#include "host/reference_device.h"
#include "platform/host/host_interfaces.h"

namespace refhost {

/// A failure the host raises: a member query for a member its collection lacks,
/// and what a derived host throws at a call it fails (see ReferenceHost::answers).
class HostFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One call the host received: the operation and the item it concerned (name,
/// or empty).
struct HostCall {
    /// The operation: the interface member's name (builtins' calls as "builtins.<operation>").
    std::string operation;
    /// The name of the item it concerned; empty for none.
    std::string item;
};

/// One call a method run made on its builtins: the MethodBuiltins operation,
/// its arguments by name (a text as text, a number as its kind), the locals
/// handed over (setLocalVariables only) and what the call returned.
struct BuiltinCall {
    /// Values by name, in the order given.
    using Values = std::vector<std::pair<std::string, CDDCommonVariant>>;
    /// The MethodBuiltins operation's name.
    std::string operation;
    /// Its arguments by name.
    Values arguments;
    /// The locals handed over (setLocalVariables only).
    Values locals;
    /// What it returned; none for an operation that returns nothing.
    std::optional<CDDCommonVariant> answer;
    /// Whether the call takes an answer from the user (a prompt, a question, the value just
    /// edited).
    bool asking = false;
};

/// How the user and the host take part in method runs.
struct MethodScript {
    /// Consumed in order by what asks the user: a prompt (the value entered
    /// into the prompted variable), a message that asks a question (the choice
    /// showMessage returns), getEditedIntValue and getEditedLongValue (the
    /// value just edited). Once they run out a prompt leaves its variable as it
    /// is, and the others answer 0.
    std::deque<CDDCommonVariant> answers;
    /// shouldAbort answers true from its N-th call on, counted over every run
    /// of this host; 0: never.
    std::size_t abortAfter = 0;
    /// A person in place of the list: when set, each call that shows the user
    /// something or asks for an answer (showMessage, putMessage,
    /// delayWithMessage, promptForValue, getEditedIntValue,
    /// getEditedLongValue) is handed to it once recorded, and what it returns
    /// is the answer, taken where a scripted answer would be (nullopt: none,
    /// as when the list has run out). A call that asks nothing waits only for
    /// the person to have seen it. An exception it throws passes out of the
    /// builtin as a host failure.
    std::function<std::optional<CDDCommonVariant>(const BuiltinCall& call)> ask;
    /// Asked by every shouldAbort (besides abortAfter): whether the user asked
    /// to stop.
    std::function<bool()> stopRequested;
};

/// Why a host's confirmation policy held a write back (WriteGate): it
/// never left for the device.
struct HeldBack {
    /// Why it was held back.
    enum class Why {
        Unconfirmed,  ///< the person did not confirm it
        NoValue,      ///< a variable it carries, whose value would act, holds no value
        NoOption,     ///< it carries a code that would act and is none of its variable's options
    };
    /// Why it was held back.
    Why why = Why::Unconfirmed;
    /// The variable concerned (Latin-1 name; empty: none named): the one
    /// without a value, or the one whose code is none of its options.
    std::string variable;
};

/// One command the host sent to its device: a write with the values it
/// carried (refused: the device took none of them), a read with the values it
/// brought back.
struct SentCommand {
    /// The command's name.
    std::string command;
    /// Whether it was a write (else a read).
    bool write = false;
    /// The values it carried (write) or brought back (read).
    ReferenceDevice::Data data;
    /// Whether the device refused the write.
    bool refused = false;
    /// Whether the host's confirmation policy held the write back: it never
    /// left for the device (refused is set too).
    bool withheld = false;
    /// Why the policy held it back (where withheld).
    HeldBack heldBack;
};

/// A host's confirmation policy: asked before each write command leaves
/// for the device, with the values it would carry; none where it may leave,
/// else why it is held back.
using WriteGate = std::function<std::optional<HeldBack>(const std::string& command, const ReferenceDevice::Data& data)>;

/// A relation the module registered: a command's transaction and the variables its request
/// or reply carries, or a variable and those related to it.
struct Relation {
    /// The command, or the variable.
    CDDDefinition key;
    /// The transaction's number (0 for a variable relation).
    int transaction = 0;
    /// The variables, as inserted, repeats included.
    std::vector<CDDDefinition> items;
};

/// The reference host (see the file's notes): the CalculationHost and ItemRegistry a
/// module is attached to. It owns the copies it keeps; what a query returns is the
/// caller's.
class ReferenceHost : public CalculationHost, public ItemRegistry {
public:
    /// An empty host: nothing registered, no values, no module served, no device.
    ReferenceHost();
    ~ReferenceHost() override;

    /// The module the host serves: its attribute functions fill the block and
    /// collection objects the host keeps.
    void serve(AttributeCalculationInterface* module) {
        module_ = module;
        forgetKept();
    }
    /// The block and collection objects kept are filled anew when next asked
    /// for (the values they were filled from have changed).
    void forgetFilled() { forgetKept(); }
    /// Those whose fill read the variable are filled anew when next asked
    /// for (its value has changed).
    void forgetFilledReading(const std::string& variable);

    // --- current values (a variable never set reads as int 0)
    /// Sets the variable's current value.
    void setValue(const std::string& variable, const CDDCommonVariant& value) { values_[variable] = value; }
    /// Forgets every current value.
    void clearValues() { values_.clear(); }
    /// Every current value replaced by these: what is held already is kept
    /// in place, so that a replacement that changes few values costs few.
    /// Returns the names whose values changed (refhost::identicalValue), came
    /// or went, in their order.
    std::vector<std::string> replaceValues(const std::map<std::string, CDDCommonVariant>& values);
    /// Forgets the variable's current value.
    void clearValue(const std::string& variable) { values_.erase(variable); }
    /// The variable's current value; int 0 when it was never set.
    CDDCommonVariant currentValue(const std::string& variable) const;

    // --- what was registered
    /// Copies of the objects registered, in the order first registered (an item registered
    /// again replaces its copy).
    const std::vector<std::unique_ptr<CDDObject>>& items() const { return items_; }
    /// The registered object of a name or id; null when unknown.
    const CDDObject* item(const std::string& name) const;
    /// \copydoc item(const std::string&) const
    const CDDObject* item(DDLong id) const;
    /// The request relations, in the order registered.
    const std::vector<Relation>& requestRelations() const { return requestRelations_; }
    /// The reply relations, in the order registered.
    const std::vector<Relation>& replyRelations() const { return replyRelations_; }
    /// The variable relations, in the order registered.
    const std::vector<Relation>& variableRelations() const { return variableRelations_; }
    /// The positions in requestRelations() (`write`) or replyRelations() of
    /// the relations a command keys, in the order registered.
    const std::vector<std::size_t>& relationsOf(std::string_view command, bool write) const;

    // --- what was asked
    /// The calls received, in order, since they were last cleared.
    const std::vector<HostCall>& calls() const { return calls_; }
    /// Forgets the calls received, the builtins' calls and the commands sent.
    void clearCalls() {
        calls_.clear();
        builtinCalls_.clear();
        sentCommands_.clear();
    }
    /// How many of the calls received were operation.
    std::size_t count(const std::string& operation) const;
    /// Names of the variables read, in order, since the calls were last cleared.
    std::vector<std::string> reads() const;
    /// The error reports so far (reportError's texts), in order.
    const std::vector<std::string>& errors() const { return errors_; }
    /// The error reports so far, which the host then forgets.
    std::vector<std::string> takeErrors() { return std::exchange(errors_, {}); }

    /// Takes how the user and the host take part in the runs from now on; the count of
    /// abort questions starts again.
    void scriptMethods(MethodScript script);
    /// Whether the host asks the running method or transfer to stop: from the
    /// script's abortAfter-th question on, every question counted (the
    /// builtins' shouldAbort and the host's own checks).
    bool abortRequested();
    /// Whether the person asked the run to stop (the script's stopRequested),
    /// asked without counting a question.
    bool stopAsked() const { return script_.stopRequested && script_.stopRequested(); }
    /// No further abort requests (the script's abortAfter set to 0, and the
    /// person's stop request no longer asked).
    void withdrawAbortRequests() {
        script_.abortAfter = 0;
        script_.stopRequested = nullptr;
    }
    /// The abort methods the runs registered (addAbortMethod), in order, since
    /// they were last taken.
    std::vector<std::string> takeAbortMethods() { return std::move(abortMethods_); }

    // --- the device the commands go to
    /// Without a device, commands are only recorded as builtin calls. With one,
    /// a write command carries the host's values of its request variables to
    /// the device, a read command brings the device's values of its reply
    /// variables (those it holds) into the host; each is recorded, and what
    /// the builtins' command calls answer is whether the device took it.
    void attachDevice(ReferenceDevice* device) { device_ = device; }
    /// The attached device, or null.
    const ReferenceDevice* device() const { return device_; }
    /// Whether the device took the command: false for a write it refused
    /// or the confirmation policy held back; true for a read, and without a
    /// device.
    bool sendCommand(const std::string& command, bool write);
    /// The rule every write command the host sends passes first, by every
    /// route and whatever policy is in place (its owner's: a session's, on
    /// what a value means): a write it holds back sends nothing, is recorded
    /// as withheld, and no confirmation policy is asked about it. None at
    /// first: every write goes on to the policy.
    void holdBackBy(WriteGate rule) { rule_ = std::move(rule); }
    /// While one lives, every write command the host sends that the host's
    /// rule (holdBackBy) let pass passes this confirmation policy where it
    /// leaves for the device (see WriteGate); a write held back sends nothing
    /// and is recorded as withheld. The policy before (none at first: every
    /// write leaves) is put back at its end.
    class GatedWrites {
    public:
        /// Sets gate as host's policy until this ends; host must outlive it.
        GatedWrites(ReferenceHost& host, WriteGate gate) : host_(host), was_(std::move(host.gate_)) {
            host_.gate_ = std::move(gate);
        }
        ~GatedWrites() { host_.gate_ = std::move(was_); }
        GatedWrites(const GatedWrites&) = delete;
        GatedWrites& operator=(const GatedWrites&) = delete;

    private:
        ReferenceHost& host_;
        WriteGate was_;
    };
    /// The commands sent to the device, in order, since the calls were last cleared.
    const std::vector<SentCommand>& sentCommands() const { return sentCommands_; }
    /// The command whose request (write) or reply (read) carries the variable,
    /// the first in registration order; null when none does.
    const CDDDefinition* commandFor(const std::string& variable, bool write) const;

    /// The calls of method runs since the calls were last cleared.
    const std::vector<BuiltinCall>& builtinCalls() const { return builtinCalls_; }
    /// Every variable's current value, by name.
    const std::map<std::string, CDDCommonVariant>& values() const { return values_; }

    /// While one lives, the host records none of the calls it receives (nor
    /// shows them to answers): what the module is asked meanwhile is the
    /// host's own work, not the caller's.
    class Unrecorded {
    public:
        /// Stops host recording until this ends.
        explicit Unrecorded(ReferenceHost& host) : host_(host), was_(host.recording_) { host_.recording_ = false; }
        ~Unrecorded() { host_.recording_ = was_; }
        Unrecorded(const Unrecorded&) = delete;
        Unrecorded& operator=(const Unrecorded&) = delete;

    private:
        ReferenceHost& host_;
        bool was_;
    };

    /// While one lives, the names of the variables the module reads are also
    /// added to `seen`, recorded or not, and so are those that the fills of
    /// the block and collection objects it is handed read: what the module's
    /// answers meanwhile depend on. One made while another lives adds to
    /// both: what the inner work read, the outer one read too.
    class ReadsSeen {
    public:
        /// Adds what host's module reads to seen until this ends; both must outlive it.
        ReadsSeen(ReferenceHost& host, std::set<std::string>& seen) : host_(host), seen_(seen), outer_(host.seen_) {
            host_.seen_ = this;
        }
        ~ReadsSeen() { host_.seen_ = outer_; }
        ReadsSeen(const ReadsSeen&) = delete;
        ReadsSeen& operator=(const ReadsSeen&) = delete;

    private:
        friend class ReferenceHost;
        ReferenceHost& host_;
        std::set<std::string>& seen_;
        ReadsSeen* outer_;
    };
    /// Adds the names to what each ReadsSeen living now has seen: what a
    /// result kept from an earlier fill read, where the caller takes the
    /// result instead of filling again.
    void noteReads(const std::set<std::string>& names);

    // --- CalculationHost
    MethodBuiltins* getMethodBuiltins(Context context) override;
    ItemRegistry* getRegistry() override;
    ErrorNotice* reportError(const CStrPP& text) override;

    // --- ItemRegistry
    int addObject(CDDObject* object) override;
    int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override;
    int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override;
    int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) override;
    CDDBlock* getBlockObject(Context context, const CDDDefinition* block) override;
    CDDCollection* getCollection(Context context, const CDDDefinition* collection) override;
    CDDObject* getCollectionMember(Context context, CDDCollection* collection, CStrPP member) override;
    CDDCommonVariant* getVariableValue(Context context, const CDDDefinition* variable) override;

protected:
    /// Sees each call the host records (`call`, the last of calls()), the
    /// builtins' calls included, before the host answers it: a host derived
    /// from this one may fail the call, by throwing (the exception passes out
    /// of the call) or by answering false (a query that owes an object then
    /// answers null, as a host that breaks its contract). The reference host
    /// answers every call; a call it does not record (Unrecorded) is answered.
    virtual bool answers(const HostCall& call) {
        static_cast<void>(call);
        return true;
    }

private:
    friend class RecordingBuiltins;

    struct Notice final : ErrorNotice {
        std::size_t issued = 0;
        int issue() override { return static_cast<int>(++issued); }
    };

    /// Records the call (while recording) and shows it to answers: whether
    /// the host answers it.
    bool record(const char* operation, const std::string& item = {});
    /// The block or collection objects the host keeps, by context and id,
    /// each with the variables its fill read.
    template <class T>
    struct KeptObject {
        std::unique_ptr<T> object;
        std::set<std::string> reads;
    };
    template <class T>
    using Kept = std::map<std::pair<Context, DDLong>, KeptObject<T>>;
    /// The object kept for the definition in the context, filled the first
    /// time it is asked for. The fill is the host's own work, not the
    /// caller's: the calls the module makes meanwhile are not recorded (nor
    /// shown to answers).
    template <class T>
    const T& kept(Kept<T>& objects, Context context, const CDDDefinition& definition);
    void forgetKept() {
        keptBlocks_.clear();
        keptCollections_.clear();
    }

    AttributeCalculationInterface* module_ = nullptr;
    std::map<std::string, CDDCommonVariant> values_;
    std::vector<std::unique_ptr<CDDObject>> items_;
    Kept<CDDBlock> keptBlocks_;
    Kept<CDDCollection> keptCollections_;
    bool recording_ = true;
    ReadsSeen* seen_ = nullptr;  // the innermost living, see ReadsSeen
    std::map<std::string, std::size_t> byName_;
    std::map<DDLong, std::size_t> byId_;
    std::vector<Relation> requestRelations_, replyRelations_, variableRelations_;
    // By a variable's name, the first request and reply relation that
    // carries it (by position): what commandFor answers.
    std::map<std::string, std::size_t, std::less<>> requestOf_, replyOf_;
    // By a command's name, the positions of the request and reply relations it keys.
    std::map<std::string, std::vector<std::size_t>, std::less<>> requestsBy_, repliesBy_;
    std::vector<HostCall> calls_;
    std::vector<BuiltinCall> builtinCalls_;
    MethodScript script_;
    std::size_t abortQuestions_ = 0;
    std::vector<std::string> errors_;
    Notice notice_;
    std::vector<std::string> abortMethods_;
    ReferenceDevice* device_ = nullptr;
    WriteGate rule_;
    WriteGate gate_;
    std::vector<SentCommand> sentCommands_;
};

/// Fills an object through the module entry point that belongs to its kind.
CDDObject* calculateByKind(AttributeCalculationInterface& module, Context context, CDDObject* object);

/// Whether two values are the same to the last bit that shows: the same
/// kind and value, a float or double by its bits (-0 is not 0; a NaN is the
/// NaN of the same bits). What a value put in place of another must keep.
bool identicalValue(const CDDCommonVariant& a, const CDDCommonVariant& b);

}  // namespace refhost
