// The module's exceptions: input the host refuses (ddhost's exit status 2), a
// module file that does not load, and a failure of the host or the module
// (exit status 1).
#pragma once

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>

#include <stdexcept>
#include <string>

namespace ddpy {

// Input the host refuses as Python names it: a UsageError.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The exception types, made when the module is imported.
struct Exceptions {
    pybind11::object error, usage, moduleLoad, host;
};
Exceptions& exceptions();

// Makes the exception types in the module and translates the host's
// failures into them.
void addExceptions(pybind11::module_& m);

}  // namespace ddpy
