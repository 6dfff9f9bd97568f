// ddhost find: the items whose texts hold a text, in any language; or the
// items and relations that read a variable.
#include "host/session/find.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

struct FindCommandOptions {
    DeviceState state;
    std::string text;
    std::string reads;  // a variable's name or id
};

}  // namespace

Action findCommand(OptionList& command) {
    auto options = std::make_shared<FindCommandOptions>();
    const Option& text = command.add(
        "TEXT", options->text,
        "A piece of an item's name, label, help or enumerator description, in any language, regardless of case");
    command
        .add("--reads", options->reads,
             "Instead: the items that read this variable in the present state (while described, or while "
             "their validity is asked) and the relations that re-read when it changes")
        .typeName("VARIABLE")
        .excludes(text);
    addDeviceState(command, options->state);
    return [options](const Invocation& invocation) -> Answer {
        if (options->reads.empty() && options->text.empty()) throw UsageError("find: give a TEXT or --reads");
        const auto session = invocation.session(options->state);
        if (!options->reads.empty()) return ddm::host::readersJson(*session, options->reads);
        return ddm::host::findJson(*session, options->text);
    };
}

}  // namespace ddhost
