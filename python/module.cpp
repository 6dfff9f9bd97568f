// vortex_flowmeter_dd: the reference host as a Python module, for scripted
// tests of the device description. A Device (device.h) keeps one session for
// as long as it lives and answers each question with ddhost's answer, as
// dicts and lists. The binding's own parts are only the conversions at its
// edge (conversions.h: Python objects into what the one checker judges;
// to_python.h: JSON into Python objects). Here: the module's definition, its
// codes, words, exceptions and classes.

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/json/item_json.h"
#include "host/module_loader.h"
#include "host/words.h"
#include "module/version.h"
#include "python/conversions.h"
#include "python/device.h"
#include "python/errors.h"
#include "python/to_python.h"

namespace {

namespace py = pybind11;
using ddpy::Device;
using ddpy::Setting;

// --- the library's codes as IntEnums: the kinds of items, the type codes
// and the handling codes, named as the answers name them ("item-array":
// ITEM_ARRAY). The class codes have no names in the library: they stay ints.
// The answers' conversion (to_python.cpp) puts them in.

std::string memberName(std::string name) {
    // A hyphen cannot stand in a Python identifier, so it becomes an underscore; "write" simply
    // gives "WRITE". The cast to unsigned char is needed because toupper is undefined for a
    // negative char.
    for (char& c : name) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Builds the type through the functional form of enum.IntEnum, from a list of (name, code) pairs.
// Members compare equal to plain ints, so scripts may use either. Two members that end up with one
// name make the call raise; two names for one code make the second an alias of the first.
py::object newIntEnum(py::module_& m, const char* name, const std::vector<std::pair<std::string, int>>& members,
                      const char* doc) {
    py::list pairs;
    for (const auto& [member, code] : members) pairs.append(py::make_tuple(memberName(member), code));
    // The module name is passed because enum would otherwise guess it from the calling Python
    // frame, which is not this module's; pickle finds an enum member through that name.
    py::object type = py::module_::import("enum").attr("IntEnum")(name, pairs, py::arg("module") = m.attr("__name__"));
    type.attr("__doc__") = doc;
    // The type is both published here and returned for ddpy::codes(), which holds its own
    // reference: a script that rebinds the attribute does not change what the answers are
    // converted with.
    m.attr(name) = type;
    return type;
}

// Fills the shared ddpy::codes() that toPython reads. The conversion calls the type with the
// number it finds, and an IntEnum raises ValueError for a number without a member, so these enums
// have to cover the kinds and type codes the answers hold.
void addCodes(py::module_& m) {
    ddpy::Codes& enums = ddpy::codes();
    std::vector<std::pair<std::string, int>> kinds, types;
    // The result of kindNamed() is dereferenced unchecked: each name that kindNames() lists must
    // be one that kindNamed() finds.
    for (const std::string& name : ddm::host::kindNames()) kinds.emplace_back(name, *ddm::host::kindNamed(name));
    // The type codes are found by trying 0 to 31 and keeping those with a name; an empty name
    // marks a code to skip, so gaps are fine. A type code of 32 or more would get no member until
    // this bound is raised.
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

}  // namespace

// Runs when Python imports _core. An exception that leaves this body makes the import fail with
// ImportError, so a script does not get a half-filled module. The enums and exception types are
// made before the functions that need them are bound.
PYBIND11_MODULE(_core, m) {
    m.doc() =
        "The vortex flowmeter's device description module in the reference host: the answers of ddhost (catalogue, "
        "describe, validity, run, transfer, info, params, find, diff) as dicts and lists, for a device whose values "
        "a script sets.";
    m.attr("__version__") = DDM_VERSION_TEXT;
    addCodes(m);
    // The words the arguments take, from the word table (host/words.def), for
    // the stubs' Literal types to be checked against.
    py::dict words;
    // Each assignment converts the library's C++ value into a Python object at once
    // (pybind11/stl.h does this for standard containers), so _words is a snapshot taken at import.
    words["lang"] = ddm::host::languageCodes();
    words["start"] = ddm::host::startNames();
    words["direction"] = ddm::host::directionNames();
    words["switch"] = ddm::host::switchKindNames();
    // These keep the library's spelling, as arguments such as catalogue(kind=...) take it:
    // "item-array" here, where the Kind enum has ITEM_ARRAY.
    words["kind"] = ddm::host::kindNames();
    m.attr("_words") = words;

    // Has to run before any bound function can throw: until then the handles in ddpy::exceptions()
    // are null, and the translator would have no type to raise.
    ddpy::addExceptions(m);

    // Setting first, so that the signature of Device.setting names it.
    py::class_<Setting>(m, "Setting", "The values of a `with device.setting(...)` block")
        .def("__enter__", &Setting::enter)
        .def("__exit__", &Setting::exit);

    // No py::init is bound, so calling Device() in Python raises TypeError and instances come from
    // open(). The class keeps pybind11's default holder, a unique_ptr, which is what open()
    // returns.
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
                // Because `values` is positional-only, a keyword of that name is not taken for the
                // dict: set(values=3) lands in `more` and names a variable called "values". None
                // arrives as an empty optional, and anything else that is not a dict is a
                // TypeError before this body runs.
                device.set(ddpy::merged(values, more));
            },
            py::arg("values") = py::none(), py::pos_only(),
            "Sets variables' values, each judged as the variable's type takes it: an int or a float as a number, a "
            "str as typed (a number, an enumerator's description in any language, or a text variable's text). A "
            "value the variable cannot take, or a name that is no variable, raises UsageError and sets nothing.")
        .def(
            "edit",
            [](Device& device, std::optional<py::dict> values, const py::kwargs& more) {
                // The input is gathered just as for set(); the stricter judging is in
                // Device::edit.
                device.edit(ddpy::merged(values, more));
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
             "device or socket, a /proc/PID/fd, /dev/fd or /dev/std* path, a module file a device loaded, a file "
             "this process runs code from or a place it may not write raises UsageError, nothing written; a failure to "
             "write raises HostError, the "
             "file as it was. {\"saved\": path, \"values\": how many}, and \"leftOut\" (with a UserWarning) naming "
             "the values a load would refuse, which the file leaves out")
        .def(
            "reset",
            [](Device& device, const py::args& names) {
                // Names are gathered first and handed over in one call, so a wrong argument in the
                // middle raises before any variable is reset.
                std::vector<std::string> variables;
                for (py::handle name : names) {
                    // The explicit check is needed because pybind11's conversion to std::string
                    // also accepts bytes. The type_error passes through the translator in
                    // errors.cpp unchanged and arrives as a TypeError, not as a HostError.
                    if (!py::isinstance<py::str>(name)) throw py::type_error("a variable is named by a str");
                    variables.push_back(name.cast<std::string>());
                }
                // An empty list stands for all variables, so reset(*names) with an empty `names`
                // resets every one.
                device.reset(variables);
            },
            "Variables back to never set (reading as the int 0): those named, or all")
        .def(
            "setting",
            [](Device& device, std::optional<py::dict> values, const py::kwargs& more) {
                // py::cast finds the Python object that already wraps this device and returns a
                // new reference to it, not a second wrapper. The arguments are merged when
                // setting() is called, while Setting::enter waits for the with statement.
                return Setting(py::cast(&device), ddpy::merged(values, more));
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
            // With no language set, the text reads lang=None; for a closed device opened in German
            // it ends in " lang=de closed>".
            return "<vortex_flowmeter_dd.Device " + device.path() + " lang=" + device.language().value_or("None") +
                   (device.closed() ? " closed>" : ">");
        });

    // Works in three stages: Python objects are converted with the GIL held, the module is loaded
    // without it, and warnings are raised with it again. pybind11 has turned the paths and strings
    // into C++ values before the body starts.
    m.def(
        "open",
        [](std::optional<std::filesystem::path> module, std::optional<std::string> lang, const py::object& context,
           const std::string& start, std::optional<std::filesystem::path> values, bool uncheckedModule) {
            // Done before the GIL is released, since it reads a Python object; a context it
            // refuses also raises before any module is loaded.
            const Context asked = ddpy::contextOf(context);
            // The device takes no Python object: its module file's load (the
            // check, the wait for the file's times, the system's loader) and
            // its session's making let other threads go on.
            std::unique_ptr<Device> device;
            {
                // The inner block sets how long the GIL is given up. Its end takes the GIL back,
                // also when the Device constructor throws, so the translator can safely set a
                // Python error for a failed load.
                py::gil_scoped_release free;
                device = std::make_unique<Device>(
                    module, lang, asked, start, values,
                    uncheckedModule ? refhost::ModuleCheck::unchecked : refhost::ModuleCheck::digest);
            }
            // If this throws, for instance because a script turns warnings into errors, the
            // unique_ptr destroys the new device and open() raises.
            device->warnOpened();  // a warning is a Python object: with the GIL
            // Ownership moves to the Python object, so the device lives as long as something in
            // Python refers to it.
            return device;
        },
        py::arg("module") = py::none(), py::kw_only(), py::arg("lang") = py::none(), py::arg("context") = 1,
        py::arg("start") = "never-set", py::arg("values") = py::none(), py::arg("unchecked_module") = false,
        "Loads the module file (default: the one beside this Python module) into the reference host. lang: en, de, "
        "fr, it or es shows every text in that language (its part in it, else its English part); None keeps them "
        "as the module gives them. context: the context the module is asked in. start: \"never-set\" (every "
        "variable reads as the int 0) or \"defaults\" (the description's defaults). values: a data-set file "
        "whose values the variables then take. unchecked_module: load the module file (and a diff's against_module) "
        "unchecked, without the digest of its loaded bytes that the build writes into it, which is otherwise checked "
        "before any of its code runs (a file that carries none raises ModuleLoadError); for a module built without a "
        "digest, trusted as it stands. A Device is a context manager: `with open() as device:` closes it "
        "at the end of the block.");
}
