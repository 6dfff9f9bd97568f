/// \file
/// The answers every face gives, as JSON built once here: ddhost prints them,
/// the panel's API sends them, the Python module turns them into dicts. Each
/// is written into a JsonTape, which each face reads in its own form; the
/// forms that give a Json value read the tape into one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/json/item_json.h"
#include "host/session/session.h"

namespace ddm::host {

/// Names (Latin-1) as a JSON list of UTF-8 texts; the items' names likewise.
Json namesJson(const std::vector<std::string>& names);
/// The items' names (Latin-1) as a JSON list of UTF-8 texts.
Json namesJson(const std::vector<CDDDefinition>& items);

/// Each item's attributes as the module fills them now, a variable's value
/// and unit beside them, and "reads": the variables the host was asked for
/// meanwhile. Throws Refusal(Unknown) for a name that is no item.
void describeJson(Session& session, const std::vector<std::string>& items, JsonTape& out);
/// The same, as a Json value.
Json describeJson(Session& session, const std::vector<std::string>& items);

/// {"items": [{"id", "name", "kind", "kindName", "valid", "reads"}], "errors"}:
/// each item's validity through its own switch or the one of the kind given,
/// and the error reports the module made meanwhile.
void validityJson(Session& session, const std::vector<std::string>& items, JsonTape& out,
                  std::optional<enumDDObjectKind> viaSwitch = std::nullopt);
/// The same, as a Json value.
Json validityJson(Session& session, const std::vector<std::string>& items,
                  std::optional<enumDDObjectKind> viaSwitch = std::nullopt);

/// What the catalogue's JSON holds.
struct CatalogueOptions {
    std::optional<enumDDObjectKind> kind;  ///< only the items of this kind
    bool relations = false;                ///< also the relations
    /// Each item's "where": the source file whose rows bind it (null: none).
    std::function<const char*(DDLong id)> where;
};

/// {"items": [...]} in registration order: id, name, kind and, for a
/// variable, its type code and name and its class codes; with relations,
/// "requestRelations", "replyRelations" and "variableRelations".
void catalogueJson(const Session& session, const CatalogueOptions& options, JsonTape& out);
/// The same, as a Json value.
Json catalogueJson(const Session& session, const CatalogueOptions& options);

/// The module information object's answers, one member per getter.
Json informationJson(const refhost::LoadedModule& module, Language language = Language::AsGiven);

}  // namespace ddm::host
