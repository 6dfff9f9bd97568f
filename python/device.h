// A Device keeps one session (the module's calculation object, the reference
// host and the values) for as long as it lives; each question is answered by
// the function that makes ddhost's answer, and the JSON it makes comes back
// as dicts and lists. Setting: the values of a `with device.setting(...)`
// block.
#pragma once

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/json/json_tape.h"
#include "host/module_loader.h"
#include "host/session/data_set.h"
#include "host/session/run_pool.h"
#include "host/session/session.h"
#include "python/conversions.h"

namespace ddpy {

class Device {
public:
    Device(const std::optional<std::filesystem::path>& module, const std::optional<std::string>& language,
           Context context, const std::string& start, const std::optional<std::filesystem::path>& values,
           refhost::ModuleCheck check);

    // Says what the data-set file given as `values` left out, as a
    // UserWarning ("values: left out N values: ..."); nothing when it left
    // out none. open() asks it once it holds the GIL again: the device is
    // made without it.
    void warnOpened() const { warnLeftOut("values: ", leftAtOpen_); }

    std::string path() const { return path_.u8string(); }
    std::optional<std::string> language() const { return languageCode_; }
    Context context() const { return context_; }

    // --- closing

    bool closed();
    // Lets the sessions and the module go. Refused while a run goes on (on
    // another thread, or from the run's own callback): its session uses the
    // module. Closing a closed device does nothing.
    void close();

    // --- values

    // Judges each value as the variable takes it; sets them all, or none when
    // one is refused.
    void set(const pybind11::dict& values);
    // Judges each value as a person's edit in the device's language (the
    // description's ranges now, the options, a decimal comma where the
    // language writes one); sets them all, or none when one is refused.
    void edit(const pybind11::dict& values);
    // The variable's value as set; when never set, what the host reads (the
    // int 0; the empty text for a text variable, which set() takes back). A
    // code's value is never shown, however the variable is named: "***".
    pybind11::object get(const std::string& name);
    // The variables back to never set (all of them when none is named).
    void reset(const std::vector<std::string>& names);
    // The values written as a data-set file (as ddhost dataset save writes
    // it): what was written.
    pybind11::object saveDataSet(const std::filesystem::path& file);

    // What the variables named hold now (nothing: never set), and putting
    // that back.
    using Saved = std::vector<std::pair<std::string, std::optional<CDDCommonVariant>>>;
    Saved save(const pybind11::dict& values);
    void restore(const Saved& saved);

    // --- the answers

    pybind11::object catalogue(const std::optional<std::string>& kind, bool relations, bool where);
    pybind11::object describe(const pybind11::args& items);
    pybind11::object validity(const pybind11::args& items, const std::optional<std::string>& validitySwitch);
    // Each run starts from the values set and leaves them as they were: it
    // runs on a session of its own, so that what its person does meanwhile
    // (describe an item, set a value, from the callback or another thread)
    // goes to the device's session.
    pybind11::object run(pybind11::handle method, const pybind11::iterable& answers, const pybind11::object& abortAfter,
                         bool ignoreAbort, const pybind11::object& ask, const pybind11::object& stop);
    pybind11::object transfer(const std::string& direction, const pybind11::object& abortAfter);
    pybind11::object info();

    // --- everyday tasks

    pybind11::object params(const std::optional<std::string>& block, const std::optional<std::string>& menu);
    pybind11::object find(const std::optional<std::string>& text, const std::optional<std::string>& reads);
    // The device's values against a second state: the same values with
    // `against` set (each judged as set() judges it), in this module or in
    // another one.
    pybind11::object diff(const pybind11::args& items, const std::optional<pybind11::dict>& against,
                          const pybind11::object& againstFile,
                          const std::optional<std::filesystem::path>& againstModule, bool reads,
                          const std::optional<std::string>& validitySwitch);

    // --- a variable as a person reads it, from its description now

    pybind11::object unit(const std::string& name);
    pybind11::object label(const std::string& name);
    pybind11::object valueText(const std::string& name);
    // Its default, else its initial value (as start="defaults" takes it);
    // None without either.
    pybind11::object defaultValue(const std::string& name);

private:
    // The session of the open device; throws UsageError once it is closed.
    // Called with the device's lock held.
    ddm::host::Session& session();

    // The item described now, the members it lacks null; `variable`: it must
    // be a variable.
    ddm::host::Json described(const std::string& name, bool variable);

    // Does the work on a run session of the pool, which starts with the
    // device's values, without the GIL. The run is counted while the device's
    // session is held still, so that close() knows of it.
    template <class Work>
    ddm::host::Json onRunSession(Work work);

    // Judges every value against its variable, then sets them all: none when
    // one is refused.
    static void checkAndSet(ddm::host::Session& session, const GivenValues& given,
                            ddm::host::Source source = ddm::host::Source::Setting,
                            ddm::host::Language typedIn = ddm::host::Language::AsGiven, bool asEdit = false);

    void loadValues(const std::filesystem::path& file);
    // What a load left out, said as a UserWarning starting with `what`; nothing when none.
    void warnLeftOut(const char* what, const std::vector<ddm::host::LeftOut>& leftOut) const;

    // The answer made without the GIL, as Python values.
    template <class Make>
    pybind11::object answer(Make make);

    // The same for an answer written into a tape (describe, validity,
    // catalogue). It is written into the spare tape when no other answer has
    // it, so that a large answer's room is not made anew each time (taken and
    // given back with the GIL held, which guards it).
    template <class Write>
    pybind11::object written(Write write);

    std::filesystem::path path_;
    refhost::ModuleCheck check_;  // of the module and of a diff's against_module
    std::unique_ptr<refhost::LoadedModule> module_;
    std::optional<std::string> languageCode_;
    Context context_;
    std::unique_ptr<ddm::host::Session> session_;  // after the module it uses; null once closed
    std::recursive_mutex lock_;                    // the device's session's
    ddm::host::JsonTape spare_;                    // see written()
    std::unique_ptr<ddm::host::RunPool> runs_;     // the runs on this device's module; null once closed
    std::vector<ddm::host::LeftOut> leftAtOpen_;   // what `values` left out (warnOpened)
};

// `with device.setting(NAME=VALUE, ...):` the values hold for the block and
// are put back as they were when it ends, however it ends.
class Setting {
public:
    Setting(pybind11::object device, pybind11::dict values) : device_(std::move(device)), values_(std::move(values)) {}

    pybind11::object enter();
    // None: an exception from the block passes on.
    void exit(const pybind11::args&);

private:
    pybind11::object device_;
    pybind11::dict values_;
    std::optional<Device::Saved> saved_;
};

}  // namespace ddpy
