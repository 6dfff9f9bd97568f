// ddhost catalogue: the registered items in registration order, and the
// relations if asked.
#include "host/json/item_json.h"
#include "host/session/answers.h"
#include "host/where.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

// Declares the catalogue subcommand's options and returns the action that answers it. The parser
// fills the options after catalogueCommand has returned; the action later opens a session,
// translates them into the host library's own request and streams the result into a JsonTape,
// which it moves into the Answer.
struct CatalogueOptions {
    bool relations = false;
    std::string kind;  // a kind's name, or empty for every item
    bool where = false;
};

}  // namespace

Action catalogueCommand(OptionList& command) {
    // Shared ownership keeps these fields alive: the option list is bound to them and the returned
    // action captures the pointer, both of which are used after this function ends.
    auto options = std::make_shared<CatalogueOptions>();
    command.flag("--relations", options->relations,
                 "Also the request and reply relations of every command and the variable relations");
    const std::vector<std::string> kinds = ddm::host::kindNames();
    command.add("--kind", options->kind, "Only the items of this kind: " + joined(kinds))
        .typeName("KIND")
        .check(oneOf(kinds));
    command.flag("--where", options->where,
                 "Also each item's `where`: the source file whose rows bind it (src/...), as the sources this "
                 "ddhost was built from bind it");
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session({});
        ddm::host::CatalogueOptions asked;
        // Without --kind the request's kind stays unset, which asks for every item.
        if (!options->kind.empty()) asked.kind = ddm::host::kindNamed(options->kind);
        asked.relations = options->relations;
        if (options->where) asked.where = ddm::host::bindingSource;
        ddm::host::JsonTape out;
        ddm::host::catalogueJson(*session, asked, out);
        return Answer(std::move(out));
    };
}

}  // namespace ddhost
