// A host whose plugin (loader_lock_library.cpp) loads the module in its
// constructor and releases it in its destructor, which the system's loader
// runs holding its own lock, while a second thread of the host loads the
// module too. The module loader holds no lock of its own while the system's
// loader runs, so neither thread waits for the other for good. Each shape
// is made to meet at its worst moment: the second thread, about to hand the
// module to the system's loader, waits until the plugin is inside it.
// - the plugin's constructor, inside the host's dlopen of the plugin, loads
//   the module;
// - the plugin's destructor, inside the host's dlclose of the plugin,
//   releases the module it loaded.
// Every load is made, and afterwards the descriptors are as they were and no
// module file is loaded.
//
//   ddm_loader_lock_host MODULE LIBRARY [SECONDS]
//
// Exit status 0 when both shapes end so; 1 and a line on stderr that says
// what went wrong; 3 and a line that names the shape when it has not ended
// within SECONDS (300 by default: the loads take milliseconds, the bound
// only stops a hang, however busy the machine).
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "host/module_loader.h"
#include "loader_lock_host.h"

namespace {

const char* module = nullptr;

// Where the second thread and the plugin meet, and what the plugin says.
struct Meeting {
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;              // the shape under way has them meet
    bool secondAtTheLoader = false;  // the second thread is about to call dlopen
    bool pluginInside = false;       // the plugin's constructor or destructor runs
    std::string failure;             // of the plugin's load
} meeting;

thread_local bool inTheSecondThread = false;

void tell(bool Meeting::*what) {
    const std::lock_guard<std::mutex> lock(meeting.mutex);
    meeting.*what = true;
    meeting.changed.notify_all();
}

void await(bool Meeting::*what) {
    std::unique_lock<std::mutex> lock(meeting.mutex);
    meeting.changed.wait(lock, [what] { return meeting.*what; });
}

// Has the next shape's threads meet, or none.
void arm(bool armed) {
    const std::lock_guard<std::mutex> lock(meeting.mutex);
    meeting.armed = armed;
    meeting.secondAtTheLoader = meeting.pluginInside = false;
}

// The shape under way, named by the watchdog when it hangs.
std::atomic<const char*> shape{"starting"};
std::mutex endMutex;
std::condition_variable endChanged;
bool ended = false;

void watch(std::chrono::seconds bound) {
    std::unique_lock<std::mutex> lock(endMutex);
    if (endChanged.wait_for(lock, bound, [] { return ended; })) return;
    const std::string line =
        "ddm_loader_lock_host: hung for " + std::to_string(bound.count()) + " s: " + shape.load() + "\n";
    (void)!::write(2, line.data(), line.size());
    ::_exit(3);
}

std::size_t openDescriptors() {
    std::size_t count = 0;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(folder)) count += entry->d_name[0] != '.';
        ::closedir(folder);
    }
    return count;
}

// The libraries loaded by the name of an open file, as the module loader
// loads a module file.
int loadedModuleFiles() {
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && std::strncmp(info->dlpi_name, "/proc/self/fd/", 14) == 0) ++*static_cast<int*>(data);
            return 0;
        },
        &count);
    return count;
}

// The second thread's load of the module: why it failed, empty when made.
std::string loadInTheSecondThread() {
    inTheSecondThread = true;
    try {
        const refhost::LoadedModule loaded(module);
        return loaded.getInformation ? "" : "no GetInformation";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Runs `act` (the host's dlopen or dlclose of the plugin) once the second
// thread is about to load the module; then waits for the second thread.
// Why the second thread's load failed, empty when it was made.
template <typename Act>
std::string besideASecondLoad(Act act) {
    arm(true);
    std::string second;
    std::thread thread([&second] { second = loadInTheSecondThread(); });
    await(&Meeting::secondAtTheLoader);
    act();
    thread.join();
    arm(false);
    return second;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "ddm_loader_lock_host: %s: %s\n", shape.load(), why.c_str());
    return 1;
}

int host(const char* library) {
    const std::size_t descriptors = openDescriptors();
    void* plugin = nullptr;

    shape = "the plugin's constructor loads the module beside a second thread's load";
    std::string second = besideASecondLoad([&] { plugin = ::dlopen(library, RTLD_NOW | RTLD_LOCAL); });
    if (!plugin) return fail(std::string("cannot load the plugin: ") + ::dlerror());
    if (!meeting.failure.empty()) return fail("the plugin's load failed: " + meeting.failure);
    if (!second.empty()) return fail("the second thread's load failed: " + second);
    ::dlclose(plugin);

    shape = "the plugin's destructor releases the module beside a second thread's load";
    plugin = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!plugin) return fail(std::string("cannot load the plugin: ") + ::dlerror());
    if (!meeting.failure.empty()) return fail("the plugin's load failed: " + meeting.failure);
    second = besideASecondLoad([plugin] { ::dlclose(plugin); });
    if (!second.empty()) return fail("the second thread's load failed: " + second);

    shape = "afterwards";
    if (openDescriptors() != descriptors) {
        return fail(std::to_string(descriptors) + " descriptors were open before, " +
                    std::to_string(openDescriptors()) + " are now");
    }
    if (loadedModuleFiles() != 0) return fail(std::to_string(loadedModuleFiles()) + " module files are loaded still");
    return 0;
}

}  // namespace

namespace ddm::test::lock_host {

const char* moduleFile() { return module; }

void insideTheLoader() {
    bool armed = false;
    {
        const std::lock_guard<std::mutex> lock(meeting.mutex);
        armed = meeting.armed;
    }
    if (armed) tell(&Meeting::pluginInside);
}

void loadFailed(const char* why) {
    const std::lock_guard<std::mutex> lock(meeting.mutex);
    meeting.failure = why;
}

}  // namespace ddm::test::lock_host

// Every dlopen of the program, the module loader's among them (the program
// is linked with --wrap=dlopen): the second thread's load of a module file
// waits here, about to call the system's dlopen, until the plugin is inside
// the system's loader.
extern "C" void* __real_dlopen(const char* file, int mode);
extern "C" void* __wrap_dlopen(const char* file, int mode) {
    if (inTheSecondThread && file && std::strncmp(file, "/proc/self/fd/", 14) == 0 && (mode & RTLD_NOLOAD) == 0) {
        tell(&Meeting::secondAtTheLoader);
        await(&Meeting::pluginInside);
    }
    return __real_dlopen(file, mode);
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s MODULE LIBRARY [SECONDS]\n", argv[0]);
        return 2;
    }
    module = argv[1];
    std::thread watchdog(watch, std::chrono::seconds(argc == 4 ? std::atol(argv[3]) : 300));
    const int status = host(argv[2]);
    {
        const std::lock_guard<std::mutex> lock(endMutex);
        ended = true;
    }
    endChanged.notify_all();
    watchdog.join();
    return status;
}
