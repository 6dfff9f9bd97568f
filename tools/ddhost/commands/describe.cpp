// ddhost describe and validity: each item's attributes or validity in a
// given device state.
#include "host/json/item_json.h"
#include "host/session/answers.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

struct ItemOptions {
    DeviceState state;
    std::vector<std::string> items;  // names or ids
    std::string validitySwitch;      // validity: variable, menu or method; empty for the item's own kind
};

std::shared_ptr<ItemOptions> addItems(OptionList& command) {
    auto options = std::make_shared<ItemOptions>();
    command.add("ITEM", options->items, "An item's name or id").required();
    addDeviceState(command, options->state);
    return options;
}

}  // namespace

Action describeCommand(OptionList& command) {
    const auto options = addItems(command);
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session(options->state);
        ddm::host::JsonTape out;
        ddm::host::describeJson(*session, options->items, out);
        return Answer(std::move(out));
    };
}

Action validityCommand(OptionList& command) {
    const auto options = addItems(command);
    addValiditySwitch(command, options->validitySwitch);
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session(options->state);
        ddm::host::JsonTape out;
        ddm::host::validityJson(*session, options->items, out, switchNamed(options->validitySwitch));
        return Answer(std::move(out));
    };
}

}  // namespace ddhost
