// ddhost params: the parameter list, one row per variable, as JSON, CSV or a
// Markdown table.
#include "host/session/params.h"
#include "host/session/table.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

// Builds the parameter list as JSON and, when another format is asked for, renders a table from
// that same JSON. The parser writes the block and menu choices straight into the options object
// that is later passed to the list builder, and the returned action shares ownership of it.
struct ParamsCommandOptions {
    DeviceState state;
    ddm::host::ParamsOptions asked;
    std::string format = "json";
};

}  // namespace

Action paramsCommand(OptionList& command) {
    auto options = std::make_shared<ParamsCommandOptions>();
    const Option& block = command
                              .add("--block", options->asked.block,
                                   "Only the variables of this block (a block item's name or id): those whose commands "
                                   "address it")
                              .typeName("NAME");
    // Needs the option returned for --block above: giving both is refused by the parser, before
    // the action runs.
    command
        .add("--menu", options->asked.menu,
             "Only the variables reached from this menu (a name or id), as its entries are now")
        .typeName("NAME")
        .excludes(block);
    command
        .add("--format", options->format,
             "json (default), csv (for a spreadsheet: UTF-8 with a byte order mark, a header row; cells "
             "separated by \";\" where --lang writes a decimal comma) or md (a Markdown table)")
        .typeName("FORMAT")
        .check(oneOf({"json", "csv", "md"}));
    addDeviceState(command, options->state);
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session(options->state);
        Answer answer(ddm::host::paramsJson(*session, options->asked));
        // Once the text is set it is printed in place of the JSON. The format check admits three
        // words, so whatever is neither json nor csv here is md; a fourth word added there would
        // come out as Markdown unless this choice grows too.
        if (options->format != "json") {
            answer.text = ddm::host::tableText(
                answer.json, ddm::host::paramColumns(),
                options->format == "csv" ? ddm::host::TableFormat::Csv : ddm::host::TableFormat::Markdown,
                invocation.language);
        }
        return answer;
    };
}

}  // namespace ddhost
