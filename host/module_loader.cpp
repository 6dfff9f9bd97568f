#include "host/module_loader.h"

#include "module/version.h"
#include "platform/safe_file.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace refhost {
namespace {

#if defined(_WIN32)
void* openLibrary(const std::filesystem::path& path) { return LoadLibraryW(path.c_str()); }
void* findSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void closeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
std::string loadFailure() { return "system error " + std::to_string(GetLastError()); }
#else
void* openLibrary(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void closeLibrary(void* handle) { dlclose(handle); }
std::string loadFailure() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

// The ELF form of this program's own machine.
#if UINTPTR_MAX > 0xFFFFFFFFu
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char kElfClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kElfClass = ELFCLASS32;
#endif
#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr int kMachine = EM_ARM;
#else
constexpr int kMachine = -1;  // any: left to the loader
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kElfData = ELFDATA2LSB;
#else
constexpr unsigned char kElfData = ELFDATA2MSB;
#endif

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

// Reads exactly `size` bytes at `offset`.
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether [offset, offset + size) lies within a file of `fileSize` bytes.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

// What a file that is no regular file is.
const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

// Why the loader must not be given the open file: it is no regular file, no
// shared library of this machine, or a part the loader maps lies beyond its
// end (a cut-short file, which the loader would map and then fault on).
std::optional<std::string> notALibrary(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::string("cannot examine it: ") + std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return std::string("not a regular file: it is ") + fileKind(status.st_mode);
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    ElfHeader header{};
    if (fileSize < sizeof header || !readAt(fd, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return "not a shared library (no ELF header)";
    }
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData ||
        (kMachine >= 0 && header.e_machine != kMachine)) {
        return "a library for another machine";
    }
    if (header.e_type != ET_DYN) return "not a shared library";
    if (header.e_phentsize != sizeof(ProgramHeader) ||
        !within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ProgramHeader), fileSize)) {
        return "cut short or damaged: its program headers lie beyond its end";
    }
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        if (!readAt(fd, header.e_phoff + i * sizeof segment, &segment, sizeof segment)) {
            return "cannot read its program headers";
        }
        if (!within(segment.p_offset, segment.p_filesz, fileSize)) {
            return "cut short or damaged: it holds " + std::to_string(fileSize) + " bytes, a segment ends at byte " +
                   std::to_string(std::uint64_t{segment.p_offset} + segment.p_filesz);
        }
    }
    return std::nullopt;
}

// --- the trial load

// What the child writes on its report pipe: kLoadable once every step
// passed; kRefused and the dynamic loader's message when dlopen failed.
constexpr char kLoadable = 'Y';
constexpr char kRefused = 'N';
// The most of the child's report and of its own output (the dynamic loader's
// messages) that the parent keeps.
constexpr std::size_t kKeptBytes = 2048;

void writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The least host a registration needs, which takes what the module hands
// over as a host does: it reads each item's definition and copies the object
// (and drops the copy), reads each relation's command and variables, and
// answers every error report. It holds no values, blocks or collections (a
// registration asks for none) and makes no method builtins.
class TrialHost final : public CalculationHost, public ItemRegistry, public ErrorNotice {
public:
    MethodBuiltins* getMethodBuiltins(Context) override { return nullptr; }
    ItemRegistry* getRegistry() override { return this; }
    ErrorNotice* reportError(const CStrPP& text) override {
        read(text.str());
        return this;
    }
    int issue() override { return 0; }

    int addObject(CDDObject* object) override {
        if (!object) return 0;
        read(object->getcDefinition()->name().str());
        const std::unique_ptr<CDDPersistent> copy(object->clone());
        return 1;
    }
    int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override {
        return relation(key.getCommand(), variables);
    }
    int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override {
        return relation(key.getCommand(), variables);
    }
    int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) override {
        return relation(variable, related);
    }
    CDDBlock* getBlockObject(Context, const CDDDefinition*) override { return nullptr; }
    CDDCollection* getCollection(Context, const CDDDefinition*) override { return nullptr; }
    CDDObject* getCollectionMember(Context, CDDCollection*, CStrPP) override { return nullptr; }
    CDDCommonVariant* getVariableValue(Context, const CDDDefinition*) override { return nullptr; }

private:
    // Every byte of the text read, as a copy reads it.
    void read(const std::string& text) {
        for (const char c : text) sum_ = static_cast<unsigned char>(sum_ + static_cast<unsigned char>(c));
    }
    int relation(const CDDDefinition& key, const CDDDefinitionSet& set) {
        read(key.name().str());
        for (const CDDDefinition& item : set.items()) read(item.name().str());
        return 1;
    }

    volatile unsigned char sum_ = 0;
};

// Calls each export once, as a host does first (the calculation object
// registers its items on the least host, and is detached again), and ends
// what it made.
void callExports(void* handle) {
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
    if (const auto get = reinterpret_cast<GetAttributeCalculationFunction>(dlsym(handle, "GetAttributeCalculation"))) {
        const std::unique_ptr<AttributeCalculationInterface> calculation(get());
        if (calculation) {  // a registration on the least host
            TrialHost host;
            calculation->attachHost(&host);
            calculation->registerItems();
            calculation->detachHost();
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

// The child's whole life: the signals' default actions (so that a fault
// ends it, whatever handlers the parent set: a language runtime's, a
// sanitizer's), its output to the parent, the trial, _exit (no handler of the
// parent's runs, no buffer of the parent's is written twice). An export that
// is missing is left to the parent's load, which names it.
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
            writeAll(report, &kRefused, 1);
            if (why) writeAll(report, why, std::strlen(why));
            ::_exit(1);
        }
        callExports(handle);
        dlclose(handle);
    } catch (...) {
        ::_exit(3);  // ended by an exception: no answer
    }
    writeAll(report, &kLoadable, 1);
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

// The child process of one trial, the leader of its own process group: the
// group is killed and the child reaped at the latest when this goes.
class TrialChild {
public:
    explicit TrialChild(pid_t pid) : pid_(pid) { ::setpgid(pid, pid); }
    ~TrialChild() {
        if (!reaped_) reap(std::chrono::steady_clock::now(), true);
    }
    TrialChild(const TrialChild&) = delete;
    TrialChild& operator=(const TrialChild&) = delete;

    // Whether the child has ended (it is not reaped yet: its number, and so
    // its group's, is not given to another process meanwhile).
    bool ended() const {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
    }

    // Waits for the child's end until the deadline, then kills it (now, when
    // `kill` says so); then ends what is left of its group (what the
    // module started) and reaps the child. Its status; nothing when another
    // waiter of the program took it (a SIGCHLD handler that reaps, or
    // SIGCHLD ignored).
    std::optional<int> reap(std::chrono::steady_clock::time_point deadline, bool kill = false) {
        reaped_ = true;
        auto pause = std::chrono::microseconds(50);
        while (!kill && !ended()) {
            if (std::chrono::steady_clock::now() >= deadline) break;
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

std::optional<std::string> trialLoad(const std::string& path, std::chrono::milliseconds limit) {
    ++trialCount;
    Pipe report, output;
    if (!report.ok() || !output.ok()) return std::string("cannot start its trial load: ") + std::strerror(errno);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("cannot start its trial load: ") + std::strerror(errno);
    if (pid == 0) trialInChild(path.c_str(), report.write.get(), output.write.get(), parent);
    TrialChild child(pid);
    report.write.reset();
    output.write.reset();

    // The report ends when the child does; its output is read meanwhile, so
    // that the child never waits for room in the pipe.
    // A process the module started may hold the pipes open after the child
    // ended: the child's end is looked for between waits, too.
    std::string answer, said;
    bool reporting = true, talking = true, late = false;
    while (reporting) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd fds[2] = {{report.read.get(), POLLIN, 0}, {talking ? output.read.get() : -1, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 20)));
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
    const std::optional<int> status = child.reap(late ? std::chrono::steady_clock::now() : deadline, late);
    if (!answer.empty() && answer.front() == kLoadable) return std::nullopt;
    if (!answer.empty() && answer.front() == kRefused) return answer.substr(1);
    const std::string trial = "its trial load in a child process ";
    if (late) return trial + "did not answer within " + inSeconds(limit) + " (stopped)";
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
#endif

#if !defined(_WIN32)
// Opened not blocking: a FIFO opens at once, with no writer, and is refused.
int openModuleFile(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// The open file by a name the dynamic loader opens (in a child too, which
// inherits the descriptor).
std::string openFilePath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A message about the open file, with the file's own path for its name.
std::string shownAs(std::string message, int fd, const std::string& path) {
    const std::string name = openFilePath(fd);
    for (std::size_t at = message.find(name); at != std::string::npos; at = message.find(name, at + path.size())) {
        message.replace(at, name.size(), path);
    }
    return message;
}

std::optional<std::string> openFileRefusal(int fd, const std::string& path, std::chrono::milliseconds limit) {
    if (auto why = notALibrary(fd)) return why;
    if (auto why = trialLoad(openFilePath(fd), limit)) return shownAs(*why, fd, path);
    return std::nullopt;
}

// --- the files proven in this process

// A file as it was proven: where it lies, its size, and its times. The
// status change time (ctime) is the kernel's own: every change of the file's
// content or times sets it to the present, and no process can set it back.
// So a file whose five fields are those of a proven file holds what was
// proven, without reading it again.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified, changed;
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The open file's identity; nothing when it cannot be had.
std::optional<FileIdentity> identify(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::mutex provenLock;
std::vector<FileIdentity> provenFiles;

bool proven(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> held(provenLock);
    return std::find(provenFiles.begin(), provenFiles.end(), identity) != provenFiles.end();
}

void remember(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> held(provenLock);
    provenFiles.push_back(identity);
}

// --- the files this user's earlier processes proved

// The memory's file (keepProofsIn), a line per file proven:
// "<rule> <device> <inode> <size> <modified> <changed>", the times as seconds
// and nanoseconds. The rule names the proof and the program's version, so
// that a program that proves otherwise asks again.
constexpr char kProofRule[] = "proof-2/" DDM_VERSION_TEXT;
constexpr std::size_t kMemoryLimit = 256 * 1024;
constexpr std::size_t kMemoryLines = 256;  // the newest kept
std::filesystem::path proofMemory;         // guarded by provenLock

// The identity's fields as text, each after a blank.
std::string fieldsOf(const FileIdentity& identity) {
    std::string text;
    for (const long long field :
         {static_cast<long long>(identity.device), static_cast<long long>(identity.inode),
          static_cast<long long>(identity.size), static_cast<long long>(identity.modified.tv_sec),
          static_cast<long long>(identity.modified.tv_nsec), static_cast<long long>(identity.changed.tv_sec),
          static_cast<long long>(identity.changed.tv_nsec)}) {
        text += ' ' + std::to_string(field);
    }
    return text;
}

std::string memoryLine(const FileIdentity& identity) { return kProofRule + fieldsOf(identity); }

// Whether `path` is this user's own: a folder or regular file (no link to
// one) owned by the user, which no one else may write. A memory anyone else
// could write would let them vouch for a file.
bool ownedByUser(const std::filesystem::path& path, bool folder) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return false;
    const bool kind = folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode);
    return kind && status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The memory's text; empty when there is none or it is not the user's own.
std::string memoryText(const std::filesystem::path& file) {
    std::string text;
    if (!ownedByUser(file.parent_path(), true) || !ownedByUser(file, false)) return text;
    if (ddm::platform::readRegularFile(file.string(), kMemoryLimit, text)) text.clear();
    return text;
}

bool provenForUser(const FileIdentity& identity) {
    const std::filesystem::path file = [] {
        const std::lock_guard<std::mutex> held(provenLock);
        return proofMemory;
    }();
    if (file.empty()) return false;
    const std::string text = "\n" + memoryText(file);
    return text.find("\n" + memoryLine(identity) + "\n") != std::string::npos;
}

// Adds the file to the memory, its folder made (mode 0700) when missing.
// A memory that cannot be kept is no failure: the next process proves the
// file again.
void rememberForUser(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> held(provenLock);
    if (proofMemory.empty()) return;
    const std::filesystem::path folder = proofMemory.parent_path();
    // Each missing folder made for the user alone (no umask change: other
    // threads may be making files meanwhile).
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        ::mkdir(made.c_str(), 0700);
    }
    if (!ownedByUser(folder, true)) return;
    struct stat status {};
    if (::lstat(proofMemory.c_str(), &status) == 0 && !ownedByUser(proofMemory, false)) return;
    std::string kept = memoryText(proofMemory);
    std::size_t lines = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
    std::size_t from = 0;
    for (; lines >= kMemoryLines; --lines) from = kept.find('\n', from) + 1;
    kept = kept.substr(from) + memoryLine(identity) + '\n';
    ddm::platform::saveWhole(proofMemory.string(), kept, 0600);
}
#endif

template <class F>
F resolve(void* handle, const char* name, const std::string& path) {
    void* symbol = findSymbol(handle, name);
    if (!symbol) throw ModuleLoadError(path + " does not export " + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

#if !defined(_WIN32)
std::optional<std::string> moduleFormRefusal(const std::filesystem::path& file) {
    const Descriptor fd(openModuleFile(file));
    if (!fd.ok()) return std::string("cannot open it: ") + std::strerror(errno);
    return notALibrary(fd.get());
}

std::optional<std::string> moduleFileRefusal(const std::filesystem::path& file, std::chrono::milliseconds limit) {
    if (!file.has_parent_path()) return trialLoad(file.string(), limit);
    const Descriptor fd(openModuleFile(file));
    if (!fd.ok()) return std::string("cannot open it: ") + std::strerror(errno);
    return openFileRefusal(fd.get(), file.string(), limit);
}

unsigned moduleTrialLoads() { return trialCount.load(); }

void keepProofsIn(const std::filesystem::path& file) {
    const std::lock_guard<std::mutex> held(provenLock);
    proofMemory = file;
}

std::filesystem::path userProofMemory() {
    std::filesystem::path folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        folder = cache;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return folder / "ddhost" / "proven-modules";
}

void forgetProofs() {
    const std::lock_guard<std::mutex> held(provenLock);
    provenFiles.clear();
}

void (*beforeModuleLoad)(const std::filesystem::path& file) = nullptr;

std::string fileIdentity(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::string();
    return fieldsOf(FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim});
}
#else
std::string fileIdentity(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::string();
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::string();
    return std::to_string(size) + ' ' + std::to_string(modified.time_since_epoch().count());
}
#endif

LoadedModule::LoadedModule(const std::filesystem::path& file) {
    const std::string path = file.u8string();
    const auto refused = [&path](const std::string& why) {
        return ModuleLoadError("cannot load module " + path + ": " + why);
    };
#if defined(_WIN32)
    handle_ = openLibrary(file);
    if (!handle_) throw refused(loadFailure());
#else
    if (!file.has_parent_path()) {
        // Left to the system's search for libraries: proven and loaded by name.
        if (const auto why = trialLoad(file.string(), kTrialLoadLimit)) throw refused(*why);
        handle_ = openLibrary(file);
        if (!handle_) throw refused(loadFailure());
    } else {
        // Opened once: what is proven and loaded is this open file, whatever
        // the path names meanwhile.
        Descriptor fd(openModuleFile(file));
        if (!fd.ok()) throw refused(std::string("cannot open it: ") + std::strerror(errno));
        if (const auto why = notALibrary(fd.get())) throw refused(*why);
        const std::optional<FileIdentity> identity = identify(fd.get());
        if (!identity || !proven(*identity)) {
            if (identity && provenForUser(*identity)) {
                remember(*identity);
            } else {
                if (const auto why = trialLoad(openFilePath(fd.get()), kTrialLoadLimit)) {
                    throw refused(shownAs(*why, fd.get(), file.string()));
                }
                if (identity) {
                    remember(*identity);
                    rememberForUser(*identity);
                }
            }
        }
        if (beforeModuleLoad) beforeModuleLoad(file);
        handle_ = dlopen(openFilePath(fd.get()).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw refused(shownAs(loadFailure(), fd.get(), file.string()));
        file_ = fd.release();
    }
#endif
    try {
        getAttributeCalculation = resolve<GetAttributeCalculationFunction>(handle_, "GetAttributeCalculation", path);
        getAttributeCalcDataCategory =
            resolve<GetAttributeCalcDataCategoryFunction>(handle_, "GetAttributeCalcDataCategory", path);
        getInformation = resolve<GetInformationFunction>(handle_, "GetInformation", path);
        dllRegisterServer = resolve<RegistrationFunction>(handle_, "DllRegisterServer", path);
        dllUnregisterServer = resolve<RegistrationFunction>(handle_, "DllUnregisterServer", path);
    } catch (...) {
        unload();
        throw;
    }
}

LoadedModule::~LoadedModule() { unload(); }

void LoadedModule::unload() {
    if (handle_) closeLibrary(handle_);
    handle_ = nullptr;
#if !defined(_WIN32)
    if (file_ < 0) return;
    // The loader knows the library by the name it was loaded by: while it
    // stays loaded (a library the loader keeps), the descriptor stays open,
    // so that no other file is ever loaded by that name.
    const std::string name = openFilePath(file_);
    if (void* still = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
        dlclose(still);
    } else {
        ::close(file_);
    }
    file_ = -1;
#endif
}

}  // namespace refhost
