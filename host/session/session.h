/// \file
/// A session: the module's calculation object attached to a reference host
/// that holds the values the module reads, with the catalogue registered once.
/// Every face holds one for as long as it lives (a ddhost process, the panel's
/// server, a Python Device) and asks everything through it: items, their
/// attributes and validity, the values and their checks. It rebuilds only
/// what a change of values requires.
///
/// A session is used by one thread at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/attribute_calculation_interface.h"
#include "host/language.h"
#include "host/module_loader.h"
#include "host/reference_host.h"
#include "host/session/data_set_values.h"
#include "host/session/values.h"

namespace ddm::host {

/// A session (see the file's notes). It owns its host and the calculation object; the
/// module it was made from must outlive it.
class Session {
public:
    /// How a session calls the module and speaks.
    struct Options {
        /// The context every call of the module carries.
        Context context = 1;
        /// The language of labels, formatted values and messages; AsGiven
        /// keeps the module's texts whole (and values are formatted as in
        /// English).
        Language language = Language::AsGiven;
    };

    /// Takes a calculation object from the module, attaches the host and
    /// registers the catalogue. The host holds back every write that
    /// unsendableActs (acting.h) names, whatever sends it. Throws
    /// Refusal(Failed) when the module makes no calculation object.
    explicit Session(const refhost::LoadedModule& module, Options options);
    /// A session with the default options.
    explicit Session(const refhost::LoadedModule& module) : Session(module, Options{}) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The module the session was made from.
    const refhost::LoadedModule& module() const { return module_; }
    /// The session's calculation object.
    AttributeCalculationInterface& calculation() { return *calculation_; }
    /// The session's host.
    refhost::ReferenceHost& host() { return host_; }
    /// The session's host.
    const refhost::ReferenceHost& host() const { return host_; }
    /// The context every call of the module carries.
    Context context() const { return options_.context; }
    /// The language of labels, formatted values and messages.
    Language language() const { return options_.language; }
    /// Sets the language of labels, formatted values and messages.
    void setLanguage(Language language) { options_.language = language; }

    // --- items

    /// The registered item of a name (UTF-8) or a decimal id; null when there
    /// is none.
    const CDDObject* find(std::string_view nameOrId) const;
    /// The same; throws Refusal(Unknown) when there is none.
    const CDDObject& item(std::string_view nameOrId) const;
    /// The registered variable of that name or id; throws Refusal(Unknown)
    /// when it is no variable.
    const CDDDefinition& variableNamed(std::string_view nameOrId) const;

    /// A fresh object of the item's kind, filled by the module in the present
    /// state. The host's calls are cleared first: afterwards they hold the
    /// fill's (reads()).
    std::unique_ptr<CDDObject> fill(const CDDDefinition& item);
    /// The variable filled in the present state, its calls not recorded (the
    /// host's own work): it may be asked in the middle of a run.
    CDDVariable variable(const CDDDefinition& variable);
    /// The item's label as the module gives it in the present state
    /// (Latin-1, every language; empty: none), its calls not recorded. Kept
    /// while each value its fill read is the same, unless the fill reported
    /// an error: each fill that reports one is made again.
    std::string label(const CDDDefinition& item);
    /// The variables read since the host's calls were last cleared (by a
    /// fill, a validity, a run), in order.
    std::vector<std::string> reads() const { return host_.reads(); }

    /// An item filled in the present state, with what the fill read.
    struct Described {
        /// The filled object.
        std::unique_ptr<CDDObject> object;
        /// The variables read while it was filled.
        std::vector<std::string> reads;
        /// A variable's value, formatted, and its unit; none for another kind.
        std::optional<VariableState> state;
    };
    /// The item filled (fill), the variables read, and for a variable its state (stateOf).
    Described describe(const CDDDefinition& item);

    /// An item's validity, with what the module read to judge it.
    struct Validity {
        /// Whether the item is valid.
        bool valid = false;
        /// The variables read.
        std::vector<std::string> reads;
    };
    /// The item's validity, through the switch of its own kind or of the kind
    /// given (variable, menu or method).
    Validity validity(const CDDDefinition& item, std::optional<enumDDObjectKind> viaSwitch = std::nullopt);

    /// The error reports the module made since they were last taken.
    std::vector<std::string> takeErrors() { return host_.takeErrors(); }

    // --- values (the data set the module reads)

    /// The variable's value; none when it was never set (the host reads the
    /// int 0).
    std::optional<CDDCommonVariant> value(const std::string& variable) const;
    /// Every value set, by variable name.
    const std::map<std::string, CDDCommonVariant>& values() const { return host_.values(); }
    /// A copy of the values as a data set.
    DataSet dataSet() const { return DataSet(host_.values()); }
    /// A value already judged (by check, or one the host holds).
    void set(const std::string& variable, const CDDCommonVariant& value);
    /// Forgets the variable's value (the host then reads the int 0).
    void unset(const std::string& variable);
    /// Every value replaced by the data set's; what was worked out from
    /// values that stayed the same is kept.
    void load(const DataSet& values);
    /// Marks every value changed, as a run does when it ends (its module
    /// calls and commands set values behind the session's back): the host's
    /// blocks and collections, and the units, are made anew.
    void changed();

    /// The value the variable takes for what was given, judged against the
    /// variable as the module describes it now (see check()); throws Refusal.
    /// `typedIn`: the language a person typed a number in; `withName`: the
    /// messages name the variable by its name too, for a script (see
    /// CheckOptions).
    CDDCommonVariant check(const CDDDefinition& variable, const Given& given, Source source,
                           Language typedIn = Language::AsGiven, bool withName = false);
    /// The same, and the value set.
    CDDCommonVariant setGiven(const CDDDefinition& variable, const Given& given, Source source,
                              Language typedIn = Language::AsGiven);

    /// The description's defaults in the present state: each variable's
    /// default (else its initial value), asked again with the defaults found
    /// so far until no new one turns up (a unit's default may depend on its
    /// channel's). Floats as a float holds them.
    DataSet defaults();

    /// The variable's state as the faces show it (its value formatted, its
    /// unit now), for the variable filled in the present state.
    VariableState stateOf(const CDDVariable& filled);

    /// The unit of a variable in the present state: the text of its unit
    /// relation's unit variable, or its constant unit; the relation's name
    /// (empty for a constant unit). Empty texts when it has none.
    struct Unit {
        /// The unit's text: UTF-8, in the session's language.
        std::string text;
        /// The unit relation's name, in Latin-1; empty for a constant unit.
        std::string relation;
        /// The variable the relation takes the unit from, in Latin-1; empty
        /// for a constant unit.
        std::string variable;
    };
    /// The unit of the variable filled in the present state (see Unit).
    Unit unitOf(const CDDVariable& filled);
    /// The variable whose value gives the variable's unit in the present
    /// state, by its unit relation (Latin-1 names; empty: it has none, or a
    /// constant unit). Asked without filling the variable.
    std::string unitVariable(const std::string& variable);

    /// The variable whose edit actions, in the present state, include the
    /// method (its first, in registration order); null when it is the edit
    /// action of none.
    const CDDDefinition* editedBy(const std::string& method);

private:
    friend class RolesFound;  // host/session/roles.cpp: what it found is kept here
    /// The unit relations by the variables whose unit they give, filled once
    /// and again after a change of a value their fills read.
    void knowUnits();
    /// What was derived from the values and read the variable is stale.
    void changed(const std::string& variable);
    void forgetUnits();

    const refhost::LoadedModule& module_;
    Options options_;
    refhost::ReferenceHost host_;  // outlives the calculation object attached to it
    std::unique_ptr<AttributeCalculationInterface> calculation_;

    struct UnitRelation {
        std::string relation;  // Latin-1
        std::string unitVariable;
    };
    struct UnitText {
        std::string text;             // in unitsLanguage_
        std::set<std::string> reads;  // the variables it was made from
    };
    bool unitsKnown_ = false;
    std::map<std::string, UnitRelation> unitRelations_;  // by variable
    std::set<std::string> unitReads_;                    // the variables the relations' fills read
    std::map<std::string, UnitText> unitTexts_;          // by unit variable
    Language unitsLanguage_ = Language::AsGiven;
    // What the roles (roles.h) found by filling every variable, and the
    // values its fills read: worked out again only when one of those differs.
    struct Roles {
        std::set<std::string> reads;
        ValuesRead values;
        std::set<std::string> kept;
        std::set<std::string> acts;
    };
    std::optional<Roles> roles_;
    // The items' labels (label()), by item id, with the values their fills read.
    struct LabelMade {
        std::set<std::string> reads;
        ValuesRead values;
        std::string label;
    };
    std::map<DDLong, LabelMade> labels_;
};

/// The label of a filled item (Latin-1, every language as the module gives
/// it): its own, empty when it has none.
std::string rawLabel(const CDDObject& filled);

}  // namespace ddm::host
