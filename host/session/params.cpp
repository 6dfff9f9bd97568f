/*
 * Builds the parameter list as JSON, one object per variable. paramsJson chooses the variables,
 * from a block's commands or from the menus, and gathers what a row needs into a Param; the table
 * kColumns then turns each Param into the fields of its object. The write access is worked out for
 * the whole list before the rows are made, because it means changing the session's access state
 * for a while and putting it back. Blocks remembers what each command addresses, so choosing and
 * listing share the work.
 */
#include "host/session/params.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/session/menu_tree.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// What a row is made of.
struct Param {
    // Both references must outlive the Param: paramsJson declares the filled variable just before
    // it, in the same turn of its loop.
    const CDDDefinition& definition;
    const CDDVariable& filled;
    VariableState state;
    bool valid = false;
    Json access = Json::array();
    std::optional<std::string> block;  // Latin-1
    Json menuPaths = Json::array();
};

Json textOrNull(const std::optional<CStrPP>& text, Language language) {
    return text ? Json(textIn(*text, language)) : Json();
}

// The default a variable starts from with --from-defaults: its default,
// else its initial value.
const std::optional<CDDCommonVariant>* defaultOf(const CDDType& type) {
    // Returns the address of the optional inside the type, so the result lives no longer than the
    // type. It is null when neither is set, so a non-null result can be dereferenced twice.
    if (type.defaultValue()) return &type.defaultValue();
    if (type.initialValue()) return &type.initialValue();
    return nullptr;
}

// Pairs minima and maxima by their number, which also sets the order. Minima {1: 0, 2: 50} with
// maxima {1: 10} give "0 … 10; ≥ 50".
Json rangeText(const Param& p, Language language) {
    const CDDType* type = p.filled.getTypeInfo();
    if (!type || (type->minValues().empty() && type->maxValues().empty())) return nullptr;
    std::map<DDLong, std::pair<std::string, std::string>> ranges;
    const auto written = [&](const CDDCommonVariant& v) { return formatValue(p.filled, v, language, true); };
    for (const auto& [number, least] : type->minValues()) ranges[number].first = written(least);
    for (const auto& [number, most] : type->maxValues()) ranges[number].second = written(most);
    std::string out;
    for (const auto& [number, range] : ranges) {
        // An empty text here means that the type gives no bound of that side under this number.
        const auto& [least, most] = range;
        out += out.empty() ? "" : "; ";
        if (!least.empty() && !most.empty())
            out += least + " \u2026 " + most;
        else if (!least.empty())
            out += "\u2265 " + least;
        else
            out += "\u2264 " + most;
    }
    return out;
}

// Null keeps "no handling given" apart from a handling that is given and false.
Json handling(const Param& p, int code) { return p.filled.handlingPut() ? Json(p.filled.getHandling(code)) : Json(); }

using ColumnValue = Json (*)(const Param&, Language);
// One entry makes a column: paramColumns and paramsJson both walk the table, so its order is the
// order of the names and that in which a row is filled.
struct Column {
    const char* key;
    ColumnValue value;
};

// clang-format off
const Column kColumns[] = {
    {"name",      [](const Param& p, Language) -> Json { return latin1ToUtf8(p.definition.name().str()); }},
    {"id",        [](const Param& p, Language) -> Json { return p.definition.getID(); }},
    {"label",     [](const Param& p, Language l) { return textOrNull(p.filled.label(), l); }},
    {"help",      [](const Param& p, Language l) { return textOrNull(p.filled.help(), l); }},
    {"type",      [](const Param& p, Language) -> Json {
                      // An empty type name counts as none and becomes null.
                      const CDDType* t = p.filled.getTypeInfo();
                      return t && *typeName(t->getType()) ? Json(typeName(t->getType())) : Json(); }},
    {"unit",      [](const Param& p, Language) { return p.state.unit.empty() ? Json() : Json(p.state.unit); }},
    {"default",   [](const Param& p, Language l) -> Json {
                      const CDDType* t = p.filled.getTypeInfo();
                      const auto* value = t ? defaultOf(*t) : nullptr;
                      if (!value) return nullptr;
                      return shownText(p.filled, **value, l); }},
    {"value",     [](const Param& p, Language) -> Json {
                      return p.state.text ? Json(*p.state.text) : Json(); }},
    {"range",     rangeText},
    {"read",      [](const Param& p, Language) { return handling(p, DD_HANDLING_READ); }},
    {"write",     [](const Param& p, Language) { return handling(p, DD_HANDLING_WRITE); }},
    {"access",    [](const Param& p, Language) { return p.access; }},
    {"valid",     [](const Param& p, Language) -> Json { return p.valid; }},
    {"block",     [](const Param& p, Language) { return p.block ? Json(latin1ToUtf8(*p.block)) : Json(); }},
    {"menuPaths", [](const Param& p, Language) { return p.menuPaths; }},
};
// clang-format on

const CDDDefinition& itemOfKind(const Session& session, const std::string& nameOrId, enumDDObjectKind kind,
                                const char* what) {
    // The kind is checked here because the lookup goes by name or id alone, so a menu's name given
    // as a block is refused as Unknown.
    const CDDDefinition& d = *session.item(nameOrId).getcDefinition();
    if (d.getKind() != kind) {
        throw Refusal(Refusal::Kind::Unknown, quotedText(latin1ToUtf8(d.name().str())) + " is no " + what);
    }
    return d;
}

// The block each variable's commands address: the block of its read
// command, else of its write command; none for a command addressed by slot.
class Blocks {
public:
    explicit Blocks(Session& session) : session_(session) {}

    std::optional<std::string> of(const std::string& variable) {
        // Read comes first (false), then write. The first command found decides, even when it
        // addresses no block: the write command is then not asked.
        for (const bool write : {false, true}) {
            if (const CDDDefinition* command = session_.host().commandFor(variable, write)) return blockOf(*command);
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> blockOf(const CDDDefinition& command) {
        const std::string name = command.name().str();
        // Commands without a block are remembered too, as an empty optional, so a command shared
        // by many variables is filled once.
        const auto known = byCommand_.find(name);
        if (known != byCommand_.end()) return known->second;
        const std::unique_ptr<CDDObject> filled = session_.fill(command);
        std::optional<std::string> block;
        // The cast yields null for anything but a command, which leaves the block empty. The name
        // is copied out because the filled object is freed on return.
        const auto* c = dynamic_cast<const CDDCommand*>(filled.get());
        if (c && c->getBlock()) block = c->getBlock()->getcDefinition()->name().str();
        return byCommand_[name] = block;
    }

    Session& session_;
    std::map<std::string, std::optional<std::string>> byCommand_;
};

// The access state as it was, put back however the asking ends.
class AccessStateKept {
public:
    // Reads the state on construction, so it must be created before the first change.
    explicit AccessStateKept(Session& session) : session_(session), was_(session.value(facts::kAccessState)) {}
    ~AccessStateKept() {
        // A state that held no value is unset again, not given one.
        if (was_)
            session_.set(facts::kAccessState, *was_);
        else
            session_.unset(facts::kAccessState);
    }
    // A copy would put the state back a second time, at its own end.
    AccessStateKept(const AccessStateKept&) = delete;
    AccessStateKept& operator=(const AccessStateKept&) = delete;

private:
    Session& session_;
    std::optional<CDDCommonVariant> was_;
};

// For each variable, the access states (their texts) in which the module
// offers it for writing, the other values as they are now.
std::vector<Json> writeAccess(Session& session, const std::vector<const CDDDefinition*>& variables) {
    // The result matches the variables by index. Without an access state variable in the module,
    // each entry stays an empty array.
    std::vector<Json> out(variables.size(), Json::array());
    const CDDObject* stateItem = session.host().item(facts::kAccessState);
    if (!stateItem || stateItem->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) return out;
    // Filled before the state changes; it serves only to write the states as text.
    const CDDVariable stateNow = session.variable(*stateItem->getcDefinition());
    const AccessStateKept kept(session);
    for (const int access : {facts::kLocked, facts::kCustomerAccess, facts::kServiceAccess}) {
        const CDDCommonVariant value(access);
        const std::string text = formatValue(stateNow, value, session.language(), false);
        session.set(facts::kAccessState, value);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            // The variable is filled afresh after each change of state, since its handling may
            // depend on it. One writable in two of the three states gets two texts, in the order
            // of the loop.
            if (session.variable(*variables[i]).getHandling(DD_HANDLING_WRITE)) out[i].push_back(text);
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>& paramColumns() {
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> out;
        for (const Column& c : kColumns) out.emplace_back(c.key);
        return out;
    }();
    return columns;
}

Json paramsJson(Session& session, const ParamsOptions& options) {
    if (!options.block.empty() && !options.menu.empty()) {
        throw Refusal(Refusal::Kind::BadValue, "the parameters of a block or of a menu, not both");
    }
    std::vector<std::string> starts;
    // A named menu is the tree's only start, so the menu paths are found from it alone. With a
    // block chosen, the tree still starts from the root menus and serves just for the paths.
    if (!options.menu.empty()) {
        starts.push_back(itemOfKind(session, options.menu, DD_OBJECT_MENU, "menu").name().str());
    } else {
        for (const Root& root : rootMenus(session)) starts.push_back(root.menu);
    }
    const MenuTree tree(session, starts);
    Blocks blocks(session);

    std::vector<const CDDDefinition*> variables;
    if (!options.block.empty()) {
        const std::string block = itemOfKind(session, options.block, DD_OBJECT_BLOCK, "block").name().str();
        // Walks the host's items, not the tree, so a variable that no menu reaches is listed as
        // well. A variable without a block never matches, as an empty optional equals no string.
        for (const auto& object : session.host().items()) {
            const CDDDefinition& d = *object->getcDefinition();
            if (d.getKind() == DD_OBJECT_VARIABLE && blocks.of(d.name().str()) == block) variables.push_back(&d);
        }
    } else {
        for (const std::string& name : tree.reached()) {
            // The tree may also reach names that are not variables; these are passed over.
            const CDDObject* item = session.host().item(name);
            if (item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE) {
                variables.push_back(item->getcDefinition());
            }
        }
    }

    // Rows pick their entry by index, so the variables must not be reordered or filtered after
    // this. The access state is back to what it was when this returns, and the rows below show the
    // values as they were.
    const std::vector<Json> access = writeAccess(session, variables);
    Json rows = Json::array();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const CDDDefinition& d = *variables[i];
        const std::string name = d.name().str();
        const CDDVariable filled = session.variable(d);
        Param p{d, filled, session.stateOf(filled), false, Json::array(), std::nullopt, Json::array()};
        p.valid = session.validity(d).valid;
        p.access = access[i];
        p.block = blocks.of(name);
        p.menuPaths = tree.pathsJson(name);
        Json row = Json::object();
        // Each row gets all the keys, with null where there is nothing to show, so rows have the
        // same shape.
        for (const Column& c : kColumns) row[c.key] = c.value(p, session.language());
        rows.push_back(std::move(row));
    }
    // Filling the variables can leave calls and errors behind; they are dropped so that they are
    // not taken for those of a later operation.
    session.host().clearCalls();
    session.takeErrors();
    return rows;
}

}  // namespace ddm::host
