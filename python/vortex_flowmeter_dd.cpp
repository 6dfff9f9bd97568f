// vortex_flowmeter_dd: the reference host as a Python module, for scripted
// tests of the device description. A Device keeps one session (the module's
// calculation object, the reference host and the values) for as long as it
// lives; each question is answered by the function that makes ddhost's
// answer, and the JSON it makes comes back as dicts and lists. The binding's
// own parts are only the conversions at its edge: Python objects into what
// the one checker judges, JSON into Python objects.

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <dlfcn.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/device_facts.h"
#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/language.h"
#include "host/module_loader.h"
#include "host/session/answers.h"
#include "host/session/data_set_file.h"
#include "host/session/diff.h"
#include "host/session/find.h"
#include "host/session/params.h"
#include "host/session/refusal_faces.h"
#include "host/session/run_json.h"
#include "host/session/run_pool.h"
#include "host/session/runs.h"
#include "host/session/session.h"
#include "host/text.h"
#include "host/words.h"
#include "module/version.h"
#include "python/to_python.h"
#include "tools/where.h"

#ifndef DDPY_MODULE_FILE_NAME
#error "DDPY_MODULE_FILE_NAME names the module file that the Python module loads from its own folder"
#endif

namespace {

namespace py = pybind11;
using ddm::host::Given;
using ddm::host::Json;
using ddm::host::JsonTape;
using ddm::host::Language;
using ddm::host::Refusal;
using ddm::host::Session;
using ddpy::toPython;

// Input the host refuses as Python names it: a UsageError.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- the exceptions: input the host refuses (ddhost's exit status 2), a
// module file that does not load, and a failure of the host or the module
// (exit status 1).

struct Exceptions {
    py::object error, usage, moduleLoad, host;
};

Exceptions& exceptions() {
    static Exceptions* types = new Exceptions();  // kept until the interpreter ends
    return *types;
}

py::object newException(py::module_& m, const char* name, py::tuple bases, const char* doc) {
    const std::string qualified = std::string("vortex_flowmeter_dd.") + name;
    py::object type =
        py::reinterpret_steal<py::object>(PyErr_NewExceptionWithDoc(qualified.c_str(), doc, bases.ptr(), nullptr));
    if (!type) throw py::error_already_set();
    m.attr(name) = type;
    return type;
}

void setError(const py::object& type, const std::string& message) { PyErr_SetString(type.ptr(), message.c_str()); }

// --- the library's codes as IntEnums: the kinds of items, the type codes
// and the handling codes, named as the answers name them ("item-array":
// ITEM_ARRAY). The class codes have no names in the library: they stay ints.
// The answers' conversion (to_python.cpp) puts them in.

std::string memberName(std::string name) {
    for (char& c : name) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

py::object newIntEnum(py::module_& m, const char* name, const std::vector<std::pair<std::string, int>>& members,
                      const char* doc) {
    py::list pairs;
    for (const auto& [member, code] : members) pairs.append(py::make_tuple(memberName(member), code));
    py::object type = py::module_::import("enum").attr("IntEnum")(name, pairs, py::arg("module") = m.attr("__name__"));
    type.attr("__doc__") = doc;
    m.attr(name) = type;
    return type;
}

void addCodes(py::module_& m) {
    ddpy::Codes& enums = ddpy::codes();
    std::vector<std::pair<std::string, int>> kinds, types;
    for (const std::string& name : ddm::host::kindNames()) kinds.emplace_back(name, *ddm::host::kindNamed(name));
    for (int code = 0; code < 32; ++code) {
        if (const char* name = ddm::host::typeName(static_cast<enumDDVariableType>(code)); *name) {
            types.emplace_back(name, code);
        }
    }
    enums.kind = newIntEnum(m, "Kind", kinds, "The kinds of items: an answer's \"kind\" (its name: \"kindName\").");
    enums.type = newIntEnum(m, "TypeCode", types,
                            "The types of variables: a type's \"code\" (its name: \"codeName\"), a catalogue "
                            "entry's \"type\".");
    enums.handling = newIntEnum(m, "Handling", {{"write", DD_HANDLING_WRITE}, {"read", DD_HANDLING_READ}},
                                "The handling codes; an answer's \"handling\" names them: {\"read\": ..., "
                                "\"write\": ...}.");
}

// --- Python to what the checker judges

std::string typeName(py::handle value) { return py::str(py::type::of(value).attr("__name__")).cast<std::string>(); }

// A value for a variable, or an answer: a str as typed (a number, an
// enumerator's description, or a text variable's text), an int of any size
// in its digits, a float as it is. `what` names the argument in a message.
Given givenOf(py::handle value, const std::string& what) {
    if (py::isinstance<py::str>(value)) return Given::ofText(value.cast<std::string>());
    if (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)) {
        return Given::ofWhole(py::str(value).cast<std::string>());
    }
    if (py::isinstance<py::float_>(value)) return Given::ofReal(value.cast<double>());
    throw py::type_error(what + " takes an int, a float or a str, not " + typeName(value));
}

// An item: its name, or its id.
std::string itemName(py::handle item) {
    if (py::isinstance<py::str>(item)) return item.cast<std::string>();
    if (py::isinstance<py::int_>(item) && !py::isinstance<py::bool_>(item)) return py::str(item).cast<std::string>();
    throw py::type_error("an item is named by its name (str) or its id (int), not " + typeName(item));
}

// A whole number an argument takes, from `from` to `to`: an int of any size
// is judged here (pybind11's own conversion would answer an int beyond 64
// bits with its whole signature).
long long wholeOf(const py::handle& value, const char* argument, long long from, long long to, const char* range) {
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) {
        throw py::type_error(std::string(argument) + " takes an int, not " + typeName(value));
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (number == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow != 0 || number < from || number > to) {
        throw UsageError(std::string(argument) + " takes " + range + ", not " +
                         py::str(value).cast<std::string>().substr(0, 40));
    }
    return number;
}

// The context the module is asked in: an int the module's context holds.
Context contextOf(const py::object& context) {
    static const std::string range =
        "a whole number from " + std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX);
    return static_cast<Context>(wholeOf(context, "context", INT32_MIN, INT32_MAX, range.c_str()));
}

// A file's path: a str or an os.PathLike; none for None.
std::optional<std::filesystem::path> pathOf(const py::object& path, const char* argument) {
    if (path.is_none()) return std::nullopt;
    if (!py::isinstance<py::str>(path) && !py::hasattr(path, "__fspath__")) {
        throw py::type_error(std::string(argument) + " takes a path (a str or an os.PathLike), not " + typeName(path));
    }
    return py::module_::import("os").attr("fsdecode")(path).cast<std::string>();
}

// abort_after: None (never), or a count from 1.
std::size_t abortCount(const py::object& abortAfter) {
    if (abortAfter.is_none()) return 0;
    return static_cast<std::size_t>(wholeOf(abortAfter, "abort_after", 1, INT64_MAX, "a count from 1"));
}

std::string oneOf(const char* argument, const std::string& given, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (given == name) return given;
    }
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    throw UsageError(std::string(argument) + " is one of " + list + ", not \"" + given.substr(0, 40) + "\"");
}

// The folder of this Python module's own file, links resolved: the build's
// bin/, or the installed lib/vortex-flowmeter-dd/ (the site folder holds a
// link to it). The module file beside it is the one opened by default.
std::filesystem::path ownFolder() {
    static const char marker = 0;
    Dl_info info{};
    if (!dladdr(&marker, &info) || !info.dli_fname)
        throw std::runtime_error("cannot find the Python module's own file");
    return std::filesystem::canonical(info.dli_fname).parent_path();
}

// --- a person in Python: ask(question) answers what a run asks; a refused
// answer is asked again, with the question's "error" saying why, unless the
// same answer comes back.

class PythonPerson final : public ddm::host::Person {
public:
    PythonPerson(Session& session, const py::object& ask, const py::object& stop)
        : session_(session), ask_(ask), stop_(stop) {}

    std::optional<Given> answer(const ddm::host::Question& question) override {
        if (ask_.is_none()) return std::nullopt;
        const Json shown = ddm::host::questionJson(session_, question, session_.language());
        py::gil_scoped_acquire gil;
        const py::object answer = ask_(toPython(shown));
        if (answer.is_none() || !question.asks()) return std::nullopt;
        Given given = givenOf(answer, "an answer");
        if (question.refused && last_ && last_->form == given.form && last_->text == given.text &&
            (last_->real == given.real || (std::isnan(last_->real) && std::isnan(given.real)))) {
            throw UsageError(std::string("the answer was refused again: ") + question.refused->what());
        }
        last_ = given;
        return given;
    }

    bool askAgain(const ddm::host::Question&) override { return true; }

    bool stopRequested() override {
        if (stop_.is_none()) return false;
        py::gil_scoped_acquire gil;
        return static_cast<bool>(py::bool_(stop_()));
    }

private:
    Session& session_;
    const py::object& ask_;
    const py::object& stop_;
    std::optional<Given> last_;
};

// --- the device

// What asks the module runs without the GIL, so that other Python threads go
// on meanwhile and a run's callbacks can take it; the device's lock keeps its
// session to one thread at a time (the GIL is let go first, so a thread that
// waits for the lock never holds up one that needs the GIL).
template <class Ask>
auto withoutGil(std::recursive_mutex& lock, Ask ask) {
    py::gil_scoped_release free;
    const std::lock_guard<std::recursive_mutex> held(lock);
    return ask();
}

// Values for variables by name, before they are judged.
using GivenValues = std::vector<std::pair<std::string, Given>>;

class Device {
public:
    Device(const std::optional<std::filesystem::path>& module, const std::optional<std::string>& language,
           Context context, const std::string& start, const std::optional<std::filesystem::path>& values)
        : path_(module ? given(*module) : ownFolder() / DDPY_MODULE_FILE_NAME),
          module_(std::make_unique<refhost::LoadedModule>(path_)),
          languageCode_(language),
          context_(context),
          session_(std::make_unique<Session>(*module_, Session::Options{context, languageOf(language)})),
          runs_(std::make_unique<ddm::host::RunPool>(*module_)) {
        oneOf("start", start, ddm::host::startNames());
        if (start == "defaults") session_->load(session_->defaults());
        if (values) loadValues(*values);
        session_->host().clearCalls();
        session_->takeErrors();
    }

    std::string path() const { return path_.u8string(); }
    std::optional<std::string> language() const { return languageCode_; }
    Context context() const { return context_; }

    // --- closing

    bool closed() {
        return withoutGil(lock_, [&] { return !session_; });
    }

    // Lets the sessions and the module go. Refused while a run goes on (on
    // another thread, or from the run's own callback): its session uses the
    // module. Closing a closed device does nothing.
    void close() {
        withoutGil(lock_, [&] {
            if (runs_ && runs_->running() > 0) throw UsageError("the device cannot be closed while a run goes on");
            runs_.reset();
            session_.reset();
            module_.reset();
            return 0;
        });
    }

    // --- values

    // Judges each value as the variable takes it; sets them all, or none when
    // one is refused.
    void set(const py::dict& values) {
        const GivenValues given = givenValues(values);
        withoutGil(lock_, [&] {
            checkAndSet(session(), given);
            return 0;
        });
    }

    // Judges each value as a person's edit in the device's language (the
    // description's ranges now, the options, a decimal comma where the
    // language writes one); sets them all, or none when one is refused.
    void edit(const py::dict& values) {
        const GivenValues given = givenValues(values);
        withoutGil(lock_, [&] {
            checkAndSet(session(), given, ddm::host::Source::Edit, languageOf(languageCode_), true);
            return 0;
        });
    }

    // The variable's value as set; when never set, what the host reads (the
    // int 0; the empty text for a text variable, which set() takes back). A
    // code's value is never shown, however the variable is named: "***".
    py::object get(const std::string& name) {
        const auto [variable, value, text] = withoutGil(lock_, [&] {
            const CDDDefinition& definition = session().variableNamed(name);
            const CDDVariable filled = session().variable(definition);
            const CDDType* type = filled.getTypeInfo();
            return std::make_tuple(definition.name().str(), session().value(definition.name().str()),
                                   type && type->getType() == DD_TYPE_STRING);
        });
        if (!value) return text ? py::object(py::str("")) : py::object(py::int_(0));
        const Json shown = ddm::host::shownJson(variable, *value);
        if (shown.is_string()) return py::str(shown.get<std::string>());
        if (shown.is_null()) return py::none();
        // A float as Python's float, the infinities and NaN among them (the
        // JSON form spells those).
        if (value->kind() == CDDCommonVariant::Float || value->kind() == CDDCommonVariant::Double) {
            return py::float_(value->toDouble());
        }
        return toPython(shown.begin().value());
    }

    // The variables back to never set (all of them when none is named).
    void reset(const std::vector<std::string>& names) {
        withoutGil(lock_, [&] {
            std::vector<std::string> variables;
            for (const std::string& name : names) variables.push_back(session().variableNamed(name).name().str());
            if (names.empty()) session().load({});
            for (const std::string& variable : variables) session().unset(variable);
            return 0;
        });
    }

    // The values written as a data-set file (as ddhost dataset save writes
    // it): what was written.
    py::object saveDataSet(const std::filesystem::path& file) {
        const std::filesystem::path path = given(file, "path");
        std::vector<ddm::host::LeftOut> leftOut;
        const std::size_t written = withoutGil(lock_, [&] {
            return ddm::host::saveDataSetFile(path.u8string(), session().dataSet(), session(), &leftOut);
        });
        Json out{{"saved", path.u8string()}, {"values", written}};
        if (!leftOut.empty()) {
            // Saved, but not whole: said at the save, not first at a load.
            out["leftOut"] = ddm::host::leftOutJson(leftOut);
            const std::string notice = "save: " + ddm::host::leftOutText(leftOut);
            if (PyErr_WarnEx(PyExc_UserWarning, notice.c_str(), 2) != 0) throw py::error_already_set();
        }
        return toPython(out);
    }

    // What the variables named hold now (nothing: never set), and putting
    // that back.
    using Saved = std::vector<std::pair<std::string, std::optional<CDDCommonVariant>>>;
    Saved save(const py::dict& values) {
        std::vector<std::string> names;
        for (const auto& [key, value] : values) names.push_back(py::str(key).cast<std::string>());
        return withoutGil(lock_, [&] {
            Saved saved;
            for (const std::string& name : names) {
                const CDDObject* item = session().find(name);
                if (!item) continue;  // set() refuses it
                const std::string variable = item->getcDefinition()->name().str();
                saved.emplace_back(variable, session().value(variable));
            }
            return saved;
        });
    }
    void restore(const Saved& saved) {
        withoutGil(lock_, [&] {
            for (const auto& [name, value] : saved) {
                if (value)
                    session().set(name, *value);
                else
                    session().unset(name);
            }
            return 0;
        });
    }

    // --- the answers

    py::object catalogue(const std::optional<std::string>& kind, bool relations, bool where) {
        ddm::host::CatalogueOptions options;
        if (kind) options.kind = ddm::host::kindNamed(oneOf("kind", *kind, ddm::host::kindNames()));
        options.relations = relations;
        if (where) options.where = ddhost::bindingSource;
        return written([&](JsonTape& out) { ddm::host::catalogueJson(session(), options, out); });
    }

    py::object describe(const py::args& items) {
        const std::vector<std::string> names = namesOf(items);
        if (names.empty()) throw UsageError("describe needs an item: describe(NAME_OR_ID, ...)");
        return written([&](JsonTape& out) { ddm::host::describeJson(session(), names, out); });
    }

    py::object validity(const py::args& items, const std::optional<std::string>& validitySwitch) {
        const std::vector<std::string> names = namesOf(items);
        std::optional<enumDDObjectKind> viaSwitch;
        if (validitySwitch)
            viaSwitch = ddm::host::kindNamed(oneOf("switch", *validitySwitch, ddm::host::switchKindNames()));
        return written([&](JsonTape& out) { ddm::host::validityJson(session(), names, out, viaSwitch); });
    }

    // Each run starts from the values set and leaves them as they were: it
    // runs on a session of its own, so that what its person does meanwhile
    // (describe an item, set a value, from the callback or another thread)
    // goes to the device's session.
    py::object run(py::handle method, const py::iterable& answers, const py::object& abortAfter, bool ignoreAbort,
                   const py::object& ask, const py::object& stop) {
        const std::string name = itemName(method);
        if (py::isinstance<py::str>(answers)) throw py::type_error("answers takes a list of answers, not a str");
        std::deque<Given> scripted;
        std::size_t index = 0;
        for (py::handle given : answers) {
            scripted.push_back(givenOf(given, "answers[" + std::to_string(index++) + "]"));
        }
        if (!ask.is_none() && !scripted.empty()) throw UsageError("a run takes answers or ask, not both");
        const std::size_t count = abortCount(abortAfter);
        ddm::host::ScriptedPerson listed(std::move(scripted));
        bool notMethod = false;
        const Json out = onRunSession([&](Session& session) {
            const CDDDefinition& item = *session.item(name).getcDefinition();
            notMethod = item.getKind() != DD_OBJECT_METHOD;
            PythonPerson person(session, ask, stop);
            const auto device = ddm::host::deviceFor(session);
            ddm::host::RunOptions options;
            options.person = ask.is_none() && stop.is_none() ? static_cast<ddm::host::Person*>(&listed) : &person;
            options.abortAfter = count;
            options.ignoreAbort = ignoreAbort;
            options.device = device.get();
            const ddm::host::MethodResult result = ddm::host::runMethod(session, item, options);
            if (result.refusal) throw UsageError(std::string("answers: ") + result.refusal->what());
            return ddm::host::methodRunJson(session, result, session.takeErrors(), session.language());
        });
        py::object converted = toPython(out);
        if (notMethod) {
            py::object error = exceptions().host("\"" + name + "\" is no method: the module ran nothing (result " +
                                                 std::to_string(out["result"].get<int>()) + ")");
            error.attr("answer") = converted;
            PyErr_SetObject(exceptions().host.ptr(), error.ptr());
            throw py::error_already_set();
        }
        if (listed.left() > 0) {
            const std::string notice = "answers: " + listed.unused(languageOf(languageCode_));
            if (PyErr_WarnEx(PyExc_UserWarning, notice.c_str(), 2) != 0) throw py::error_already_set();
        }
        return converted;
    }

    py::object transfer(const std::string& direction, const py::object& abortAfter) {
        const auto named = ddm::host::directionNamed(oneOf("direction", direction, ddm::host::directionNames()));
        const std::size_t count = abortCount(abortAfter);
        return toPython(onRunSession([&](Session& session) {
            const auto device = ddm::host::deviceFor(session);
            ddm::host::RunOptions options;
            options.abortAfter = count;
            options.device = device.get();
            const ddm::host::TransferResult result = ddm::host::runTransfer(session, *named, options);
            return ddm::host::transferJson(session, result, *device, session.takeErrors(), session.language());
        }));
    }

    py::object info() {
        return answer([&] {
            Session& open = session();
            return ddm::host::informationJson(open.module(), open.language());
        });
    }

    // --- everyday tasks

    py::object params(const std::optional<std::string>& block, const std::optional<std::string>& menu) {
        ddm::host::ParamsOptions options;
        options.block = block.value_or("");
        options.menu = menu.value_or("");
        if (block && block->empty()) throw UsageError("block names no block");
        if (menu && menu->empty()) throw UsageError("menu names no menu");
        if (block && menu) throw UsageError("params takes a block or a menu, not both");
        return answer([&] { return ddm::host::paramsJson(session(), options); });
    }

    py::object find(const std::optional<std::string>& text, const std::optional<std::string>& reads) {
        if (text.has_value() == reads.has_value()) throw UsageError("find takes a text or reads, one of them");
        if (text && text->empty()) throw UsageError("text is empty: there is nothing to look for");
        if (reads) return answer([&] { return ddm::host::readersJson(session(), *reads); });
        return answer([&] { return ddm::host::findJson(session(), *text); });
    }

    // The device's values against a second state: the same values with
    // `against` set (each judged as set() judges it), in this module or in
    // another one.
    py::object diff(const py::args& items, const std::optional<py::dict>& against, const py::object& againstFile,
                    const std::optional<std::filesystem::path>& againstModule, bool reads,
                    const std::optional<std::string>& validitySwitch) {
        const std::optional<std::filesystem::path> againstValues = pathOf(againstFile, "against_values");
        if (!against && !againstValues && !againstModule) {
            throw UsageError("diff needs a second state: against, against_values or against_module");
        }
        const std::optional<std::filesystem::path> valuesFile =
            againstValues ? std::optional(given(*againstValues, "against_values")) : std::nullopt;
        ddm::host::DiffOptions options;
        options.items = namesOf(items);
        options.reads = reads;
        if (validitySwitch)
            options.viaSwitch = ddm::host::kindNamed(oneOf("switch", *validitySwitch, ddm::host::switchKindNames()));
        const GivenValues changed = against ? givenValues(*against) : GivenValues();
        std::unique_ptr<refhost::LoadedModule> other;
        if (againstModule) other = std::make_unique<refhost::LoadedModule>(given(*againstModule, "against_module"));
        return answer([&] {
            Session& before = session();
            const auto after = ddm::host::secondSession(before, other.get(), [&](Session& second) {
                try {
                    // A data-set file's values as ddhost diff --against-values takes them.
                    if (valuesFile) second.load(ddm::host::loadDataSetFile(valuesFile->u8string(), second));
                    checkAndSet(second, changed);
                } catch (const Refusal& refusal) {
                    throw UsageError(std::string(valuesFile ? "against_values: " : "against: ") + refusal.what());
                }
            });
            return ddm::host::diffJson(before, *after, options);
        });
    }

    // --- a variable as a person reads it, from its description now

    py::object unit(const std::string& name) { return toPython(described(name, true)["unit"]); }
    py::object label(const std::string& name) { return toPython(described(name, false)["label"]); }
    py::object valueText(const std::string& name) { return toPython(described(name, true)["valueText"]); }
    // Its default, else its initial value (as start="defaults" takes it);
    // None without either.
    py::object defaultValue(const std::string& name) {
        const Json type = described(name, true)["type"];
        for (const char* member : {"default", "initialValue"}) {
            const auto found = type.find(member);
            if (found == type.end()) continue;
            return found->is_object() ? toPython(found->begin().value()) : toPython(*found);
        }
        return py::none();
    }

private:
    // The session of the open device; throws UsageError once it is closed.
    // Called with the device's lock held.
    Session& session() {
        if (!session_) throw UsageError("the device is closed");
        return *session_;
    }

    // The item described now, the members it lacks null; `variable`: it must
    // be a variable.
    Json described(const std::string& name, bool variable) {
        Json out = withoutGil(lock_, [&] {
            Session& open = session();
            if (variable) open.variableNamed(name);
            return ddm::host::describeJson(open, {name}).at(0);
        });
        for (const char* member : {"label", "unit", "valueText", "type"}) {
            if (!out.contains(member)) out[member] = nullptr;
        }
        return out;
    }

    // Does the work on a run session of the pool, which starts with the
    // device's values, without the GIL. The run is counted while the device's
    // session is held still, so that close() knows of it.
    template <class Work>
    Json onRunSession(Work work) {
        py::gil_scoped_release free;
        ddm::host::DataSet values;
        Session::Options options;
        std::optional<ddm::host::RunPool::Lease> run;
        {
            const std::lock_guard<std::recursive_mutex> held(lock_);
            Session& open = session();
            values = open.dataSet();
            options = Session::Options{open.context(), open.language()};
            run.emplace(runs_->lease());
        }
        return work(run->open(values, options));
    }

    static std::filesystem::path given(const std::filesystem::path& path, const char* argument = "module") {
        if (path.empty()) throw UsageError(std::string(argument) + " names no file");
        return std::filesystem::absolute(path);
    }

    // The values of a dict, each as the checker takes it.
    static GivenValues givenValues(const py::dict& values) {
        GivenValues given;
        for (const auto& [key, value] : values) {
            if (!py::isinstance<py::str>(key)) throw py::type_error("a variable is named by a str");
            const std::string name = key.cast<std::string>();
            given.emplace_back(name, givenOf(value, name));
        }
        return given;
    }

    // Judges every value against its variable, then sets them all: none when
    // one is refused.
    static void checkAndSet(Session& session, const GivenValues& given,
                            ddm::host::Source source = ddm::host::Source::Setting, Language typedIn = Language::AsGiven,
                            bool asEdit = false) {
        std::vector<std::pair<std::string, CDDCommonVariant>> checked;
        for (const auto& [name, value] : given) {
            const CDDDefinition& variable = session.variableNamed(name);
            // An edit as the panel's: only of what a person may write now.
            if (asEdit) ddm::host::refuseUnlessWritable(session.variable(variable), session.language(), typedIn);
            checked.emplace_back(variable.name().str(), session.check(variable, value, source, typedIn));
        }
        for (const auto& [name, value] : checked) session.set(name, value);
    }

    static Language languageOf(const std::optional<std::string>& code) {
        if (!code) return Language::AsGiven;
        oneOf("lang", *code, ddm::host::languageCodes());
        return *ddm::host::parseLanguage(*code);
    }

    static std::vector<std::string> namesOf(const py::args& items) {
        std::vector<std::string> out;
        for (py::handle item : items) out.push_back(itemName(item));
        return out;
    }

    void loadValues(const std::filesystem::path& file);

    // The answer made without the GIL, as Python values.
    template <class Make>
    py::object answer(Make make) {
        return toPython(withoutGil(lock_, make));
    }

    // The same for an answer written into a tape (describe, validity,
    // catalogue). It is written into the spare tape when no other answer has
    // it, so that a large answer's room is not made anew each time (taken and
    // given back with the GIL held, which guards it).
    template <class Write>
    py::object written(Write write) {
        JsonTape out = std::exchange(spare_, JsonTape());
        out.clear();
        withoutGil(lock_, [&] {
            write(out);
            return 0;
        });
        py::object converted = toPython(out);
        if (out.room() > spare_.room()) spare_ = std::move(out);
        return converted;
    }

    std::filesystem::path path_;
    std::unique_ptr<refhost::LoadedModule> module_;
    std::optional<std::string> languageCode_;
    Context context_;
    std::unique_ptr<Session> session_;          // after the module it uses; null once closed
    std::recursive_mutex lock_;                 // the device's session's
    JsonTape spare_;                            // see written()
    std::unique_ptr<ddm::host::RunPool> runs_;  // the runs on this device's module; null once closed
};

void Device::loadValues(const std::filesystem::path& file) {
    try {
        session_->load(ddm::host::loadDataSetFile(given(file, "values").u8string(), *session_));
    } catch (const Refusal& refusal) {
        throw UsageError(std::string("values: ") + refusal.what());
    }
}

// `with device.setting(NAME=VALUE, ...):` the values hold for the block and
// are put back as they were when it ends, however it ends.
class Setting {
public:
    Setting(py::object device, py::dict values) : device_(std::move(device)), values_(std::move(values)) {}

    py::object enter() {
        Device& device = device_.cast<Device&>();
        Device::Saved saved = device.save(values_);
        device.set(values_);
        saved_ = std::move(saved);
        return device_;
    }

    // None: an exception from the block passes on.
    void exit(const py::args&) {
        Device& device = device_.cast<Device&>();
        // A device closed in the block keeps nothing to put back.
        if (saved_ && !device.closed()) device.restore(*saved_);
        saved_.reset();
    }

private:
    py::object device_;
    py::dict values_;
    std::optional<Device::Saved> saved_;
};

py::dict merged(const std::optional<py::dict>& values, const py::kwargs& more) {
    py::dict all;
    if (values) {
        for (const auto& [key, value] : *values) all[key] = value;
    }
    for (const auto& [key, value] : more) all[key] = value;
    return all;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() =
        "The vortex flowmeter's device description module in the reference host: the answers of ddhost (catalogue, "
        "describe, validity, run, transfer, info, params, find, diff) as dicts and lists, for a device whose values "
        "a script sets.";
    m.attr("__version__") = DDM_VERSION_TEXT;
#if !defined(_WIN32)
    // A module proven by an earlier process is not tried again.
    refhost::keepProofsIn(refhost::userProofMemory());
#endif
    addCodes(m);
    // The words the arguments take, from the word table (host/words.def), for
    // the stubs' Literal types to be checked against.
    py::dict words;
    words["lang"] = ddm::host::languageCodes();
    words["start"] = ddm::host::startNames();
    words["direction"] = ddm::host::directionNames();
    words["switch"] = ddm::host::switchKindNames();
    words["kind"] = ddm::host::kindNames();
    m.attr("_words") = words;

    Exceptions& types = exceptions();
    types.error = newException(m, "Error", py::make_tuple(py::handle(PyExc_Exception)),
                               "What the module refused or could not do.");
    types.usage = newException(m, "UsageError", py::make_tuple(types.error, py::handle(PyExc_ValueError)),
                               "Input the host refuses: an unknown item or variable, a value the variable's type "
                               "cannot hold, an argument it does not know.");
    types.moduleLoad = newException(m, "ModuleLoadError", py::make_tuple(types.error, py::handle(PyExc_OSError)),
                                    "A module file that does not load or lacks an export.");
    types.host = newException(m, "HostError", py::make_tuple(types.error, py::handle(PyExc_RuntimeError)),
                              "A failure inside the host or the module. A run of an item that is no method "
                              "carries the run's answer in `answer`.");
    py::register_exception_translator([](std::exception_ptr failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const py::error_already_set&) {
            throw;  // a Python exception, a callback's among them: as it is
        } catch (const py::builtin_exception&) {
            throw;  // TypeError and the like, and MemoryError: pybind11's own translation
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const UsageError& e) {
            setError(exceptions().usage, e.what());
        } catch (const Refusal& e) {
            const bool usage = ddm::host::refusalFace(e.kind()).exception == ddm::host::RefusalFace::PythonError::Usage;
            setError(usage ? exceptions().usage : exceptions().host, e.what());
        } catch (const refhost::ModuleLoadError& e) {
            setError(exceptions().moduleLoad, e.what());
        } catch (const std::exception& e) {
            setError(exceptions().host, e.what());
        }
    });

    // Setting first, so that the signature of Device.setting names it.
    py::class_<Setting>(m, "Setting", "The values of a `with device.setting(...)` block")
        .def("__enter__", &Setting::enter)
        .def("__exit__", &Setting::exit);

    py::class_<Device>(m, "Device",
                       "A device: the module loaded into the reference host, and the values of its variables, "
                       "kept between calls until it is closed (close(), or the end of a with block). Every answer "
                       "is ddhost's for these values.")
        .def_property_readonly("module", &Device::path, "The module file loaded")
        .def_property_readonly("lang", &Device::language, "The texts' language (None: as the module gives them)")
        .def_property_readonly("context", &Device::context, "The context the module is asked in")
        .def_property_readonly("closed", &Device::closed, "Whether the device is closed")
        .def("close", &Device::close,
             "Lets the module and the values go; every call but close() then raises UsageError. Refused while a "
             "run goes on.")
        .def("__enter__", [](py::object device) { return device; })
        .def(
            "__exit__", [](Device& device, const py::args&) { device.close(); },
            "Closes the device; an exception from the block passes on")
        .def(
            "set",
            [](Device& device, std::optional<py::dict> values, const py::kwargs& more) {
                device.set(merged(values, more));
            },
            py::arg("values") = py::none(), py::pos_only(),
            "Sets variables' values, each judged as the variable's type takes it: an int or a float as a number, a "
            "str as typed (a number, an enumerator's description in any language, or a text variable's text). A "
            "value the variable cannot take, or a name that is no variable, raises UsageError and sets nothing.")
        .def(
            "edit",
            [](Device& device, std::optional<py::dict> values, const py::kwargs& more) {
                device.edit(merged(values, more));
            },
            py::arg("values") = py::none(), py::pos_only(),
            "Sets parameters as a person edits them in the panel: a variable read-only in the present state raises "
            "HostError; each value judged by its type, the description's ranges in the present state, its options "
            "and its length; a str as typed in the device's language (a decimal comma in de, fr, it and es). A "
            "value an edit cannot take raises UsageError and sets nothing. The post-edit actions are not run (see "
            "describe()'s postEditActions and run()).")
        .def("get", &Device::get, py::arg("name"),
             "A variable's value as set; when never set the int 0 (the empty str for a text variable); a float that "
             "is not finite as float('inf'), float('-inf') or float('nan')")
        .def("save", &Device::saveDataSet, py::arg("path"),
             "Writes the values as a data-set file, the one open(values=...), ddhost --values and the panel read "
             "(never the codes): as a whole, a link's target, the file's mode and hard links kept. A folder, FIFO, "
             "device or socket, a /proc/PID/fd, /dev/fd or /dev/std* path, a file this process holds open or a "
             "place it may not write raises UsageError, nothing written; a failure to write raises HostError, the "
             "file as it was. {\"saved\": path, \"values\": how many}, and \"leftOut\" (with a UserWarning) naming "
             "the values a load would refuse, which the file leaves out")
        .def(
            "reset",
            [](Device& device, const py::args& names) {
                std::vector<std::string> variables;
                for (py::handle name : names) {
                    if (!py::isinstance<py::str>(name)) throw py::type_error("a variable is named by a str");
                    variables.push_back(name.cast<std::string>());
                }
                device.reset(variables);
            },
            "Variables back to never set (reading as the int 0): those named, or all")
        .def(
            "setting",
            [](Device& device, std::optional<py::dict> values, const py::kwargs& more) {
                return Setting(py::cast(&device), merged(values, more));
            },
            py::arg("values") = py::none(), py::pos_only(),
            "A context manager: the values hold for the block, then are as they were before it")
        .def("unit", &Device::unit, py::arg("name"), "A variable's unit in the present state (None: none)")
        .def("default", &Device::defaultValue, py::arg("name"),
             "A variable's default (else its initial value) as the description gives it now (None: none)")
        .def("label", &Device::label, py::arg("name"), "An item's label in the device's language (None: none)")
        .def("value_text", &Device::valueText, py::arg("name"),
             "A variable's value as its display format writes it (None: never set)")
        .def("catalogue", &Device::catalogue, py::kw_only(), py::arg("kind") = py::none(), py::arg("relations") = false,
             py::arg("where") = false,
             "The registered items in registration order: {\"items\": [...]}; kind: only the items of this kind "
             "(\"variable\", \"menu\", ...); relations: also the request, reply and variable relations; where: also "
             "each item's source file")
        .def("describe", &Device::describe,
             "Each item's attributes now, by its name or id: a list, one dict an item, with \"reads\"")
        .def("validity", &Device::validity, py::kw_only(), py::arg("switch") = py::none(),
             "Each item's validity and reads and the error reports: {\"items\": [...], \"errors\": [...]}; "
             "switch: \"variable\", \"menu\" or \"method\" to ask that switch instead of the item's own")
        .def("params", &Device::params, py::kw_only(), py::arg("block") = py::none(), py::arg("menu") = py::none(),
             "The parameter list, one dict a variable (for a DataFrame): every variable the root menus reach, or "
             "the variables of a block (block) or those a menu reaches (menu); the rows of ddhost params")
        .def("find", &Device::find, py::arg("text") = py::none(), py::kw_only(), py::arg("reads") = py::none(),
             "The items whose name, label, help or enumerator description holds the text, in any language and "
             "regardless of case; or (reads) the items and relations that read a variable")
        .def("diff", &Device::diff, py::kw_only(), py::arg("against") = py::none(),
             py::arg("against_values") = py::none(), py::arg("against_module") = py::none(), py::arg("reads") = false,
             py::arg("switch") = py::none(),
             "What differs, item by item and attribute by attribute, between the device's values and a second "
             "state: those values with against (a dict, as set takes it) set, or loaded from a data-set file "
             "(against_values, as ddhost diff --against-values loads it), or in another module file "
             "(against_module); the items by name or id (default: all). reads: also what each item read; switch: "
             "the validity through that switch")
        .def("run", &Device::run, py::arg("method"), py::kw_only(), py::arg("answers") = py::tuple(),
             py::arg("abort_after") = py::none(), py::arg("ignore_abort") = false, py::arg("ask") = py::none(),
             py::arg("stop") = py::none(),
             "Runs a method (by name or id) against the reference host; the values are as they were afterwards. "
             "answers: what the user answers, in order; abort_after: the abort test asks to stop from its N-th "
             "call on; ignore_abort: abort requests do not stop it. ask(question) in place of the answers: handed "
             "each call that shows or asks something (as `calls` shows it; for a prompt also its variable as "
             "`item`), it returns the answer (None: none); an answer the variable cannot take is asked again with "
             "`error` saying why. stop(): asked at every abort test, true to stop the run.")
        .def("transfer", &Device::transfer, py::arg("direction"), py::kw_only(), py::arg("abort_after") = py::none(),
             "Makes a whole transfer, \"upload\" or \"download\", against the reference device; abort_after: the "
             "host asks to stop from its N-th question on. The values are as they were afterwards")
        .def("info", &Device::info, "The module information object's answers, one member per getter")
        .def("__repr__", [](Device& device) {
            return "<vortex_flowmeter_dd.Device " + device.path() + " lang=" + device.language().value_or("None") +
                   (device.closed() ? " closed>" : ">");
        });

    m.def(
        "open",
        [](std::optional<std::filesystem::path> module, std::optional<std::string> lang, const py::object& context,
           const std::string& start, std::optional<std::filesystem::path> values) {
            return std::make_unique<Device>(module, lang, contextOf(context), start, values);
        },
        py::arg("module") = py::none(), py::kw_only(), py::arg("lang") = py::none(), py::arg("context") = 1,
        py::arg("start") = "never-set", py::arg("values") = py::none(),
        "Loads the module file (default: the one beside this Python module) into the reference host. lang: en, de, "
        "fr, it or es shows every text in that language (its part in it, else its English part); None keeps them "
        "as the module gives them. context: the context the module is asked in. start: \"never-set\" (every "
        "variable reads as the int 0) or \"defaults\" (the description's defaults). values: a data-set file "
        "whose values the variables then take. A Device is a context manager: `with open() as device:` closes it "
        "at the end of the block.");
}
