/*
 * Answers the catalogue, describe and validity requests as Json, and turns the values of --set,
 * --text and --answer into typed variants. A Session parses the settings, gives them to its host,
 * has the module register its items, and only then checks each setting against the catalogue. The
 * queries look items up in the session and, for describe and validity, calculate on a fresh object
 * and report which names the host saw read. Each query comes in two forms, one that makes its own
 * session and one that works in a session it is given. Input that cannot be used ends in a
 * UsageError.
 */
#include "tools/item_commands.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "host/module_access.h"
#include "module/assembly.h"
#include "tools/method_json.h"

namespace ddhost {
namespace {

using refhost::ReferenceHost;

// --- values given on the command line

enum class Form { text, integer, real, notFinite };

// What a value looks like: a decimal integer, a decimal number with a point
// or an exponent, a number that is not finite, or anything else.
Form formOf(const std::string& value) {
    // `at` is a cursor moved over sign, digits, point, digits and exponent in turn; the value is a
    // number only if it ends up at the very end. So "-1.5e3", ".5" and "5." are real, "+7" is an
    // integer, and "12 V" is a text.
    std::size_t at = 0;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) ++at;
    // The value without its sign, in lower case, so that "-INF" and "NaN" are caught before the
    // digit scan would call them texts.
    std::string rest;
    for (std::size_t i = at; i < value.size(); ++i)
        rest += value[i] >= 'A' && value[i] <= 'Z' ? value[i] + ('a' - 'A') : value[i];
    if (rest == "nan" || rest == "inf" || rest == "infinity") return Form::notFinite;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < value.size() && value[at] >= '0' && value[at] <= '9') ++at;
        return at - start;
    };
    std::size_t count = digits();
    bool real = false;
    if (at < value.size() && value[at] == '.') {
        ++at;
        count += digits();
        real = true;
    }
    // Digits on both sides of the point are counted together, so an empty value, "-" and "." are
    // texts.
    if (count == 0) return Form::text;
    if (at < value.size() && (value[at] == 'e' || value[at] == 'E')) {
        ++at;
        if (at < value.size() && (value[at] == '+' || value[at] == '-')) ++at;
        // An exponent without digits, as in "1e" or "2e+", makes the whole value a text, not an
        // error.
        if (digits() == 0) return Form::text;
        real = true;
    }
    if (at != value.size()) return Form::text;
    return real ? Form::real : Form::integer;
}

// The text in the module's ISO 8859-1; nothing when it holds a character
// outside it or is not UTF-8.
std::optional<std::string> latin1(const std::string& text) {
    try {
        return refhost::utf8ToLatin1(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// `setting` serves only the error line. Callers pass it already masked where the value is secret,
// so the raw text must not be put in the message.
CDDCommonVariant textOf(const std::string& option, const std::string& setting, const std::string& text) {
    const auto converted = latin1(text);
    if (!converted)
        throw UsageError(option + " " + inQuotes(setting) + ": the text holds a character outside ISO 8859-1");
    return CDDCommonVariant(CStrPP(*converted));
}

// NAME and VALUE of a NAME=VALUE setting.
std::pair<std::string, std::string> split(const std::string& option, const std::string& setting) {
    // Only the first '=' separates: "a=b=c" is the name "a" with the value "b=c". An empty value
    // ("a=") is allowed, an empty name is not.
    const auto eq = setting.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError(option + " takes NAME=VALUE, not " + inQuotes(setting));
    return {setting.substr(0, eq), setting.substr(eq + 1)};
}

}  // namespace

enumDDObjectKind kindNamed(const std::string& name) {
    if (const auto kind = refhost::kindNamed(name)) return *kind;
    throw UsageError("no kind of item is named " + inQuotes(name));
}

namespace {

// A setting as an error line shows it: NAME=VALUE, or NAME=*** for an
// access code.
std::string shownSetting(const std::string& name, const std::string& value) {
    return name + "=" + (secretVariable(name) ? kMasked : value);
}

// The hint of a --set error line for a value meant as a text.
std::string textHint(const std::string& shown) { return "; for a text, use --text " + inQuotes(shown); }

// A value by its form (see valueOf); errors name the option and the input as
// shown (`given`), and end with the hint.
CDDCommonVariant valueByForm(const std::string& option, const std::string& given, const std::string& value,
                             const std::string& hint) {
    switch (formOf(value)) {
        case Form::integer: {
            // from_chars accepts a minus but no plus, so a leading plus is stepped over. Reading
            // value[0] is sound because the integer form has at least one digit.
            const char* first = value.data() + (value[0] == '+' ? 1 : 0);
            std::int32_t integer = 0;
            // The form has been checked, so the one failure left is the range: -2147483648 passes,
            // 2147483648 is refused rather than turned into a double.
            if (std::from_chars(first, value.data() + value.size(), integer).ec != std::errc()) {
                throw UsageError(option + " " + inQuotes(given) + ": the integer does not fit 32 bits" + hint);
            }
            return CDDCommonVariant(static_cast<int>(integer));
        }
        case Form::real: {
            // A number too large for a double, such as 1e999, comes out infinite and falls through
            // to the refusal. One too small, such as 1e-400, comes out as 0 and passes here;
            // typeRefusal catches it for a --set.
            const double real = std::strtod(value.c_str(), nullptr);
            if (std::isfinite(real)) return CDDCommonVariant(real);
            [[fallthrough]];
        }
        case Form::notFinite: throw UsageError(option + " " + inQuotes(given) + ": not a finite number" + hint);
        case Form::text: break;
    }
    return textOf(option, given, value);
}

}  // namespace

CDDCommonVariant valueOf(const std::string& name, const std::string& value) {
    const std::string shown = shownSetting(name, value);
    return valueByForm("--set", shown, value, textHint(shown));
}

// A secret answer is masked in the error line, and there is no hint because --text belongs to
// settings.
CDDCommonVariant answerOf(const std::string& answer, bool secret) {
    return valueByForm("--answer", secret ? kMasked : answer, answer, "");
}

// Returns nothing when the type can hold the value, else the rest of a sentence that the caller
// starts with the variable's name, such as " is a 1-byte unsigned integer: it holds whole numbers
// from 0 to 255".
std::optional<std::string> typeRefusal(const CDDType& type, const std::string& value, const CDDCommonVariant& parsed) {
    const DDLong size = type.size().value_or(0);
    std::string kind;
    bool whole = true, isSigned = false;
    switch (type.getType()) {
        case DD_TYPE_STRING: return std::nullopt;
        case DD_TYPE_FLOAT:
            kind = "float";
            whole = false;
            break;
        case DD_TYPE_INTEGER:
            kind = "integer";
            isSigned = true;
            break;
        case DD_TYPE_UNSIGNED: kind = "unsigned integer"; break;
        case DD_TYPE_ENUMERATED: kind = "enumeration"; break;
        case DD_TYPE_BIT_ENUMERATED: kind = "bit enumeration"; break;
        case DD_TYPE_TIME_STAMP: kind = "time stamp"; break;
    }
    // A whole-number type with no size, or one outside 1 to 4, is named without its size and gets
    // the bounds of 8 bytes.
    const bool sized = whole && size >= 1 && size <= 4;
    const std::string named = std::string(sized ? "a " + std::to_string(size) + "-byte " : "a ") + kind;
    // The range of a whole-number type of up to 4 bytes; beyond 4, the int
    // or double that ddhost takes never leaves it.
    const double bits = 8.0 * static_cast<double>(sized ? size : 8);
    // For 2 bytes, a signed type gives 2^15 - 1 = 32767 and, below, -32768; the other whole types
    // give 0 to 65535.
    const double most = whole ? std::exp2(isSigned ? bits - 1 : bits) - 1 : FLT_MAX;
    const double least = whole ? (isSigned ? -most - 1 : 0.0) : -FLT_MAX;
    char range[80];
    if (whole)
        std::snprintf(range, sizeof range, "whole numbers from %.0f to %.0f", least, most);
    else
        std::snprintf(range, sizeof range, "numbers up to %g either side of 0, none nearer 0 than %g", most,
                      static_cast<double>(FLT_TRUE_MIN));
    const std::string holds = " is " + named + ": it holds " + range;
    // Reached by a value that was parsed as a text, for instance "0x10", hence the reminder about
    // decimal.
    if (!parsed.isNumeric()) return holds + ", written in decimal";
    const double number = parsed.toDouble();
    if (number < least || number > most) return holds;  // first: a float cannot take a double beyond its range
    // Digits other than 0 before any exponent: a number that is not 0, even
    // where it came out as 0.
    const bool notZero = value.find_first_of("123456789") < value.find_first_of("eE");
    // A whole type takes 2.0 but not 2.5, nor 1e-400, which was parsed as 0. A float refuses
    // 1e-50, which is within the bounds but turns into 0 as a float. "0e5" has no other digit
    // before its exponent, so it is a real zero and passes.
    const bool lost =
        notZero && (whole ? number != std::trunc(number) || number == 0.0 : static_cast<float>(number) == 0.0f);
    if (lost) return holds;
    return std::nullopt;
}

// The order of steps matters: settings are parsed before the module is asked for anything, values
// are in the host before the module registers its items, and names and types are checked after
// that, when there is a catalogue to check against.
Session::Session(const refhost::LoadedModule& module, const DeviceState& state) : context_(state.context) {
    struct Setting {
        std::string option;
        std::string name;
        std::string given;  // the VALUE as written
        CDDCommonVariant value;
    };
    std::vector<Setting> settings;
    std::set<std::string> given;
    const auto take = [&](const std::string& option, const std::string& setting, bool text) {
        auto [name, value] = split(option, setting);
        // One set serves both options, so a name given twice is refused whether it came from
        // --set, --text or one of each.
        if (!given.insert(name).second)
            throw UsageError(option + " " + inQuotes(name) + ": that variable has a value already");
        const CDDCommonVariant parsed = text ? textOf(option, shownSetting(name, value), value) : valueOf(name, value);
        settings.push_back({option, name, value, parsed});
    };
    for (const std::string& setting : state.settings) take("--set", setting, false);
    for (const std::string& setting : state.texts) take("--text", setting, true);

    calculation_.reset(module.getAttributeCalculation());
    if (!calculation_) throw std::runtime_error("the module made no calculation object");
    host_.serve(calculation_.get());
    // A name outside ISO 8859-1 is stored under an empty name for the moment; the loop below
    // refuses it before the session can be used.
    for (const Setting& s : settings) host_.setValue(latin1(s.name).value_or(std::string()), s.value);
    calculation_->attachHost(&host_);
    calculation_->registerItems();
    for (const Setting& s : settings) {
        const auto name = latin1(s.name);
        const CDDObject* item = name ? host_.item(*name) : nullptr;
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) {
            throw UsageError(s.option + " " + inQuotes(s.name) + ": the catalogue has no variable of that name");
        }
        // A --text value has only its name checked: the type check is for --set.
        if (s.option != "--set") continue;
        // The type is calculated on a fresh variable with all the settings already in the host. A
        // variable that ends up without type information accepts the value as it is.
        CDDVariable variable(*item->getcDefinition());
        refhost::calculateByKind(*calculation_, context_, &variable);
        if (!variable.getTypeInfo()) continue;
        if (const auto refusal = typeRefusal(*variable.getTypeInfo(), s.given, s.value)) {
            const std::string shown = shownSetting(s.name, s.given);
            // The hint to use --text is added only when the value was parsed as a text; a number
            // out of range gets the range alone.
            throw UsageError("--set " + inQuotes(shown) + ": " + s.name + *refusal +
                             (s.value.isNumeric() ? "" : textHint(shown)));
        }
    }
    // Drops the calls the type checks caused, so that they do not show among those of the first
    // query.
    host_.clearCalls();
}

Session::~Session() {
    // Done in the body because members are destroyed after it: the host and the calculation object
    // both still exist here.
    if (calculation_) calculation_->detachHost();
}

const CDDObject& Session::item(const std::string& nameOrId) const {
    // The name is tried before the id, so an item whose name is all digits is found by that name
    // first.
    const auto name = latin1(nameOrId);
    const CDDObject* found = name ? host_.item(*name) : nullptr;
    // At most 9 digits, so stol cannot overflow even where long has 32 bits (999999999 fits). The
    // test for empty is needed because an empty string also has no character that is not a digit,
    // and stol would throw on it.
    if (!found && !nameOrId.empty() && nameOrId.size() < 10 &&
        nameOrId.find_first_not_of("0123456789") == std::string::npos) {
        found = host_.item(static_cast<DDLong>(std::stol(nameOrId)));
    }
    if (!found) throw UsageError("unknown item " + inQuotes(nameOrId));
    return *found;
}

// The device gets a calculation object of its own, newly asked from the module, but works with the
// session's host and context.
refhost::ReferenceDevice deviceOf(const refhost::LoadedModule& module, Session& session) {
    return refhost::deviceFor(session.host(),
                              std::unique_ptr<AttributeCalculationInterface>(module.getAttributeCalculation()),
                              session.context());
}

namespace {

std::string utf8(const CStrPP& text) { return refhost::latin1ToUtf8(text.str()); }

Json namesOf(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const auto& name : names) list.push_back(refhost::latin1ToUtf8(name));
    return list;
}

Json relationsJson(const std::vector<refhost::Relation>& relations) {
    Json list = Json::array();
    for (const auto& r : relations) {
        Json variables = Json::array();
        for (const auto& d : r.items) variables.push_back(utf8(d.name()));
        list.push_back(Json{{"command", utf8(r.key.name())}, {"variables", variables}});
    }
    return list;
}

// The source file whose rows bind an item, from src/ on: the assembly of the
// sources ddhost was built from records it as it binds (null: nothing binds
// the item).
const char* bindingSource(DDLong id) {
    // Built on the first call and kept for the rest of the run, so asking for the source of every
    // item binds the table once.
    static const ddm::AttributeTable bound = [] {
        ddm::AttributeTable table{};
        ddm::deviceAssembly().bindAttributes(table);
        return table;
    }();
    // The id is tested before it is cast to an index; one outside the item ids has no source.
    return ddm::isItemId(id) ? bound.source(static_cast<std::size_t>(id)) : nullptr;
}

}  // namespace

Json catalogue(const refhost::LoadedModule& module, const CatalogueOptions& options) {
    Session session(module, DeviceState{});
    return catalogueOf(session, options);
}

Json catalogueOf(Session& session, const CatalogueOptions& options) {
    const ReferenceHost& host = session.host();
    // Resolved before the loop, so an unknown kind is an error and not an empty list.
    const std::optional<enumDDObjectKind> kind =
        options.kind.empty() ? std::nullopt : std::optional<enumDDObjectKind>(kindNamed(options.kind));
    Json items = Json::array();
    for (const auto& object : host.items()) {
        if (kind && object->getcDefinition()->getKind() != *kind) continue;
        Json entry = refhost::toJson(*object->getcDefinition());
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            // -1 stands for a variable without type information, so the key is there for each
            // variable.
            entry["type"] = v->getTypeInfo() ? static_cast<int>(v->getTypeInfo()->getType()) : -1;
            Json classes = Json::array();
            for (int code = 0; code < DD_CLASS_CODE_COUNT; ++code) {
                if (v->classes().getClassInfo(code)) classes.push_back(code);
            }
            entry["classes"] = classes;
        }
        if (options.where) {
            const char* source = bindingSource(object->getcDefinition()->getID());
            // An item that no source binds gets an explicit null, which differs from the key being
            // absent when `where` was not asked for.
            entry["where"] = source ? Json(source) : Json();
        }
        items.push_back(entry);
    }
    Json out{{"items", items}};
    if (options.relations) {
        out["requestRelations"] = relationsJson(host.requestRelations());
        out["replyRelations"] = relationsJson(host.replyRelations());
        Json variables = Json::array();
        // Of these relations only the key's name is listed, unlike the two above, which carry
        // their variables too.
        for (const auto& r : host.variableRelations()) variables.push_back(utf8(r.key.name()));
        out["variableRelations"] = variables;
    }
    return out;
}

Json describe(const refhost::LoadedModule& module, const ItemOptions& options) {
    Session session(module, options.state);
    return describeItems(session, options.items);
}

Json describeItems(Session& session, const std::vector<std::string>& names) {
    Json out = Json::array();
    for (const std::string& name : names) {
        const CDDObject& registered = session.item(name);
        // Cleared for each item, after the lookup and before the calculation, so that "reads"
        // holds what this item alone made the module read.
        session.host().clearCalls();
        // Calculated on a new object of the same definition, so the registered item keeps its
        // state and a name listed twice starts afresh each time.
        std::unique_ptr<CDDObject> object(newObjectOfKind(*registered.getcDefinition()));
        refhost::calculateByKind(session.calculation(), session.context(), object.get());
        Json entry = refhost::toJson(*object);
        entry["reads"] = namesOf(session.host().reads());
        out.push_back(entry);
    }
    return out;
}

Json validity(const refhost::LoadedModule& module, const ItemOptions& options) {
    Session session(module, options.state);
    return validityOf(session, options.items, options.validitySwitch);
}

Json validityOf(Session& session, const std::vector<std::string>& names, const std::string& validitySwitch) {
    AttributeCalculationInterface& calculation = session.calculation();
    Json items = Json::array();
    for (const std::string& name : names) {
        const CDDObject& registered = session.item(name);
        session.host().clearCalls();
        std::unique_ptr<CDDObject> object(newObjectOfKind(*registered.getcDefinition()));
        // Without a switch the item's own kind picks the calculation. With one, the named kind
        // picks it for every item whatever its own, which lets a caller put, say, a menu to the
        // variable calculation. Kinds other than menu and method all go to the variable
        // calculation.
        const enumDDObjectKind kind =
            validitySwitch.empty() ? registered.getcDefinition()->getKind() : kindNamed(validitySwitch);
        bool valid = false;
        if (kind == DD_OBJECT_MENU)
            valid = calculation.calculateMenuValidity(session.context(), object.get());
        else if (kind == DD_OBJECT_METHOD)
            valid = calculation.calculateMethodValidity(session.context(), object.get());
        else
            valid = calculation.calculateVariableValidity(session.context(), object.get());
        Json entry = refhost::toJson(*object->getcDefinition());
        entry["valid"] = valid;
        entry["reads"] = namesOf(session.host().reads());
        items.push_back(entry);
    }
    // The errors are taken from the host once, after the last item, and stand beside the list;
    // they are not tied to an item as the reads are.
    return Json{{"items", items}, {"errors", namesOf(session.host().errors())}};
}

}  // namespace ddhost
