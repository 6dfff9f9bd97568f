// ddhost: loads the module as a host does, attaches the reference host and
// prints what the module answers, as JSON. `ddhost --help` lists the
// subcommands, `ddhost SUBCOMMAND --help` tells each one's options. The
// program's own main (program_main.cpp) calls ddhost::main here. The one
// file that reads the command-line library: the subcommands declare their
// options in an OptionList (options.h), which the command line turns into
// the parser's.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/module_loader.h"
#include "host/words.h"
#include "module/version.h"
#include "tools/ddhost/command_line.h"
#include "tools/ddhost/commands.h"
#include "tools/ddhost/output.h"
#include "tools/ddhost/program.h"
#include "tools/ddhost/reply.h"

#ifndef DDHOST_MODULE_FILE_NAME
#error "DDHOST_MODULE_FILE_NAME names the module file that ddhost loads from its own folder"
#endif

namespace ddhost {
namespace {

// clang-format off
const Subcommand kSubcommands[] = {
    {"catalogue", "The registered items in registration order: id, name, kind, and for variables type and classes; "
                  "with --where also the source file whose rows bind each item.",
     catalogueCommand},
    {"describe", "Every attribute each item's attribute function sets, and `reads`, the variables the host was asked "
                 "for meanwhile.",
     describeCommand},
    {"validity", "Each item's validity and reads, and the error reports the module made.", validityCommand},
    {"run", "Runs a method against the reference host's recording builtins and shows its result, every builtin "
            "call with its arguments and answer, the values afterwards and the error reports. Exit status 1 when "
            "the result is not 0 (aborted, or an error).",
     runCommand},
    {"transfer", "Makes a whole transfer against the reference host's device: the upload or download list by its "
                 "menu name, its actions run, every entry written or read in order; shows the steps, the commands "
                 "sent, the host's and the device's values at the end and the error reports. Exit status 1 when the "
                 "transfer was aborted or failed.",
     transferCommand},
    {"params", "The parameter list: one row per variable (every variable the root menus reach, or a block's or a "
               "menu's) with its label, help, type, unit, default and value, range, handling, the access states that "
               "may write it, its validity, block and menu paths; as JSON, CSV or a Markdown table.",
     paramsCommand},
    {"find", "The items whose name, label, help or enumerator description holds a text, in any language and "
             "regardless of case, with the field it matched and the menu paths to it; with --reads the items and "
             "relations that read a variable.",
     findCommand},
    {"diff", "What differs, item by item and attribute by attribute, between the values given and a second state "
             "(--against..., or the same values in another module: --against-module). Exit status 0 when nothing "
             "differs, 1 when something does, 2 for trouble.",
     diffCommand},
    {"dataset", "dataset save FILE: writes the values given (the start values, --values, --set, --text) as a "
                "data-set file, the one the panel saves and --values reads; the access codes are never written.",
     datasetCommand},
    {"info", "Calls GetInformation and shows the information object's answers, one member per getter.", infoCommand},
    {"register", "Calls DllRegisterServer and shows what the registry then holds for the device's key.",
     registerCommand},
    {"unregister", "Calls DllUnregisterServer and shows what the registry then holds for the device's key.",
     unregisterCommand},
    {kBatch, "Answers many invocations in one run: reads requests from stdin, one a line, each a JSON array of "
             "strings, the arguments of one ddhost invocation (its own options included); writes one line on "
             "stdout for each, {\"status\": its exit status, \"answer\": the JSON it prints (null: none), "
             "\"error\": its error lines without \"ddhost: \"}, with \"text\" for a text it prints instead. Each "
             "module file is loaded once. A line that is no such array, or longer than 1 MiB, is answered with "
             "status 2, as are batch and serve, which cannot run within a batch. batch itself takes none of "
             "ddhost's own options (--module, --compact, --lang, --from-defaults, --values): each request gives "
             "its own. Exit status 0 at the input's end.",
     batchCommand},
#ifdef DDHOST_SERVE
    {"serve", "Serves the device panel on 127.0.0.1 until Ctrl-C: a page that shows the device's menus and "
              "parameters as a host does, and a JSON API that answers as describe, validity, catalogue and run do, "
              "over one session whose values it keeps.",
     serveCommand},
#endif
};
// clang-format on

// --- the command line: the one file that knows the parser

// The parser's options for those a part of the command line declares.
void addOptions(CLI::App& app, const OptionList& list) {
    std::map<const Option*, CLI::Option*> made;
    for (const Option& declared : list.options()) {
        CLI::Option* option = std::visit(
            [&](auto* target) {
                if constexpr (std::is_same_v<decltype(target), bool*>)
                    return app.add_flag(declared.name, *target, declared.help);
                else
                    return app.add_option(declared.name, *target, declared.help);
            },
            declared.target);
        if (!declared.valueName.empty()) option->type_name(declared.valueName);
        if (declared.checked) {
            option->check(CLI::Validator([test = declared.checked->test](std::string& value) { return test(value); },
                                         declared.checked->description));
        }
        if (declared.isRequired) option->required();
        // An option that takes a list takes one value each time it is given.
        if (std::holds_alternative<std::vector<std::string>*>(declared.target) && declared.name.rfind('-', 0) == 0)
            option->allow_extra_args(false);
        made[&declared] = option;
    }
    for (const Option& declared : list.options()) {
        for (const Option* other : declared.excluded) made.at(&declared)->excludes(made.at(other));
    }
}

struct CommandLine {
    CLI::App app{
        "Loads the device description module as a host does, attaches the reference host and prints what "
        "the module answers as JSON on stdout, texts in UTF-8. Exit status 0 when done; 1 when the module "
        "could not do what was asked (why: one line on stderr); 2 for bad input (one line on stderr, "
        "nothing on stdout).",
        "ddhost"};
    std::string module;
    bool compact = false;
    std::string language;
    bool fromDefaults = false;
    std::string valuesFile;
    bool uncheckedModule = false;
    std::map<const CLI::App*, Action> actions;

    // Every subcommand is there, with its options when `args` names it (one
    // not named cannot be the one chosen) or when `whole`: a command line
    // that is taken costs the options of its own subcommand alone.
    explicit CommandLine(const std::vector<std::string>& args, bool whole) {
        OptionList own;
        own.add("--module", module,
                "The module file to load; a bare file name is one in the current folder "
                "(default: " DDHOST_MODULE_FILE_NAME " beside ddhost)")
            .typeName("PATH")
            .check(namesAFile());
        own.flag("--unchecked-module", uncheckedModule,
                 "Load the module files unchecked: without the digest of their loaded bytes that the build writes "
                 "into them, which is otherwise checked before any of their code runs (a file that carries none is "
                 "refused). For a module built without a digest; the file is trusted as it stands");
        own.flag("--compact", compact,
                 "One item a line: the outermost object and every array one member a line, every other object "
                 "on one line");
        own.add("--lang", language,
                "Every text in one language: its part in that language, else its English part (" +
                    ddm::host::orList(ddm::host::languageCodes()) +
                    "; default: the texts as the module gives them, all languages in one)")
            .typeName("LANG")
            .check(oneOf(ddm::host::languageCodes()));
        own.flag("--from-defaults", fromDefaults,
                 "Start from the description's defaults (as the panel does) rather than from variables never "
                 "set; --values, then --set and --text come after them");
        own.add("--values", valuesFile,
                "A data-set file that is the data set (before --set and --text): its parameters replace the "
                "start values' (one it lacks has no value), the device's own state stays; every value is "
                "judged as an edit (the description's ranges and options in the present state), and one "
                "refused loads none")
            .typeName("FILE")
            .check(namesAFile());
        addOptions(app, own);
        app.set_version_flag("--version", "ddhost " DDM_VERSION_TEXT, "Prints ddhost's version and exits");
        app.require_subcommand(1);
        for (const Subcommand& s : kSubcommands) {
            CLI::App* command = app.add_subcommand(s.name, s.description);
            command->fallthrough();
            // batch takes none of them: each request gives its own.
            if (std::string_view(s.name) != kBatch)
                command->footer(
                    "--module, --unchecked-module, --compact, --lang, --from-defaults and --values (see ddhost "
                    "--help) may stand before or after the subcommand.");
            if (whole || std::find(args.begin(), args.end(), s.name) != args.end()) {
                OptionList options;
                actions[command] = s.define(options);
                addOptions(*command, options);
            }
        }
    }

    const CLI::App* chosen() const {
        const auto chosen = app.get_subcommands();
        return chosen.empty() ? nullptr : chosen.front();
    }

    static std::string subcommandNames() {
        std::vector<std::string> names;
        for (const Subcommand& s : kSubcommands) names.emplace_back(s.name);
        return joined(names);
    }

    // An option of the chosen subcommand or of ddhost itself.
    const CLI::Option* option(const std::string& name) const {
        const CLI::App* command = chosen();
        const CLI::Option* found = command ? command->get_option_no_throw(name) : nullptr;
        return found ? found : app.get_option_no_throw(name);
    }

    // A clearer line than the parser's for a flag given a value that is not
    // true or false, an option given twice that takes one value, and an
    // option given without its value.
    std::optional<std::string> optionProblem(const CLI::ParseError& error, const std::vector<std::string>& args) const {
        const std::string what = error.what();
        if (dynamic_cast<const CLI::ConversionError*>(&error)) {
            for (const std::string& arg : args) {
                const auto eq = arg.find('=');
                const CLI::Option* flag = eq == std::string::npos ? nullptr : option(arg.substr(0, eq));
                if (flag && flag->get_items_expected_max() == 0) {
                    return arg.substr(0, eq) + " is a flag: it takes no value (or true or false), not " +
                           inQuotes(arg.substr(eq + 1));
                }
            }
            return std::nullopt;
        }
        if (!dynamic_cast<const CLI::ArgumentMismatch*>(&error)) return std::nullopt;
        const std::string name = what.substr(0, what.find(':'));
        const CLI::Option* given = option(name);
        if (!given || name.rfind("--", 0) != 0) return std::nullopt;
        if (what.find(": At Most ") != std::string::npos) return name + " is given more than once; give it once";
        if (what.find(" missing") == std::string::npos) return std::nullopt;
        const std::string value = given->get_type_name();
        if (std::find(args.begin(), args.end(), name + "=") == args.end())
            return name + " needs a " + value + " after it";
        return name + "= gives no " + value +
               "; write it after the =" + (value == "VALUE" ? " (an empty text: " + name + " \"\")" : "");
    }

    // The one line that tells what was wrong with the command line.
    std::string problem(const CLI::ParseError& error, const std::vector<std::string>& args) const {
        if (auto clearer = optionProblem(error, args)) return *clearer;
        const CLI::App* command = chosen();
        const std::vector<std::string> extras = app.remaining();
        if (!command) {
            if (!extras.empty() && extras.front().rfind('-', 0) != 0) {
                return "unknown subcommand " + inQuotes(extras.front()) + "; the subcommands are " + subcommandNames();
            }
            if (dynamic_cast<const CLI::RequiredError*>(&error)) {
                return "no subcommand given; the subcommands are " + subcommandNames();
            }
            return error.what();
        }
        const std::string& name = command->get_name();
        if (dynamic_cast<const CLI::RequiredError*>(&error)) return name + ": " + error.what();
        if (!dynamic_cast<const CLI::ExtrasError*>(&error) || extras.empty()) return error.what();
        const std::string& extra = extras.front();
        if (extra.rfind('-', 0) != 0) return name + " takes no further arguments, not " + inQuotes(extra);
        const std::string option = extra.substr(0, extra.find('='));
        if (command->get_option_no_throw(option)) {
            return option + " comes after the subcommand: ddhost " + name + " " + option + " ...";
        }
        const bool known = std::any_of(std::begin(kSubcommands), std::end(kSubcommands), [&](const Subcommand& s) {
            return app.get_subcommand(s.name)->get_option_no_throw(option) != nullptr;
        });
        if (known) return option + " means nothing to " + name;
        return "unknown option " + inQuotes(option) + " (see ddhost " + name + " --help)";
    }
};

void printError(const std::string& message) { std::cerr << errorLine("ddhost: " + message) << std::endl; }

// The exit status once the output is written: 1 with a line on stderr when
// it could not be written or the subcommand failed; 0 when done. The notice's
// line, if there is one, comes first.
int finish(bool stdoutClosed, const Answer& answer) {
    const std::optional<std::string> lost =
        stdoutClosed ? std::optional<std::string>("cannot write the output: standard output is closed")
                     : outputFailure();
    const Ending ending = endingOf(answer, lost);
    for (const std::string& line : ending.lines) printError(line);
    return ending.status;
}

int run(std::vector<std::string> args, bool stdoutClosed) {
    const CommandLineRequest line = parseCommandLine(args);
    if (line.status == 0) {
        std::cout << line.help;
        return finish(stdoutClosed, Answer(Json()));
    }
    if (!line.status && line.subcommand == kBatch) return runBatch(line, stdoutClosed);
    Modules modules;
    const Reply reply = replyTo(line, modules);
    if (!reply.answer) {
        printError(reply.trouble.message);
        return reply.trouble.status;
    }
    const Answer& answer = *reply.answer;
    if (answer.text)
        printText(*answer.text);
    else if (!answer.written.empty())
        printJson(answer.written, reply.compact);
    else
        printJson(answer.json, reply.compact);
    const int status = finish(stdoutClosed, answer);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The answer is written: the process ends here, its sessions and the
    // module left standing. Taking them down would cost more than the
    // answer did, and the process's end frees it all at once. (A sanitizer
    // build takes them down, so that its leak check sees them, and
    // ThreadSanitizer watches the end too and gives its exit status.)
    std::cerr.flush();
    std::_Exit(status);
#endif
    return status;
}

}  // namespace

Check range(int least, int most) {
    const CLI::Range range(least, most);
    return {[range](const std::string& value) { return range(value); }, range.get_description()};
}

CommandLineRequest parseCommandLine(std::vector<std::string> args) {
    const std::vector<std::string> given = args;
    CommandLine line(given, false);
    CommandLineRequest request;
    try {
        std::reverse(args.begin(), args.end());
        line.app.parse(args);
    } catch (const CLI::CallForHelp&) {
        request.status = 0;
        request.help = line.app.help();
        return request;
    } catch (const CLI::CallForVersion& version) {
        request.status = 0;
        request.help = std::string(version.what()) + "\n";
        return request;
    } catch (const CLI::ParseError& error) {
        // Told against the whole command line: the line may name an option
        // of a subcommand it does not name.
        CommandLine whole(given, true);
        request.status = 2;
        request.refusal = error.what();
        try {
            whole.app.parse(std::vector<std::string>(given.rbegin(), given.rend()));
        } catch (const CLI::ParseError& error) {
            request.refusal = whole.problem(error, given);
        }
        return request;
    }
    request.subcommand = line.chosen()->get_name();
    // --values, like --set, means something only to a subcommand that takes
    // the values given (refused, never passed over in silence).
    if (!line.valuesFile.empty() && request.subcommand != kBatch && !line.chosen()->get_option_no_throw("--set")) {
        request.status = 2;
        request.refusal = "--values means nothing to " + request.subcommand;
        return request;
    }
    request.action = line.actions.at(line.chosen());
    request.module = line.module;
    request.compact = line.compact;
    request.language = line.language;
    request.fromDefaults = line.fromDefaults;
    request.uncheckedModule = line.uncheckedModule;
    request.valuesFile = line.valuesFile;
    return request;
}

int main(int argc, char** argv) {
    const bool stdoutClosed = reserveStandardStreams();
    try {
        return run(arguments(argc, argv), stdoutClosed);
    } catch (const std::exception& e) {
        const Trouble trouble = troubleOf(e);
        printError(trouble.message);
        return trouble.status;
    }
}

}  // namespace ddhost
