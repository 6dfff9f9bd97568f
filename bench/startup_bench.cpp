// What one ddhost answer costs from the program's start to its exit:
// `ddhost describe 1` started as a shell would start it (its output to the
// null device), in processor time, user and system, of ddhost (the check of
// the module file's digest among it), counter `cpu_ms` per run; the
// iteration's time is the wall-clock time of the whole run.
// DdhostBatchDescribeOne: the same answer as one request of a `ddhost batch`.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs ddhost with the arguments, its standard output to the null device
// (its standard input from the file `input`, when one is named); false when
// it could not be started or did not exit with 0.
bool runDdhost(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), DDHOST_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, DDHOST_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DdhostDescribeOne(benchmark::State& state) {
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = childrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!runDdhost({"describe", "1"})) {
            state.SkipWithError("ddhost describe 1 failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += childrenCpuSeconds() - cpuBefore;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(DdhostDescribeOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same answer as one request of many in a `ddhost batch`: 100 requests
// `["describe", "1"]` in one run, counter `cpu_ms` per request (the run's
// start, its one module load and check shared among them), the iteration's
// time the whole run's.
void DdhostBatchDescribeOne(benchmark::State& state) {
    constexpr int kRequests = 100;
    char input[] = "/tmp/ddhost-bench-batch-XXXXXX";
    const int fd = mkstemp(input);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    FILE* requests = fdopen(fd, "w");
    for (int i = 0; i < kRequests; ++i) std::fputs("[\"describe\", \"1\"]\n", requests);
    std::fclose(requests);
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = childrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!runDdhost({"batch"}, input)) {
            state.SkipWithError("ddhost batch failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += childrenCpuSeconds() - cpuBefore;
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()) / static_cast<double>(kRequests));
    std::remove(input);
}
BENCHMARK(DdhostBatchDescribeOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
