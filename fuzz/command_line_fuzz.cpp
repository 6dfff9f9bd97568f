// Fuzz target: what ddhost makes of its input before it runs anything: the
// command line (ddhost::parseCommandLine, by the table of subcommands in
// tools/ddhost/main.cpp; nothing is run) and the values given for variables
// (ddm::host::check, the one checker every face hands values to, here
// through a session on the module as the fuzz build made it).
//
// The input is lines of words (%XX in a text: any byte); a line that means
// nothing is skipped:
//
//   arg TEXT               the next argument of the command line (the rest
//                          of the line)
//   given FORM NAME VALUE  a value for the variable NAME (a name or id of
//                          the catalogue, or #N: its N-th variable), judged
//                          by the checker: FORM text, literal, whole, real or
//                          number (Given's forms) or json (a JSON text read
//                          by the one reader, as the panel and a data-set
//                          file hand a value over), the value the rest of
//                          the line
//   edit | setting         the values given from here on are a person's
//                          (Source::Edit) or a setting's (the default)
//   typed LANG             the language numbers are typed in (de, fr, it,
//                          es: a decimal comma)
//   lang LANG              the language of the messages
//   set NAME VALUE         a value the host holds (fuzz_support's VALUE
//                          forms), for the state the variables are
//                          described in
//
// A command line that parses has each --set NAME=VALUE and --text NAME=TEXT
// judged too, as ddhost judges them (text, literal; a setting).
//
// Invariants, checked on every input:
// - no crash, leak or sanitizer report;
// - the command line is read without an exception: it asks for --help (exit
//   status 0, the help's text), is refused (exit status 2, a message that
//   makes one error line: UTF-8, no line break, at most 300 characters
//   and a "…") or names one subcommand with its action;
// - the checker takes a value or refuses it with Refusal(BadValue) and a
//   message in UTF-8; no other exception passes out;
// - a value taken is one the variable's type holds: a whole number of its
//   size and sign (an int, or an unsigned above the int's range), a float
//   (finite and within the description's ranges for a person's value; not 0
//   for a number given that is not 0), a text of at most its size (the
//   given text in Latin-1); a person's enumeration one of its enumerators,
//   a bit enumeration only their bits; a code a whole number in its range
//   whatever the source. A whole number given as digits is taken as that
//   number, a real number as the float nearest the shortest text that reads
//   back as it (as it was written: what a script prints for it);
// - a code's refusal never repeats the value given: its message is one that
//   values of every kind of wrongness give alike.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/catalogue.h"
#include "fuzz/fuzz_support.h"
#include "host/device_facts.h"
#include "host/json/json_parse.h"
#include "host/module_loader.h"
#include "host/session/session.h"
#include "host/text.h"
#include "tools/ddhost/command_line.h"
#include "tools/ddhost/output.h"

namespace ddm::fuzz {
namespace {

using host::Given;
using host::Language;
using host::Refusal;
using host::Source;

// How long an error line may be: its characters and a "…".
constexpr std::size_t kErrorLineCharacters = 301;

struct Checked {
    refhost::LoadedModule module{DDM_MODULE_PATH};
    host::Session session{module};
    std::vector<const CDDDefinition*> variables;  // in catalogue order
    // The messages of a code's refusals, by the code, language and typed-in
    // language: those that values of every kind give.
    std::map<std::tuple<std::string, Language, Language>, std::set<std::string>> codeMessages;
};

Checked& checked() {
    static Checked* made = [] {
        auto* c = new Checked;
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
            const CDDObject* item = c->session.find(std::to_string(id));
            if (item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE)
                c->variables.push_back(item->getcDefinition());
        }
        return c;
    }();
    return *made;
}

// The variable a name, an id or #N names; null when it is no variable.
const CDDDefinition* variableNamed(std::string_view name) {
    Checked& c = checked();
    if (!name.empty() && name[0] == '#') {
        std::size_t n = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (error != std::errc() || c.variables.empty()) return nullptr;
        return c.variables[n % c.variables.size()];
    }
    const CDDObject* item = c.session.find(unescape(name));
    return item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE ? item->getcDefinition() : nullptr;
}

std::optional<Given> givenOf(std::string_view form, const std::string& text) {
    if (form == "text") return Given::ofText(text);
    if (form == "literal") return Given::ofLiteral(text);
    if (form == "whole") return Given::ofWhole(text);
    if (form == "real") {
        const double real = std::strtod(text.c_str(), nullptr);
        return Given::ofReal(real);
    }
    if (form == "number") return Given::ofNumber(text);
    if (form == "json") {
        const std::optional<host::Json> json = host::parseJson(text);
        if (!json) return std::nullopt;
        try {
            return Given::ofJson(*json);
        } catch (const Refusal& refusal) {
            require(refusal.kind() == Refusal::Kind::BadValue, "Given::ofJson refuses a value as bad");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

struct Judged {
    std::optional<CDDCommonVariant> value;
    std::optional<Refusal> refusal;
};

// The checker's answer, with every exception but a Refusal breaking the run.
Judged judge(const CDDDefinition& variable, const Given& given, Source source, Language typedIn) {
    Judged out;
    try {
        out.value = checked().session.check(variable, given, source, typedIn);
    } catch (const Refusal& refusal) {
        out.refusal = refusal;
    } catch (const std::exception& e) {
        require(false, std::string("the checker threw ") + e.what());
    } catch (...) {
        require(false, "the checker threw something else than a Refusal");
    }
    return out;
}

// What the values of every kind of wrongness give for a code: its messages.
const std::set<std::string>& codeMessages(const CDDDefinition& code, Language typedIn) {
    Checked& c = checked();
    auto& messages = c.codeMessages[{code.name().str(), c.session.language(), typedIn}];
    if (!messages.empty()) return messages;
    // clang-format off
    const Given probes[] = {
        Given::ofText("x"),          Given::ofText(""),     Given::ofText("1.5"),
        Given::ofText("1,5"),        Given::ofText("-1"),   Given::ofText("99999"),
        Given::ofText("1e400"),      Given::ofText("nan"),  Given::ofText("1e-400"),
        Given::ofText("0x10"),       Given::ofLiteral("1"), Given::ofWhole("-1"),
        Given::ofWhole("99999"),     Given::ofWhole("x"),   Given::ofReal(0.5),
        Given::ofReal(1e300),        Given::ofReal(-1),     Given::ofReal(99999),
        Given::ofReal(std::nan("")), Given::ofReal(1e-320), Given::ofWhole("123456789012345678901234567890"),
        Given::ofNumber("1e-999"),   Given::ofNumber("61457.0000000000001"),
    };
    // clang-format on
    for (const Given& probe : probes) {
        for (const Source source : {Source::Setting, Source::Edit}) {
            const Judged judged = judge(code, probe, source, typedIn);
            if (judged.refusal) messages.insert(judged.refusal->what());
        }
    }
    return messages;
}

bool isWholeKind(const CDDCommonVariant& v) {
    return v.kind() == CDDCommonVariant::Int || v.kind() == CDDCommonVariant::Unsigned;
}

bool inRanges(const CDDType& type, double value) {
    std::map<DDLong, std::pair<std::optional<double>, std::optional<double>>> ranges;
    for (const auto& [n, least] : type.minValues()) ranges[n].first = least.toDouble();
    for (const auto& [n, most] : type.maxValues()) ranges[n].second = most.toDouble();
    if (ranges.empty()) return true;
    const bool asFloat = type.getType() == DD_TYPE_FLOAT;
    const auto held = [asFloat](double v) { return asFloat ? static_cast<double>(static_cast<float>(v)) : v; };
    for (const auto& [n, range] : ranges) {
        if ((!range.first || held(value) >= held(*range.first)) &&
            (!range.second || held(value) <= held(*range.second)))
            return true;
    }
    return false;
}

// The float nearest the shortest text that reads back as the double (the C
// library's reading of it, beside the checker's own).
float nearestFloatOfShortest(double real) {
    if (!std::isfinite(real)) return static_cast<float>(real);
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer - 1, real, std::chars_format::scientific);
    *done.ptr = '\0';
    return std::strtof(buffer, nullptr);
}

// The value taken is one the variable's type holds, and the one given.
void requireHeld(const CDDVariable& variable, const Given& given, Source source, const CDDCommonVariant& value,
                 const std::string& what) {
    const CDDType& type = *variable.getTypeInfo();
    const bool code = host::facts::isSecret(variable.getcDefinition()->name().str());
    const bool edit = source == Source::Edit || code;
    const std::int64_t size = std::clamp<std::int64_t>(type.size().value_or(4), 1, 4);
    switch (type.getType()) {
        case DD_TYPE_STRING: {
            require(value.kind() == CDDCommonVariant::Text, what + ": a text variable takes a text");
            const std::string taken = value.toText().str();
            require(!type.size() || static_cast<std::int64_t>(taken.size()) <= *type.size(),
                    what + ": a text longer than its size was taken");
            require(host::utf8ToLatin1(given.text) == taken, what + ": the text taken is not the one given");
            return;
        }
        case DD_TYPE_FLOAT: {
            require(value.kind() == CDDCommonVariant::Float, what + ": a float variable takes a float");
            const double taken = value.toDouble();
            if (edit) {
                require(std::isfinite(taken), what + ": a person's float is finite");
                require(inRanges(type, taken), what + ": a person's float lies in the description's ranges");
            }
            if (given.form == Given::Form::Real) {
                require(std::isnan(given.real) ? std::isnan(taken) : taken == nearestFloatOfShortest(given.real),
                        what + ": the float taken is not the one nearest the number given");
                require(given.real == 0 || taken != 0, what + ": a number not 0 was taken as 0");
            }
            return;
        }
        default: break;
    }
    require(isWholeKind(value), what + ": a whole-number type takes an int or an unsigned");
    const std::int64_t taken = value.integer();
    require(value.kind() == CDDCommonVariant::Int || taken > INT32_MAX,
            what + ": an unsigned is taken only above the int's range");
    const int bits = static_cast<int>(8 * size);
    const bool isSigned = type.getType() == DD_TYPE_INTEGER;
    const std::int64_t least = isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t most = type.getType() == DD_TYPE_TIME_STAMP ? INT64_C(0xFFFFFFFF)
                              : isSigned                           ? (std::int64_t{1} << (bits - 1)) - 1
                                                                   : (std::int64_t{1} << bits) - 1;
    require(taken >= least && taken <= most, what + ": " + std::to_string(taken) + " is beyond its size and sign");
    if (edit) {
        require(inRanges(type, static_cast<double>(taken)), what + ": a person's value lies in the ranges");
        if (type.getType() == DD_TYPE_ENUMERATED) {
            bool known = false;
            for (const CDDEnumerator& e : type.enumerators().items())
                known = known || (e.getValue().isNumeric() && e.getValue().toDouble() == static_cast<double>(taken));
            require(known, what + ": a person's enumeration takes one of its enumerators");
        }
        if (type.getType() == DD_TYPE_BIT_ENUMERATED) {
            std::int64_t bits = 0;
            for (const CDDBitEnumerator& e : type.bitEnumerators().items()) bits |= e.getValue().integer();
            require((taken & ~bits) == 0, what + ": a person's bit enumeration takes only its enumerators' bits");
        }
    }
    if (given.form == Given::Form::Whole) {
        std::int64_t digits = 0;
        const char* first = given.text.data() + (given.text.rfind('+', 0) == 0 ? 1 : 0);
        const auto [end, error] = std::from_chars(first, given.text.data() + given.text.size(), digits);
        if (error == std::errc() && end == given.text.data() + given.text.size()) {
            require(taken == digits, what + ": the whole number taken is not the one given");
        }
    }
    if (given.form == Given::Form::Real) {
        require(static_cast<double>(taken) == given.real, what + ": the number taken is not the one given");
    }
}

void judgeAndCheck(const CDDDefinition& definition, const Given& given, Source source, Language typedIn) {
    host::Session& session = checked().session;
    const std::string what = "check of " + definition.name().str();
    const Judged judged = judge(definition, given, source, typedIn);
    const CDDVariable variable = session.variable(definition);
    if (judged.value) {
        requireHeld(variable, given, source, *judged.value, what);
        return;
    }
    const std::string message = judged.refusal->what();
    require(judged.refusal->kind() == Refusal::Kind::BadValue || !variable.getTypeInfo(),
            what + ": a value is refused as bad: " + message);
    require(!message.empty() && host::isUtf8(message), what + ": a refusal says why, in UTF-8");
    if (host::facts::isSecret(definition.name().str())) {
        require(codeMessages(definition, typedIn).count(message) == 1,
                what + ": a code's refusal depends on the value given: " + message);
    }
}

// The value of each --set and --text of the arguments, as ddhost judges it.
void judgeSettings(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string setting;
        bool literal = false;
        for (const char* option : {"--set", "--text"}) {
            const std::string name(option);
            if (args[i] == name && i + 1 < args.size()) setting = args[i + 1];
            if (args[i].rfind(name + "=", 0) == 0) setting = args[i].substr(name.size() + 1);
            if (!setting.empty() && name == "--text") literal = true;
            if (!setting.empty()) break;
        }
        const std::size_t eq = setting.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const CDDDefinition* variable = variableNamed(setting.substr(0, eq));
        if (!variable) continue;
        const std::string value = setting.substr(eq + 1);
        judgeAndCheck(*variable, literal ? Given::ofLiteral(value) : Given::ofText(value), Source::Setting,
                      Language::AsGiven);
    }
}

void readCommandLine(const std::vector<std::string>& args) {
    ddhost::CommandLineRequest line;
    try {
        line = ddhost::parseCommandLine(args);
    } catch (const std::exception& e) {
        require(false, std::string("the command line's reading threw ") + e.what());
    }
    if (line.status == 0) {
        require(!line.help.empty(), "--help gives the help");
        return;
    }
    if (line.status) {
        require(line.status == 2, "a refused command line exits with status 2");
        require(!line.refusal.empty(), "a refused command line says why");
        const std::string shown = ddhost::errorLine("ddhost: " + line.refusal);
        require(host::isUtf8(shown), "an error line is UTF-8");
        require(std::none_of(shown.begin(), shown.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
                "an error line is one line, without control characters: " + shown);
        require(host::utf8Length(shown) <= kErrorLineCharacters, "an error line stays short: " + shown);
        return;
    }
    require(!line.subcommand.empty() && static_cast<bool>(line.action), "a command line that parses names its action");
    require(line.language.empty() || host::parseLanguage(line.language).has_value(), "--lang is a language");
    judgeSettings(args);
}

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ddm::fuzz::checked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    using namespace ddm;
    Checked& c = checked();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Script state = parseScript(data, size);  // its `set` lines
    for (const auto& [name, value] : state.values) {
        if (variableNamed(name)) c.session.set(name, value);
    }
    std::vector<std::string> args;
    bool anyArgument = false;
    Source source = Source::Setting;
    host::Language typedIn = host::Language::AsGiven;
    c.session.setLanguage(host::Language::AsGiven);
    std::size_t checks = 0;
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        const auto w = words(line);
        if (w.empty()) continue;
        const auto rest = [&](std::size_t index) {
            return index < w.size() ? unescape(line.substr(static_cast<std::size_t>(w[index].data() - line.data())))
                                    : std::string();
        };
        if (w[0] == "arg") {
            anyArgument = true;
            // The argument is the rest of the line after "arg ", blanks kept.
            args.push_back(line.size() > 4 ? unescape(line.substr(4)) : std::string());
        } else if (w[0] == "given" && w.size() >= 3 && checks < 64) {
            const CDDDefinition* variable = variableNamed(w[2]);
            const auto given = givenOf(w[1], rest(3));
            if (variable && given) {
                judgeAndCheck(*variable, *given, source, typedIn);
                ++checks;
            }
        } else if (w[0] == "edit" || w[0] == "setting") {
            source = w[0] == "edit" ? Source::Edit : Source::Setting;
        } else if ((w[0] == "typed" || w[0] == "lang") && w.size() >= 2) {
            const auto language = host::parseLanguage(unescape(w[1]));
            if (language && w[0] == "typed") typedIn = *language;
            if (language && w[0] == "lang") c.session.setLanguage(*language);
        }
    }
    if (anyArgument) readCommandLine(args);
    c.session.load(host::DataSet());
    return 0;
}
