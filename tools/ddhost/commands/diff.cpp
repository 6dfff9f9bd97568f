// ddhost diff: what differs, item by item and attribute by attribute,
// between the values given and a second set of values, or another module
// with the same values. Exit status as diff's: 0 the same, 1 different, 2
// trouble.
#include "host/session/diff.h"
#include "tools/ddhost/commands.h"
#include "tools/ddhost/reply.h"

namespace ddhost {
namespace {

// Declares the options of a comparison and returns the action that carries it out. The options
// live in a shared object that the returned lambda keeps alive, so the parser can fill them after
// the definition has returned. The action builds a first session from the device state, derives a
// second one from it, and hands both to the JSON comparison. The result of that comparison also
// decides the exit status.
struct DiffCommandOptions {
    DeviceState state;
    std::vector<std::string> items;
    std::vector<std::string> against, againstTexts;
    std::string againstValues, againstModule;
    bool reads = false;
    std::string validitySwitch;
};

}  // namespace

Action diffCommand(OptionList& command) {
    auto options = std::make_shared<DiffCommandOptions>();
    command.add("ITEM", options->items, "An item's name or id (default: every item)");
    addDeviceState(command, options->state);
    command
        .add("--against", options->against,
             "The second state: the first one with this variable's value instead, as --set takes it")
        .typeName("NAME=VALUE");
    command
        .add("--against-text", options->againstTexts,
             "The second state: the first one with this text variable's text instead, as --text takes it")
        .typeName("NAME=TEXT");
    command
        .add("--against-values", options->againstValues,
             "The second state: the first one with this data-set file loaded, as --values loads it "
             "(before --against)")
        .typeName("FILE")
        .check(namesAFile());
    command
        .add("--against-module", options->againstModule,
             "The second state: the same values in this module file (a bare file name is one in the "
             "current folder)")
        .typeName("PATH")
        .check(namesAFile());
    command.flag("--reads", options->reads,
                 "Also compare the variables each item read while described and while its validity was asked");
    addValiditySwitch(command, options->validitySwitch);
    return [options](const Invocation& invocation) -> Answer {
        const Settings second(options->against, options->againstTexts, "--against", "--against-text");
        // Checked before a session is built or another module loaded. One source is enough and
        // they may be combined; --reads or items alone name no second state and are refused.
        if (second.empty() && options->againstValues.empty() && options->againstModule.empty()) {
            throw UsageError(
                "diff needs a second state: --against, --against-text, --against-values or --against-module");
        }
        try {
            const auto before = invocation.session(options->state);
            // Null when no other module is named. Otherwise this points at the object the
            // invocation's modules hold, so they must outlive its use here.
            const refhost::LoadedModule* other =
                options->againstModule.empty()
                    ? nullptr
                    : &invocation.modules.load(modulePath(options->againstModule), invocation.moduleCheck);
            const auto after = ddm::host::secondSession(*before, other, [&](ddm::host::Session& session) {
                // The file goes in first so that single settings win over it: with X=1 in the file
                // and --against X=2, the second state ends with X=2.
                if (!options->againstValues.empty()) {
                    std::string said = takeValuesFile(session, options->againstValues, "--against-values");
                    if (!said.empty()) invocation.notices.push_back(std::move(said));
                }
                second.applyTo(session);
            });
            ddm::host::DiffOptions asked;
            asked.items = options->items;
            asked.reads = options->reads;
            asked.viaSwitch = switchNamed(options->validitySwitch);
            Answer answer(ddm::host::diffJson(*before, *after, asked));
            // Since 1 already means "different", trouble needs a status of its own: an output that
            // cannot be written must not read as a difference found.
            answer.status = ddm::host::differs(answer.json) ? 1 : 0;
            answer.troubleStatus = 2;
            return answer;
        } catch (const UsageError&) {
            // Handlers are tried in order, so this one and the next must stay ahead of the general
            // one, which would turn a module load error into a UsageError.
            throw;
        } catch (const refhost::ModuleLoadError&) {
            throw;
        } catch (const std::exception& e) {
            throw UsageError(e.what());  // trouble: exit status 2, as diff's
        }
    };
}

}  // namespace ddhost
