// The JSON form of describe, as the faces make it, for every item of the
// catalogue in a session on the module file (loaded as ddhost loads it):
// - DescribeAllItems: each item filled, its value and unit found, its JSON
//   written into a tape (describeJson), and the tape written out as ddhost
//   prints it (indented, to a stream that discards it): what `ddhost
//   describe` of all items costs beyond its start-up;
// - DescribeAllItemsBuild: the same without the text (what the Python module
//   then turns into Python objects);
// - DescribeAllItemsWrite: the text alone, from a tape made once, into a
//   string;
// - DescribeAllItemsAsJsonValue: the same answer as the Json value the
//   panel's API takes, and its text.
// Counters: `allocations` (heap allocations per iteration), `bytes` (the
// text's).
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "host/json/json.h"
#include "host/json/json_tape.h"
#include "host/module_loader.h"
#include "host/session/answers.h"
#include "host/session/session.h"

namespace {

struct Described {
    refhost::LoadedModule module{DDM_MODULE_PATH};
    ddm::host::Session session{module};
    std::vector<std::string> items;

    Described() {
        for (const auto& object : session.host().items()) {
            items.push_back(std::to_string(object->getcDefinition()->getID()));
        }
    }
};

benchmark::Counter perIteration(double n) { return benchmark::Counter(n, benchmark::Counter::kAvgIterations); }

// Where ddhost's standard output would be: counts what it is given.
class Discarded : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        bytes += static_cast<std::size_t>(count);
        return count;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return traits_type::not_eof(c);
    }
};

template <class Work>
void timed(benchmark::State& state, Work work) {
    std::size_t bytes = 0;
    const auto before = bench::allocationsSoFar();
    for (auto _ : state) bytes = work();
    const auto after = bench::allocationsSoFar();
    state.counters["allocations"] = perIteration(static_cast<double>(after.allocations - before.allocations));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void DescribeAllItems(benchmark::State& state) {
    Described d;
    timed(state, [&] {
        ddm::host::JsonTape tape;
        ddm::host::describeJson(d.session, d.items, tape);
        Discarded output;
        std::ostream out(&output);
        ddm::host::writeJsonText(out, tape, ddm::host::JsonLayout::Indented);
        return output.bytes;
    });
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.items.size()));
}
BENCHMARK(DescribeAllItems)->Unit(benchmark::kMillisecond);

void DescribeAllItemsBuild(benchmark::State& state) {
    Described d;
    timed(state, [&] {
        ddm::host::JsonTape tape;
        ddm::host::describeJson(d.session, d.items, tape);
        benchmark::DoNotOptimize(&tape);
        return std::size_t{0};
    });
}
BENCHMARK(DescribeAllItemsBuild)->Unit(benchmark::kMillisecond);

void DescribeAllItemsWrite(benchmark::State& state) {
    Described d;
    ddm::host::JsonTape tape;
    ddm::host::describeJson(d.session, d.items, tape);
    timed(state, [&] {
        std::string text;
        ddm::host::appendJsonText(text, tape, ddm::host::JsonLayout::Indented);
        benchmark::DoNotOptimize(text.data());
        return text.size();
    });
}
BENCHMARK(DescribeAllItemsWrite)->Unit(benchmark::kMillisecond);

void DescribeAllItemsAsJsonValue(benchmark::State& state) {
    Described d;
    timed(state, [&] {
        const std::string text = ddm::host::describeJson(d.session, d.items).dump(2);
        benchmark::DoNotOptimize(text.data());
        return text.size();
    });
}
BENCHMARK(DescribeAllItemsAsJsonValue)->Unit(benchmark::kMillisecond);

}  // namespace
