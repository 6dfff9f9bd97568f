// Python objects into what the host takes: the values the one checker
// judges, items' names, whole numbers in their ranges, paths, and the words
// an argument is one of. A wrong type raises TypeError; a value out of its
// range or list, UsageError. Called with the GIL held.
#pragma once

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/language.h"
#include "host/session/values.h"
#include "platform/host/host_interfaces.h"

namespace ddpy {

// The name of a value's type ("int", "list").
std::string typeName(pybind11::handle value);

// A value for a variable, or an answer: a str as typed (a number, an
// enumerator's description, or a text variable's text), an int of any size
// in its digits, a float as it is. `what` names the argument in a message.
ddm::host::Given givenOf(pybind11::handle value, const std::string& what);

// Values for variables by name, before they are judged.
using GivenValues = std::vector<std::pair<std::string, ddm::host::Given>>;

// The values of a dict, each as the checker takes it.
GivenValues givenValues(const pybind11::dict& values);

// A dict of values and keyword arguments as one dict (the keywords last).
pybind11::dict merged(const std::optional<pybind11::dict>& values, const pybind11::kwargs& more);

// An item: its name, or its id.
std::string itemName(pybind11::handle item);

// Items, each by its name or id.
std::vector<std::string> namesOf(const pybind11::args& items);
// The items a call asks about, at least one: for none UsageError "CALL needs
// an item: CALL(NAME_OR_ID, ...)" in the language, as ddhost and the panel
// refuse it.
std::vector<std::string> someItemsOf(const pybind11::args& items, const char* call, ddm::host::Language language);

// A whole number an argument takes, from `from` to `to`: an int of any size
// is judged here (pybind11's own conversion would answer an int beyond 64
// bits with its whole signature).
long long wholeOf(const pybind11::handle& value, const char* argument, long long from, long long to, const char* range);

// The context the module is asked in: an int the module's context holds.
Context contextOf(const pybind11::object& context);

// abort_after: None (never), or a count from 1.
std::size_t abortCount(const pybind11::object& abortAfter);

// A file's path: a str or an os.PathLike; none for None.
std::optional<std::filesystem::path> pathOf(const pybind11::object& path, const char* argument);

// A path that names a file, made absolute.
std::filesystem::path given(const std::filesystem::path& path, const char* argument = "module");

// The word given, when it is one of the names.
std::string oneOf(const char* argument, const std::string& given, const std::vector<std::string>& names);

// A language code (None: as the module gives the texts).
ddm::host::Language languageOf(const std::optional<std::string>& code);

}  // namespace ddpy
