/*
 * Keeps one module attached to a host and answers questions about its items: lookups, filled
 * attributes, labels, validity, units, defaults and the variables' values. The constructor lets
 * the module register its items; later questions fill a fresh object through the module's
 * calculation, while the host notes which values were read. Those reads steer the caches: a label
 * is compared with the present values on use, but units stay until changed drops them. So set,
 * unset and load end in changed, and values altered by another route need that call too.
 */
#include "host/session/session.h"

#include <charconv>
#include <iterator>

#include "host/session/acting.h"
#include "host/text.h"

namespace ddm::host {

Session::Session(const refhost::LoadedModule& module, Options options)
    : module_(module), options_(options), calculation_(module.getAttributeCalculation()) {
    // Thrown before the host is attached: the destructor does not run for a constructor that
    // throws, so nothing may need detaching yet.
    if (!calculation_) throw Refusal(Refusal::Kind::Failed, "the module made no calculation object");
    host_.serve(calculation_.get());
    calculation_->attachHost(&host_);
    {
        // The host's own work: no caller asks what registration called.
        const refhost::ReferenceHost::Unrecorded quiet(host_);
        calculation_->registerItems();
    }
    host_.clearCalls();
    host_.takeErrors();
    // Decided where a write leaves, for every face and route alike: an act
    // no one gave, or a code none of its options names, never leaves.
    host_.holdBackBy(
        [this](const std::string&, const refhost::ReferenceDevice::Data& data) { return unsendableActs(*this, data); });
}

// The body runs before the members are destroyed, so the calculation lets go of the host while
// both still exist.
Session::~Session() { calculation_->detachHost(); }

// A name wins over an id: an item named "12" is found before the item whose id is 12. Text with no
// Latin-1 form cannot be a name and is only tried as an id.
const CDDObject* Session::find(std::string_view nameOrId) const {
    if (const auto name = utf8ToLatin1(nameOrId)) {
        if (const CDDObject* found = host_.item(*name)) return found;
    }
    DDLong id = 0;
    const char* end = nameOrId.data() + nameOrId.size();
    const auto [stop, error] = std::from_chars(nameOrId.data(), end, id);
    // The number must use up the whole text: "12" is an id, while "12x" stops early and a number
    // too large for DDLong gives an error. Both end as not found, as does a leading minus.
    if (error == std::errc() && stop == end && !nameOrId.empty() && nameOrId[0] != '-') return host_.item(id);
    return nullptr;
}

const CDDObject& Session::item(std::string_view nameOrId) const {
    if (const CDDObject* found = find(nameOrId)) return *found;
    const Language says = messageLanguage(options_.language);
    throw Refusal(Refusal::Kind::Unknown, RefusalText::UnknownItem, {quotedText(nameOrId)}, says);
}

const CDDDefinition& Session::variableNamed(std::string_view nameOrId) const {
    const CDDDefinition& d = *item(nameOrId).getcDefinition();
    // The refusal quotes the item's own name, so a person who typed an id sees which item it led
    // to.
    if (d.getKind() != DD_OBJECT_VARIABLE) {
        const Language says = messageLanguage(options_.language);
        throw Refusal(Refusal::Kind::Unknown, RefusalText::NotAVariable, {quotedText(latin1ToUtf8(d.name().str()))},
                      says);
    }
    return d;
}

std::unique_ptr<CDDObject> Session::fill(const CDDDefinition& item) {
    // Cleared first, so that the reads describe takes afterwards belong to this fill.
    host_.clearCalls();
    std::unique_ptr<CDDObject> object(newObjectOfKind(item));
    refhost::calculateByKind(*calculation_, options_.context, object.get());
    return object;
}

std::string rawLabel(const CDDObject& filled) {
    const auto* texts = dynamic_cast<const CDDTexts*>(&filled);
    return texts && texts->label() ? texts->label()->str() : std::string();
}

// Labels are kept by item id and reused while the values read in making them are unchanged, so no
// call to changed is needed for them.
std::string Session::label(const CDDDefinition& item) {
    const auto known = labels_.find(item.getID());
    if (known != labels_.end() && known->second.values.sameIn(values())) {
        // A label from the cache still reports its reads; otherwise whoever is collecting reads
        // would miss what the label depends on.
        host_.noteReads(known->second.reads);
        return known->second.label;
    }
    const std::size_t reported = host_.errors().size();
    std::set<std::string> reads;
    std::unique_ptr<CDDObject> object(newObjectOfKind(item));
    {
        const refhost::ReferenceHost::Unrecorded quiet(host_);
        const refhost::ReferenceHost::ReadsSeen seen(host_, reads);
        refhost::calculateByKind(*calculation_, options_.context, object.get());
    }
    std::string label = rawLabel(*object);
    // A label is kept only when making it added no error report. One that did is calculated again
    // on the next call, so the report is made again instead of vanishing behind the cache.
    if (host_.errors().size() == reported) {
        labels_[item.getID()] = LabelMade{reads, ValuesRead(values(), reads), label};
    }
    return label;
}

// Unlike fill, this leaves the recorded calls alone, so it can be used in the middle of other
// work.
CDDVariable Session::variable(const CDDDefinition& definition) {
    const refhost::ReferenceHost::Unrecorded quiet(host_);
    CDDVariable filled(definition);
    calculation_->calculateVariableAttributes(options_.context, &filled);
    return filled;
}

Session::Described Session::describe(const CDDDefinition& item) {
    Described out;
    out.object = fill(item);
    // Taken before stateOf, whose unit lookup notes reads of its own.
    out.reads = host_.reads();
    if (const auto* v = dynamic_cast<const CDDVariable*>(out.object.get())) out.state = stateOf(*v);
    return out;
}

Session::Validity Session::validity(const CDDDefinition& item, std::optional<enumDDObjectKind> viaSwitch) {
    host_.clearCalls();
    std::unique_ptr<CDDObject> object(newObjectOfKind(item));
    Validity out;
    // viaSwitch picks the calculation asked, not the object's kind: a method asked with
    // DD_OBJECT_MENU goes to calculateMenuValidity but is still built as a method. Kinds other
    // than menu and method go to the variable calculation.
    switch (viaSwitch.value_or(item.getKind())) {
        case DD_OBJECT_MENU: out.valid = calculation_->calculateMenuValidity(options_.context, object.get()); break;
        case DD_OBJECT_METHOD: out.valid = calculation_->calculateMethodValidity(options_.context, object.get()); break;
        default: out.valid = calculation_->calculateVariableValidity(options_.context, object.get()); break;
    }
    out.reads = host_.reads();
    return out;
}

std::optional<CDDCommonVariant> Session::value(const std::string& variable) const {
    const auto& all = host_.values();
    const auto found = all.find(variable);
    if (found == all.end()) return std::nullopt;
    return found->second;
}

// Stores without checking; setGiven is the way in for a person's answer. The value goes in before
// changed drops what was made from the old one.
void Session::set(const std::string& variable, const CDDCommonVariant& value) {
    host_.setValue(variable, value);
    changed(variable);
}

void Session::unset(const std::string& variable) {
    host_.clearValue(variable);
    changed(variable);
}

void Session::load(const DataSet& values) {
    // Few changes forget what read those values alone, as edits do; many
    // forget everything at once, which costs less than each one by one.
    constexpr std::size_t kForgetEach = 16;
    const std::vector<std::string> changedNames = host_.replaceValues(values.values());
    // With 16 changed names each is forgotten singly; with 17 everything goes at once.
    if (changedNames.size() > kForgetEach) {
        changed();
        return;
    }
    for (const std::string& name : changedNames) changed(name);
}

void Session::changed() {
    host_.forgetFilled();  // blocks and collections are filled anew from the new values
    forgetUnits();
}

void Session::changed(const std::string& variable) {
    host_.forgetFilledReading(variable);
    // A variable read while the relations were worked out may alter which unit belongs to which
    // variable, so relations and texts both go. Any other variable can only touch the texts that
    // read it.
    if (unitReads_.count(variable)) {
        forgetUnits();
        return;
    }
    for (auto text = unitTexts_.begin(); text != unitTexts_.end();) {
        text = text->second.reads.count(variable) ? unitTexts_.erase(text) : std::next(text);
    }
}

// The relations themselves stay in place until knowUnits sees the cleared flag and rebuilds them.
void Session::forgetUnits() {
    unitsKnown_ = false;
    unitTexts_.clear();
}

CDDCommonVariant Session::check(const CDDDefinition& definition, const Given& given, Source source, Language typedIn,
                                bool withName) {
    // Filled from the present values, so the answer is judged by the attributes that hold now.
    const CDDVariable filled = variable(definition);
    CheckOptions options;
    options.source = source;
    options.language = options_.language;
    options.typedIn = typedIn;
    options.withName = withName;
    options.unit = unitOf(filled).text;
    return ddm::host::check(filled, given, options);
}

CDDCommonVariant Session::setGiven(const CDDDefinition& definition, const Given& given, Source source,
                                   Language typedIn) {
    // If check throws, set is not reached and the variable keeps its value.
    CDDCommonVariant value = check(definition, given, source, typedIn);
    set(definition.name().str(), value);
    return value;
}

// Finds the defaults by starting from no values and repeating, because a default may appear only
// once another value exists. If B's default depends on A having one, the first pass finds A and
// the second B. A variable keeps the first default found, and at most four passes are made. The
// session's values are put back at the end.
DataSet Session::defaults() {
    DataSet::Values saved = host_.values();
    host_.clearValues();
    DataSet found;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::pair<std::string, CDDCommonVariant>> next;
        for (const auto& object : host_.items()) {
            const CDDDefinition& definition = *object->getcDefinition();
            if (definition.getKind() != DD_OBJECT_VARIABLE || found.find(definition.name().str())) continue;
            const CDDVariable filled = variable(definition);
            const CDDType* type = filled.getTypeInfo();
            if (!type) continue;
            const auto& value = type->defaultValue() ? type->defaultValue() : type->initialValue();
            if (!value) continue;
            // A float holds what a float holds: a default of -3.4e38 given as
            // a double would lie below the same limit that a method puts.
            const bool asFloat = type->getType() == DD_TYPE_FLOAT && value->isNumeric();
            // Collected first and set after the loop, so every variable in a pass is calculated
            // from the same values, whatever the item order.
            next.emplace_back(definition.name().str(),
                              asFloat ? CDDCommonVariant(static_cast<float>(value->toDouble())) : *value);
        }
        if (next.empty()) break;
        for (const auto& [name, value] : next) {
            found.set(name, value);
            host_.setValue(name, value);
        }
        host_.forgetFilled();
    }
    host_.clearValues();
    for (const auto& [name, value] : saved) host_.setValue(name, value);
    // Drops what was filled from the defaults. The unit caches can stay: no unit is looked up
    // here, and the values end as they began.
    host_.forgetFilled();
    return found;
}

void Session::knowUnits() {
    // The language affects only the formatted texts, so the relations survive a change of it.
    if (unitsLanguage_ != options_.language) unitTexts_.clear();
    unitsLanguage_ = options_.language;
    if (unitsKnown_) {
        host_.noteReads(unitReads_);
        return;
    }
    const refhost::ReferenceHost::Unrecorded quiet(host_);
    unitRelations_.clear();
    unitReads_.clear();
    unitTexts_.clear();
    const refhost::ReferenceHost::ReadsSeen seen(host_, unitReads_);
    for (const auto& object : host_.items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        if (definition.getKind() != DD_OBJECT_UNIT) continue;
        CDDUnit relation(definition);
        calculation_->calculateUnitAttributes(options_.context, &relation);
        if (!relation.getUnit() || !relation.getReread()) continue;
        for (const CDDDefinition& variable : relation.getReread()->items()) {
            // The first relation that names a variable gives its unit.
            unitRelations_.emplace(variable.name().str(),
                                   UnitRelation{definition.name().str(), relation.getUnit()->name().str()});
        }
    }
    unitsKnown_ = true;
}

// A unit relation takes precedence over the variable's constant unit, which counts only when no
// relation names the variable. With neither, all parts are empty.
Session::Unit Session::unitOf(const CDDVariable& filled) {
    knowUnits();
    const std::string name = filled.getcDefinition()->name().str();
    const auto relation = unitRelations_.find(name);
    if (relation == unitRelations_.end()) {
        if (filled.constantUnit()) return {textIn(*filled.constantUnit(), options_.language), {}, {}};
        return {};
    }
    const std::string& unitVariable = relation->second.unitVariable;
    auto text = unitTexts_.find(unitVariable);
    if (text == unitTexts_.end()) {
        // The unit variable's value by its display format, made from that
        // value and whatever the variable's fill reads.
        UnitText shown;
        shown.reads.insert(unitVariable);
        const CDDObject* registered = host_.item(unitVariable);
        const std::optional<CDDCommonVariant> now = value(unitVariable);
        // With no value, or no registered variable of that name, the text stays empty and is
        // cached all the same. Its reads hold the unit variable, so a later set of that variable
        // drops the entry.
        if (registered && registered->getcDefinition()->getKind() == DD_OBJECT_VARIABLE && now) {
            const refhost::ReferenceHost::ReadsSeen seen(host_, shown.reads);
            shown.text = formatValue(variable(*registered->getcDefinition()), *now, options_.language, false);
        }
        text = unitTexts_.emplace(unitVariable, std::move(shown)).first;
    }
    // The unit variable's value included, which the session read itself.
    host_.noteReads(text->second.reads);
    return {text->second.text, relation->second.relation, unitVariable};
}

// Empty when no relation names the variable, even if it has a constant unit.
std::string Session::unitVariable(const std::string& variable) {
    knowUnits();
    const auto relation = unitRelations_.find(variable);
    return relation == unitRelations_.end() ? std::string() : relation->second.unitVariable;
}

VariableState Session::stateOf(const CDDVariable& filled) {
    Unit unit = unitOf(filled);
    return variableState(filled, value(filled.getcDefinition()->name().str()), options_.language, std::move(unit.text),
                         latin1ToUtf8(unit.relation));
}

// Gives the first variable, in the host's item order, whose pre-edit or post-edit actions name the
// method, or null. Variables are calculated one by one until a match, so a method that edits
// nothing costs a fill of them all.
const CDDDefinition* Session::editedBy(const std::string& method) {
    // Each variable filled in the present state: an edit action may be named
    // only while a condition on the values holds (a block in manual mode).
    for (const auto& object : host_.items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        if (definition.getKind() != DD_OBJECT_VARIABLE) continue;
        const CDDVariable filled = variable(definition);
        for (const CDDDefinitionList* actions : {filled.getPreEditActions(), filled.getPostEditActions()}) {
            if (!actions) continue;
            for (const CDDDefinition& action : actions->items()) {
                if (action.name().str() == method) return &definition;
            }
        }
    }
    return nullptr;
}

}  // namespace ddm::host
