// The times of requests answered and how many failed, reported as a
// benchmark's counters: `p50_ms`, `p90_ms`, `p99_ms`, `worst_ms`, `failed`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

struct RequestTimes {
    std::vector<double> ms;
    int failed = 0;

    // A request's time in ms; below 0: it failed.
    void add(double time) {
        if (time < 0)
            ++failed;
        else
            ms.push_back(time);
    }
    void report(benchmark::State& state) {
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double share) {
            return ms.empty() ? -1 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p90_ms"] = at(0.90);
        state.counters["p99_ms"] = at(0.99);
        state.counters["worst_ms"] = ms.empty() ? -1 : ms.back();
        state.counters["failed"] = failed;
    }
};
