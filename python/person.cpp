/*
 * Puts a run's questions and abort tests to Python callbacks. The question's JSON is built first;
 * the GIL is then held while the callback runs and its reply is read.
 */
#include "python/person.h"

#include <cmath>
#include <string>

#include "host/json/json.h"
#include "host/session/run_json.h"
#include "python/conversions.h"
#include "python/errors.h"
#include "python/to_python.h"

namespace ddpy {

namespace py = pybind11;
using ddm::host::Given;

std::optional<Given> PythonPerson::answer(const ddm::host::Question& question) {
    if (ask_.is_none()) return std::nullopt;
    const ddm::host::Json shown = ddm::host::questionJson(session_, question, session_.language());
    py::gil_scoped_acquire gil;
    const py::object answer = ask_(toPython(shown));
    // A question that only shows something still reaches the callback, but its reply is dropped.
    if (answer.is_none() || !question.asks()) return std::nullopt;
    Given given = givenOf(answer, "an answer");
    // NaN is unequal to itself, so without the isnan test a refused NaN given again would be asked
    // about endlessly.
    if (question.refused && last_ && last_->form == given.form && last_->text == given.text &&
        (last_->real == given.real || (std::isnan(last_->real) && std::isnan(given.real)))) {
        throw UsageError(std::string("the answer was refused again: ") + question.refused->what());
    }
    last_ = given;
    return given;
}

bool PythonPerson::stopRequested() {
    if (stop_.is_none()) return false;
    py::gil_scoped_acquire gil;
    return static_cast<bool>(py::bool_(stop_()));
}

}  // namespace ddpy
