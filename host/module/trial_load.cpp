#include "host/module/trial_load.h"

#if !defined(_WIN32)

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "host/module_loader.h"
#include "host/session/runs.h"
#include "host/session/session.h"
#include "platform/safe_file.h"

namespace refhost {
namespace loader {

// Makes the LoadedModule of a library the child loaded itself (LoadedModule's
// constructor for it is private: no one else may skip the proof).
struct Adopted {
    static std::unique_ptr<LoadedModule> of(void* handle, const std::string& path) {
        return std::unique_ptr<LoadedModule>(new LoadedModule(handle, path));
    }
};

namespace {

using ddm::platform::Descriptor;

// A pipe whose ends are not inherited by programs started meanwhile.
struct Pipe {
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        read.reset(fds[0]);
        write.reset(fds[1]);
    }
    bool ok() const { return read.ok(); }
    Descriptor read, write;
};

// What the child writes on its report pipe: kLoadable once every step
// passed; kRefused and why when the dynamic loader refused the file or the
// host's work failed.
constexpr char kLoadable = 'Y';
constexpr char kRefused = 'N';
// The most of the child's report and of its own output (the dynamic loader's
// messages) that the parent keeps.
constexpr std::size_t kKeptBytes = 2048;

// The exports no session calls, called once as a host does first:
// GetInformation and every getter of what it returns, and the table of
// GetAttributeCalcDataCategory read whole; what they made deleted.
void callOtherExports(void* handle) {
    if (const auto get = reinterpret_cast<GetInformationFunction>(dlsym(handle, "GetInformation"))) {
        const std::unique_ptr<ModuleInformationInterface> info(get());
        if (info) {  // every getter, in slot order
            info->getFirstCode();
            info->getManufacturerId();
            info->getThirdCode();
            info->getLogoBitmapId();
            info->getMakerName();
            info->getIdentNumber();
            info->getIconId();
            info->getDeviceBitmapId();
            info->getDeviceName();
            info->getDeviceTypeText();
            info->getEleventhCode();
            info->getHelpFileName();
            info->getMenuName(0);
            info->getValueByName(info->getNameList());
            info->getSpecialItemName(0);
            info->getModuleBasePath();
            info->getModulePath();
            info->getVersionLabel();
            info->getFileVersion();
            info->getSecondVersion();
            info->getTechnicalDescription();
            info->getBuildDate();
        }
    }
    if (const auto get =
            reinterpret_cast<GetAttributeCalcDataCategoryFunction>(dlsym(handle, "GetAttributeCalcDataCategory"))) {
        const std::uint16_t* table = nullptr;
        int count = 0;
        get(&table, &count);
        volatile std::uint16_t sum = 0;  // every entry read
        for (int i = 0; table && i < count; ++i) sum = static_cast<std::uint16_t>(sum + table[i]);
    }
}

// The library used as the hosts use it (useAsTheHostsDo), after the exports
// no session calls. Takes the library over (unloaded when it ends). An
// export that is missing is left to the parent's load, which names it.
void useAsAHost(void* handle, const std::string& path) {
    callOtherExports(handle);
    std::unique_ptr<LoadedModule> module;
    try {
        module = Adopted::of(handle, path);
    } catch (const ModuleLoadError&) {
        return;
    }
    useAsTheHostsDo(*module);
}

// Reports a refusal: kRefused and why.
[[noreturn]] void refuse(int report, const std::string& why, int status) {
    ddm::platform::writeAll(report, std::string(1, kRefused) + why);
    ::_exit(status);
}

// The child's whole life: the signals' default actions (so that a fault
// ends it, whatever handlers the parent set: a language runtime's, a
// sanitizer's), its output to the parent, the trial, _exit (no handler of the
// parent's runs, no buffer of the parent's is written twice).
[[noreturn]] void trialInChild(const char* path, int report, int output, pid_t parent) noexcept {
    // A process group of its own, which the parent ends as a whole (what the
    // module starts goes with it), and an end with the parent's.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(4);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &plain, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    try {
        void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            refuse(report, why ? why : "", 1);
        }
        useAsAHost(handle, path);
    } catch (const std::exception& e) {
        refuse(report, std::string("its trial load in a child process failed: ") + e.what(), 3);
    } catch (...) {
        refuse(report, "its trial load in a child process failed: an exception of no known kind", 3);
    }
    ddm::platform::writeAll(report, std::string(1, kLoadable));
    ::_exit(0);
}

// Reads what is there; false at the end (or a failure) of the pipe.
bool drain(int fd, std::string& kept) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    kept.append(buffer, std::min(static_cast<std::size_t>(n), kKeptBytes - std::min(kKeptBytes, kept.size())));
    return true;
}

// Reads what is there now, without waiting for more.
void drainNow(int fd, std::string& kept) {
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    while (drain(fd, kept)) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0) return;
    }
}

// The first line of the child's output that says something (the dynamic
// loader's message), after ": "; empty when there is none.
std::string firstLine(const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isalnum(c); })) {
            return ": " + line;
        }
        start = end + 1;
    }
    return std::string();
}

std::string inSeconds(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

using Clock = std::chrono::steady_clock;

// What the child of a trial has taken of the machine, as the kernel counts
// it: its CPU time (every thread's), and the time it was neither running nor
// ready to run (blocked or asleep). The time a busy machine keeps it waiting
// for a processor is neither, so that neither figure grows with the
// machine's load. The second is the time since the child's start less each
// thread's time running and waiting to run (/proc/PID/task/TID/schedstat);
// where the kernel does not count the waits, the time since its CPU time
// last grew.
class ChildUse {
public:
    ChildUse(pid_t pid, Clock::time_point start) : pid_(pid), start_(start), grew_(start) {
        hasCpuClock_ = ::clock_getcpuclockid(pid, &cpuClock_) == 0;
    }

    // Reads the figures as they are now.
    void look(Clock::time_point now) {
        timespec used{};
        // Without the child's CPU clock, the time since its start stands for it (a limit of wall time).
        const auto cpu = hasCpuClock_ && ::clock_gettime(cpuClock_, &used) == 0
                             ? std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec)
                             : std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_);
        if (cpu > cpu_) {
            cpu_ = cpu;
            grew_ = now;
        }
        const std::optional<Clock::duration> ready = readyTime();
        idle_ = std::max<Clock::duration>(ready ? now - start_ - *ready : now - grew_, Clock::duration::zero());
    }

    std::chrono::nanoseconds cpu() const { return cpu_; }
    Clock::duration idle() const { return idle_; }

private:
    // The time each thread of the child has spent running or waiting to
    // run, summed (a thread that has ended counts as last read); none when
    // the kernel does not count the waits.
    std::optional<Clock::duration> readyTime() {
        const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(tasks.c_str()), &::closedir);
        if (!folder) return std::nullopt;
        while (const dirent* entry = ::readdir(folder.get())) {
            if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
            const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stat(
                std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "re"), &std::fclose);
            Times times;
            if (stat && std::fscanf(stat.get(), "%llu %llu", &times.running, &times.waiting) == 2) {
                threads_[entry->d_name] = times;
            }
        }
        Times sum;
        for (const auto& [thread, times] : threads_) {
            sum.running += times.running;
            sum.waiting += times.waiting;
        }
        // No wait at all: a kernel that counts none (even a child's first run waits a little).
        if (sum.waiting == 0) return std::nullopt;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(sum.running + sum.waiting));
    }

    pid_t pid_;
    Clock::time_point start_;
    Clock::time_point grew_;  // when the CPU time last grew
    clockid_t cpuClock_{};
    bool hasCpuClock_ = false;
    std::chrono::nanoseconds cpu_{0};
    Clock::duration idle_{0};
    struct Times {
        unsigned long long running = 0, waiting = 0;  // ns
    };
    std::map<std::string, Times> threads_;  // each thread's, as last read
};

// The child process of one trial, the leader of its own process group: the
// group is killed and the child reaped at the latest when this goes.
class TrialChild {
public:
    explicit TrialChild(pid_t pid) : pid_(pid) { ::setpgid(pid, pid); }
    ~TrialChild() {
        if (!reaped_) reap([] { return true; });
    }
    TrialChild(const TrialChild&) = delete;
    TrialChild& operator=(const TrialChild&) = delete;

    // Whether the child has ended (it is not reaped yet: its number, and so
    // its group's, is not given to another process meanwhile).
    bool ended() const {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
    }

    // Waits for the child's end until `stop` says to kill it; then ends what
    // is left of its group (what the module started) and reaps the child.
    // Its status; nothing when another waiter of the program took it (a
    // SIGCHLD handler that reaps, or SIGCHLD ignored).
    std::optional<int> reap(const std::function<bool()>& stop) {
        reaped_ = true;
        auto pause = std::chrono::microseconds(50);
        while (!ended() && !stop()) {
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(5000));
        }
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);  // when the group could not be made
        while (true) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, 0);
            if (done == pid_) return status;
            if (done < 0 && errno == EINTR) continue;
            return std::nullopt;
        }
    }

private:
    pid_t pid_;
    bool reaped_ = false;
};

std::atomic<unsigned> trialCount{0};

}  // namespace

void useAsTheHostsDo(const LoadedModule& module) {
    ddm::host::Session session(module);
    session.load(session.defaults());
    std::vector<CDDDefinition> items;
    for (const auto& item : session.host().items()) items.push_back(*item->getcDefinition());
    for (const CDDDefinition& item : items) {
        session.describe(item);
        session.validity(item);
    }
    ddm::host::RunOptions started;
    started.abortAfter = 1;
    for (const CDDDefinition& item : items) {
        if (item.getKind() == DD_OBJECT_METHOD) ddm::host::runMethod(session, item, started);
    }
}

std::optional<std::string> trialLoad(const std::string& path, std::chrono::milliseconds cpuLimit,
                                     std::chrono::milliseconds idleLimit) {
    ++trialCount;
    Pipe report, output;
    if (!report.ok() || !output.ok()) return std::string("cannot start its trial load: ") + std::strerror(errno);
    const auto start = Clock::now();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("cannot start its trial load: ") + std::strerror(errno);
    if (pid == 0) trialInChild(path.c_str(), report.write.get(), output.write.get(), parent);
    TrialChild child(pid);
    report.write.reset();
    output.write.reset();

    // Whether the child has taken more than it may (then `late` says what).
    ChildUse use(pid, start);
    enum class Late { no, cpu, idle } late = Late::no;
    const auto tooLong = [&] {
        use.look(Clock::now());
        late = use.cpu() >= cpuLimit ? Late::cpu : use.idle() >= idleLimit ? Late::idle : Late::no;
        return late != Late::no;
    };

    // The report ends when the child does; its output is read meanwhile, so
    // that the child never waits for room in the pipe.
    // A process the module started may hold the pipes open after the child
    // ended: the child's end is looked for between waits, too.
    std::string answer, said;
    bool reporting = true, talking = true;
    while (reporting && !tooLong()) {
        pollfd fds[2] = {{report.read.get(), POLLIN, 0}, {talking ? output.read.get() : -1, POLLIN, 0}};
        const int ready = ::poll(fds, 2, 20);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            if (!child.ended()) continue;
            drainNow(report.read.get(), answer);
            if (talking) drainNow(output.read.get(), said);
            break;
        }
        if (fds[0].revents) reporting = drain(report.read.get(), answer);
        if (fds[1].revents) talking = drain(output.read.get(), said);
    }
    const std::optional<int> status = child.reap([&] { return late != Late::no || tooLong(); });
    if (!answer.empty() && answer.front() == kLoadable) return std::nullopt;
    if (!answer.empty() && answer.front() == kRefused) return answer.substr(1);
    const std::string trial = "its trial load in a child process ";
    if (late == Late::cpu) return trial + "did not answer within " + inSeconds(cpuLimit) + " of CPU time (stopped)";
    if (late == Late::idle) {
        return trial + "did not answer and was blocked or asleep for " + inSeconds(idleLimit) + " (stopped)";
    }
    if (status && WIFSIGNALED(*status)) {
        const int signal = WTERMSIG(*status);
        const char* name = ::sigdescr_np(signal);
        return trial + "ended by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "") +
               firstLine(said);
    }
    if (status && WIFEXITED(*status)) {
        return trial + "ended with status " + std::to_string(WEXITSTATUS(*status)) + firstLine(said);
    }
    return trial + "ended without answering" + firstLine(said);
}

}  // namespace loader

unsigned moduleTrialLoads() { return loader::trialCount.load(); }

}  // namespace refhost

#endif
