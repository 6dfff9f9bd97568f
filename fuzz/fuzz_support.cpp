/*
 * Turns a fuzzer's bytes into a Script, runs it against one long-lived bench, and judges how each
 * run ended. parseScript reads the input line by line and hands values to parseValue.
 * Bench::prepare loads the result into the host and arms the failures, and Bench::finish disarms
 * and clears them again. The calculation under test talks to NullingFront, which forwards to the
 * host and can answer null at a chosen call. After a run, the require functions compare the
 * outcome with what the host and the front did, and abort the process on a broken invariant.
 */
#include "fuzz/fuzz_support.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/catalogue.h"
#include "host/device_facts.h"
#include "module/assembly.h"

namespace ddm::fuzz {
namespace {

const std::string& serviceCodeDigits() {
    static const std::string digits = std::to_string(host::facts::kServiceCode);
    return digits;
}
// Caps the text a "long" value builds, so that a few input bytes cannot ask for a huge allocation.
constexpr std::size_t kLongestText = 100000;

// Returns -1 for a character that is no hex digit, which unescape relies on to leave a malformed
// escape alone.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole text as a number, or nothing.
std::optional<long long> wholeInteger(std::string_view text) {
    if (text.empty() || text.size() > 40) return std::nullopt;
    // strtoll needs a terminated string, which a view into the input is not, hence the copy.
    const std::string s(text);
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    // Base 0 takes the base from the prefix: "0x10" is 16 and "010" is 8.
    const long long v = std::strtoll(s.c_str(), &end, 0);
    if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}
// Unlike wholeInteger, this does not check errno, so "1e999" is accepted and comes back as
// infinity. strtod's own spellings of infinity and NaN are accepted too.
std::optional<double> wholeDouble(std::string_view text) {
    if (text.empty() || text.size() > 400) return std::nullopt;
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// Reads a count clipped to the limit. Text that is negative, malformed or too big for a long long
// gives 0, not the limit.
std::size_t count(std::string_view text, std::size_t limit) {
    const auto n = wholeInteger(text);
    if (!n || *n < 0) return 0;
    return static_cast<std::size_t>(std::min<long long>(*n, static_cast<long long>(limit)));
}

// A number outside int's range gives the fallback; it is neither clipped nor wrapped.
int integerOr(std::string_view text, int otherwise) {
    const auto n = wholeInteger(text);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return otherwise;
    return static_cast<int>(*n);
}

// Built on first use and kept for the life of the process. The transparent comparator lets itemId
// search with a string_view without making a string. If two entries shared a name, the higher id
// would win.
const std::map<std::string, DDLong, std::less<>>& idsByName() {
    static const auto* ids = [] {
        auto* m = new std::map<std::string, DDLong, std::less<>>;
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) (*m)[catalogueEntry(id).name] = id;
        return m;
    }();
    return *ids;
}

}  // namespace

// The words are views into the line, not copies. parseScript depends on this to work out a word's
// offset from its pointer. Only the blank separates, so a tab or carriage return stays inside its
// word.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs both hex digits inside the text: "%41" becomes "A", while "%4" and "%zz"
        // stay as written. "%00" gives a zero byte, so any byte can be put into a text.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A catalogue name is tried before a number. The number need not belong to a catalogue item, so
// callers must check it; text that is neither, or is out of range, gives 0.
DDLong itemId(std::string_view text) {
    const auto& ids = idsByName();
    if (const auto it = ids.find(text); it != ids.end()) return it->second;
    const auto n = wholeInteger(text);
    if (!n || *n < std::numeric_limits<DDLong>::min() || *n > std::numeric_limits<DDLong>::max()) return 0;
    return static_cast<DDLong>(*n);
}

// The part before the first colon picks the kind of value. An unknown tag is not an error: the
// whole text, colon included, goes on to the untagged rules, so "12:30" ends up as the text
// "12:30".
CDDCommonVariant parseValue(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::string_view tag = colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
    const std::string_view rest = colon == std::string_view::npos ? text : text.substr(colon + 1);
    if (tag == "t") return CDDCommonVariant(CStrPP(unescape(rest)));
    if (tag == "i") return CDDCommonVariant(integerOr(rest, 0));
    if (tag == "l") return CDDCommonVariant::makeLong(integerOr(rest, 0));
    // The cast wraps, so "u:-1" gives the largest unsigned value.
    if (tag == "u") return CDDCommonVariant(static_cast<unsigned>(wholeInteger(rest).value_or(0)));
    if (tag == "b") return CDDCommonVariant(rest == "1" || rest == "true");
    if (tag == "d") return CDDCommonVariant(wholeDouble(rest).value_or(0.0));
    if (tag == "f") {
        // The float nearest the number; beyond a float's range, an infinity.
        const double d = wholeDouble(rest).value_or(0.0);
        // The range is tested before the cast because converting a double beyond float's range is
        // undefined behaviour. NaN needs its own test, since it compares false with both bounds.
        const double largest = std::numeric_limits<float>::max();
        if (std::isnan(d)) return CDDCommonVariant(std::numeric_limits<float>::quiet_NaN());
        if (d > largest || d < -largest)
            return CDDCommonVariant(std::copysign(HUGE_VALF, static_cast<float>(d > 0 ? 1 : -1)));
        return CDDCommonVariant(static_cast<float>(d));
    }
    if (tag == "long") {
        const std::size_t second = rest.find(':');
        const std::size_t n = count(rest.substr(0, second), kLongestText);
        // "long:5:a" gives "aaaaa". With no second colon, or nothing after it, the fill character
        // is "x".
        const char c = second == std::string_view::npos || second + 1 >= rest.size() ? 'x' : rest[second + 1];
        return CDDCommonVariant(CStrPP(std::string(n, c)));
    }
    if (tag == "ids") {
        std::vector<DDLong> ids;
        std::size_t at = 0;
        // The "<=" lets a trailing comma yield one last, empty piece, and an empty list one piece;
        // substr accepts a start equal to the size. The list stops at 64 ids.
        while (at <= rest.size() && ids.size() < 64) {
            const std::size_t comma = rest.find(',', at);
            ids.push_back(
                itemId(rest.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
        return CDDCommonVariant::makeIdList(std::move(ids));
    }
    if (text == "empty") return CDDCommonVariant();
    if (text == "nan") return CDDCommonVariant(std::numeric_limits<double>::quiet_NaN());
    if (text == "inf") return CDDCommonVariant(std::numeric_limits<double>::infinity());
    if (text == "-inf") return CDDCommonVariant(-std::numeric_limits<double>::infinity());
    // An integer beyond int's range falls through to the double below: "12" is the int 12,
    // "3000000000" the double 3e9.
    if (const auto n = wholeInteger(text)) {
        if (*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
            return CDDCommonVariant(static_cast<int>(*n));
        }
    }
    if (const auto d = wholeDouble(text)) return CDDCommonVariant(*d);
    return CDDCommonVariant(CStrPP(unescape(text)));
}

// Accepts any bytes: a line with an unknown word or too few words is skipped. A repeated setting
// overwrites the earlier one, while values, answers and validity names add up to their caps.
Script parseScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Script s;
    // Taken from the raw input. requireNoServiceCode skips its search when this is set, as the
    // digits in a report could then have come from the input itself.
    s.holdsServiceCode = holdsServiceCode(input);
    std::size_t at = 0;
    while (at < input.size()) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(at, end - at);
        // Moved on before the blank-line check, whose continue would otherwise loop on the same
        // line.
        at = end + 1;
        const auto w = words(line);
        if (w.empty()) continue;
        const std::string_view op = w[0];
        // The value is the rest of the line after the name (a text may hold blanks).
        const auto valueAfter = [&](std::size_t index) {
            const std::size_t start = static_cast<std::size_t>(w[index].data() - line.data());
            return line.substr(start);
        };
        if (op == "item" && w.size() >= 2) {
            s.item = itemId(w[1]);
        } else if (op == "kind" && w.size() >= 2) {
            // The fill target takes -1 to mean the item's own kind, and for an entry, the dispatch
            // by kind.
            s.kind = integerOr(w[1], -1);
        } else if (op == "entry" && w.size() >= 2) {
            s.entry = integerOr(w[1], -1);
        } else if (op == "validity" && w.size() >= 2) {
            if (s.validity.size() < 8) s.validity.emplace_back(w[1]);
        } else if ((op == "set" || op == "device") && w.size() >= 3) {
            auto& into = op == "set" ? s.values : s.device;
            if (into.size() < 256) into.emplace_back(std::string(w[1]), parseValue(valueAfter(2)));
        } else if (op == "answer" && w.size() >= 2) {
            if (s.answers.size() < 256) s.answers.push_back(parseValue(valueAfter(1)));
        } else if (op == "abort" && w.size() >= 2) {
            s.abortAfter = count(w[1], 1000000);
        } else if (op == "ignore") {
            s.ignoreAbort = true;
        } else if (op == "argument" && w.size() >= 2) {
            s.argument = integerOr(w[1], 0);
        } else if (op == "context" && w.size() >= 2) {
            s.context = integerOr(w[1], 7);
        } else if (op == "fail" && w.size() >= 2) {
            // Calls are numbered from 1, and 0, also the result of unreadable text, arms nothing.
            s.failAt = count(w[1], 1000000);
            s.failAsInt = w.size() >= 3 && w[2] == "int";
        } else if (op == "null" && w.size() >= 2) {
            s.nullAt = count(w[1], 1000000);
        } else if (op == "upload") {
            s.download = false;
        } else if (op == "download") {
            s.download = true;
        }
    }
    return s;
}

bool holdsServiceCode(std::string_view text) { return text.find(serviceCodeDigits()) != std::string_view::npos; }

// Aborts rather than throws, so the process stops at the broken invariant and libFuzzer keeps the
// input as a crash.
void require(bool holds, const std::string& invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant.c_str());
    std::abort();
}

// --- the front

bool NullingFront::nullNow() {
    // Calls are counted only while armed, and the match is exact, so it fires once: with nullAt_
    // at 3, the first two calls pass, the third fires and the fourth passes again.
    if (nullAt_ == 0 || ++calls_ != nullAt_) return false;
    fired_ = true;
    return true;
}

MethodBuiltins* NullingFront::getMethodBuiltins(Context context) {
    return nullNow() ? nullptr : host_.getMethodBuiltins(context);
}
ItemRegistry* NullingFront::getRegistry() {
    if (nullNow()) return nullptr;
    // Hands out the front itself in place of the host's registry, so that registry calls also pass
    // through here and are counted. A host without a registry still shows as null.
    return host_.getRegistry() ? this : nullptr;
}
ErrorNotice* NullingFront::reportError(const CStrPP& text) {
    // The host gets the report before null is considered, so the text is on record for
    // requireNoServiceCode even when the caller receives null.
    ErrorNotice* notice = host_.reportError(text);
    return nullNow() ? nullptr : notice;
}
int NullingFront::addObject(CDDObject* object) {
    // An int answer cannot be null, so the result is dropped; the call still takes its place in
    // the numbering. The relation setters below do the same.
    nullNow();
    return host_.addObject(object);
}
int NullingFront::setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) {
    nullNow();
    return host_.setRequestRelation(key, variables);
}
int NullingFront::setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) {
    nullNow();
    return host_.setReplyRelation(key, variables);
}
int NullingFront::setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) {
    nullNow();
    return host_.setVariableRelation(variable, related);
}
CDDBlock* NullingFront::getBlockObject(Context context, const CDDDefinition* block) {
    return nullNow() ? nullptr : host_.getBlockObject(context, block);
}
CDDCollection* NullingFront::getCollection(Context context, const CDDDefinition* collection) {
    return nullNow() ? nullptr : host_.getCollection(context, collection);
}
CDDObject* NullingFront::getCollectionMember(Context context, CDDCollection* collection, CStrPP member) {
    return nullNow() ? nullptr : host_.getCollectionMember(context, collection, std::move(member));
}
CDDCommonVariant* NullingFront::getVariableValue(Context context, const CDDDefinition* variable) {
    return nullNow() ? nullptr : host_.getVariableValue(context, variable);
}

// --- the bench

Bench::Bench() : calc(deviceAssembly()) {
    // The calculation is given the front, not the host, and keeps being used with it, so both must
    // stay in place as long as the bench does. Registration happens here, before a script has
    // armed a failure.
    host.serve(&calc);
    calc.attachHost(&front);
    calc.registerItems();
    require(calc.isRegistered(), "the catalogue registers on a healthy host");
}

// One bench serves all inputs, which is why prepare and finish must clear what a round leaves
// behind.
Bench& Bench::get() {
    static Bench* bench = new Bench;  // lives as long as the process
    return *bench;
}

void Bench::prepare(const Script& script) {
    host.clearValues();
    host.clearCalls();
    host.takeAbortMethods();
    host.attachDevice(nullptr);
    for (const auto& [name, value] : script.values) host.setValue(name, value);
    refhost::MethodScript methods;
    methods.answers = script.answers;
    methods.abortAfter = script.abortAfter;
    host.scriptMethods(methods);
    // The host's error list is not emptied between rounds, so this marks where the new round's
    // reports begin.
    errorsBefore_ = host.errors().size();
    // Armed last, so that the setup above cannot use up the call numbers the script refers to.
    host.failAtCall(script.failAt, script.failAsInt);
    armedAt_ = script.failAt;
    front.arm(script.nullAt);
}

void Bench::finish() {
    // Disarmed first, so that the cleanup below meets neither failure.
    host.failAtCall(0);
    front.arm(0);
    host.clearValues();
    host.clearCalls();
    host.takeAbortMethods();
    host.attachDevice(nullptr);
    host.scriptMethods({});
}

// armedAt_ counts from 1 and the call list from 0, so armed call 3 is entry 2. The hostFailed test
// must come first, as armedAt_ is 0 when nothing is armed. Use the pointer before finish clears
// the calls.
const refhost::HostCall* Bench::failedCall() const { return hostFailed() ? &host.calls()[armedAt_ - 1] : nullptr; }

// Gives the failed call's position among the builtin calls alone, or their number if no builtin
// call failed. If calls 2 and 3 are builtins and call 3 failed, the loop looks at calls 1 and 2
// and returns 1.
std::size_t Bench::failedBuiltinCall() const {
    const refhost::HostCall* failed = failedCall();
    if (!failed || failed->operation.rfind("builtins.", 0) != 0) return host.builtinCalls().size();
    std::size_t index = 0;
    for (std::size_t i = 0; i + 1 < armedAt_; ++i) index += host.calls()[i].operation.rfind("builtins.", 0) == 0;
    return index;
}

// Leave to throw depends on what happened, not on what the script asked for: a null armed at call
// 50 excuses nothing in a run that makes ten calls.
void Bench::requireAllowed(Outcome thrown, bool classMismatch, const std::string& what) const {
    bool allowed = false;
    switch (thrown) {
        case Outcome::returned: allowed = true; break;
        case Outcome::hostFailure:
        case Outcome::integer: allowed = hostFailed(); break;
        case Outcome::contractError: allowed = front.fired(); break;
        case Outcome::requestError: allowed = classMismatch; break;
        // An outcome without a case of its own is refused, so a new one must be allowed
        // explicitly.
        default: allowed = false;
    }
    require(allowed, what + ": " + outcomeName(thrown) + " passed out, which the contract does not allow here");
}

void Bench::requireBuiltinsDeleted(const std::string& what) const {
    require(host.builtinsAlive() == 0, what + ": a builtins object outlived its run");
}

// Searches the reports made since prepare and the text arguments handed to builtins. It must run
// before finish, which clears the recorded calls.
void Bench::requireNoServiceCode(const Script& script, const std::string& what) const {
    if (script.holdsServiceCode) return;
    const auto holds = [](const std::string& text) { return holdsServiceCode(text); };
    for (std::size_t i = errorsBefore_; i < host.errors().size(); ++i) {
        require(!holds(host.errors()[i]), what + ": an error report holds the service code: " + host.errors()[i]);
    }
    for (const refhost::BuiltinCall& call : host.builtinCalls()) {
        for (const auto& [name, value] : call.arguments) {
            if (value.kind() != CDDCommonVariant::Text) continue;
            require(!holds(value.toText().str()),
                    what + ": " + call.operation + " was handed the service code in its " + name);
        }
    }
}

// Makes a new object on each call, owned by the caller, so one run's fill cannot affect the next.
// The fill target checks isItemId before asking.
std::unique_ptr<CDDObject> Bench::fresh(DDLong id) const {
    return std::unique_ptr<CDDObject>(newObjectOfKind(calc.definition(id)));
}

}  // namespace ddm::fuzz
