/*
 * Plays the host toward the module: it takes the items and relations the module registers, serves
 * the values, blocks and collections its calculations ask for, and sends commands to the device.
 * Items and relations lie in vectors, and maps by name, id or command hold indexes into them. The
 * module's calls are put to record, where a derived host's answers may turn some down. Blocks and
 * collections are filled once by the module and handed out as clones; the variables read meanwhile
 * are noted, so that forgetFilledReading can drop what was filled from one of them.
 */
#include "host/reference_host.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "host/recording_builtins.h"

namespace refhost {

ReferenceHost::ReferenceHost() = default;
ReferenceHost::~ReferenceHost() = default;

// While recording is off the call is neither listed nor put to answers, and counts as answered.
bool ReferenceHost::record(const char* operation, const std::string& item) {
    if (!recording_) return true;
    calls_.push_back({operation, item});
    return answers(calls_.back());
}

// Floating values are compared by their bits, unlike ==: 0.0 and -0.0 differ, while a NaN is
// identical to one with the same bits. Values of different kinds differ even when their numbers
// are equal.
bool identicalValue(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (a.kind() != b.kind()) return false;
    if (a.kind() != CDDCommonVariant::Float && a.kind() != CDDCommonVariant::Double) return a == b;
    const double x = a.toDouble(), y = b.toDouble();
    std::uint64_t xBits = 0, yBits = 0;
    std::memcpy(&xBits, &x, sizeof x);
    std::memcpy(&yBits, &y, sizeof y);
    return xBits == yBits;
}

// Merges two maps sorted by name in one pass and returns the names added, dropped or changed, in
// name order. From {a:1, b:2} to {b:2, c:3}: a lies before b and is dropped, b is identical and
// passed over, c is added, so the result is a and c.
std::vector<std::string> ReferenceHost::replaceValues(const std::map<std::string, CDDCommonVariant>& values) {
    std::vector<std::string> changed;
    auto held = values_.begin();
    const auto drop = [&] {
        changed.push_back(held->first);
        held = values_.erase(held);
    };
    for (const auto& [name, value] : values) {
        while (held != values_.end() && held->first < name) drop();
        if (held == values_.end() || held->first != name) {
            // held stays valid and still points past the new name, so it does not move here.
            values_.emplace_hint(held, name, value);
            changed.push_back(name);
        } else {
            if (!identicalValue(held->second, value)) {
                held->second = value;
                changed.push_back(name);
            }
            ++held;
        }
    }
    while (held != values_.end()) drop();
    return changed;
}

CDDCommonVariant ReferenceHost::currentValue(const std::string& variable) const {
    const auto it = values_.find(variable);
    return it == values_.end() ? CDDCommonVariant(0) : it->second;
}

// The pointer is to the host's own object, which ends when addObject replaces the item.
const CDDObject* ReferenceHost::item(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : items_[it->second].get();
}

const CDDObject* ReferenceHost::item(DDLong id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : items_[it->second].get();
}

std::size_t ReferenceHost::count(const std::string& operation) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.operation == operation; }));
}

std::vector<std::string> ReferenceHost::reads() const {
    std::vector<std::string> names;
    for (const HostCall& c : calls_) {
        if (c.operation == "getVariableValue") names.push_back(c.item);
    }
    return names;
}

void ReferenceHost::scriptMethods(MethodScript script) {
    script_ = std::move(script);
    abortQuestions_ = 0;
}

// With abortAfter 3 the first two questions pass, the third and later ones abort; with 0 nothing
// is counted. stopRequested is asked only when the count has not decided.
bool ReferenceHost::abortRequested() {
    const std::size_t after = script_.abortAfter;
    const bool scripted = after != 0 && ++abortQuestions_ >= after;
    return scripted || (script_.stopRequested && script_.stopRequested());
}

namespace {

// Whether the definition has the name; compared where the name is, without
// a copy (a transfer asks this for every relation's items, for each entry).
bool named(const CDDDefinition& definition, std::string_view name) {
    return std::string_view(definition.name().ptr()) == name;
}

// Only transaction 0 is looked at, and the first one registered wins. The pointer goes into the
// vector, so it must not be kept across a registration.
const Relation* relationOf(const std::vector<Relation>& relations, const std::string& command) {
    for (const Relation& r : relations) {
        if (r.transaction == 0 && named(r.key, command)) return &r;
    }
    return nullptr;
}

}  // namespace

// Without a device a command counts as taken and leaves no trace in sentCommands_.
bool ReferenceHost::sendCommand(const std::string& command, bool write) {
    if (!device_) return true;
    SentCommand sent{command, write, {}, false, false, {}};
    const Relation* relation = relationOf(write ? requestRelations_ : replyRelations_, command);
    if (relation) {
        for (const CDDDefinition& d : relation->items) {
            const std::string name = d.name().str();
            if (write) {
                sent.data.emplace_back(name, currentValue(name));
            } else if (device_->holds(name)) {
                // A reply brings only what the device holds; the host's value of another variable
                // stays as it is.
                sent.data.emplace_back(name, device_->value(name));
                setValue(name, device_->value(name));
            }
        }
    }
    // Reads are never held back. rule_ is asked first, and gate_ only when rule_ lets the write
    // go.
    std::optional<HeldBack> held = write && rule_ ? rule_(command, sent.data) : std::nullopt;
    if (!held && write && gate_) held = gate_(command, sent.data);
    if (held) {
        sent.refused = sent.withheld = true;  // it never leaves for the device
        sent.heldBack = std::move(*held);
    } else if (write) {
        sent.refused = !device_->write(sent.data);
    }
    const bool taken = !sent.refused;
    sentCommands_.push_back(std::move(sent));
    return taken;
}

// The first registered relation that carries the variable decides, whatever its transaction. The
// pointer goes into the relation vector and may dangle once another relation is registered.
const CDDDefinition* ReferenceHost::commandFor(const std::string& variable, bool write) const {
    const auto& carriers = write ? requestOf_ : replyOf_;
    const auto found = carriers.find(variable);
    if (found == carriers.end()) return nullptr;
    return &(write ? requestRelations_ : replyRelations_)[found->second].key;
}

MethodBuiltins* ReferenceHost::getMethodBuiltins(Context context) {
    if (!record("getMethodBuiltins")) return nullptr;
    return new RecordingBuiltins(*this, context);
}

ItemRegistry* ReferenceHost::getRegistry() { return record("getRegistry") ? this : nullptr; }

ErrorNotice* ReferenceHost::reportError(const CStrPP& text) {
    const bool answered = record("reportError", text.str());
    // Kept even when answers turned the call down; only the returned notice depends on that. The
    // notice is the host's member, so the caller must not delete it.
    errors_.push_back(text.str());
    return answered ? &notice_ : nullptr;
}

int ReferenceHost::addObject(CDDObject* object) {
    record("addObject", object ? object->getcDefinition()->name().str() : std::string());
    if (!object) return 0;
    const CDDDefinition& d = *object->getcDefinition();
    forgetKept();  // a registration anew may change what they were filled from
    auto copy = std::unique_ptr<CDDObject>(static_cast<CDDObject*>(object->clone()));
    const auto known = byId_.find(d.getID());
    if (known != byId_.end()) {
        // Replaced in its slot, so the indexes in byId_ and byName_ still hold.
        items_[known->second] = std::move(copy);
    } else {
        // The size before push_back is the new item's index.
        byId_[d.getID()] = items_.size();
        byName_[d.name().str()] = items_.size();
        items_.push_back(std::move(copy));
    }
    return 1;
}

namespace {

Relation relationFrom(const CDDDefinition& key, int transaction, const CDDDefinitionSet& set) {
    return Relation{key, transaction, set.items()};
}

// Notes the variables the last relation carries, where no earlier one does,
// and the last relation by its command.
void noteCarried(std::map<std::string, std::size_t, std::less<>>& carriers,
                 std::map<std::string, std::vector<std::size_t>, std::less<>>& byCommand,
                 const std::vector<Relation>& relations) {
    // emplace leaves an earlier relation's index in place. With x in relations 0 and 2, x stays at
    // 0, while byCommand lists both indexes under their commands.
    for (const CDDDefinition& variable : relations.back().items)
        carriers.emplace(variable.name().str(), relations.size() - 1);
    byCommand[relations.back().key.name().str()].push_back(relations.size() - 1);
}

}  // namespace

int ReferenceHost::setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) {
    record("setRequestRelation", key.getCommand().name().str());
    requestRelations_.push_back(relationFrom(key.getCommand(), key.getNumber(), variables));
    noteCarried(requestOf_, requestsBy_, requestRelations_);
    return 1;
}

int ReferenceHost::setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) {
    record("setReplyRelation", key.getCommand().name().str());
    replyRelations_.push_back(relationFrom(key.getCommand(), key.getNumber(), variables));
    noteCarried(replyOf_, repliesBy_, replyRelations_);
    return 1;
}

const std::vector<std::size_t>& ReferenceHost::relationsOf(std::string_view command, bool write) const {
    static const std::vector<std::size_t> none;
    const auto& byCommand = write ? requestsBy_ : repliesBy_;
    const auto found = byCommand.find(command);
    return found == byCommand.end() ? none : found->second;
}

int ReferenceHost::setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) {
    record("setVariableRelation", variable.name().str());
    variableRelations_.push_back(relationFrom(variable, 0, related));
    return 1;
}

// The first request for a context and definition id makes the object and, with a module present,
// has it filled; later requests get that same object until it is forgotten.
template <class T>
const T& ReferenceHost::kept(Kept<T>& objects, Context context, const CDDDefinition& definition) {
    KeptObject<T>& kept = objects[{context, definition.getID()}];
    if (!kept.object) {
        auto made = std::make_unique<T>(definition);
        std::set<std::string> reads;
        if (module_) {
            // Both last for the calculation alone: what the module asks meanwhile stays out of the
            // call list, and its variable reads are gathered in reads.
            const Unrecorded quiet(*this);
            const ReadsSeen seen(*this, reads);
            calculateByKind(*module_, context, made.get());
        }
        // Stored only once the calculation has returned: if it throws, the entry stays empty and
        // the next request fills it anew.
        kept.object = std::move(made);
        kept.reads = std::move(reads);
    }
    // Needed for an object kept from before too: a collection whose calculation asks for a kept
    // block that read x depends on x as well, and has to be dropped with it.
    noteReads(kept.reads);
    return *kept.object;
}

void ReferenceHost::noteReads(const std::set<std::string>& names) {
    for (ReadsSeen* seen = seen_; seen; seen = seen->outer_) seen->seen_.insert(names.begin(), names.end());
}

void ReferenceHost::forgetFilledReading(const std::string& variable) {
    const auto forget = [&](auto& objects) {
        for (auto at = objects.begin(); at != objects.end();) {
            at = at->second.reads.count(variable) ? objects.erase(at) : std::next(at);
        }
    };
    forget(keptBlocks_);
    forget(keptCollections_);
}

CDDBlock* ReferenceHost::getBlockObject(Context context, const CDDDefinition* block) {
    if (!record("getBlockObject", block ? block->name().str() : std::string()) || !block) return nullptr;
    // The caller gets a clone, so changes to it do not reach the kept object.
    return kept(keptBlocks_, context, *block).clone();
}

CDDCollection* ReferenceHost::getCollection(Context context, const CDDDefinition* collection) {
    if (!record("getCollection", collection ? collection->name().str() : std::string()) || !collection) {
        return nullptr;
    }
    return kept(keptCollections_, context, *collection).clone();
}

// The member's object, as registered and unfilled: the caller takes its
// definition from it, and no other item's attribute function runs inside the
// caller's call.
CDDObject* ReferenceHost::getCollectionMember(Context, CDDCollection* collection, CStrPP member) {
    if (!record("getCollectionMember", member.str()) || !collection) return nullptr;
    const CDDMemberSet* members = collection->getMemberSet();
    const CDDMember* found = members ? members->getItem(member) : nullptr;
    // A missing member throws, while a refused call or a null collection answers null.
    if (!found)
        throw HostFailure("collection " + collection->getcDefinition()->name().str() + " has no member " +
                          member.str());
    return newObjectOfKind(found->getDefinition());
}

CDDCommonVariant* ReferenceHost::getVariableValue(Context, const CDDDefinition* variable) {
    const std::string name = variable ? variable->name().str() : std::string();
    const bool answered = record("getVariableValue", name);
    // Noted for every calculation under way, from the innermost outward, and also when the read is
    // refused, since the result may depend on it either way.
    for (ReadsSeen* seen = seen_; seen; seen = seen->outer_) seen->seen_.insert(name);
    if (!answered) return nullptr;
    return new CDDCommonVariant(currentValue(name));
}

// kept ignores the returned pointer and goes on with the object it passed in.
CDDObject* calculateByKind(AttributeCalculationInterface& module, Context context, CDDObject* object) {
    switch (object->getcDefinition()->getKind()) {
        case DD_OBJECT_VARIABLE: return module.calculateVariableAttributes(context, object);
        case DD_OBJECT_COMMAND: return module.calculateCommandAttributes(context, object);
        case DD_OBJECT_MENU: return module.calculateMenuAttributes(context, object);
        case DD_OBJECT_METHOD: return module.calculateMethodAttributes(context, object);
        case DD_OBJECT_UNIT: return module.calculateUnitAttributes(context, object);
        case DD_OBJECT_COLLECTION: return module.calculateCollectionAttributes(context, object);
        case DD_OBJECT_ITEM_ARRAY: return module.calculateItemArrayAttributes(context, object);
        case DD_OBJECT_BLOCK: return module.calculateBlockAttributes(context, object);
        // Kinds not listed above go to the variable function.
        default: return module.calculateVariableAttributes(context, object);
    }
}

}  // namespace refhost
