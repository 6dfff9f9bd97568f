/*
 * Makes the module's exception types and maps C++ failures onto them. addExceptions() fills the
 * one shared Exceptions at import, and the translator it registers reads that same object whenever
 * a bound call throws, so the types must exist before a failure needs one. Failures pybind11 can
 * translate itself are passed on to it; any other std::exception ends as a HostError.
 */
#include "python/errors.h"

#include <exception>
#include <new>

#include "host/module_loader.h"
#include "host/session/refusal_faces.h"
#include "host/session/values.h"

namespace ddpy {

namespace py = pybind11;

// Not a plain static object: its destructor would drop Python references at process exit, after
// the interpreter is gone.
Exceptions& exceptions() {
    static Exceptions* types = new Exceptions();  // kept until the interpreter ends
    return *types;
}

namespace {

py::object newException(py::module_& m, const char* name, py::tuple bases, const char* doc) {
    // Python splits this name at its last dot, so a traceback shows vortex_flowmeter_dd.UsageError
    // although the type is put into _core.
    const std::string qualified = std::string("vortex_flowmeter_dd.") + name;
    py::object type =
        py::reinterpret_steal<py::object>(PyErr_NewExceptionWithDoc(qualified.c_str(), doc, bases.ptr(), nullptr));
    if (!type) throw py::error_already_set();
    m.attr(name) = type;
    return type;
}

void setError(const py::object& type, const std::string& message) { PyErr_SetString(type.ptr(), message.c_str()); }

}  // namespace

void addExceptions(py::module_& m) {
    Exceptions& types = exceptions();
    types.error = newException(m, "Error", py::make_tuple(py::handle(PyExc_Exception)),
                               "What the module refused or could not do.");
    // Two bases, so a script can catch this as Error or as the built-in ValueError. Error is made
    // first because the other types derive from it.
    types.usage = newException(m, "UsageError", py::make_tuple(types.error, py::handle(PyExc_ValueError)),
                               "Input the host refuses: an unknown item or variable, a value the variable's type "
                               "cannot hold, an argument it does not know.");
    types.moduleLoad = newException(m, "ModuleLoadError", py::make_tuple(types.error, py::handle(PyExc_OSError)),
                                    "A module file that does not load or lacks an export.");
    types.host = newException(m, "HostError", py::make_tuple(types.error, py::handle(PyExc_RuntimeError)),
                              "A failure inside the host or the module. A run of an item that is no method "
                              "carries the run's answer in `answer`; every other HostError None there.");
    // Every HostError has an answer: None but where a run made one.
    types.host.attr("answer") = py::none();
    // The first matching handler wins. pybind11's types, bad_alloc and UsageError derive from
    // std::exception, so that handler has to stay last. A bare throw hands the failure to the next
    // translator.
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
        } catch (const ddm::host::Refusal& e) {
            // The refusal's kind decides: a face of Usage raises UsageError, any other face
            // HostError.
            const bool usage = ddm::host::refusalFace(e.kind()).exception == ddm::host::RefusalFace::PythonError::Usage;
            setError(usage ? exceptions().usage : exceptions().host, e.what());
        } catch (const refhost::ModuleLoadError& e) {
            setError(exceptions().moduleLoad, e.what());
        } catch (const std::exception& e) {
            setError(exceptions().host, e.what());
        }
    });
}

}  // namespace ddpy
