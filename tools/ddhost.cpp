// ddhost: loads the module as a host does, registers its catalogue with the
// reference host and prints what the module answers, as JSON.
//
//   ddhost [--module PATH] [--context N] catalogue [--relations]
//   ddhost [--module PATH] [--context N] describe ITEM... [--set NAME=VALUE]...
//   ddhost [--module PATH] [--context N] validity ITEM... [--set NAME=VALUE]... [--switch variable|menu|method]
//
// ITEM is an item name or id. VALUE is an int (decimal integer), a double
// (a number with a point or an exponent) or else a text.

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/describe_json.h"
#include "host/module_loader.h"
#include "host/reference_host.h"

#ifndef DDHOST_DEFAULT_MODULE
#define DDHOST_DEFAULT_MODULE "libQGNVHPB153B0101.so"
#endif

namespace {

using nlohmann::json;
using refhost::ReferenceHost;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string module = DDHOST_DEFAULT_MODULE;
    Context context = 1;
    std::string command;
    std::vector<std::string> items;
    std::vector<std::pair<std::string, CDDCommonVariant>> values;
    bool relations = false;
    std::optional<enumDDObjectKind> validitySwitch;
};

CDDCommonVariant parseValue(const std::string& text) {
    if (text.empty()) return CDDCommonVariant(CStrPP(""));
    char* end = nullptr;
    errno = 0;
    const long long integer = std::strtoll(text.c_str(), &end, 10);
    if (*end == '\0' && errno == 0) {
        if (integer < INT32_MIN || integer > INT32_MAX) throw UsageError("value out of the 32-bit range: " + text);
        return CDDCommonVariant(static_cast<int>(integer));
    }
    errno = 0;
    const double real = std::strtod(text.c_str(), &end);
    if (*end == '\0' && errno == 0 && text.find_first_of(".eE") != std::string::npos) return CDDCommonVariant(real);
    return CDDCommonVariant(CStrPP(refhost::utf8ToLatin1(text)));
}

Options parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--module") {
            o.module = next();
        } else if (a == "--context") {
            const std::string& v = next();
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (*end != '\0' || n < INT32_MIN || n > INT32_MAX) throw UsageError("bad context: " + v);
            o.context = static_cast<Context>(n);
        } else if (a == "--relations") {
            o.relations = true;
        } else if (a == "--set") {
            const std::string& v = next();
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) throw UsageError("--set takes NAME=VALUE, not " + v);
            o.values.emplace_back(v.substr(0, eq), parseValue(v.substr(eq + 1)));
        } else if (a == "--switch") {
            const std::string& v = next();
            if (v == "variable") o.validitySwitch = DD_OBJECT_VARIABLE;
            else if (v == "menu") o.validitySwitch = DD_OBJECT_MENU;
            else if (v == "method") o.validitySwitch = DD_OBJECT_METHOD;
            else throw UsageError("--switch takes variable, menu or method");
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + a);
        } else if (o.command.empty()) {
            o.command = a;
        } else {
            o.items.push_back(a);
        }
    }
    if (o.command != "catalogue" && o.command != "describe" && o.command != "validity") {
        throw UsageError(o.command.empty() ? "no command given (catalogue, describe or validity)"
                                           : "unknown command " + o.command);
    }
    if (o.command != "catalogue" && o.items.empty()) throw UsageError(o.command + " needs at least one item");
    return o;
}

const CDDObject& findItem(const ReferenceHost& host, const std::string& item) {
    const CDDObject* found = host.item(item);
    if (!found && !item.empty() && item.find_first_not_of("0123456789") == std::string::npos && item.size() < 10) {
        found = host.item(static_cast<DDLong>(std::stol(item)));
    }
    if (!found) throw UsageError("unknown item " + item);
    return *found;
}

json relationsJson(const std::vector<refhost::Relation>& relations) {
    json list = json::array();
    for (const auto& r : relations) {
        json vars = json::array();
        for (const auto& d : r.items) vars.push_back(refhost::latin1ToUtf8(d.name().str()));
        list.push_back(json{{"command", refhost::latin1ToUtf8(r.key.name().str())}, {"variables", vars}});
    }
    return list;
}

json catalogue(const ReferenceHost& host, bool withRelations) {
    json items = json::array();
    for (const auto& object : host.items()) {
        json entry = refhost::toJson(*object->getcDefinition());
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            entry["type"] = v->getTypeInfo() ? static_cast<int>(v->getTypeInfo()->getType()) : -1;
            json classes = json::array();
            for (int code = 0; code < DD_CLASS_CODE_COUNT; ++code) {
                if (v->classes().getClassInfo(code)) classes.push_back(code);
            }
            entry["classes"] = classes;
        }
        items.push_back(entry);
    }
    json out{{"items", items}};
    if (withRelations) {
        out["requestRelations"] = relationsJson(host.requestRelations());
        out["replyRelations"] = relationsJson(host.replyRelations());
        json vars = json::array();
        for (const auto& r : host.variableRelations()) vars.push_back(refhost::latin1ToUtf8(r.key.name().str()));
        out["variableRelations"] = vars;
    }
    return out;
}

json readsJson(const ReferenceHost& host) {
    json reads = json::array();
    for (const auto& name : host.reads()) reads.push_back(refhost::latin1ToUtf8(name));
    return reads;
}

json errorsJson(const ReferenceHost& host) {
    json errors = json::array();
    for (const auto& e : host.errors()) errors.push_back(refhost::latin1ToUtf8(e));
    return errors;
}

int run(const Options& o) {
    refhost::LoadedModule module(o.module);
    std::unique_ptr<AttributeCalculationInterface> calc(module.getAttributeCalculation());
    if (!calc) throw std::runtime_error("the module made no calculation object");
    ReferenceHost host;
    host.serve(calc.get());
    for (const auto& [name, value] : o.values) host.setValue(refhost::utf8ToLatin1(name), value);
    calc->attachHost(&host);
    calc->registerItems();

    json out;
    if (o.command == "catalogue") {
        out = catalogue(host, o.relations);
    } else {
        out = json::array();
        for (const std::string& item : o.items) {
            const CDDObject& registered = findItem(host, refhost::utf8ToLatin1(item));
            host.clearCalls();
            std::unique_ptr<CDDObject> object(newObjectOfKind(*registered.getcDefinition()));
            json entry;
            if (o.command == "describe") {
                refhost::calculateByKind(*calc, o.context, object.get());
                entry = refhost::toJson(*object);
            } else {
                const enumDDObjectKind kind = o.validitySwitch.value_or(registered.getcDefinition()->getKind());
                bool valid = false;
                if (kind == DD_OBJECT_MENU) valid = calc->calculateMenuValidity(o.context, object.get());
                else if (kind == DD_OBJECT_METHOD) valid = calc->calculateMethodValidity(o.context, object.get());
                else valid = calc->calculateVariableValidity(o.context, object.get());
                entry = refhost::toJson(*object->getcDefinition());
                entry["valid"] = valid;
            }
            entry["reads"] = readsJson(host);
            out.push_back(entry);
        }
        if (o.command == "validity") out = json{{"items", out}, {"errors", errorsJson(host)}};
    }
    calc->detachHost();
    std::cout << out.dump(2) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "ddhost: " << e.what() << '\n';
        return 2;
    }
}
