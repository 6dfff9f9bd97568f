/*
 * Carries a Python caller's requests to one loaded module and back: arguments are read into C++
 * values with the GIL held, the asking is done without it under the device's lock, and the JSON
 * that comes of it is turned into Python objects once the GIL is back. Runs and transfers take
 * another path: they copy the device's values under the lock, then work on a leased session of
 * their own. A with block saves what its variables hold, sets the new values and puts the old ones
 * back. Once close() has let the session go, a call that needs it raises UsageError.
 */
#include "python/device.h"

#include <dlfcn.h>

#include <cmath>
#include <deque>
#include <tuple>

#include "host/device_facts.h"
#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/session/answers.h"
#include "host/session/data_set_file.h"
#include "host/session/diff.h"
#include "host/session/find.h"
#include "host/session/params.h"
#include "host/session/run_json.h"
#include "host/session/runs.h"
#include "host/where.h"
#include "host/words.h"
#include "python/errors.h"
#include "python/person.h"
#include "python/to_python.h"

#ifndef DDPY_MODULE_FILE_NAME
#error "DDPY_MODULE_FILE_NAME names the module file that the Python module loads from its own folder"
#endif

namespace ddpy {

namespace py = pybind11;
using ddm::host::Given;
using ddm::host::Json;
using ddm::host::JsonTape;
using ddm::host::Language;
using ddm::host::Refusal;
using ddm::host::Session;

namespace {

// The folder of this Python module's own file, links resolved: the build's
// bin/, or the installed lib/vortex-flowmeter-dd/ (the site folder holds a
// link to it). The module file beside it is the one opened by default.
std::filesystem::path ownFolder() {
    // dladdr finds the file that an address was loaded from, so the marker must have static
    // storage: the address of a local would lie on the stack, in no file.
    static const char marker = 0;
    Dl_info info{};
    if (!dladdr(&marker, &info) || !info.dli_fname)
        throw std::runtime_error("cannot find the Python module's own file");
    return std::filesystem::canonical(info.dli_fname).parent_path();
}

// What asks the module runs without the GIL, so that other Python threads go
// on meanwhile and a run's callbacks can take it; the device's lock keeps its
// session to one thread at a time (the GIL is let go first, so a thread that
// waits for the lock never holds up one that needs the GIL).
template <class Ask>
auto withoutGil(std::recursive_mutex& lock, Ask ask) {
    // The GIL must be held on entry. The two guards go in reverse order at the end: the lock
    // first, then the GIL is taken back, so no thread waits for the GIL here with the lock in
    // hand. The result is made before that, so `ask` may neither touch Python objects nor return
    // one.
    py::gil_scoped_release free;
    const std::lock_guard<std::recursive_mutex> held(lock);
    return ask();
}

}  // namespace

Session& Device::session() {
    // Tested under the lock at each use, not once at the start of a call: another thread may close
    // the device while this one waits for the lock.
    if (!session_) throw UsageError("the device is closed");
    return *session_;
}

Json Device::described(const std::string& name, bool variable) {
    Json out = withoutGil(lock_, [&] {
        Session& open = session();
        // Called for its refusal alone: the result is not needed, but an item that is no variable
        // must not get as far as the description.
        if (variable) open.variableNamed(name);
        return ddm::host::describeJson(open, {name}).at(0);
    });
    // The callers pick one of these members without testing for it, so a missing one is made null
    // here and reaches Python as None.
    for (const char* member : {"label", "unit", "valueText", "type"}) {
        if (!out.contains(member)) out[member] = nullptr;
    }
    return out;
}

template <class Work>
Json Device::onRunSession(Work work) {
    py::gil_scoped_release free;
    ddm::host::DataSet values;
    Session::Options options;
    // Declared outside the block so that the lease outlives the lock: it is held until the work is
    // done, and close() counts it as a running run all that time.
    std::optional<ddm::host::RunPool::Lease> run;
    {
        const std::lock_guard<std::recursive_mutex> held(lock_);
        Session& open = session();
        // Values, options and lease are taken in one hold of the lock. close() tests the number of
        // runs under the same lock, so it either sees this run or has already closed the device,
        // in which case session() throws before the pool is touched.
        values = open.dataSet();
        options = Session::Options{open.context(), open.language()};
        run.emplace(runs_->lease());
    }
    // The device's lock is free by now, so a long run does not hold up questions to the device,
    // and a callback of the run may ask them too.
    return work(run->open(values, options));
}

template <class Make>
py::object Device::answer(Make make) {
    // The inner call returns first, with the GIL taken back, and only then does toPython make
    // Python objects.
    return toPython(withoutGil(lock_, make));
}

template <class Write>
py::object Device::written(Write write) {
    // Taking the spare leaves an empty tape in its place, so a second thread that comes here while
    // this answer is being written gets a tape of its own, never this one. If the writing throws,
    // the taken tape is lost and the next call starts from an empty one.
    JsonTape out = std::exchange(spare_, JsonTape());
    out.clear();
    withoutGil(lock_, [&] {
        write(out);
        return 0;
    });
    py::object converted = toPython(out);
    // Another answer may have given its tape back in the meantime, so the roomier of the two is
    // kept. This comes after the conversion, which still reads the tape.
    if (out.room() > spare_.room()) spare_ = std::move(out);
    return converted;
}

void Device::checkAndSet(Session& session, const GivenValues& given, ddm::host::Source source, Language typedIn,
                         bool asEdit) {
    // One value a variable, by whichever names and ids, before any is judged.
    ddm::host::NamedOnce named(session);
    // Runs parallel to `given`: variables[i] is the variable of given[i]. All names are looked up
    // before the first value is judged, so a bad name at the end is refused with nothing changed.
    std::vector<const CDDDefinition*> variables;
    for (const auto& entry : given) variables.push_back(&named.variable(entry.first));
    std::vector<std::pair<std::string, CDDCommonVariant>> checked;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const CDDDefinition& variable = *variables[i];
        // An edit as the panel's: only of what a person may write now. A
        // script reads the refusals: they name the variable by its name too
        // (a label may be two variables').
        if (asEdit) {
            ddm::host::refuseUnlessWritable(session.variable(variable), session.language());
            ddm::host::refuseActInDataSet(session, variable, session.language());
        }
        // The value is only collected here, not set. Each one is therefore judged against the
        // session as it was before the call: with A and B given together, B is judged while A
        // still holds its old value. A refusal on the last value leaves the first unset too.
        checked.emplace_back(variable.name().str(), session.check(variable, given[i].second, source, typedIn, true));
    }
    for (const auto& [name, value] : checked) session.set(name, value);
    // A parameter's copies follow it, as the description's edit actions keep them.
    if (asEdit) {
        // A pass of its own after the last set, so that copies are brought in line with the
        // complete edit and not with a half of it.
        for (const auto& [name, value] : checked) ddm::host::followCopies(session, name);
    }
}

Device::Device(const std::optional<std::filesystem::path>& module, const std::optional<std::string>& language,
               Context context, const std::string& start, const std::optional<std::filesystem::path>& values,
               refhost::ModuleCheck check)
    : path_(module ? given(*module) : ownFolder() / DDPY_MODULE_FILE_NAME),
      check_(check),
      module_(std::make_unique<refhost::LoadedModule>(path_, check)),
      languageCode_(language),
      context_(context),
      session_(std::make_unique<Session>(*module_, Session::Options{context, languageOf(language)})),
      runs_(std::make_unique<ddm::host::RunPool>(*module_)) {
    // Called for its refusal of an unknown word; the word itself is compared below. The device is
    // made without the GIL, so nothing from here on may call into Python: what the values file
    // leaves out is kept in leftAtOpen_ and said later by warnOpened().
    oneOf("start", start, ddm::host::startNames());
    if (start == "defaults") session_->load(ddm::host::defaultDataSet(*session_));
    if (values) loadValues(*values);
    // Calls and errors recorded while the start values were loaded are dropped, so that they do
    // not count as the open device's own.
    session_->host().clearCalls();
    session_->takeErrors();
}

bool Device::closed() {
    return withoutGil(lock_, [&] { return !session_; });
}

void Device::close() {
    withoutGil(lock_, [&] {
        // A closed device has no pool, so the test is passed over and the resets below find
        // nothing to do. A run's own callback is refused here as well, since its lease is still
        // out.
        if (runs_ && runs_->running() > 0) throw UsageError("the device cannot be closed while a run goes on");
        // The pool and the session both use the module, so it must be the last to go.
        runs_.reset();
        session_.reset();
        module_.reset();
        return 0;
    });
}

void Device::set(const py::dict& values) {
    // Reads Python objects, so it has to be done before the GIL is let go; the lambda below sees
    // C++ values only.
    const GivenValues given = givenValues(values);
    withoutGil(lock_, [&] {
        checkAndSet(session(), given);
        return 0;
    });
}

void Device::edit(const py::dict& values) {
    const GivenValues given = givenValues(values);
    withoutGil(lock_, [&] {
        checkAndSet(session(), given, ddm::host::Source::Edit, languageOf(languageCode_), true);
        return 0;
    });
}

py::object Device::get(const std::string& name) {
    // Everything the Python side needs is copied out in one hold of the lock: the name, the value
    // if one is set, and whether the variable is a text. A variable without type information
    // counts as no text and reads as 0 when never set.
    const auto [variable, value, text] = withoutGil(lock_, [&] {
        const CDDDefinition& definition = session().variableNamed(name);
        const CDDVariable filled = session().variable(definition);
        const CDDType* type = filled.getTypeInfo();
        return std::make_tuple(definition.name().str(), session().value(definition.name().str()),
                               type && type->getType() == DD_TYPE_STRING);
    });
    if (!value) return text ? py::object(py::str("")) : py::object(py::int_(0));
    const Json shown = ddm::host::shownJson(variable, *value);
    // Must stay ahead of the float branch, which reads the value itself and not its shown form: a
    // code shown as "***" has to leave here.
    if (shown.is_string()) return py::str(shown.get<std::string>());
    if (shown.is_null()) return py::none();
    // A float as Python's float, the infinities and NaN among them (the
    // JSON form spells those).
    if (value->kind() == CDDCommonVariant::Float || value->kind() == CDDCommonVariant::Double) {
        return py::float_(value->toDouble());
    }
    return toPython(shown.begin().value());
}

void Device::reset(const std::vector<std::string>& names) {
    withoutGil(lock_, [&] {
        // All names are looked up before any variable is unset, so one unknown name among several
        // leaves the others as they are.
        std::vector<std::string> variables;
        for (const std::string& name : names) variables.push_back(session().variableNamed(name).name().str());
        if (names.empty()) session().load({});
        for (const std::string& variable : variables) session().unset(variable);
        return 0;
    });
}

py::object Device::saveDataSet(const std::filesystem::path& file) {
    const std::filesystem::path path = given(file, "path");
    std::vector<ddm::host::LeftOut> leftOut;
    const std::size_t written = withoutGil(
        lock_, [&] { return ddm::host::saveDataSetFile(path.u8string(), session().dataSet(), session(), &leftOut); });
    Json out{{"saved", path.u8string()}, {"values", written}};
    if (!leftOut.empty()) {
        // Saved, but not whole: said at the save, not first at a load.
        out["leftOut"] = ddm::host::leftOutJson(leftOut);
        const std::string notice = "save: " + ddm::host::leftOutText(leftOut, languageOf(languageCode_));
        // Returns nonzero when the caller's warning filters turn warnings into errors. The Python
        // exception is then already set and is passed on: the file is written, but the caller gets
        // the exception in place of the answer.
        if (PyErr_WarnEx(PyExc_UserWarning, notice.c_str(), 2) != 0) throw py::error_already_set();
    }
    return toPython(out);
}

Device::Saved Device::save(const py::dict& values) {
    std::vector<std::string> names;
    for (const auto& [key, value] : values) names.push_back(py::str(key).cast<std::string>());
    return withoutGil(lock_, [&] {
        Saved saved;
        for (const std::string& name : names) {
            const CDDObject* item = session().find(name);
            if (!item) continue;  // set() refuses it
            // Kept under the definition's own name, whichever name or id the caller used, as
            // restore() sets by that name. A variable never set is kept with no value, which is
            // not the same as 0.
            const std::string variable = item->getcDefinition()->name().str();
            saved.emplace_back(variable, session().value(variable));
        }
        return saved;
    });
}

void Device::restore(const Saved& saved) {
    withoutGil(lock_, [&] {
        for (const auto& [name, value] : saved) {
            // Set without a new check, as these values were held before. With A saved as 5 and B
            // saved as nothing, A is set to 5 and B becomes never set again.
            if (value)
                session().set(name, *value);
            else
                session().unset(name);
        }
        return 0;
    });
}

py::object Device::catalogue(const std::optional<std::string>& kind, bool relations, bool where) {
    ddm::host::CatalogueOptions options;
    // oneOf refuses a word outside the list, so kindNamed is asked only for names it has itself
    // listed.
    if (kind) options.kind = ddm::host::kindNamed(oneOf("kind", *kind, ddm::host::kindNames()));
    options.relations = relations;
    if (where) options.where = ddm::host::bindingSource;
    return written([&](JsonTape& out) { ddm::host::catalogueJson(session(), options, out); });
}

py::object Device::describe(const py::args& items) {
    const std::vector<std::string> names = someItemsOf(items, "describe", languageOf(languageCode_));
    return written([&](JsonTape& out) { ddm::host::describeJson(session(), names, out); });
}

py::object Device::validity(const py::args& items, const std::optional<std::string>& validitySwitch) {
    const std::vector<std::string> names = someItemsOf(items, "validity", languageOf(languageCode_));
    std::optional<enumDDObjectKind> viaSwitch;
    if (validitySwitch)
        viaSwitch = ddm::host::kindNamed(oneOf("switch", *validitySwitch, ddm::host::switchKindNames()));
    return written([&](JsonTape& out) { ddm::host::validityJson(session(), names, out, viaSwitch); });
}

py::object Device::run(py::handle method, const py::iterable& answers, const py::object& abortAfter, bool ignoreAbort,
                       const py::object& ask, const py::object& stop) {
    const std::string name = itemName(method);
    // A str is iterable as well: "12" would otherwise pass as the two answers "1" and "2".
    if (py::isinstance<py::str>(answers)) throw py::type_error("answers takes a list of answers, not a str");
    std::deque<Given> scripted;
    std::size_t index = 0;
    for (py::handle given : answers) {
        // The index counts from 0, as Python does, so a refusal of the second answer names
        // answers[1].
        scripted.push_back(givenOf(given, "answers[" + std::to_string(index++) + "]"));
    }
    if (!ask.is_none() && !scripted.empty()) throw UsageError("a run takes answers or ask, not both");
    const std::size_t count = abortCount(abortAfter);
    ddm::host::ScriptedPerson listed(std::move(scripted));
    bool notMethod = false;
    const Json out = onRunSession([&](Session& session) {
        const CDDDefinition& item = *session.item(name).getcDefinition();
        // Noted for use after the run: the Python exception can be made only once the GIL is back.
        notMethod = item.getKind() != DD_OBJECT_METHOD;
        PythonPerson person(session, ask, stop);
        const auto device = ddm::host::deviceFor(session);
        ddm::host::RunOptions options;
        // The cast gives both branches one pointer type, which the conditional needs. The list
        // serves when neither ask nor stop is given. `listed` lives outside the lambda because its
        // unused answers are counted after the run.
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
        // The exception is built as an object first so that the answer can be attached to it;
        // raising it by type and message alone would leave no place for that. The caller can still
        // read the module's result from its `answer`.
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

py::object Device::transfer(const std::string& direction, const py::object& abortAfter) {
    const auto named = ddm::host::transferDirection(direction, languageOf(languageCode_));
    const std::size_t count = abortCount(abortAfter);
    return toPython(onRunSession([&](Session& session) {
        // Held in a local until the answer is made: the options carry only a plain pointer to it,
        // and transferJson reads it again after the transfer.
        const auto device = ddm::host::deviceFor(session);
        ddm::host::RunOptions options;
        options.abortAfter = count;
        options.device = device.get();
        const ddm::host::TransferResult result = ddm::host::runTransfer(session, named, options);
        return ddm::host::transferJson(session, result, *device, session.takeErrors(), session.language());
    }));
}

py::object Device::info() {
    return answer([&] {
        Session& open = session();
        return ddm::host::informationJson(open.module(), open.language());
    });
}

py::object Device::params(const std::optional<std::string>& block, const std::optional<std::string>& menu) {
    ddm::host::ParamsOptions options;
    options.block = block.value_or("");
    options.menu = menu.value_or("");
    // A name given but empty is refused, while one not given is fine. These checks need no
    // session, so they come before any wait for the lock.
    if (block && block->empty()) throw UsageError("block names no block");
    if (menu && menu->empty()) throw UsageError("menu names no menu");
    if (block && menu) throw UsageError("params takes a block or a menu, not both");
    return answer([&] { return ddm::host::paramsJson(session(), options); });
}

py::object Device::find(const std::optional<std::string>& text, const std::optional<std::string>& reads) {
    // Equal means both or neither: true with true and false with false are refused, and exactly
    // one given goes on.
    if (text.has_value() == reads.has_value()) throw UsageError("find takes a text or reads, one of them");
    if (text && text->empty()) throw UsageError("text is empty: there is nothing to look for");
    if (reads) return answer([&] { return ddm::host::readersJson(session(), *reads); });
    return answer([&] { return ddm::host::findJson(session(), *text); });
}

py::object Device::diff(const py::args& items, const std::optional<py::dict>& against, const py::object& againstFile,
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
    // Stays null when no other module is named. Declared here so that the module outlives the
    // second session, which uses it inside the answer below.
    std::unique_ptr<refhost::LoadedModule> other;
    if (againstModule) {
        const std::filesystem::path file = given(*againstModule, "against_module");
        // Loaded as open() loads its module file: other threads go on meanwhile.
        py::gil_scoped_release free;
        // The GIL must be back at the end of this block, because answer() lets it go again and may
        // do so only while holding it.
        other = std::make_unique<refhost::LoadedModule>(file, check_);
    }
    std::vector<ddm::host::LeftOut> leftOut;
    py::object out = answer([&] {
        Session& before = session();
        const auto after = ddm::host::secondSession(before, other.get(), [&](Session& second) {
            try {
                // A data-set file's values as ddhost diff --against-values takes them.
                if (valuesFile) second.load(ddm::host::loadDataSetFile(valuesFile->u8string(), second, &leftOut));
                // Set after the file's values, so `against` wins where both name a variable: 1 in
                // the file and 2 in `against` compares with 2.
                checkAndSet(second, changed);
            } catch (const Refusal& refusal) {
                throw UsageError(std::string(valuesFile ? "against_values: " : "against: ") + refusal.what());
            }
        });
        return ddm::host::diffJson(before, *after, options);
    });
    // Waits until the answer is made, since a Python warning needs the GIL and the list is filled
    // without it.
    warnLeftOut("against_values: ", leftOut);
    return out;
}

py::object Device::unit(const std::string& name) { return toPython(described(name, true)["unit"]); }

// Unlike the unit and the value text, a label may be asked of an item that is no variable, such as
// a method.
py::object Device::label(const std::string& name) { return toPython(described(name, false)["label"]); }

py::object Device::valueText(const std::string& name) { return toPython(described(name, true)["valueText"]); }

py::object Device::defaultValue(const std::string& name) {
    const Json type = described(name, true)["type"];
    // The order decides: with a default of 5 and an initial value of 0 the answer is 5, and the
    // initial value counts only when there is no default member.
    for (const char* member : {"default", "initialValue"}) {
        const auto found = type.find(member);
        if (found == type.end()) continue;
        return found->is_object() ? toPython(found->begin().value()) : toPython(*found);
    }
    return py::none();
}

void Device::loadValues(const std::filesystem::path& file) {
    try {
        // Uses the session without the lock, which holds only because the constructor calls it,
        // before any other thread can know the device.
        session_->load(ddm::host::loadDataSetFile(given(file, "values").u8string(), *session_, &leftAtOpen_));
    } catch (const Refusal& refusal) {
        throw UsageError(std::string("values: ") + refusal.what());
    }
}

void Device::warnLeftOut(const char* what, const std::vector<ddm::host::LeftOut>& leftOut) const {
    if (leftOut.empty()) return;
    // Loaded, but not whole: said as a save says what it left out.
    const std::string notice = what + ddm::host::leftOutText(leftOut, languageOf(languageCode_));
    if (PyErr_WarnEx(PyExc_UserWarning, notice.c_str(), 2) != 0) throw py::error_already_set();
}

py::object Setting::enter() {
    Device& device = device_.cast<Device&>();
    // Saved before the new values go in, but handed to saved_ only after set() has taken them.
    // When set() refuses, it has changed nothing, and Python does not call exit for a block that
    // was never entered.
    Device::Saved saved = device.save(values_);
    device.set(values_);
    saved_ = std::move(saved);
    return device_;
}

void Setting::exit(const py::args&) {
    Device& device = device_.cast<Device&>();
    // A device closed in the block keeps nothing to put back.
    if (saved_ && !device.closed()) device.restore(*saved_);
    // Forgotten once put back, so that a second exit without an enter does not bring old values
    // back over newer ones.
    saved_.reset();
}

}  // namespace ddpy
