// The subcommands that ask the module about its items: the catalogue it
// registers, and each item's attributes and validity in a given device state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/describe_json.h"
#include "host/module_loader.h"
#include "host/reference_host.h"
#include "tools/output.h"

namespace ddhost {

// The state of the device a subcommand asks about: the context passed to the
// module and the current values of variables (a variable never set reads as
// the int 0).
struct DeviceState {
    Context context = 1;
    std::vector<std::string> settings;  // NAME=VALUE: an int, a double or a text, by its form
    std::vector<std::string> texts;     // NAME=TEXT: a text, whatever it looks like
};

// What a VALUE of --set means: a decimal integer is an int and must fit 32
// bits; a decimal number with a point or an exponent is a double and must be
// finite; "nan" and "inf" are refused; anything else is a text. Throws
// UsageError; its line shows no value of an access code.
CDDCommonVariant valueOf(const std::string& name, const std::string& value);
// An answer of --answer, by the same forms; `secret`: the answer is an
// access code, which an error line does not show.
CDDCommonVariant answerOf(const std::string& answer, bool secret = false);

// Why a variable of the type cannot hold a VALUE of --set (the value as
// valueOf made it): a number outside the type's range, a fraction for a
// whole-number type, a number too near 0 to be told from it, anything but a
// decimal number for a numeric type. Nothing when it can.
std::optional<std::string> typeRefusal(const CDDType& type, const std::string& value, const CDDCommonVariant& parsed);

// The module's calculation object with a reference host attached that holds
// the device state and the registered catalogue. Throws UsageError for a
// value it cannot take, a --set value the variable's type cannot hold or a
// name that is no variable of the catalogue.
class Session {
public:
    Session(const refhost::LoadedModule& module, const DeviceState& state);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    AttributeCalculationInterface& calculation() { return *calculation_; }
    refhost::ReferenceHost& host() { return host_; }
    Context context() const { return context_; }
    // The registered item of a name or an id; throws UsageError when there is
    // none.
    const CDDObject& item(const std::string& nameOrId) const;

private:
    refhost::ReferenceHost host_;  // outlives the calculation object attached to it
    std::unique_ptr<AttributeCalculationInterface> calculation_;
    Context context_;
};

// The reference device the session's commands go to (run, transfer): it
// starts with the session's values of the variables that commands carry, and
// asks a calculation object of its own which writes its access admits.
refhost::ReferenceDevice deviceOf(const refhost::LoadedModule& module, Session& session);

// The device as the peer of the host's commands while this lives (null: the
// commands are only recorded).
class AttachedDevice {
public:
    AttachedDevice(refhost::ReferenceHost& host, refhost::ReferenceDevice* device) : host_(host) {
        host_.attachDevice(device);
    }
    ~AttachedDevice() { host_.attachDevice(nullptr); }
    AttachedDevice(const AttachedDevice&) = delete;
    AttachedDevice& operator=(const AttachedDevice&) = delete;

private:
    refhost::ReferenceHost& host_;
};

// The kinds of items by the names the command line gives them.
using refhost::kindNames;
// The kind of that name; a usage error when no kind has it.
enumDDObjectKind kindNamed(const std::string& name);

struct CatalogueOptions {
    bool relations = false;
    std::string kind;    // a name of kindNames(), or empty for every item
    bool where = false;  // each item's `where`: the source file whose rows bind it
};

struct ItemOptions {
    DeviceState state;
    std::vector<std::string> items;  // names or ids
    std::string validitySwitch;      // validity: variable, menu or method; empty for the item's own kind
};

// The registered items in registration order, and the relations if asked.
Json catalogue(const refhost::LoadedModule& module, const CatalogueOptions& options);
// Every attribute each item's attribute function set, and the reads.
Json describe(const refhost::LoadedModule& module, const ItemOptions& options);
// Each item's validity and reads, and the error reports the module made.
Json validity(const refhost::LoadedModule& module, const ItemOptions& options);

// The same answers from a session in its present state, for every face that
// keeps one (the subcommands above make a session per call; the panel keeps
// one between requests).
Json catalogueOf(Session& session, const CatalogueOptions& options);
Json describeItems(Session& session, const std::vector<std::string>& items);
Json validityOf(Session& session, const std::vector<std::string>& items, const std::string& validitySwitch);

}  // namespace ddhost
