/*
 * Decides from tables expanded out of acting.def which variable values and methods act on the
 * device, and describes such writes for people and as JSON. The data of a write goes through
 * valueRow: unsendableActs uses it to hold back an act without a usable value, and actingWrites
 * turns each acting entry into a labelled ActingWrite. The text and JSON functions and sameActs
 * work on those records alone, without the session. Values an act relies on are read from a
 * device, the one given or else the attached one, and not from the host's current values.
 */
#include "host/session/acting.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/json/value_json.h"
#include "host/session/labels.h"
#include "host/session/values.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// What a method writes (DDM_ACTING_METHOD's `writes`).
enum class MethodWrites {
    Code,      // the row's code
    Edited,    // the value just edited (getEdited*Value)
    Prompted,  // the value its own prompt takes
};

// A value row of the table: `code` acts, or (unless) every value but it.
struct ActingValue {
    std::string_view variable;
    enum class Match { Code, AllBut, Any } match;
    // The acting value under Code and the one value that does not act under AllBut; valueRow does
    // not read it under Any.
    std::int64_t code;
    std::string_view uses;  // "none": the act uses no value of the device
};

// Ties a method to the variable it writes. The code counts only where writes is Code, and only
// rows with asks set give standsInFor anything to return.
struct ActingMethod {
    std::string_view method;
    std::string_view variable;
    MethodWrites writes;
    std::int64_t code;
    bool asks;
};

// acting.def is included once per table with only that table's row macros defined, so its other
// rows must expand to nothing there. Where several rows fit a value, the earliest one wins (see
// valueRow).
constexpr ActingValue kValues[] = {
#define DDM_ACTING_VALUE(variable, code, uses) {#variable, ActingValue::Match::Code, code, #uses},
#define DDM_ACTING_UNLESS(variable, rest) {#variable, ActingValue::Match::AllBut, rest, "none"},
#define DDM_ACTING_ANY_VALUE(variable) {#variable, ActingValue::Match::Any, 0, "none"},
#include "host/session/acting.def"
};

constexpr ActingMethod kMethods[] = {
#define DDM_ACTING_METHOD(method, variable, writes, code, asks) {#method, #variable, MethodWrites::writes, code, asks},
#include "host/session/acting.def"
};

// Keyed by variable alone: the text goes with every acting write of the variable, whatever its
// code.
struct ActingEffect {
    std::string_view variable;
    RefusalText text;
};

constexpr ActingEffect kEffects[] = {
#define DDM_ACTING_EFFECT(variable, text) {#variable, RefusalText::text},
#include "host/session/acting.def"
};

// Separate from kMethods: methodWrites looks only here, methodActs only there, so a method that
// should answer true to both has to be found in both tables.
constexpr std::string_view kWriting[] = {
#define DDM_WRITING_METHOD(method) #method,
#include "host/session/acting.def"
};

const ActingMethod* methodRow(std::string_view method) {
    const auto* row = std::find_if(std::begin(kMethods), std::end(kMethods),
                                   [&](const ActingMethod& m) { return m.method == method; });
    return row == std::end(kMethods) ? nullptr : row;
}

// Whether the value is the whole number `code`; a value that is no whole
// number is none.
bool holdsCode(const CDDCommonVariant& value, std::int64_t code) {
    // Text never equals a code. This also means that under AllBut a non-numeric value counts as
    // acting.
    if (!value.isNumeric()) return false;
    const double number = value.toDouble();
    // Compared as doubles, so the kind of number does not matter: 5 and 5.0 both hold code 5,
    // while 5.5 and NaN hold none.
    return number == std::trunc(number) && number == static_cast<double>(code);
}

// The row that names the write: its variable, and its code, or any value
// (but its rest value).
const ActingValue* valueRow(std::string_view variable, const CDDCommonVariant& value) {
    // A variable may have several rows, so a row whose code does not fit is passed over and the
    // search goes on. With a rest value of 0, writing 0 finds no AllBut row, while writing 3 does.
    const auto* row = std::find_if(std::begin(kValues), std::end(kValues), [&](const ActingValue& r) {
        if (r.variable != variable) return false;
        switch (r.match) {
            case ActingValue::Match::Code: return holdsCode(value, r.code);
            case ActingValue::Match::AllBut: return !holdsCode(value, r.code);
            case ActingValue::Match::Any: break;
        }
        return true;
    });
    return row == std::end(kValues) ? nullptr : row;
}

// The device a question names: the one given, else the one attached.
const refhost::ReferenceDevice* deviceOf(Session& session, const refhost::ReferenceDevice* device) {
    // Still null when none is given and none is attached; heldBy copes with that, so callers need
    // no check.
    return device ? device : session.host().device();
}

// The unit of the variable by the values `device` holds: its unit
// relation's unit variable as the device holds it (none: no unit), or its
// constant unit.
std::string deviceUnit(Session& session, const refhost::ReferenceDevice& device, const CDDVariable& filled) {
    const Session::Unit unit = session.unitOf(filled);
    // Without a relation the unit does not depend on any value the device holds, so its constant
    // text will do.
    if (unit.relation.empty()) return unit.text;
    const CDDObject* relation = session.find(latin1ToUtf8(unit.relation));
    if (!relation) return {};
    const std::unique_ptr<CDDObject> made = quietFill(session, *relation->getcDefinition());
    const auto* filledRelation = dynamic_cast<const CDDUnit*>(made.get());
    if (!filledRelation || !filledRelation->getUnit()) return {};
    const std::string unitVariable = filledRelation->getUnit()->name().str();
    const CDDObject* item = session.find(latin1ToUtf8(unitVariable));
    // Falling back to the host's value of the unit variable would pair the device's number with a
    // unit the device may not be using, so an unheld unit variable gives an empty unit.
    if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE || !device.holds(unitVariable)) return {};
    return formatValue(session.variable(*item->getcDefinition()), device.value(unitVariable), session.language(),
                       false);
}

// The variable's value as `device` holds it (none: none holds it), with its
// label and its unit by the device's values.
DeviceValue heldBy(Session& session, const refhost::ReferenceDevice* device, const std::string& name) {
    const Language says = messageLanguage(session.language());
    DeviceValue out;
    out.name = name;
    out.label = inLanguage(itemLabel(session, name), says);
    const CDDObject* item = session.find(latin1ToUtf8(name));
    // Name and label are already set, so a caller can still say which value is missing. An empty
    // held and value mark that the device gave none. The name is Latin-1, while find takes UTF-8.
    if (!device || !item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE || !device->holds(name)) return out;
    const CDDVariable filled = session.variable(*item->getcDefinition());
    out.held = device->value(name);
    out.value = inLanguage(shownText(filled, *out.held, session.language()), says);
    out.unit = inLanguage(deviceUnit(session, *device, filled), says);
    return out;
}

// What a write is compared by: variable, code and the value used as held.
using ActKey = std::tuple<std::string, std::int64_t, std::string>;
std::set<ActKey> keysOf(const std::vector<ActingWrite>& writes) {
    std::set<ActKey> out;
    for (const ActingWrite& write : writes) {
        // The raw value in tagged JSON is compared, not its shown text, so labels and display
        // language play no part. A value that is not held gives an empty string, which differs
        // from any held value's JSON.
        const std::string held = write.uses && write.uses->held ? taggedJson(*write.uses->held).dump() : "";
        out.emplace(write.name, write.code, held);
    }
    return out;
}

}  // namespace

bool methodActs(std::string_view method) { return methodRow(method) != nullptr; }

bool methodWrites(std::string_view method) {
    return std::find(std::begin(kWriting), std::end(kWriting), method) != std::end(kWriting);
}

bool actsOnDevice(std::string_view variable, const CDDCommonVariant& value) {
    return valueRow(variable, value) != nullptr;
}

// Returns the first obstacle in the order of the data, in the form a WriteGate answers with;
// nullopt means nothing here stands in the way. Entries that do not act are passed over, even when
// they have no value.
std::optional<refhost::HeldBack> unsendableActs(Session& session, const refhost::ReferenceDevice::Data& data) {
    for (const auto& [name, value] : data) {
        if (!valueRow(name, value)) continue;
        // The host reads a variable never set as int 0, so the value in the data cannot show that
        // nobody set it. The session is asked instead, before a default can go out as an act.
        if (!session.value(name)) return refhost::HeldBack{refhost::HeldBack::Why::NoValue, name};
        const CDDObject* item = session.find(latin1ToUtf8(name));
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) continue;
        const CDDVariable filled = session.variable(*item->getcDefinition());
        const CDDType* type = filled.getTypeInfo();
        // Only enumerated variables have options to check against; other types pass once they have
        // a value.
        if (!type || type->getType() != DD_TYPE_ENUMERATED) continue;
        const auto& options = type->enumerators().items();
        const bool listed = std::any_of(options.begin(), options.end(), [&value = value](const CDDEnumerator& e) {
            // Numeric comparison lets an integer code match an enumerator stored as another number
            // kind. A non-numeric value matches no option and is held back.
            return e.getValue().isNumeric() && value.isNumeric() && e.getValue().toDouble() == value.toDouble();
        });
        if (!listed) return refhost::HeldBack{refhost::HeldBack::Why::NoOption, name};
    }
    return std::nullopt;
}

// Keeps the order of the data and leaves out entries that do not act, so an empty result means
// that the write performs no act known to the tables.
std::vector<ActingWrite> actingWrites(Session& session, const refhost::ReferenceDevice::Data& data,
                                      const refhost::ReferenceDevice* device) {
    device = deviceOf(session, device);
    std::vector<ActingWrite> out;
    const Language says = messageLanguage(session.language());
    for (const auto& [name, value] : data) {
        const ActingValue* acting = valueRow(name, value);
        if (!acting) continue;
        // The action: the enumerator written; a code of no enumeration by
        // the label of the method that writes it (the reset code 2712:
        // "Reset Address to '126'"), else as shown.
        const CDDObject* item = session.find(latin1ToUtf8(name));
        // The bare number remains as the action only when the session does not know the name as a
        // variable.
        std::string action = std::to_string(value.toLong());
        if (item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE) {
            const CDDVariable filled = session.variable(*item->getcDefinition());
            const CDDType* type = filled.getTypeInfo();
            // Looks for a method that writes exactly this code to this variable and that the
            // session knows. Methods writing an edited or prompted value are left out, as their
            // rows fix no code to compare.
            const auto* row = std::find_if(std::begin(kMethods), std::end(kMethods),
                                           [&session, &name = name, &value = value](const ActingMethod& m) {
                                               return m.writes == MethodWrites::Code && m.variable == name &&
                                                      holdsCode(value, m.code) && session.find(std::string(m.method));
                                           });
            if (type && type->getType() != DD_TYPE_ENUMERATED && row != std::end(kMethods))
                action = inLanguage(itemLabel(session, std::string(row->method)), says);
            else
                action = inLanguage(shownText(filled, value, session.language()), says);
        }
        // The last two members start empty: uses is filled only when the row names a variable the
        // act relies on, effect only when kEffects has a row for the name.
        ActingWrite write{name, value.toLong(), inLanguage(itemLabel(session, name), says), std::move(action), {}, {}};
        if (acting->uses != "none") write.uses = heldBy(session, device, std::string(acting->uses));
        for (const ActingEffect& effect : kEffects) {
            if (effect.variable == name) write.effect = refusalText(effect.text, says);
        }
        out.push_back(std::move(write));
    }
    return out;
}

DeviceValue deviceTag(Session& session, const refhost::ReferenceDevice* device) {
    return heldBy(session, deviceOf(session, device), facts::kTag);
}

// The label appears in both texts, so a device that holds no tag value is still asked about by
// what is missing.
std::string deviceText(const DeviceValue& tag, Language language) {
    if (!tag.value) return refusalText(RefusalText::ActsNoTag, language, {tag.label});
    return refusalText(RefusalText::ActsDevice, language, {tag.label, *tag.value});
}

std::string actText(const ActingWrite& write, Language language) {
    // The act by its action alone where that is its variable's label ("Set Unit to Bus").
    const std::string act = write.label == write.action
                                ? write.action
                                : refusalText(RefusalText::Colon, language, {write.label, write.action});
    if (!write.uses) return act;
    // A missing value is spelled out rather than dropped, so the reader sees that the act relies
    // on something unknown. The unit follows only a real value: "4" with unit "mA" becomes "4 mA".
    std::string value = write.uses->value ? *write.uses->value : refusalText(RefusalText::NoValue, language);
    if (write.uses->value && !write.uses->unit.empty()) value += " " + write.uses->unit;
    return refusalText(RefusalText::ActUses, language, {act, write.uses->label, value});
}

// Works out what a method would write without running it. The result is empty for a method with no
// row or with asks unset, for a prompted value, which is not known beforehand, and for an edited
// value not supplied.
std::vector<ActingWrite> standsInFor(Session& session, std::string_view method,
                                     const std::optional<CDDCommonVariant>& edited) {
    const ActingMethod* row = methodRow(method);
    if (!row || !row->asks) return {};
    std::optional<CDDCommonVariant> written;
    // The narrowing to int means that the code of such a method row has to fit an int.
    if (row->writes == MethodWrites::Code) written = CDDCommonVariant(static_cast<int>(row->code));
    if (row->writes == MethodWrites::Edited) written = edited;
    if (!written) return {};
    // The value still has to match a row of kValues. An edited value equal to its variable's rest
    // value therefore yields no act, and a fixed code needs a value row of its own.
    return actingWrites(session, {{std::string(row->variable), *written}});
}

// Compares sets, so order and repeats do not count, and two empty lists are the same. If the
// device's held value behind an act changes from 4 to 5, the acts differ even though variable and
// code are equal.
bool sameActs(const std::vector<ActingWrite>& a, const std::vector<ActingWrite>& b) { return keysOf(a) == keysOf(b); }

Json actsJson(const std::vector<ActingWrite>& writes) {
    Json out = Json::array();
    for (const ActingWrite& write : writes) {
        Json json{
            {"name", latin1ToUtf8(write.name)}, {"code", write.code}, {"label", write.label}, {"action", write.action}};
        // The uses key is absent when the act relies on no value; when it relies on one the device
        // does not hold, the key is there with a null value. Readers must tell the two apart.
        if (write.uses) {
            json["uses"] = Json{{"name", latin1ToUtf8(write.uses->name)},
                                {"label", write.uses->label},
                                {"value", write.uses->value ? Json(*write.uses->value) : Json()},
                                {"unit", write.uses->unit}};
        }
        if (!write.effect.empty()) json["effect"] = write.effect;
        out.push_back(std::move(json));
    }
    return out;
}

std::string effectsText(const std::vector<ActingWrite>& writes) {
    std::string out;
    for (const ActingWrite& write : writes) {
        // Adds the full stop itself, so effect texts must come without one: "A" and "B" give "A.
        // B.". Writes without an effect leave no gap.
        if (!write.effect.empty()) out += (out.empty() ? "" : " ") + write.effect + ".";
    }
    return out;
}

Json tagJson(const DeviceValue& tag) {
    // A tag the device does not hold becomes null, not an empty string, which could be a real
    // value.
    return Json{{"label", tag.label}, {"value", tag.value ? Json(*tag.value) : Json()}};
}

}  // namespace ddm::host
