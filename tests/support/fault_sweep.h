// Fault sweeps: a call into the module made once on a healthy host to count
// its host calls, then once per call with that call failing, as a host
// failure and as a thrown int; and the device states the sweeps run under.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/call.h"
#include "engine/catalogue.h"
#include "host/reference_host.h"
#include "support/faulty_host.h"

namespace ddm::test {

// What passed out of one call into the module (the fuzz targets use it too).
enum class Outcome { returned, hostFailure, integer, contractError, requestError, other };

inline const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::returned: return "nothing";
        case Outcome::hostFailure: return "a host failure";
        case Outcome::integer: return "an int";
        case Outcome::contractError: return "a contract error";
        case Outcome::requestError: return "a request error";
        default: return "another exception";
    }
}

inline Outcome outcomeOf(const std::function<void()>& call) {
    try {
        call();
        return Outcome::returned;
    } catch (const refhost::HostFailure&) {
        return Outcome::hostFailure;
    } catch (const HostContractError&) {
        return Outcome::contractError;
    } catch (const RequestError&) {
        return Outcome::requestError;
    } catch (int) {
        return Outcome::integer;
    } catch (...) {
        return Outcome::other;
    }
}

struct SweepPoint {
    std::size_t call;  // from 1
    bool asInt;
    Outcome outcome;
};

// prepare sets the host up (its calls cleared last); call makes the call.
// Each call the healthy run made fails in turn, as a host failure and as an
// int, every `stride`-th from `first` (1 and 1: all of them); check sees each
// outcome. Returns the healthy run's number of calls.
inline std::size_t sweepHostFailures(FaultyHost& host, const std::function<void()>& prepare,
                                     const std::function<void()>& call,
                                     const std::function<void(const SweepPoint&)>& check, std::size_t first = 1,
                                     std::size_t stride = 1) {
    prepare();
    call();
    const std::size_t calls = host.calls().size();
    for (std::size_t k = first; k <= calls; k += stride) {
        for (const bool asInt : {false, true}) {
            prepare();
            host.failAtCall(k, asInt);
            const Outcome outcome = outcomeOf(call);
            host.failAtCall(0);
            check(SweepPoint{k, asInt, outcome});
        }
    }
    return calls;
}

// The index among the builtin calls of the host's call-th call (from 1), a
// builtin's.
inline std::size_t builtinIndexOf(const refhost::ReferenceHost& host, std::size_t call) {
    std::size_t index = 0;
    for (std::size_t i = 0; i + 1 < call; ++i) index += host.calls()[i].operation.rfind("builtins.", 0) == 0;
    return index;
}

// Device states beside the host's default (every value 0): each a few values,
// or every variable of the catalogue at one value (of its type or not).
struct DeviceState {
    const char* name;
    std::vector<std::pair<const char*, CDDCommonVariant>> values;
    bool everyVariable = false;
    CDDCommonVariant everyValue;
};

inline const std::vector<DeviceState>& deviceStates() {
    // clang-format off
    static const std::vector<DeviceState> states = {
        {"service write access, display lines and low-flow cut-off on",
         {{"HMISTATELOCKING", 61956}, {"phys_write_locking", 2457}, {"HMIASSIGNLINE", 1},
          {"HMIASSIGNLINE2", 1}, {"PROCPARAASSIGNLOWFLOW", 1}}, false, {}},
        {"customer access, write locked", {{"HMISTATELOCKING", 61955}, {"phys_write_locking", 0}}, false, {}},
        {"every variable 1", {}, true, CDDCommonVariant(1)},
        {"every variable a text", {}, true, CDDCommonVariant("x")},
        {"every variable -1.5", {}, true, CDDCommonVariant(-1.5)},
    };
    // clang-format on
    return states;
}

inline void setState(refhost::ReferenceHost& host, const DeviceState& state) {
    host.clearValues();
    if (state.everyVariable) {
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
            if (catalogueEntry(id).kind == DD_OBJECT_VARIABLE) host.setValue(catalogueEntry(id).name, state.everyValue);
        }
    }
    for (const auto& [name, value] : state.values) host.setValue(name, value);
}

}  // namespace ddm::test
