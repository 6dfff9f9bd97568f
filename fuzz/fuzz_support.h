// What the fuzz targets share: the input's small text language, the host the
// module is attached to (the reference host with the tests' faults, which
// fails at a chosen call, behind a front that can answer null at a chosen
// call), and the checks of the module's contract.
//
// An input is lines of words; a line that means nothing is skipped, so every
// input is valid. The words:
//
//   item NAME|ID          the item to fill or ask about (method: the method)
//   kind N                the object's class: that of the kind code N
//   entry N               the typed entry point the object goes to (0..17,
//                         in slot order; otherwise the one of its kind)
//   validity variable|menu|method   also ask that validity switch
//   set NAME VALUE        a host value
//   device NAME VALUE     a value of the device the commands reach
//   answer VALUE          the user's next answer in a method run
//   abort N               the host asks to stop from its N-th question on
//   ignore                the method runs with ignoreAbort
//   argument N            the method run's argument
//   context N             the context every call carries
//   fail K [int]          the host's K-th call throws (with int: the int 0)
//   null K                the front's K-th call answers null where it owes
//                         an object
//   upload | download     the transfer's direction
//
// A VALUE is a number (an int when it is whole and fits, else a double),
// i:N l:N u:N f:X d:X b:0|1 (those kinds), t:TEXT (the rest of the line,
// %XX for any byte), long:N:C (N bytes C), ids:1,2,3, nan, inf, -inf,
// empty; anything else is a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/attribute_calculation.h"
#include "host/reference_host.h"
#include "support/fault_sweep.h"
#include "support/faulty_host.h"

namespace ddm::fuzz {

using test::Outcome;
using test::outcomeName;
using test::outcomeOf;

struct Script {
    using Values = std::vector<std::pair<std::string, CDDCommonVariant>>;
    DDLong item = 0;
    int kind = -1;   // the object's kind code; -1: the item's own
    int entry = -1;  // -1: the one of the item's kind
    std::vector<std::string> validity;
    Values values, device;
    std::deque<CDDCommonVariant> answers;
    std::size_t abortAfter = 0;
    bool ignoreAbort = false;
    DDLong argument = 0;
    Context context = 7;
    std::size_t failAt = 0;
    bool failAsInt = false;
    std::size_t nullAt = 0;
    bool download = false;
    // The input holds the service code's digits: a text may then carry them
    // without the module having put them there.
    bool holdsServiceCode = false;
};

Script parseScript(const std::uint8_t* data, std::size_t size);
// The words of a line, as the scripts' lines are split.
std::vector<std::string_view> words(std::string_view line);
// The text with each %XX (two hexadecimal digits) made the byte it names.
std::string unescape(std::string_view text);
CDDCommonVariant parseValue(std::string_view text);
// The id of a catalogue name or a number; 0 when it is neither.
DDLong itemId(std::string_view text);

// Breaks the run (a crash libFuzzer reports with the input) when an invariant
// does not hold.
void require(bool holds, const std::string& invariant);

// Whether the text holds the service code's digits: no message, answer or
// report may, unless the input put them there.
bool holdsServiceCode(std::string_view text);

// The front the module is attached to: passes every call on to the reference
// host, except the nullAt-th, which answers null where an object is owed.
class NullingFront final : public CalculationHost, public ItemRegistry {
public:
    explicit NullingFront(refhost::ReferenceHost& host) : host_(host) {}
    void arm(std::size_t k) {
        calls_ = 0;
        nullAt_ = k;
        fired_ = false;
    }
    bool fired() const { return fired_; }

    MethodBuiltins* getMethodBuiltins(Context context) override;
    ItemRegistry* getRegistry() override;
    ErrorNotice* reportError(const CStrPP& text) override;
    int addObject(CDDObject* object) override;
    int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override;
    int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override;
    int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) override;
    CDDBlock* getBlockObject(Context context, const CDDDefinition* block) override;
    CDDCollection* getCollection(Context context, const CDDDefinition* collection) override;
    CDDObject* getCollectionMember(Context context, CDDCollection* collection, CStrPP member) override;
    CDDCommonVariant* getVariableValue(Context context, const CDDDefinition* variable) override;

private:
    // Counts the call; true when it is the one to answer null.
    bool nullNow();

    refhost::ReferenceHost& host_;
    std::size_t calls_ = 0, nullAt_ = 0;
    bool fired_ = false;
};

// One calculation object on the reference host, its catalogue registered once
// for the process; each input starts from a host that holds only its values.
class Bench {
public:
    static Bench& get();

    // Clears the host, sets the script's values and answers and arms its
    // failures (counted from the next call).
    void prepare(const Script& script);
    // Clears the host again, so that an input leaves behind nothing it
    // allocated (libFuzzer looks for leaks in an input that does).
    void finish();
    // prepare now, finish when it goes.
    class Round {
    public:
        Round(Bench& bench, const Script& script) : bench_(bench) { bench.prepare(script); }
        ~Round() { bench_.finish(); }
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;

    private:
        Bench& bench_;
    };
    // Whether the failure armed by prepare has fired.
    bool hostFailed() const { return armedAt_ != 0 && host.calls().size() >= armedAt_; }
    // The host call at which it fired.
    const refhost::HostCall* failedCall() const;
    // The index into the builtin calls of the call at which it fired; the
    // size of the builtin calls when it did not fire at a builtin.
    std::size_t failedBuiltinCall() const;

    // An exception passed out as the contract allows: a host failure or an
    // int only when the host failed, a contract error only when the front
    // answered null, a request error only for an object of another class
    // than the item's kind.
    void requireAllowed(Outcome thrown, bool classMismatch, const std::string& what) const;
    // No builtins object outlives its run.
    void requireBuiltinsDeleted(const std::string& what) const;
    // No error report since prepare, and no text handed to the builtins,
    // holds the service code (unless the script put it there).
    void requireNoServiceCode(const Script& script, const std::string& what) const;

    std::unique_ptr<CDDObject> fresh(DDLong id) const;

    test::FaultyHost host;
    NullingFront front{host};
    AttributeCalculation calc;

private:
    Bench();
    std::size_t armedAt_ = 0;
    std::size_t errorsBefore_ = 0;
};

}  // namespace ddm::fuzz
