// A person in Python: ask(question) answers what a run asks; a refused
// answer is asked again, with the question's "error" saying why, unless the
// same answer comes back. stop() is asked at every abort test.
#pragma once

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>

#include <optional>

#include "host/session/runs.h"
#include "host/session/session.h"

namespace ddpy {

class PythonPerson final : public ddm::host::Person {
public:
    // ask and stop are the caller's, None for none; they outlive the person.
    PythonPerson(ddm::host::Session& session, const pybind11::object& ask, const pybind11::object& stop)
        : session_(session), ask_(ask), stop_(stop) {}

    // Called without the GIL: takes it to ask.
    std::optional<ddm::host::Given> answer(const ddm::host::Question& question) override;
    bool askAgain(const ddm::host::Question&) override { return true; }
    bool stopRequested() override;

private:
    ddm::host::Session& session_;
    const pybind11::object& ask_;
    const pybind11::object& stop_;
    std::optional<ddm::host::Given> last_;
};

}  // namespace ddpy
