/*
 * Builds the JSON shown for builtin calls, host values and sent commands, with a mask in place of
 * values it knows to be secret. secretsOf comes first: it gathers the secret variables' names and
 * the methods attached to them as edit actions. The other functions take that result and decide by
 * name what to hide. callJson also needs the name of the running method, because a call that reads
 * an edited value is judged by the method making it.
 */
#include "tools/method_json.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace ddhost {
namespace {

std::string utf8(const std::string& text) { return refhost::latin1ToUtf8(text); }

// The variables that hold access codes.
const char* const kSecretVariables[] = {"HMIACCESSCODE", "HMIPRIVATECODE"};

// An argument or an answer as JSON's own value: a text as a string, a number
// as a number.
Json plain(const CDDCommonVariant& value) {
    // An Empty value becomes null, which keeps it apart from 0 and from an empty text. Kinds
    // without a case of their own are read through integer().
    switch (value.kind()) {
        case CDDCommonVariant::Text: return utf8(value.toText().str());
        case CDDCommonVariant::Bool: return value.toBool();
        case CDDCommonVariant::Float:
        case CDDCommonVariant::Double: return value.toDouble();
        case CDDCommonVariant::IdList: return value.idList();
        case CDDCommonVariant::Empty: return nullptr;
        default: return value.integer();
    }
}

// Whether the call's values are a secret's: it names a secret variable, or it
// asks for the value just edited in an edit action of one.
bool carriesSecret(const refhost::BuiltinCall& call, const Secrets& secrets, const std::string& method) {
    // These two reads are settled by the running method alone and return before the arguments are
    // looked at.
    if (call.operation == "getEditedIntValue" || call.operation == "getEditedLongValue") {
        return secrets.editActions.count(method) != 0;
    }
    for (const auto& [name, value] : call.arguments) {
        // The kind is tested before toText(), so a "variable" argument that is no text is passed
        // over.
        if (name == "variable" && value.kind() == CDDCommonVariant::Text && secrets.holds(value.toText().str())) {
            return true;
        }
    }
    return false;
}

void addActions(std::set<std::string>& names, const CDDDefinitionList* actions) {
    // A null list adds nothing. The set keeps one entry for a method that is both a pre-edit and a
    // post-edit action.
    if (!actions) return;
    for (const CDDDefinition& method : actions->items()) names.insert(method.name().str());
}

}  // namespace

bool secretVariable(const std::string& variable) {
    return std::find(std::begin(kSecretVariables), std::end(kSecretVariables), variable) != std::end(kSecretVariables);
}

Secrets secretsOf(AttributeCalculationInterface& module, refhost::ReferenceHost& host, Context context) {
    Secrets secrets;
    for (const char* name : kSecretVariables) {
        // The name goes in before the lookup, so a value under it is masked even when the module
        // registers no such item.
        secrets.variables.insert(name);
        const CDDObject* registered = host.item(name);
        if (!registered) continue;
        CDDVariable variable(*registered->getcDefinition());
        // The edit actions are read only after this calculation, so they are those that hold in
        // the given context.
        refhost::calculateByKind(module, context, &variable);
        addActions(secrets.editActions, variable.getPreEditActions());
        addActions(secrets.editActions, variable.getPostEditActions());
    }
    return secrets;
}

Json callJson(const refhost::BuiltinCall& call, const Secrets& secrets, const std::string& method) {
    const bool secret = carriesSecret(call, secrets, method);
    Json out{{"op", call.operation}};
    for (const auto& [name, value] : call.arguments) {
        // The other arguments stay readable: a put of 1234 to HMIACCESSCODE shows the variable's
        // name, but "***" as its value.
        out[name] = secret && (name == "value" || name == "entered") ? Json(kMasked) : plain(value);
    }
    if (call.operation == "setLocalVariables") {
        Json locals = Json::object();
        for (const auto& [name, value] : call.locals) locals[utf8(name)] = refhost::toJson(value);
        out["locals"] = locals;
    }
    if (call.answer) {
        // A Bool answer to a secret call is shown as it is; an answer of 1234 would show as "***".
        const bool bare = call.answer->kind() == CDDCommonVariant::Bool;  // a put's success
        out["answer"] = secret && !bare ? Json(kMasked) : plain(*call.answer);
    }
    return out;
}

Json valuesJson(const std::map<std::string, CDDCommonVariant>& values, const Secrets& secrets) {
    // Starting from an object makes an empty map print as {} and not as null.
    Json out = Json::object();
    for (const auto& [name, value] : values)
        out[utf8(name)] = secrets.holds(name) ? Json(kMasked) : refhost::toJson(value);
    return out;
}

Json commandJson(const refhost::SentCommand& command, const Secrets& secrets) {
    Json out{{"command", utf8(command.command)}, {"kind", command.write ? "write" : "read"}};
    Json data = Json::object();
    for (const auto& [name, value] : command.data)
        data[utf8(name)] = secrets.holds(name) ? Json(kMasked) : refhost::toJson(value);
    out["data"] = data;
    if (command.refused) out["refused"] = true;
    return out;
}

}  // namespace ddhost
