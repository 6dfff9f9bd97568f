#include "host/session/roles.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "host/device_facts.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// The variables whose written value makes the device act, and the methods
// whose run does or that pass an edit on to the device (acting.def).
constexpr std::string_view kActingVariables[] = {
#define DDM_ACTING_VALUE(variable, code, uses) #variable,
#define DDM_ACTING_UNLESS(variable, rest) #variable,
#define DDM_ACTING_ANY_VALUE(variable) #variable,
#include "host/session/acting.def"
};

constexpr std::string_view kActingMethods[] = {
#define DDM_ACTING_METHOD(method, variable, writes, code, asks) #method,
#define DDM_WRITING_METHOD(method) #method,
#include "host/session/acting.def"
};

struct Copy {
    std::string_view copy, variable;
};
constexpr Copy kCopies[] = {
#define DDM_COPY(copy, variable) {#copy, #variable},
#include "host/session/roles.def"
};

template <std::size_t N>
bool among(std::string_view name, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Whether an edit of the variable (filled) passes an act on to the device:
// one of its post-edit actions is a method of acting.def.
bool passesActOn(const CDDVariable& filled) {
    const CDDDefinitionList* actions = filled.getPostEditActions();
    return actions && std::any_of(actions->items().begin(), actions->items().end(), [](const CDDDefinition& method) {
               return among(method.name().str(), kActingMethods);
           });
}

bool sameCode(const std::optional<CDDCommonVariant>& a, const std::optional<CDDCommonVariant>& b) {
    if (!a || !b) return !a && !b;
    return sameValue(*a, *b);
}

}  // namespace

// What fills every variable, once for the values its fills read (kept by the
// session, whose friend it is).
class RolesFound {
public:
    static const std::set<std::string>& kept(Session& session) { return of(session).kept; }
    static const std::set<std::string>& acts(Session& session) { return of(session).acts; }

private:
    static const Session::Roles& of(Session& session) {
        // The fills below read nothing but the values: the same values read,
        // the same roles.
        refhost::ReferenceHost& host = session.host();
        if (session.roles_ && session.roles_->values.sameIn(session.values())) {
            host.noteReads(session.roles_->reads);
            return *session.roles_;
        }
        std::set<std::string> reads;
        // The device open: what is read-only now only for want of access is
        // a parameter all the same. The host's values are put back as they
        // were, so nothing derived from them goes stale.
        const std::pair<const char*, int> open[] = {{facts::kAccessState, facts::kServiceAccess},
                                                    {facts::kWriteLocking, facts::kWritingAllowed}};
        std::vector<std::pair<std::string, std::optional<CDDCommonVariant>>> saved;
        for (const auto& [name, value] : open) {
            saved.emplace_back(name, session.value(name));
            host.setValue(name, CDDCommonVariant(value));
        }
        host.forgetFilled();
        struct PutBack {
            refhost::ReferenceHost& host;
            const decltype(saved)& values;
            ~PutBack() {
                for (const auto& [name, value] : values) {
                    if (value)
                        host.setValue(name, *value);
                    else
                        host.clearValue(name);
                }
                host.forgetFilled();
            }
        } putBack{host, saved};
        Session::Roles found;
        {
            const refhost::ReferenceHost::ReadsSeen seen(host, reads);
            for (const auto& object : session.host().items()) {
                const CDDDefinition& definition = *object->getcDefinition();
                if (definition.getKind() != DD_OBJECT_VARIABLE) continue;
                const std::string name = definition.name().str();
                const CDDVariable filled = session.variable(definition);
                const bool readOnly = filled.handlingPut() && !filled.getHandling(DD_HANDLING_WRITE);
                if (among(name, kActingVariables) || passesActOn(filled)) found.acts.insert(name);
                if (facts::isAccessVariable(name) || filled.classes().getClassInfo(facts::kDynamicClass) || readOnly) {
                    found.kept.insert(name);
                }
            }
        }
        // What was opened above reads the same whatever the session holds.
        for (const auto& [name, value] : open) reads.erase(name);
        found.values = ValuesRead(session.values(), reads);
        found.reads = std::move(reads);
        session.roles_ = std::move(found);
        return *session.roles_;
    }
};

Role roleOf(Session& session, const std::string& variable) {
    if (RolesFound::acts(session).count(variable)) return Role::Act;
    if (RolesFound::kept(session).count(variable)) return Role::Kept;
    if (!copied(variable).empty()) return Role::Copy;
    return Role::Parameter;
}

std::set<std::string> deviceKeptState(Session& session) { return RolesFound::kept(session); }

std::set<std::string> actVariables(Session& session) { return RolesFound::acts(session); }

std::string copied(std::string_view variable) {
    const auto* row =
        std::find_if(std::begin(kCopies), std::end(kCopies), [&](const Copy& c) { return c.copy == variable; });
    return row == std::end(kCopies) ? std::string() : std::string(row->variable);
}

std::vector<std::string> copiesOf(std::string_view variable) {
    std::vector<std::string> out;
    for (const Copy& c : kCopies) {
        if (c.variable == variable) out.emplace_back(c.copy);
    }
    return out;
}

ValueUnit valueUnit(Session& session, const CDDDefinition& variable) {
    const Session::Unit unit = session.unitOf(session.variable(variable));
    ValueUnit out;
    out.variable = unit.variable;
    out.text = unit.text;
    if (!out.variable.empty()) out.held = session.value(out.variable);
    return out;
}

ValueUnit valueUnit(Session& session, const std::string& variable) {
    const CDDObject* item = session.host().item(variable);
    if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) return {};
    return valueUnit(session, *item->getcDefinition());
}

bool heldWithoutUnit(Session& session, const DataSet& values, const std::string& variable) {
    if (!values.find(variable)) return false;
    const std::string unit = session.unitVariable(variable);
    return !unit.empty() && unit != variable && !values.find(unit) && roleOf(session, unit) != Role::Kept &&
           roleOf(session, unit) != Role::Act;
}

bool sameUnit(const ValueUnit& a, const ValueUnit& b) {
    if (a.variable != b.variable) return false;
    return a.variable.empty() ? a.text == b.text : sameCode(a.held, b.held);
}

}  // namespace ddm::host
