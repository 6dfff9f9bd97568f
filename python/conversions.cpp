/*
 * Turns Python arguments into the host's C++ values and refuses those that do not fit. A wrong
 * Python type raises TypeError, a number out of range, an unlisted word or an empty path
 * UsageError, and an empty list of items a Refusal. Bounded numbers go through wholeOf, item names
 * through itemName. Both, like givenOf, turn bool away explicitly, because Python counts True and
 * False as ints.
 */
#include "python/conversions.h"

#include <cstdint>

#include "host/session/values.h"
#include "host/words.h"
#include "python/errors.h"

namespace ddpy {

namespace py = pybind11;
using ddm::host::Given;
using ddm::host::Language;

std::string typeName(py::handle value) { return py::str(py::type::of(value).attr("__name__")).cast<std::string>(); }

Given givenOf(py::handle value, const std::string& what) {
    if (py::isinstance<py::str>(value)) return Given::ofText(value.cast<std::string>());
    if (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)) {
        // Passed on as decimal digits, so an int beyond 64 bits is not cut to a C++ type here.
        return Given::ofWhole(py::str(value).cast<std::string>());
    }
    if (py::isinstance<py::float_>(value)) return Given::ofReal(value.cast<double>());
    throw py::type_error(what + " takes an int, a float or a str, not " + typeName(value));
}

GivenValues givenValues(const py::dict& values) {
    GivenValues given;
    for (const auto& [key, value] : values) {
        if (!py::isinstance<py::str>(key)) throw py::type_error("a variable is named by a str");
        const std::string name = key.cast<std::string>();
        // The variable's name doubles as the subject of givenOf's error message, so the caller
        // sees which entry was wrong.
        given.emplace_back(name, givenOf(value, name));
    }
    return given;
}

py::dict merged(const std::optional<py::dict>& values, const py::kwargs& more) {
    py::dict all;
    if (values) {
        for (const auto& [key, value] : *values) all[key] = value;
    }
    // Keywords are written last and win: {"a": 1} with a=2 gives 2. The caller's own dict is left
    // unchanged, since all is a new one.
    for (const auto& [key, value] : more) all[key] = value;
    return all;
}

std::string itemName(py::handle item) {
    if (py::isinstance<py::str>(item)) return item.cast<std::string>();
    // An id becomes its digits, 1234 giving "1234", so names and ids travel on in one list of
    // strings.
    if (py::isinstance<py::int_>(item) && !py::isinstance<py::bool_>(item)) return py::str(item).cast<std::string>();
    throw py::type_error("an item is named by its name (str) or its id (int), not " + typeName(item));
}

std::vector<std::string> namesOf(const py::args& items) {
    std::vector<std::string> out;
    for (py::handle item : items) out.push_back(itemName(item));
    return out;
}

std::vector<std::string> someItemsOf(const py::args& items, const char* call, ddm::host::Language language) {
    std::vector<std::string> out = namesOf(items);
    // Tested after the conversion, so an item of a wrong type raises TypeError before this.
    if (out.empty()) {
        throw ddm::host::Refusal(ddm::host::Refusal::Kind::BadValue, ddm::host::RefusalText::NeedsItem,
                                 {call, std::string(call) + "(NAME_OR_ID, ...)"}, ddm::host::messageLanguage(language));
    }
    return out;
}

// Both bounds are inclusive. The range text only words the message and is not compared with from
// and to, so change them together.
long long wholeOf(const py::handle& value, const char* argument, long long from, long long to, const char* range) {
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) {
        throw py::type_error(std::string(argument) + " takes an int, not " + typeName(value));
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    // A result of -1 may be the number itself or an error, and only the pending exception tells
    // them apart. A number too large for long long raises none; it sets overflow, which the next
    // test catches.
    if (number == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow != 0 || number < from || number > to) {
        throw UsageError(std::string(argument) + " takes " + range + ", not " +
                         py::str(value).cast<std::string>().substr(0, 40));
    }
    return number;
}

Context contextOf(const py::object& context) {
    static const std::string range =
        "a whole number from " + std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX);
    return static_cast<Context>(wholeOf(context, "context", INT32_MIN, INT32_MAX, range.c_str()));
}

std::size_t abortCount(const py::object& abortAfter) {
    // None becomes 0, which no count given can be, as those start at 1.
    if (abortAfter.is_none()) return 0;
    return static_cast<std::size_t>(wholeOf(abortAfter, "abort_after", 1, INT64_MAX, "a count from 1"));
}

std::optional<std::filesystem::path> pathOf(const py::object& path, const char* argument) {
    if (path.is_none()) return std::nullopt;
    // Tested before fsdecode so that the message can name the argument. It also turns away bytes,
    // which fsdecode itself would accept.
    if (!py::isinstance<py::str>(path) && !py::hasattr(path, "__fspath__")) {
        throw py::type_error(std::string(argument) + " takes a path (a str or an os.PathLike), not " + typeName(path));
    }
    return py::module_::import("os").attr("fsdecode")(path).cast<std::string>();
}

std::filesystem::path given(const std::filesystem::path& path, const char* argument) {
    if (path.empty()) throw UsageError(std::string(argument) + " names no file");
    // Resolved against the working directory of this moment, so a later change of directory does
    // not move the path. The file need not exist.
    return std::filesystem::absolute(path);
}

std::string oneOf(const char* argument, const std::string& given, const std::vector<std::string>& names) {
    // The match is exact, case included.
    for (const std::string& name : names) {
        if (given == name) return given;
    }
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    throw UsageError(std::string(argument) + " is one of " + list + ", not \"" + given.substr(0, 40) + "\"");
}

Language languageOf(const std::optional<std::string>& code) {
    if (!code) return Language::AsGiven;
    // Called for its exception alone. The dereference below needs parseLanguage to know each code
    // that languageCodes() lists.
    oneOf("lang", *code, ddm::host::languageCodes());
    return *ddm::host::parseLanguage(*code);
}

}  // namespace ddpy
