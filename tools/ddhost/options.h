// What ddhost's subcommands share: the list their options are declared in,
// checks of option values, the device state the item subcommands take
// (--context, --set, --text), and the session that state opens, with the
// start values ddhost was given (--from-defaults, --values).
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "host/module_loader.h"
#include "host/session/session.h"
#include "tools/ddhost/output.h"

namespace ddhost {

std::string joined(const std::vector<std::string>& names);

// A check of an option's value as given: an empty text when the value is
// taken, else why not; and what the help adds to the value's name (mostly
// nothing).
struct Check {
    std::function<std::string(const std::string&)> test;
    std::string description;
};

// Checks that a value is one of the names.
Check oneOf(const std::vector<std::string>& names);
// Checks that a path names a file: an empty one names none (never "no file
// given", nor the current folder).
Check namesAFile();
// Checks that a value is a 32-bit integer, or a count from 1.
Check int32();
Check count();
// Checks that a value is a whole number from least to most, in the parser's
// own words and help (main.cpp).
Check range(int least, int most);

// An option or a positional (a name without dashes) as a subcommand declares
// it; each modifier gives the option back, for the next.
struct Option {
    // What takes the value: a flag's bool or the variable a value is read into.
    using Target = std::variant<bool*, int*, std::size_t*, std::string*, std::vector<std::string>*>;

    Option(std::string name, Target target, std::string help)
        : name(std::move(name)), help(std::move(help)), target(target) {}

    // The value's name in the help (default: its type's).
    Option& typeName(std::string shown) {
        valueName = std::move(shown);
        return *this;
    }
    Option& check(Check given) {
        checked = std::move(given);
        return *this;
    }
    Option& required() {
        isRequired = true;
        return *this;
    }
    // The two are not given together (said of both).
    Option& excludes(const Option& other) {
        excluded.push_back(&other);
        return *this;
    }

    std::string name, help;
    Target target;
    std::string valueName;
    std::optional<Check> checked;
    bool isRequired = false;
    std::vector<const Option*> excluded;
};

// The options and positionals of a part of the command line, in the order its
// help lists them; the command line (main.cpp, the one file that knows the
// parser) reads them into the parser.
class OptionList {
public:
    // An option that takes a value (int, count, text or list of texts). A
    // list takes one value each time its option is given (--set A=1 --set
    // B=2); a positional list every value left.
    template <class Value>
    Option& add(std::string name, Value& value, std::string help) {
        static_assert(!std::is_same_v<Value, bool>, "a bool is a flag's");
        return options_.emplace_back(std::move(name), Option::Target(&value), std::move(help));
    }
    Option& flag(std::string name, bool& value, std::string help) {
        return options_.emplace_back(std::move(name), Option::Target(&value), std::move(help));
    }

    const std::deque<Option>& options() const { return options_; }

private:
    std::deque<Option> options_;  // in place: an Option& stays valid
};

// The values of the device a subcommand asks about, and the context passed
// to the module.
struct DeviceState {
    Context context = 1;
    std::vector<std::string> settings;  // NAME=VALUE, judged as the variable's type takes it
    std::vector<std::string> texts;     // NAME=TEXT: a text variable's text, whatever it looks like
};

void addDeviceState(OptionList& command, DeviceState& state);

// --switch KIND: the validity switch of another kind (variable, menu or
// method) than the item's own; and the kind it names (none: the item's own).
void addValiditySwitch(OptionList& command, std::string& kind);
std::optional<enumDDObjectKind> switchNamed(const std::string& kind);

// A module file as ddhost takes one: a bare file name is one in the current
// folder, not one the system's library search would find.
std::filesystem::path modulePath(const std::string& given);

// Values given as NAME=VALUE (judged as the variable's type takes it) and
// NAME=TEXT (a text variable's text), read before any session is there;
// throws UsageError naming the option for one without its =.
class Settings {
public:
    Settings(const std::vector<std::string>& values, const std::vector<std::string>& texts, std::string valueOption,
             std::string textOption);

    bool empty() const { return settings_.empty(); }
    // Sets each value in the session, in order; throws UsageError naming the
    // option for a value the variable cannot take, a name that is no
    // variable, or a variable given twice (by any names or ids).
    void applyTo(ddm::host::Session& session) const;

private:
    struct Setting {
        std::string option, name, value;
        bool literal;
    };
    std::vector<Setting> settings_;
};

// Loads the data-set file into the session: its parameters in place of the
// session's (one it lacks has no value), what the device keeps as it was
// (readDataSetFile). Throws UsageError naming the option when the file
// cannot be read or holds a value the variables cannot take (then nothing
// changes). What the load left out (a one-shot act, a copy that held
// another value than its variable, a value without its unit) as a line for
// stderr, naming the option ("--values: left out 1 value: ..."); empty when
// it left out nothing.
std::string takeValuesFile(ddm::host::Session& session, const std::string& path, const std::string& option);

class Modules;  // reply.h

// What a subcommand runs with once the module is loaded.
struct Invocation {
    const refhost::LoadedModule& module;
    ddm::host::Language language = ddm::host::Language::AsGiven;
    bool fromDefaults = false;  // start from the description's defaults, not from values never set
    std::string valuesFile;     // a data-set file whose values come next (empty: none)
    // The module file loaded.
    std::filesystem::path moduleFile;
    // Where a subcommand takes another module file from (diff --against-module),
    // checked as the module file is.
    Modules& modules;
    refhost::ModuleCheck moduleCheck = refhost::ModuleCheck::digest;

    // A session whose values are, in this order: the start values, the
    // data-set file's, each --set and --text, kept by the invocation until it
    // ends. Throws UsageError naming the option for a value the variable
    // cannot take or a name that is no variable.
    ddm::host::Session* session(const DeviceState& state) const;

    // The sessions made, taken down with the invocation (if ever: see run()).
    mutable std::vector<std::unique_ptr<ddm::host::Session>> sessions = {};
    // Done, but something given was left out on the way (a data-set file's
    // value the data set does not keep): a line each, said before the
    // answer's own notice.
    mutable std::vector<std::string> notices = {};
};

// What a subcommand does once the module is loaded.
using Action = std::function<Answer(const Invocation&)>;

// A subcommand: its name, what it does, and the function that declares its
// options and gives back its action.
struct Subcommand {
    const char* name;
    const char* description;
    Action (*define)(OptionList& command);
};

}  // namespace ddhost
