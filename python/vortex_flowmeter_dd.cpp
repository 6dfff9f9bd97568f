// vortex_flowmeter_dd: the reference host as a Python module, for scripted
// tests of the device description. A Device holds what ddhost takes on its
// command line (the module, the language, the context and the variables'
// values); each question is asked through the function of tools/ that makes
// ddhost's answer, and the JSON it makes comes back as dicts and lists. The
// one piece of its own is that conversion, toPython.

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/language.h"
#include "host/module_loader.h"
#include "tools/item_commands.h"
#include "tools/method_json.h"
#include "tools/module_commands.h"
#include "tools/output.h"
#include "tools/run_command.h"
#include "tools/transfer_command.h"

#ifndef DDPY_MODULE_FILE_NAME
#error "DDPY_MODULE_FILE_NAME names the module file that the Python module loads from its own folder"
#endif

namespace {

namespace py = pybind11;
using ddhost::Json;
using ddhost::UsageError;
using ddm::host::Language;

// --- the exceptions: what ddhost refuses as bad input (its exit status 2), a
// module file that does not load, and a failure of the host or the module
// (exit status 1). Each carries the line ddhost writes, without "ddhost: ".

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

void setError(const py::object& type, const std::string& message) {
    PyErr_SetString(type.ptr(), ddhost::errorLine(message).c_str());
}

// --- JSON to Python

// ddhost's JSON as Python values: objects as dicts (in their order), arrays
// as lists. JSON has no NaN or infinity: such a number is None, as ddhost
// prints null.
py::object toPython(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean: return py::bool_(json.get<bool>());
        case Json::value_t::number_integer: return py::int_(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return py::int_(json.get<std::uint64_t>());
        case Json::value_t::number_float: {
            const double number = json.get<double>();
            return std::isfinite(number) ? py::object(py::float_(number)) : py::none();
        }
        case Json::value_t::string: {
            // Malformed UTF-8 becomes U+FFFD, as ddhost prints it.
            const std::string& text = json.get_ref<const std::string&>();
            PyObject* str = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
            if (!str) throw py::error_already_set();
            return py::reinterpret_steal<py::object>(str);
        }
        case Json::value_t::array: {
            py::list list;
            for (const Json& element : json) list.append(toPython(element));
            return std::move(list);
        }
        case Json::value_t::object: {
            py::dict dict;
            for (const auto& [member, value] : json.items()) dict[py::str(member)] = toPython(value);
            return std::move(dict);
        }
        default: return py::none();
    }
}

// --- Python to ddhost's input

// A number as ddhost's command line writes it: an int in decimal, a float as
// Python's repr (the shortest form that reads back as the same double;
// "inf" and "nan" are refused by ddhost as by --set).
std::optional<std::string> numberText(py::handle value) {
    if (py::isinstance<py::bool_>(value)) return std::nullopt;
    if (py::isinstance<py::int_>(value)) return py::str(value).cast<std::string>();
    if (py::isinstance<py::float_>(value)) return py::repr(value).cast<std::string>();
    return std::nullopt;
}

std::string typeName(py::handle value) { return py::str(py::type::of(value).attr("__name__")).cast<std::string>(); }

// An item: its name, or its id as ddhost reads one.
std::string itemName(py::handle item) {
    if (py::isinstance<py::str>(item)) return item.cast<std::string>();
    if (py::isinstance<py::int_>(item) && !py::isinstance<py::bool_>(item)) return py::str(item).cast<std::string>();
    throw py::type_error("an item is named by its name (str) or its id (int), not " + typeName(item));
}

// An answer to a method run, as --answer takes it: a number, or a str by its
// form ("12" is the int 12).
std::string answerText(py::handle answer) {
    if (py::isinstance<py::str>(answer)) return answer.cast<std::string>();
    if (auto number = numberText(answer)) return *number;
    throw py::type_error("an answer is an int, a float or a str, not " + typeName(answer));
}

// Arguments checked as ddhost checks the options they stand for; the message
// names the argument as ddhost names the option.
std::size_t abortCount(const std::optional<long long>& abortAfter) {
    if (!abortAfter) return 0;
    if (*abortAfter < 1)
        throw UsageError("abort_after: takes a count from 1, not " + ddhost::inQuotes(std::to_string(*abortAfter)));
    return static_cast<std::size_t>(*abortAfter);
}

std::string oneOf(const char* argument, const std::string& given, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (given == name) return given;
    }
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    throw UsageError(std::string(argument) + ": " + ddhost::inQuotes(given) + " is not one of " + list);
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

// --- the device

// What asks the module runs without the GIL, so that other Python threads go
// on meanwhile and a run's callbacks can take it. Each call makes a session of
// its own (a calculation object and a reference host), so calls of several
// threads share nothing but the loaded module.
template <class Ask>
auto withoutGil(Ask ask) {
    py::gil_scoped_release free;
    return ask();
}

// A variable's value as ddhost's command line gives it: --set NAME=VALUE (a
// number) or --text NAME=TEXT (a str).
struct Value {
    bool text = false;
    std::string written;
};

class Device {
public:
    Device(const std::optional<std::filesystem::path>& module, const std::optional<std::string>& language,
           Context context)
        : path_(module ? given(*module) : ownFolder() / DDPY_MODULE_FILE_NAME),
          module_(std::make_shared<refhost::LoadedModule>(path_)),
          languageCode_(language),
          language_(languageOf(language)),
          context_(context) {}

    std::string path() const { return path_.u8string(); }
    std::optional<std::string> language() const { return languageCode_; }
    Context context() const { return context_; }

    // --- values

    // Sets each variable's value, checked as ddhost checks --set and --text;
    // nothing changes when one is refused.
    void set(const py::dict& values) {
        std::map<std::string, Value> next = values_;
        for (const auto& [key, value] : values) {
            if (!py::isinstance<py::str>(key)) throw py::type_error("a variable is named by a str");
            const std::string name = key.cast<std::string>();
            if (py::isinstance<py::str>(value))
                next[name] = Value{true, value.cast<std::string>()};
            else if (auto number = numberText(value))
                next[name] = Value{false, *number};
            else
                throw py::type_error(name + " takes an int, a float or a str, not " + typeName(value));
        }
        // ddhost's error for a value it refuses
        withoutGil([&] { return ddhost::Session(*module_, stateOf(next)).context(); });
        values_ = std::move(next);
    }

    // The variable's value as set; the int 0 (as the host reads it) when
    // never set. An access code's value is never shown: "***" as ddhost masks
    // it.
    py::object get(const std::string& name) const {
        variable(name);
        const auto found = values_.find(name);
        if (found == values_.end()) return py::int_(0);
        if (ddhost::secretVariable(name)) return py::str(ddhost::kMasked);
        if (found->second.text) return py::str(found->second.written);
        const Json json = refhost::toJson(ddhost::valueOf(name, found->second.written));
        return toPython(json.begin().value());
    }

    // The variables back to never set (all of them when none is named).
    void reset(const std::vector<std::string>& names) {
        for (const std::string& name : names) variable(name);
        if (names.empty()) values_.clear();
        for (const std::string& name : names) values_.erase(name);
    }

    // What the variables hold now (nothing: never set), and putting that back.
    using Saved = std::vector<std::pair<std::string, std::optional<Value>>>;
    Saved save(const py::dict& values) const {
        Saved saved;
        for (const auto& [key, value] : values) {
            const std::string name = py::str(key).cast<std::string>();
            const auto found = values_.find(name);
            saved.emplace_back(name, found == values_.end() ? std::nullopt : std::optional<Value>(found->second));
        }
        return saved;
    }
    void restore(const Saved& saved) {
        for (const auto& [name, value] : saved) {
            if (value)
                values_[name] = *value;
            else
                values_.erase(name);
        }
    }

    // --- ddhost's subcommands

    py::object catalogue(const std::optional<std::string>& kind, bool relations, bool where) const {
        ddhost::CatalogueOptions options{relations, kind.value_or(""), where};
        if (kind) oneOf("kind", *kind, ddhost::kindNames());
        return answer([&] { return ddhost::catalogue(*module_, options); });
    }

    py::object describe(const py::args& items) const {
        const ddhost::ItemOptions options{stateOf(values_), names(items), ""};
        return answer([&] { return ddhost::describe(*module_, options); });
    }

    py::object validity(const py::args& items, const std::optional<std::string>& validitySwitch) const {
        const ddhost::ItemOptions options{
            stateOf(values_), names(items),
            validitySwitch ? oneOf("switch", *validitySwitch, {"variable", "menu", "method"}) : ""};
        return answer([&] { return ddhost::validity(*module_, options); });
    }

    py::object run(py::handle method, const py::iterable& answers, std::optional<long long> abortAfter,
                   bool ignoreAbort, const py::object& ask, const py::object& stop) const {
        ddhost::RunOptions options;
        options.state = stateOf(values_);
        options.method = itemName(method);
        if (py::isinstance<py::str>(answers)) throw py::type_error("answers takes a list of answers, not a str");
        for (py::handle given : answers) options.answers.push_back(answerText(given));
        options.abortAfter = abortCount(abortAfter);
        options.ignoreAbort = ignoreAbort;
        if (!ask.is_none() && !options.answers.empty()) throw UsageError("a run takes answers or ask, not both");
        // The callbacks run inside the run, which holds no GIL: they take it.
        // The Python objects stay here (the std::functions copy pointers).
        const py::object* person = &ask;
        const Language language = language_;
        if (!ask.is_none()) {
            options.ask = [person, language](const Json& call) -> std::optional<std::string> {
                py::gil_scoped_acquire gil;
                const py::object answer = (*person)(toPython(ddhost::inLanguage(call, language)));
                if (answer.is_none()) return std::nullopt;
                return answerText(answer);
            };
        }
        const py::object* stopper = &stop;
        if (!stop.is_none()) {
            options.stopRequested = [stopper] {
                py::gil_scoped_acquire gil;
                return static_cast<bool>(py::bool_((*stopper)()));
            };
        }
        const ddhost::Answer done = withoutGil([&] { return ddhost::runMethod(*module_, options); });
        py::object out = toPython(ddhost::inLanguage(done.json, language_));
        if (!done.failure.empty()) {
            py::object error = exceptions().host(ddhost::errorLine(done.failure));
            error.attr("answer") = out;
            PyErr_SetObject(exceptions().host.ptr(), error.ptr());
            throw py::error_already_set();
        }
        if (!done.notice.empty() && PyErr_WarnEx(PyExc_UserWarning, done.notice.c_str(), 1) != 0)
            throw py::error_already_set();
        return out;
    }

    py::object transfer(const std::string& direction, std::optional<long long> abortAfter) const {
        const ddhost::TransferOptions options{stateOf(values_), oneOf("direction", direction, {"upload", "download"}),
                                              abortCount(abortAfter)};
        return answer([&] { return ddhost::transfer(*module_, options); });
    }

    py::object info() const {
        return answer([&] { return ddhost::information(*module_); });
    }

private:
    static std::filesystem::path given(const std::filesystem::path& path) {
        if (path.empty()) throw UsageError("module: names no file");
        return std::filesystem::absolute(path);
    }

    static Language languageOf(const std::optional<std::string>& code) {
        if (!code) return Language::AsGiven;
        oneOf("lang", *code, {"en", "de", "fr", "it", "es"});
        return *ddm::host::parseLanguage(*code);
    }

    ddhost::DeviceState stateOf(const std::map<std::string, Value>& values) const {
        ddhost::DeviceState state;
        state.context = context_;
        for (const auto& [name, value] : values)
            (value.text ? state.texts : state.settings).push_back(name + "=" + value.written);
        return state;
    }

    static std::vector<std::string> names(const py::args& items) {
        std::vector<std::string> out;
        for (py::handle item : items) out.push_back(itemName(item));
        return out;
    }

    // Throws ddhost's error unless the name is a variable of the catalogue.
    void variable(const std::string& name) const {
        const bool isVariable = withoutGil([&] {
            ddhost::Session session(*module_, stateOf({}));
            return session.item(name).getcDefinition()->getKind() == DD_OBJECT_VARIABLE;
        });
        if (!isVariable) throw UsageError(ddhost::inQuotes(name) + " is no variable");
    }

    // The answer, in the device's language.
    template <class Make>
    py::object answer(Make make) const {
        return toPython(withoutGil([&] { return ddhost::inLanguage(make(), language_); }));
    }

    std::filesystem::path path_;
    std::shared_ptr<const refhost::LoadedModule> module_;
    std::optional<std::string> languageCode_;
    Language language_;
    Context context_;
    std::map<std::string, Value> values_;
};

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

    bool exit(const py::args&) {
        if (saved_) device_.cast<Device&>().restore(*saved_);
        saved_.reset();
        return false;  // an exception from the block passes on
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
        "describe, validity, run, transfer, info) as dicts and lists, for a device whose values a script sets.";

    Exceptions& types = exceptions();
    types.error = newException(m, "Error", py::make_tuple(py::handle(PyExc_Exception)),
                               "What the module refused or could not do; the message is ddhost's.");
    types.usage = newException(m, "UsageError", py::make_tuple(types.error, py::handle(PyExc_ValueError)),
                               "Input ddhost refuses: an unknown item or variable, a value the variable's type "
                               "cannot hold, an option it does not know.");
    types.moduleLoad = newException(m, "ModuleLoadError", py::make_tuple(types.error, py::handle(PyExc_OSError)),
                                    "A module file that does not load or lacks an export.");
    types.host = newException(m, "HostError", py::make_tuple(types.error, py::handle(PyExc_RuntimeError)),
                              "A failure inside the host or the module. A run of an item that is no method "
                              "carries ddhost's answer in `answer`.");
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
        } catch (const refhost::ModuleLoadError& e) {
            setError(exceptions().moduleLoad, e.what());
        } catch (const std::exception& e) {
            setError(exceptions().host, e.what());
        }
    });

    py::class_<Device>(m, "Device",
                       "A device: the module loaded into the reference host, and the values of its variables. "
                       "Every answer is ddhost's for these values (--set for a number, --text for a str).")
        .def_property_readonly("module", &Device::path, "The module file loaded")
        .def_property_readonly("lang", &Device::language, "The texts' language (None: as the module gives them)")
        .def_property_readonly("context", &Device::context, "The context the module is asked in")
        .def(
            "set",
            [](Device& device, std::optional<py::dict> values, const py::kwargs& more) {
                device.set(merged(values, more));
            },
            py::arg("values") = py::none(), py::pos_only(),
            "Sets variables' values: an int or a float as ddhost's --set takes it, a str as --text. A value the "
            "variable's type cannot hold, or a name that is no variable, raises UsageError and sets nothing.")
        .def("get", &Device::get, py::arg("name"), "A variable's value as set; the int 0 when never set")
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
            [](py::object device, std::optional<py::dict> values, const py::kwargs& more) {
                return Setting(std::move(device), merged(values, more));
            },
            py::arg("values") = py::none(), py::pos_only(),
            "A context manager: the values hold for the block, then are as they were before it")
        .def("catalogue", &Device::catalogue, py::kw_only(), py::arg("kind") = py::none(), py::arg("relations") = false,
             py::arg("where") = false, "As ddhost catalogue [--kind] [--relations] [--where]")
        .def("describe", &Device::describe, "As ddhost describe ITEM...: a list, one dict an item")
        .def("validity", &Device::validity, py::kw_only(), py::arg("switch") = py::none(),
             "As ddhost validity ITEM... [--switch variable|menu|method]")
        .def("run", &Device::run, py::arg("method"), py::kw_only(), py::arg("answers") = py::tuple(),
             py::arg("abort_after") = py::none(), py::arg("ignore_abort") = false, py::arg("ask") = py::none(),
             py::arg("stop") = py::none(),
             "As ddhost run METHOD [--answer]... [--abort-after N] [--ignore-abort]. ask(call) in place of the "
             "answers: handed each builtin call that shows or asks something (as `calls` shows it), it returns the "
             "answer (None: none). stop(): asked at every abort test, true to stop the run.")
        .def("transfer", &Device::transfer, py::arg("direction"), py::kw_only(), py::arg("abort_after") = py::none(),
             "As ddhost transfer upload|download [--abort-after N]")
        .def("info", &Device::info, "As ddhost info")
        .def("__repr__", [](const Device& device) {
            return "<vortex_flowmeter_dd.Device " + device.path() + " lang=" + device.language().value_or("None") + ">";
        });

    py::class_<Setting>(m, "Setting", "The values of a `with device.setting(...)` block")
        .def("__enter__", &Setting::enter)
        .def("__exit__", &Setting::exit);

    m.def(
        "open",
        [](std::optional<std::filesystem::path> module, std::optional<std::string> lang, Context context) {
            return Device(module, lang, context);
        },
        py::arg("module") = py::none(), py::kw_only(), py::arg("lang") = py::none(), py::arg("context") = 1,
        "Loads the module file (default: the one beside this Python module) into the reference host. lang: en, de, "
        "fr, it or es shows every text in that language as ddhost --lang does; None keeps them as the module gives "
        "them. context: the context the module is asked in, as --context.");
}
