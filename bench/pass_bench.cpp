// What a host does most, against a host that keeps what it built
// (bench_host.h): the full pass (every built item filled once, on a fresh
// object of its kind, counters: heap allocations and bytes per pass), the
// pass beside its limit (the same objects made by the fewest library calls)
// and beside its clone floor (the same objects copied whole), and the menu
// pages (a menu filled with its entries: each entry's variable filled,
// each entry's validity asked), the five costliest of them. Times in the
// counters are the thread's CPU time (cpu_time.h).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "bench_host.h"
#include "cpu_time.h"
#include "engine/attribute_calculation.h"
#include "engine/resets.h"
#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/reference_host.h"
#include "module/assembly.h"

namespace {

struct Module {
    Module() {
        host.serve(&calc);
        calc.attachHost(&host);
        calc.registerItems();
    }
    bench::BenchHost host;
    ddm::AttributeCalculation calc{ddm::deviceAssembly()};
};

benchmark::Counter perIteration(double n) { return benchmark::Counter(n, benchmark::Counter::kAvgIterations); }

std::vector<DDLong> builtItems(const Module& m) {
    std::vector<DDLong> ids;
    for (DDLong id = ddm::kFirstItemId; id <= ddm::kLastItemId; ++id) {
        if (m.calc.attributeFunction(id)) ids.push_back(id);
    }
    return ids;
}

void fillAll(Module& m, const std::vector<DDLong>& ids) {
    for (DDLong id : ids) {
        std::unique_ptr<CDDObject> object(newObjectOfKind(m.calc.definition(id)));
        benchmark::DoNotOptimize(refhost::calculateByKind(m.calc, 0, object.get()));
    }
}

void FullPass(benchmark::State& state) {
    Module m;
    const auto ids = builtItems(m);
    const auto before = bench::allocationsSoFar();
    for (auto _ : state) fillAll(m, ids);
    const auto after = bench::allocationsSoFar();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * ids.size()));
    state.counters["allocations"] = perIteration(static_cast<double>(after.allocations - before.allocations));
    state.counters["bytes"] = perIteration(static_cast<double>(after.bytes - before.bytes));
}
BENCHMARK(FullPass)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the limit
//
// The same filled objects made again by library calls alone: each filled
// object written down once as what it holds (texts, definitions, enumerators,
// entries: library values, copied from it) and made again from that record
// in one of three ways:
// - by the fewest calls (the limit), at one granularity throughout: every
//   object and every part that holds parts of its own (a variable's type, a
//   command's block and transactions, a list) made by its constructor and
//   one put or set call per attribute it holds, never copied whole; the room
//   of every list reserved (reserve) before its first part; one Add or
//   Insert of a copy per leaf part (enumerator, data item, menu item, member,
//   element, definition); one new per object the library takes over;
// - by the calls a fill makes (the fill's calls): every text but a method's
//   put after "", class codes and handling reset before they are set, a
//   unit put after "", each enumerator, data item, menu item, member and
//   element made on its own and added, data items one at a time; a list's
//   room reserved as a fill reserves it (enumerators, data items, menu items).
// - copied whole (the clone floor): one clone() of the filled object, which
//   copies every part it holds as it is, in one piece where it can.
// What the module does beyond the fill's calls (rows, conditions, host
// queries and their answers) is its own cost; what the fill's calls cost
// beyond the fewest is the cost of the order of calls the module keeps.
enum class Calls { Fewest, OfTheFill, Clone };

// The texts and the action lists, as the classes that hold them put them.
struct RecordedTexts {
    explicit RecordedTexts(const CDDTexts& t) : label(t.label()), help(t.help()) {}
    void put(CDDTexts& t, Calls calls) const {
        putOne(t, &CDDTexts::putLabel, label, calls);
        putOne(t, &CDDTexts::putHelp, help, calls);
    }
    // A text, after "" when made by the fill's calls.
    template <class Object>
    static void putOne(Object& o, void (Object::*put)(const CStrPP&), const std::optional<CStrPP>& text, Calls calls) {
        if (!text) return;
        if (calls == Calls::OfTheFill) {
            (o.*put)(CStrPP());
            if (text->isEmpty()) return;
        }
        (o.*put)(*text);
    }
    std::optional<CStrPP> label, help;
};

// Whether a set is one of the library's lists of parts, which take a reserve.
template <class Set, class = void>
constexpr bool kReserves = false;
template <class Set>
constexpr bool kReserves<Set, std::void_t<decltype(std::declval<Set&>().reserve(std::size_t{}))>> = true;

// The parts of a set that an object owns, put as a new set (its room for them
// reserved, where it is a list that takes a reserve) and one Add or Insert
// (add) a part; nothing when the object had no set.
template <class Set>
struct RecordedSet {
    explicit RecordedSet(const Set* set) {
        if (set) parts = set->items();
    }
    template <class Owner, class Add>
    void put(Owner& owner, void (Owner::*handOver)(Set*), Add add) const {
        if (!parts) return;
        Set* made = new Set();
        if constexpr (kReserves<Set>) made->reserve(parts->size());
        (owner.*handOver)(made);
        for (const auto& part : *parts) add(*made, part);
    }
    std::optional<std::decay_t<decltype(std::declval<const Set&>().items())>> parts;
};

struct RecordedActions {
    using Get = CDDDefinitionList* (CDDActions::*)() const;
    using Set = void (CDDActions::*)(CDDDefinitionList*);
    static constexpr std::pair<Get, Set> kLists[] = {
        {&CDDActions::getPreEditActions, &CDDActions::setPreEditActions},
        {&CDDActions::getPostEditActions, &CDDActions::setPostEditActions},
        {&CDDActions::getPreReadActions, &CDDActions::setPreReadActions},
        {&CDDActions::getPostReadActions, &CDDActions::setPostReadActions},
        {&CDDActions::getPreWriteActions, &CDDActions::setPreWriteActions},
        {&CDDActions::getPostWriteActions, &CDDActions::setPostWriteActions},
    };
    explicit RecordedActions(const CDDActions& a) {
        for (const auto& [get, set] : kLists) lists.emplace_back((a.*get)());
    }
    void put(CDDActions& a, Calls) const {
        for (std::size_t i = 0; i < std::size(kLists); ++i) {
            lists[i].put(a, kLists[i].second, [](auto& list, const auto& d) { list.Add(d, -1, -1); });
        }
    }
    std::vector<RecordedSet<CDDDefinitionList>> lists;
};

void putClassCodes(CDDClassBits& classes, std::uint32_t mask) {
    for (int code = 0; mask >> code; ++code) {
        if (mask >> code & 1u) classes.putClassInfo(code, true);
    }
}

// A part of a set: copied in by the fewest calls; made on its own and moved
// in by the fill's calls (the part made from the record stands for the one a
// fill makes from its row).
template <class Set, class Part>
void addPart(Set& set, const Part& part, Calls calls) {
    if (calls == Calls::Fewest) {
        if constexpr (std::is_same_v<Set, CDDMemberSet>) {
            set.Add(part);
        } else {
            set.Add(part, -1, -1);
        }
        return;
    }
    Part one(part);
    if constexpr (std::is_same_v<Set, CDDMemberSet>) {
        set.Add(std::move(one));
    } else {
        set.Add(std::move(one), -1, -1);
    }
}

// One filled object, recorded; make() builds it again.
class Recorded {
public:
    explicit Recorded(const CDDObject& o)
        : definition_(*o.getcDefinition()), available_(o.getAttributesAvailable()), whole_(o.clone()) {}
    virtual ~Recorded() = default;
    CDDObject* make(Calls calls) const {
        if (calls == Calls::Clone) return static_cast<CDDObject*>(whole_->clone());
        CDDObject* o = makeFilled(calls);
        if (available_) o->putAttributesAvailable(true);
        return o;
    }

protected:
    virtual CDDObject* makeFilled(Calls calls) const = 0;
    CDDDefinition definition_;

private:
    bool available_;
    std::unique_ptr<CDDPersistent> whole_;  // the filled object, for the clone floor
};

class RecordedVariable final : public Recorded {
public:
    explicit RecordedVariable(const CDDVariable& v)
        : Recorded(v),
          texts_(v),
          actions_(v),
          classes_(v.classes().mask()),
          handlingPut_(v.handlingPut()),
          read_(v.getHandling(DD_HANDLING_READ)),
          write_(v.getHandling(DD_HANDLING_WRITE)),
          unit_(v.constantUnit()),
          value_(v.getValue()) {
        if (const CDDType* t = v.getTypeInfo()) type_.emplace(*t);
    }

private:
    CDDObject* makeFilled(Calls calls) const override {
        auto* v = new CDDVariable(definition_);
        texts_.put(*v, calls);
        if (calls == Calls::OfTheFill) ddm::resetVariableClasses(*v->getClass());
        putClassCodes(*v->getClass(), classes_);
        if (type_) v->setTypeInfo(makeType(*type_, calls));
        if (calls == Calls::OfTheFill && handlingPut_) {
            ddm::resetVariableHandling(*v);
            if (read_) v->putHandling(DD_HANDLING_READ, true);
        } else if (handlingPut_) {
            v->putHandling(DD_HANDLING_READ, read_);
        }
        if (write_) v->putHandling(DD_HANDLING_WRITE, true);
        if (unit_) RecordedTexts::putOne(*v, &CDDVariable::putConstantUnit, unit_, calls);
        if (value_.kind() != CDDCommonVariant::Empty) v->putValue(value_);
        actions_.put(*v, calls);
        return v;
    }

    // Enumerators or bit enumerators: copied in, or each made as a fill makes
    // it (value, description, help, a bit enumerator's method) and moved in.
    template <class Set, class Items>
    static void addEnumerators(Set& set, const Items& items, Calls calls) {
        if (!items.empty()) set.reserve(items.size());
        for (const auto& e : items) {
            if (calls == Calls::Fewest) {
                set.Add(e);
                continue;
            }
            std::decay_t<decltype(e)> one(e.getValue());
            one.putDescription(e.getDescription());
            one.putHelp(e.getHelp());
            if constexpr (std::is_same_v<decltype(one), CDDBitEnumerator>) one.putMethod(e.getMethod());
            set.Add(std::move(one));
        }
    }

    static CDDType* makeType(const CDDType& t, Calls calls) {
        auto* made = new CDDType(t.getType());
        if (t.size()) made->putSize(*t.size());
        if (t.scalingFactor()) made->putScalingFactor(*t.scalingFactor());
        if (t.displayFormat()) made->putDisplayFormat(*t.displayFormat());
        if (t.editFormat()) made->putEditFormat(*t.editFormat());
        if (t.maxRangeNo()) made->putMaxRangeNo(*t.maxRangeNo());
        for (const auto& [range, value] : t.minValues()) made->putMinValues(range, value);
        for (const auto& [range, value] : t.maxValues()) made->putMaxValues(range, value);
        if (t.defaultValue()) made->putDefaultValue(*t.defaultValue());
        if (t.initialValue()) made->putInitialValue(*t.initialValue());
        if (t.maxEnumIndex()) made->putMaxEnumIndex(*t.maxEnumIndex());
        if (t.maxBitEnumIndex()) made->putMaxBitEnumIndex(*t.maxBitEnumIndex());
        addEnumerators(*made->getEnumeratorSet(), t.enumerators().items(), calls);
        addEnumerators(*made->getBitEnumeratorSet(), t.bitEnumerators().items(), calls);
        return made;
    }

    RecordedTexts texts_;
    RecordedActions actions_;
    std::uint32_t classes_;
    bool handlingPut_, read_, write_;
    std::optional<CStrPP> unit_;
    CDDCommonVariant value_;
    std::optional<CDDType> type_;  // read as a record of its attributes: makeType puts each
};

class RecordedBlock final : public Recorded {
public:
    explicit RecordedBlock(const CDDBlock& b)
        : Recorded(b), type_(b.getType()), number_(b.getNumber()), kind_(b.getBlockKind()) {}

private:
    CDDObject* makeFilled(Calls) const override {
        auto* b = new CDDBlock(definition_, kind_);
        if (type_) b->putType(*type_);
        if (number_) b->putNumber(*number_);
        return b;
    }

    std::optional<int> type_;
    std::optional<DDLong> number_;
    enumDDBlockKind kind_;
};

class RecordedCommand final : public Recorded {
public:
    explicit RecordedCommand(const CDDCommand& c)
        : Recorded(c), operation_(c.getOperation()), transactions_(c.getTransactionSet()) {
        if (const CDDBlock* b = c.getBlock()) block_.emplace(*b);
        if (const CDDSlot* s = c.getSlot()) slot_ = s->getSlot();
        if (const CDDIndex* i = c.getIndex()) index_ = i->getIndex();
    }

private:
    // The block made as the host makes it and taken over (setBlock), as a
    // fill takes the host's.
    CDDObject* makeFilled(Calls calls) const override {
        auto* c = new CDDCommand(definition_);
        if (block_) c->setBlock(static_cast<CDDBlock*>(block_->make(calls)));
        if (slot_) c->setSlot(new CDDSlot(*slot_));
        if (index_) c->setIndex(new CDDIndex(*index_));
        if (operation_) c->putOperation(*operation_);
        transactions_.put(*c, &CDDCommand::setTransactionSet,
                          [calls](CDDTransactionSet& set, const CDDTransaction& t) { set.Insert(made(t, calls)); });
        return c;
    }

    // A transaction made by its lists, then a data item at a time: copied
    // in, or made as a fill makes it (kind, reference, mask) and moved in.
    static CDDTransaction made(const CDDTransaction& t, Calls calls) {
        CDDTransaction made(t.getNumber());
        if (t.getRequest()) made.setRequest(new CDDDataItemList());
        if (t.getReply()) made.setReply(new CDDDataItemList());
        for (auto list : {&CDDTransaction::getRequest, &CDDTransaction::getReply}) {
            if (!(t.*list)()) continue;
            (made.*list)()->reserve((t.*list)()->size());
            for (const CDDDataItem& d : (t.*list)()->items()) {
                if (calls == Calls::Fewest) {
                    (made.*list)()->Add(d, -1, -1);
                    continue;
                }
                CDDDataItem item;
                item.putKind(d.getKind());
                item.getReference()->putDefinition(d.reference().getDefinition());
                item.putMask(d.getMask());
                (made.*list)()->Add(std::move(item), -1, -1);
            }
        }
        return made;
    }

    std::optional<RecordedBlock> block_;
    std::optional<DDLong> slot_, index_;
    std::optional<enumDDCommandOperationType> operation_;
    RecordedSet<CDDTransactionSet> transactions_;
};

class RecordedMenu final : public Recorded {
public:
    explicit RecordedMenu(const CDDMenu& m)
        : Recorded(m), access_(m.getAccess()), texts_(m), actions_(m), items_(m.getMenuItems()) {}

private:
    CDDObject* makeFilled(Calls calls) const override {
        auto* m = new CDDMenu(definition_);
        if (access_) m->putAccess(*access_);
        texts_.put(*m, calls);
        actions_.put(*m, calls);
        items_.put(*m, &CDDMenu::setMenuItems, [calls](auto& list, const auto& item) { addPart(list, item, calls); });
        return m;
    }

    std::optional<int> access_;
    RecordedTexts texts_;
    RecordedActions actions_;
    RecordedSet<CDDMenuItemList> items_;
};

class RecordedMethod final : public Recorded {
public:
    explicit RecordedMethod(const CDDMethod& m)
        : Recorded(m), access_(m.getAccess()), texts_(m), classes_(m.classes().mask()), validity_(m.getValidity()) {}

private:
    // A method item's texts are put without "" first.
    CDDObject* makeFilled(Calls calls) const override {
        auto* m = new CDDMethod(definition_);
        if (access_) m->putAccess(*access_);
        texts_.put(*m, Calls::Fewest);
        if (calls == Calls::OfTheFill) ddm::resetMethodClasses(*m->getClass());
        putClassCodes(*m->getClass(), classes_);
        if (validity_) m->putValidity(*validity_);
        return m;
    }

    std::optional<int> access_;
    RecordedTexts texts_;
    std::uint32_t classes_;
    std::optional<bool> validity_;
};

// An item of texts and one set of parts: a collection, an item array.
template <class Item, class Set, Set* (Item::*Get)() const, void (Item::*HandOver)(Set*), auto Add>
class RecordedTextsAndSet final : public Recorded {
public:
    explicit RecordedTextsAndSet(const Item& i) : Recorded(i), texts_(i), parts_((i.*Get)()) {}

private:
    CDDObject* makeFilled(Calls calls) const override {
        auto* i = new Item(definition_);
        texts_.put(*i, calls);
        parts_.put(*i, HandOver, [calls](Set& set, const auto& part) { Add(set, part, calls); });
        return i;
    }

    RecordedTexts texts_;
    RecordedSet<Set> parts_;
};

void addMember(CDDMemberSet& set, const CDDMember& member, Calls calls) { addPart(set, member, calls); }
void addElement(CDDElementSet& set, const std::pair<const DDLong, CDDElement>& e, Calls calls) {
    if (calls == Calls::Fewest) {
        set.Add(e.first, e.second);
        return;
    }
    CDDElement one(e.second);
    set.Add(e.first, std::move(one));
}

using RecordedCollection = RecordedTextsAndSet<CDDCollection, CDDMemberSet, &CDDCollection::getMemberSet,
                                               &CDDCollection::setMemberSet, &addMember>;
using RecordedItemArray = RecordedTextsAndSet<CDDItemArray, CDDElementSet, &CDDItemArray::getElementSet,
                                              &CDDItemArray::setElementSet, &addElement>;

class RecordedUnit final : public Recorded {
public:
    explicit RecordedUnit(const CDDUnit& u) : Recorded(u), unit_(u.getUnit()), reread_(u.getReread()) {}

private:
    CDDObject* makeFilled(Calls) const override {
        auto* u = new CDDUnit(definition_);
        if (unit_) u->putUnit(*unit_);
        reread_.put(*u, &CDDUnit::setReread, [](auto& set, const auto& d) { set.Insert(d); });
        return u;
    }

    std::optional<CDDDefinition> unit_;
    RecordedSet<CDDVariableDefinitionSet> reread_;
};

std::unique_ptr<Recorded> record(const CDDObject& o) {
    if (auto* v = dynamic_cast<const CDDVariable*>(&o)) return std::make_unique<RecordedVariable>(*v);
    if (auto* c = dynamic_cast<const CDDCommand*>(&o)) return std::make_unique<RecordedCommand>(*c);
    if (auto* m = dynamic_cast<const CDDMenu*>(&o)) return std::make_unique<RecordedMenu>(*m);
    if (auto* m = dynamic_cast<const CDDMethod*>(&o)) return std::make_unique<RecordedMethod>(*m);
    if (auto* c = dynamic_cast<const CDDCollection*>(&o)) return std::make_unique<RecordedCollection>(*c);
    if (auto* u = dynamic_cast<const CDDUnit*>(&o)) return std::make_unique<RecordedUnit>(*u);
    if (auto* a = dynamic_cast<const CDDItemArray*>(&o)) return std::make_unique<RecordedItemArray>(*a);
    if (auto* b = dynamic_cast<const CDDBlock*>(&o)) return std::make_unique<RecordedBlock>(*b);
    return nullptr;
}

// Every built item filled once, recorded. Empty, the benchmark skipped with
// the reason, when a record does not make its object again in either way.
std::vector<std::unique_ptr<Recorded>> recordFills(Module& m, const std::vector<DDLong>& ids, benchmark::State& state) {
    std::vector<std::unique_ptr<Recorded>> records;
    for (DDLong id : ids) {
        std::unique_ptr<CDDObject> filled(newObjectOfKind(m.calc.definition(id)));
        refhost::calculateByKind(m.calc, 0, filled.get());
        records.push_back(record(*filled));
        for (Calls calls : {Calls::Fewest, Calls::OfTheFill, Calls::Clone}) {
            const std::unique_ptr<CDDObject> made(records.back() ? records.back()->make(calls) : nullptr);
            if (!made ||
                ddm::host::itemJson(*made, ddm::host::Language::AsGiven) !=
                    ddm::host::itemJson(*filled, ddm::host::Language::AsGiven) ||
                made->getAttributesAvailable() != filled->getAttributesAvailable()) {
                static constexpr const char* kWays[] = {"", " by the fill's calls", " as a clone"};
                state.SkipWithError(("the record of item " + std::to_string(id) + " does not make its object again" +
                                     kWays[static_cast<int>(calls)])
                                        .c_str());
                return {};
            }
        }
    }
    return records;
}

void makeAll(const std::vector<std::unique_ptr<Recorded>>& records, Calls calls) {
    for (const auto& r : records) {
        std::unique_ptr<CDDObject> object(r->make(calls));
        benchmark::DoNotOptimize(object.get());
    }
}

// CPU seconds and allocations of a run of `work`, added to the totals.
struct Timed {
    template <class Work>
    void run(Work work) {
        const auto before = bench::allocationsSoFar();
        const double start = bench::cpuSeconds();
        work();
        seconds += bench::cpuSeconds() - start;
        const auto after = bench::allocationsSoFar();
        allocations += after.allocations - before.allocations;
        bytes += after.bytes - before.bytes;
    }
    double seconds = 0;
    std::size_t allocations = 0, bytes = 0;
};

// One of the four, run twice in a row: the first run finds the caches as
// the others left them (as a host finds them that does other work between
// its questions), the second finds them as its own first run left them (as a
// host finds them that asks item after item).
struct TwoRuns {
    template <class Work>
    void run(Work work) {
        first.run(work);
        again.run(work);
    }
    Timed first, again;
};

double ratio(const Timed& a, const Timed& b) { return b.seconds > 0 ? a.seconds / b.seconds : 0; }

// A pass over `ids` beside its limit, the fill's calls and the clone floor.
// The four are timed in turn, a pass at a time, so that drift of the machine
// touches them alike; counters: microseconds of CPU time of each, `ratio`
// pass over limit, `ratio_to_calls` pass over the fill's calls,
// `ratio_to_clone` pass over the clone floor, and the allocations of each,
// each of the first runs; `warm_ratio`, `warm_ratio_to_calls` and
// `warm_ratio_to_clone` the same ratios of the second runs, and
// `warm_pass_us`. The time is that of two of each.
void passBesideLimit(benchmark::State& state, Module& m, const std::vector<DDLong>& ids) {
    const auto records = recordFills(m, ids, state);
    if (records.empty()) return;
    TwoRuns pass, limit, calls, clone;
    for (auto _ : state) {
        pass.run([&] { fillAll(m, ids); });
        limit.run([&] { makeAll(records, Calls::Fewest); });
        calls.run([&] { makeAll(records, Calls::OfTheFill); });
        clone.run([&] { makeAll(records, Calls::Clone); });
    }
    state.counters["pass_us"] = perIteration(pass.first.seconds * 1e6);
    state.counters["limit_us"] = perIteration(limit.first.seconds * 1e6);
    state.counters["calls_us"] = perIteration(calls.first.seconds * 1e6);
    state.counters["clone_us"] = perIteration(clone.first.seconds * 1e6);
    state.counters["ratio"] = ratio(pass.first, limit.first);
    state.counters["ratio_to_calls"] = ratio(pass.first, calls.first);
    state.counters["ratio_to_clone"] = ratio(pass.first, clone.first);
    state.counters["warm_pass_us"] = perIteration(pass.again.seconds * 1e6);
    state.counters["warm_ratio"] = ratio(pass.again, limit.again);
    state.counters["warm_ratio_to_calls"] = ratio(pass.again, calls.again);
    state.counters["warm_ratio_to_clone"] = ratio(pass.again, clone.again);
    state.counters["allocations"] = perIteration(static_cast<double>(pass.first.allocations));
    state.counters["limit_allocations"] = perIteration(static_cast<double>(limit.first.allocations));
    state.counters["limit_bytes"] = perIteration(static_cast<double>(limit.first.bytes));
    state.counters["calls_allocations"] = perIteration(static_cast<double>(calls.first.allocations));
    state.counters["clone_allocations"] = perIteration(static_cast<double>(clone.first.allocations));
}

// The full pass beside its limit and the fill's calls.
void FullPassBesideLimit(benchmark::State& state) {
    Module m;
    passBesideLimit(state, m, builtItems(m));
}
BENCHMARK(FullPassBesideLimit)->Unit(benchmark::kMicrosecond);

// The same for the items of one kind at a time (the label names the kind,
// the counter `items` counts them): where the pass departs from its limit.
constexpr enumDDObjectKind kFilledKinds[] = {DD_OBJECT_VARIABLE,   DD_OBJECT_COMMAND,    DD_OBJECT_MENU,
                                             DD_OBJECT_METHOD,     DD_OBJECT_COLLECTION, DD_OBJECT_UNIT,
                                             DD_OBJECT_ITEM_ARRAY, DD_OBJECT_BLOCK};

void PassBesideLimitByKind(benchmark::State& state) {
    const enumDDObjectKind kind = kFilledKinds[static_cast<std::size_t>(state.range(0))];
    Module m;
    std::vector<DDLong> ids = builtItems(m);
    ids.erase(
        std::remove_if(ids.begin(), ids.end(), [&](DDLong id) { return m.calc.definition(id).getKind() != kind; }),
        ids.end());
    state.SetLabel(ddm::host::kindName(kind));
    state.counters["items"] = static_cast<double>(ids.size());
    passBesideLimit(state, m, ids);
}
BENCHMARK(PassBesideLimitByKind)
    ->DenseRange(0, static_cast<int>(std::size(kFilledKinds)) - 1)
    ->Unit(benchmark::kMicrosecond);

// The limit alone (as FullPass is the pass alone): every item made again
// from its record.
void Limit(benchmark::State& state) {
    Module m;
    const auto ids = builtItems(m);
    const auto records = recordFills(m, ids, state);
    if (records.empty()) return;
    for (auto _ : state) makeAll(records, Calls::Fewest);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
}
BENCHMARK(Limit)->Unit(benchmark::kMicrosecond);

// One page: the menu filled, then each entry: a variable filled and asked
// for its validity, a menu or method asked for its validity.
void showPage(Module& m, DDLong menu) {
    CDDMenu page(m.calc.definition(menu));
    m.calc.calculateMenuAttributes(0, &page);
    const CDDMenuItemList* entries = page.getMenuItems();
    if (!entries) return;
    for (const CDDMenuItem& entry : entries->items()) {
        std::unique_ptr<CDDObject> object(newObjectOfKind(entry.getDefinition()));
        switch (entry.getDefinition().getKind()) {
            case DD_OBJECT_VARIABLE:
                m.calc.calculateVariableAttributes(0, object.get());
                benchmark::DoNotOptimize(m.calc.calculateVariableValidity(0, object.get()));
                break;
            case DD_OBJECT_MENU: benchmark::DoNotOptimize(m.calc.calculateMenuValidity(0, object.get())); break;
            case DD_OBJECT_METHOD: benchmark::DoNotOptimize(m.calc.calculateMethodValidity(0, object.get())); break;
            default: break;
        }
    }
}

// CPU seconds per page.
double secondsPerPage(Module& m, DDLong menu, int repeats) {
    const double start = bench::cpuSeconds();
    for (int i = 0; i < repeats; ++i) showPage(m, menu);
    return (bench::cpuSeconds() - start) / repeats;
}

// The five costliest pages, found by a trial of every menu, then each timed
// alone; counters: microseconds of CPU time per page, by menu name. The time is that of
// one round of the five.
void CostliestMenuPages(benchmark::State& state) {
    Module m;
    std::vector<std::pair<double, DDLong>> trial;
    for (DDLong id = ddm::kFirstItemId; id <= ddm::kLastItemId; ++id) {
        if (ddm::isOfKind(id, DD_OBJECT_MENU) && m.calc.attributeFunction(id)) {
            trial.emplace_back(secondsPerPage(m, id, 20), id);
        }
    }
    std::sort(trial.rbegin(), trial.rend());
    trial.resize(std::min<std::size_t>(trial.size(), 5));
    std::vector<double> seconds(trial.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < trial.size(); ++i) seconds[i] += secondsPerPage(m, trial[i].second, 1);
    }
    for (std::size_t i = 0; i < trial.size(); ++i) {
        state.counters[ddm::catalogueEntry(trial[i].second).name] = perIteration(seconds[i] * 1e6);
    }
}
BENCHMARK(CostliestMenuPages)->Unit(benchmark::kMicrosecond);

}  // namespace
