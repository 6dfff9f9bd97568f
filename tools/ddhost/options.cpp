/*
 * Judges option values in two stages: a check tests a value's form alone and answers with an empty
 * text when it is taken, while names and types of variables are judged later, against a session. A
 * session is filled in layers, defaults first, then a values file, then single settings. A refusal
 * met while reading the file or applying a setting is rethrown as a UsageError that names the
 * option. The finished sessions and any notices collect in the Invocation.
 */
#include "tools/ddhost/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "host/device_facts.h"
#include "host/session/data_set_file.h"
#include "host/words.h"

namespace ddhost {
namespace {

using ddm::host::Given;
using ddm::host::Refusal;
using ddm::host::Session;

// Checks that a value is a whole number of the type, at least the least.
template <class Number>
Check wholeNumber(const char* what, Number least) {
    // The test keeps only the pointer in what, so the text must outlive the Check, as the string
    // literals passed below do.
    return {[what, least](const std::string& value) {
                Number number = 0;
                const char* end = value.data() + value.size();
                // No blanks or plus sign are skipped, and a number too large for the type sets
                // error. For "12x" the parse succeeds with 12 but stops at the x, short of end, so
                // the value is refused; "0" as a count parses whole but falls below the least, 1.
                const auto [stop, error] = std::from_chars(value.data(), end, number);
                return error == std::errc() && stop == end && number >= least
                           ? std::string()
                           : std::string("takes ") + what + ", not " + inQuotes(value);
            },
            ""};
}

// A setting as an error line shows it: NAME=VALUE, or NAME=*** for a code,
// however the code was named (its name, its id).
std::string shownSetting(const Session& session, const std::string& name, const std::string& value) {
    const CDDObject* named = session.find(name);
    // A name that finds nothing gives null, so this is tested before the definition is read.
    const bool code = named && ddm::host::isCode(named->getcDefinition()->name().str());
    return name + "=" + (code ? ddm::host::facts::kMasked : value);
}

}  // namespace

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

Check oneOf(const std::vector<std::string>& names) {
    // The names are captured by copy because the check runs after a temporary list passed in is
    // gone.
    return {[names](const std::string& value) {
                if (std::find(names.begin(), names.end(), value) != names.end()) return std::string();
                return inQuotes(value) + " is not one of " + joined(names);
            },
            ""};
}

Check namesAFile() {
    return {[](const std::string& path) { return path.empty() ? "names no file" : std::string(); }, ""};
}

Check int32() { return wholeNumber<std::int32_t>("a 32-bit integer", INT32_MIN); }
Check count() { return wholeNumber<std::uint32_t>("a count from 1", 1); }

void addDeviceState(OptionList& command, DeviceState& state) {
    command.add("--context", state.context, "The context the module is asked in (default 1)")
        .typeName("N")
        .check(int32());
    command
        .add("--set", state.settings,
             "A variable's value, as its type takes it: a decimal number (nan and inf for a float too), "
             "an enumerator's description in any language, or a text variable's text; a value the type "
             "cannot hold is refused. A variable never set reads as the int 0")
        .typeName("NAME=VALUE");
    command.add("--text", state.texts, "A text variable's value, whatever it looks like").typeName("NAME=TEXT");
}

void addValiditySwitch(OptionList& command, std::string& kind) {
    command
        .add("--switch", kind,
             "Ask the validity switch of this kind (" + ddm::host::orList(ddm::host::switchKindNames()) +
                 ") instead of the item's own")
        .typeName("KIND")
        .check(oneOf(ddm::host::switchKindNames()));
}

std::optional<enumDDObjectKind> switchNamed(const std::string& kind) {
    if (kind.empty()) return std::nullopt;
    return ddm::host::kindNamed(kind);
}

std::filesystem::path modulePath(const std::string& given) {
    // The bytes are read as UTF-8, whatever narrow encoding the system uses for paths.
    return std::filesystem::absolute(std::filesystem::u8path(given));
}

Settings::Settings(const std::vector<std::string>& values, const std::vector<std::string>& texts,
                   std::string valueOption, std::string textOption) {
    const auto take = [&](const std::string& option, const std::string& setting, bool literal) {
        // The first = splits, so A=B=C gives the name A and the value B=C, and A= gives an empty
        // value; =5 has no name and is refused.
        const auto eq = setting.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError(option + " takes NAME=VALUE, not " + inQuotes(setting));
        settings_.push_back({option, setting.substr(0, eq), setting.substr(eq + 1), literal});
    };
    // Every value goes before every text, whatever order they were typed in across the two
    // options.
    for (const std::string& setting : values) take(valueOption, setting, false);
    for (const std::string& setting : texts) take(textOption, setting, true);
}

void Settings::applyTo(Session& session) const {
    // A variable is given once, by whichever names and ids.
    ddm::host::NamedOnce named(session);
    for (const Setting& s : settings_) {
        try {
            // The name is looked up inside the try, so its refusal also gets the option's name.
            // Settings applied before a refused one are not rolled back here.
            session.setGiven(named.variable(s.name), s.literal ? Given::ofLiteral(s.value) : Given::ofText(s.value),
                             ddm::host::Source::Setting);
        } catch (const Refusal& refusal) {
            throw UsageError(s.option + " " + inQuotes(shownSetting(session, s.name, s.value)) + ": " + refusal.what());
        }
    }
}

std::string takeValuesFile(Session& session, const std::string& path, const std::string& option) {
    ddm::host::DataSet values;
    std::vector<ddm::host::LeftOut> leftOut;
    try {
        // Reads into a local data set first, so a refusal leaves before the session is loaded.
        values = ddm::host::loadDataSetFile(path, session, &leftOut);
    } catch (const Refusal& refusal) {
        throw UsageError(option + " " + inQuotes(path) + ": " + refusal.what());
    }
    session.load(values);
    if (leftOut.empty()) return {};
    return option + " " + inQuotes(path) + ": " + ddm::host::leftOutText(leftOut, session.language());
}

Session* Invocation::session(const DeviceState& state) const {
    // Built before the session, so a setting without its = stops the call before any values are
    // loaded.
    const Settings settings(state.settings, state.texts, "--set", "--text");
    auto session = std::make_unique<Session>(module, Session::Options{state.context, language});
    if (fromDefaults) session->load(ddm::host::defaultDataSet(*session));
    if (!valuesFile.empty()) {
        if (std::string said = takeValuesFile(*session, valuesFile, "--values"); !said.empty())
            notices.push_back(std::move(said));
    }
    // Applied last so that a setting wins: with A at 5 in the file and --set A=7, the session ends
    // with 7.
    settings.applyTo(*session);
    // Drops the calls and errors gathered while the values went in, so that the caller starts with
    // none of them.
    session->host().clearCalls();
    session->takeErrors();
    // Stored only once every step has succeeded; an exception earlier destroys the session. The
    // vector may move its pointers as it grows, but the sessions stay in place, so pointers
    // returned before remain valid.
    sessions.push_back(std::move(session));
    return sessions.back().get();
}

}  // namespace ddhost
