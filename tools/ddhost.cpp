// ddhost: loads the module as a host does, registers its catalogue with the
// reference host and prints what the module answers, as JSON.
//
//   ddhost [--module PATH] [--context N] catalogue [--relations]
//   ddhost [--module PATH] [--context N] describe ITEM... [--set NAME=VALUE]...
//   ddhost [--module PATH] [--context N] validity ITEM... [--set NAME=VALUE]... [--switch variable|menu|method]
//   ddhost [--module PATH] info
//   ddhost [--module PATH] register|unregister
//
// ITEM is an item name or id. VALUE is an int (decimal integer), a double
// (a number with a point or an exponent) or else a text.

#include <algorithm>
#include <cerrno>
#include <cstring>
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
#include "module/registration.h"
#include "platform/windows/registry.h"
#if !defined(_WIN32)
#include "platform/windows/file_registry.h"
#endif

#ifndef DDHOST_DEFAULT_MODULE
// Turns one command line into one JSON document on standard output. parse fills an Options, then
// run loads the module it names and takes one of three paths: information questions the module
// about itself, registration calls a registration export and reads the registry back, and items
// connects a ReferenceHost to the module's calculation object before querying the registered
// items. Module texts are converted from Latin-1 to UTF-8 on their way into the JSON. Failures
// travel as exceptions to main, which turns them into an error line and exit status 2.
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
    // Empty unless --switch was given; items then falls back to the item's own registered kind.
    std::optional<enumDDObjectKind> validitySwitch;
};

// Tries the narrowest reading first: "12" becomes an int, "12.0" and "1e3" a double, "12 mm" a
// text. A reading counts only when the conversion consumed the whole string.
CDDCommonVariant parseValue(const std::string& text) {
    // Needed before strtoll, which would consume nothing, stop at the terminator and so pass the
    // end test below as the integer 0.
    if (text.empty()) return CDDCommonVariant(CStrPP(""));
    char* end = nullptr;
    errno = 0;
    const long long integer = std::strtoll(text.c_str(), &end, 10);
    if (*end == '\0' && errno == 0) {
        // An integer that fits long long but not 32 bits, such as 3000000000, is refused rather
        // than passed on as another type.
        if (integer < INT32_MIN || integer > INT32_MAX) throw UsageError("value out of the 32-bit range: " + text);
        return CDDCommonVariant(static_cast<int>(integer));
    }
    errno = 0;
    const double real = std::strtod(text.c_str(), &end);
    // The point or exponent is required because strtod also accepts words such as "nan" and "inf",
    // which stay texts here. A number too large for a double sets errno and stays a text as well.
    if (*end == '\0' && errno == 0 && text.find_first_of(".eE") != std::string::npos) return CDDCommonVariant(real);
    return CDDCommonVariant(CStrPP(refhost::utf8ToLatin1(text)));
}

// The commands that ask the module itself rather than its items.
bool isModuleCommand(const std::string& command) {
    return command == "info" || command == "register" || command == "unregister";
}

// Options and positional arguments may be mixed in any order: the first positional is the command
// and later ones are items. Whether the items suit the command is checked only after the loop,
// when both are known.
Options parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is not examined as an argument in its turn;
        // a value beginning with "--" is therefore accepted. The returned reference stays valid
        // because args is never resized.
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
            // No errno test is needed: on overflow strtoll returns the long long limit, which the
            // 32-bit range check rejects.
            if (*end != '\0' || n < INT32_MIN || n > INT32_MAX) throw UsageError("bad context: " + v);
            o.context = static_cast<Context>(n);
        } else if (a == "--relations") {
            o.relations = true;
        } else if (a == "--set") {
            const std::string& v = next();
            // Splits at the first equals sign, so "A=b=c" sets A to the text "b=c". A missing sign
            // or an empty name is refused, while an empty value is allowed.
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
    const bool takesItems = o.command == "describe" || o.command == "validity";
    const bool takesNone = o.command == "catalogue" || isModuleCommand(o.command);
    if (!takesItems && !takesNone) {
        throw UsageError(o.command.empty() ? "no command given (catalogue, describe, validity, info, register or unregister)"
                                           : "unknown command " + o.command);
    }
    if (takesItems && o.items.empty()) throw UsageError(o.command + " needs at least one item");
    if (takesNone && !o.items.empty()) throw UsageError(o.command + " takes no items");
    return o;
}

// Looks the text up as a name first, so an item whose name is all digits wins over the item with
// that id. Throws UsageError when neither lookup finds anything; the reference returned belongs to
// the host.
const CDDObject& findItem(const ReferenceHost& host, const std::string& item) {
    const CDDObject* found = host.item(item);
    // At most nine digits reach stol, so the largest id is 999999999, which fits a 32-bit long and
    // cannot make the conversion throw.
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
        // Only variables carry a type and classes, so other kinds of item get neither key. A type
        // of -1 marks a variable without type information.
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
        // Unlike the request and reply relations, these are listed by key alone, without the
        // related items.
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

// Needed for every text the module returns, since the JSON library's dump throws on a string that
// is not valid UTF-8.
std::string utf8(const CStrPP& text) { return refhost::latin1ToUtf8(text.str()); }

// The non-empty answers of an indexed getter over the given index ranges.
template <class Getter>
json indexedNames(Getter get, std::initializer_list<std::pair<int, int>> ranges) {
    // Keys are the indexes as text, and the JSON object sorts them as strings, so "10" comes
    // before "2". Both ends of a range are included.
    json names = json::object();
    for (const auto& [first, last] : ranges) {
        for (int index = first; index <= last; ++index) {
            const CStrPP name = get(index);
            if (!name.isEmpty()) names[std::to_string(index)] = utf8(name);
        }
    }
    return names;
}

// Takes ownership of the object the module made and turns a null into an exception, so callers can
// use the result without a test.
std::unique_ptr<ModuleInformationInterface> informationObject(const refhost::LoadedModule& module) {
    std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    if (!info) throw std::runtime_error("the module made no information object");
    return info;
}

json information(const refhost::LoadedModule& module) {
    const auto info = informationObject(module);
    json values = json::object();
    const std::string list = info->getNameList().str();
    for (std::size_t start = 0; start < list.size();) {
        // find gives npos after the last comma, and min clamps that to the list's end. For "A,B"
        // the names span 0 to 1 and 2 to 3, then start becomes 4 and the loop ends; a trailing
        // comma adds no empty name.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const CStrPP name(list.substr(start, end - start));
        values[utf8(name)] = utf8(info->getValueByName(name));
        start = end + 1;
    }
    return json{
        {"firstCode", info->getFirstCode()},
        {"manufacturerId", info->getManufacturerId()},
        {"thirdCode", info->getThirdCode()},
        {"logoBitmapId", info->getLogoBitmapId()},
        {"makerName", utf8(info->getMakerName())},
        {"identNumber", info->getIdentNumber()},
        {"iconId", info->getIconId()},
        {"deviceBitmapId", info->getDeviceBitmapId()},
        {"deviceName", utf8(info->getDeviceName())},
        {"deviceTypeText", utf8(info->getDeviceTypeText())},
        {"eleventhCode", info->getEleventhCode()},
        {"helpFileName", utf8(info->getHelpFileName())},
        {"menuNames", indexedNames([&](int i) { return info->getMenuName(i); }, {{-10, 99}, {10000, 10099}})},
        {"nameList", utf8(info->getNameList())},
        {"values", values},
        {"specialItemNames", indexedNames([&](int i) { return info->getSpecialItemName(i); }, {{-10, 99}})},
        {"moduleBasePath", utf8(info->getModuleBasePath())},
        {"modulePath", utf8(info->getModulePath())},
        {"versionLabel", utf8(info->getVersionLabel())},
        {"fileVersion", utf8(info->getFileVersion())},
        {"secondVersion", utf8(info->getSecondVersion())},
        {"technicalDescription", utf8(info->getTechnicalDescription())},
        {"buildDate", utf8(info->getBuildDate())},
    };
}

json valueJson(const ddm::platform::RegistryValue& value) {
    json out{{"name", refhost::latin1ToUtf8(value.name)}, {"length", value.data.size()}};
    const std::string bytes(value.data.begin(), value.data.end());
    if (value.type == ddm::platform::kRegistryText) {
        out["type"] = "REG_SZ";
        // Cuts the text at its first NUL, while length above still counts every stored byte: "abc"
        // stored with its terminator shows as "abc" with length 4.
        out["data"] = refhost::latin1ToUtf8(bytes.substr(0, bytes.find('\0')));
    } else if (value.type == ddm::platform::kRegistryDword && bytes.size() == 4) {
        std::uint32_t number = 0;
        // Copied rather than read through a cast pointer, which keeps clear of alignment and
        // aliasing rules; the bytes are taken in the machine's own order.
        std::memcpy(&number, bytes.data(), 4);
        out["type"] = "REG_DWORD";
        out["data"] = number;
    } else {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        // The loop variable is unsigned so that the shift yields an index from 0 to 15: byte 0x4f
        // gives '4' and then 'f'. A DWORD whose size is not 4 bytes also ends up here.
        for (const unsigned char b : bytes) hex += {digits[b >> 4], digits[b & 15]};
        out["type"] = value.type;
        out["data"] = hex;
    }
    return out;
}

// Calls the registration export and shows what the registry then holds for
// the device's key.
json registration(const refhost::LoadedModule& module, bool registering) {
    // The export must run before the key is read, since the JSON is meant to show the registry as
    // the call left it. A key that is not there gives exists false and an empty values list, not
    // an error.
    const RegistrationStatus status = registering ? module.dllRegisterServer() : module.dllUnregisterServer();
    const std::string key = std::string(ddm::kDeviceKeysPath) + "\\" + informationObject(module)->getDeviceName().str();
    const auto values = ddm::platform::readLocalMachineKey(*ddm::platform::machineRegistry(), key.c_str());
    json out{{"status", status}, {"key", refhost::latin1ToUtf8("HKEY_LOCAL_MACHINE\\" + key)}, {"exists", values.has_value()}};
#if !defined(_WIN32)
    out["store"] = ddm::platform::registryStoreLocation();
#endif
    json list = json::array();
    if (values) {
        for (const auto& value : *values) list.push_back(valueJson(value));
    }
    out["values"] = list;
    return out;
}

// The order of setup matters: the --set values are in the host before it is attached and the items
// registered, so reads the module makes from then on can find them. Items can be looked up only
// after registerItems has filled the host.
json items(const refhost::LoadedModule& module, const Options& o) {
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
            // Forgets the calls made for the previous item, so that reads lists only what this
            // item's calculation asked for.
            host.clearCalls();
            // The calculation works on a fresh object made from the registered definition, leaving
            // the host's own object as it was registered.
            std::unique_ptr<CDDObject> object(newObjectOfKind(*registered.getcDefinition()));
            json entry;
            if (o.command == "describe") {
                refhost::calculateByKind(*calc, o.context, object.get());
                entry = refhost::toJson(*object);
            } else {
                // --switch selects which validity function is called, not the kind of the object:
                // with --switch variable, a menu is still passed as a menu object, but to
                // calculateVariableValidity. Kinds other than menu and method use the variable
                // function.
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
        // describe answers with a bare array, whereas validity wraps its array in an object to
        // make room for the host's errors.
        if (o.command == "validity") out = json{{"items", out}, {"errors", errorsJson(host)}};
    }
    // calc was given the host's address, and host, declared later, is destroyed first, so the link
    // is cut before the locals go.
    calc->detachHost();
    return out;
}

int run(const Options& o) {
    // Must outlive every object the module makes; those are locals of the functions called below
    // and are gone before the module is unloaded.
    refhost::LoadedModule module(o.module);
    json out;
    if (o.command == "info") out = information(module);
    else if (o.command == "register" || o.command == "unregister") out = registration(module, o.command == "register");
    else out = items(module, o);
    // The only write to standard output, made once the whole answer exists, so a command that
    // fails earlier prints no partial JSON.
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
