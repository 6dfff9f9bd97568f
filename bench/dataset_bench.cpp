// Reading data-set files: a file of N names (a few the module's variables,
// the rest none), from opening it to the refusal that lists what is none,
// in time linear in N (a name is found by hash, not by a walk along the names
// before it). The file of 150,000 names holds about 4 MiB.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "host/module_loader.h"
#include "host/session/data_set_file.h"
#include "host/session/session.h"

namespace {

// A data-set file of `names` values in the temporary folder; removed when this goes.
class DataSetFile {
public:
    explicit DataSetFile(long names) {
        char folder[] = "/tmp/ddm-dataset-bench-XXXXXX";
        path_ = std::string(::mkdtemp(folder)) + "/values.json";
        std::ofstream out(path_);
        out << R"({"format": "vortex-flowmeter-data-set", "version": 1, "values": {"phys_tag_desc": {"text": "FT"})";
        for (long i = 0; i < names; ++i) out << ",\n  \"name_" << i << "\": {\"int\": " << i << "}";
        out << "}}\n";
    }
    ~DataSetFile() {
        std::remove(path_.c_str());
        ::rmdir(path_.substr(0, path_.rfind('/')).c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void ReadDataSetFile(benchmark::State& state) {
    refhost::LoadedModule module{DDM_MODULE_PATH};
    ddm::host::Session session{module};
    const DataSetFile file(state.range(0));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ddm::host::loadDataSetFile(file.path(), session));
        } catch (const ddm::host::Refusal&) {
            // every name but one is no variable
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadDataSetFile)
    ->ArgName("names")
    ->Arg(10000)
    ->Arg(80000)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
