// Fuzz target: the module loader's check of a module file
// (refhost::moduleFileRefusal), on damaged copies of the module file as this
// build made it.
//
// The input changes a working copy of the module's mapped bytes (what
// follows them, sections no load reads, is left out), one line at a time;
// a line that means nothing is skipped:
//
//   byte N V      the byte at N of the mapped bytes (N counted modulo their
//                 number) set to V (modulo 256)
//   header N V    likewise within the ELF header and the program headers
//   dynamic N V   likewise within the dynamic section
//   cut N         the file ends after N bytes (N modulo the mapped bytes)
//
// The copy goes through the check with its digest and through an unchecked
// one (its form alone); the copy is put back as it was afterwards.
//
// Invariants, checked on every input:
// - no crash, leak or sanitizer report, and no exception out of the check:
//   its answer is "loadable" or a refusal that says why;
// - a copy whose loaded bytes differ from the built ones (a byte that stands
//   changed within the ELF header but its section-header fields, the
//   program headers or a loaded segment), or that is cut within its mapped
//   bytes, is refused; one whose loaded bytes are the built ones is not;
// - what the unchecked check refuses (the file's form), the check with the
//   digest refuses for the same reason; a cut copy, or one without the ELF
//   magic, is refused by both;
// - the checks' work is bounded by the file's size, whatever its headers
//   say (65,535 of them, load segments that overlap, a count beyond the
//   file): together they read each of its bytes at most once, besides its
//   headers a few times and its notes (up to 64 KiB each) once;
// - no process is started, and no descriptor is left open.
// Before the first input: the unchanged copy is loadable.
#include <fcntl.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/module_loader.h"
#include "support/damaged_module.h"

namespace ddm::fuzz {
namespace {

namespace fs = std::filesystem;

struct Region {
    std::size_t start = 0, size = 0;
};

// The working copy of the module's mapped bytes, in a folder of this
// process's own (removed when it ends), and where its parts lie.
struct Copy {
    std::string bytes;  // as built
    fs::path file;
    Region headers, dynamic;
    std::vector<std::pair<std::size_t, std::size_t>> loaded;  // test::loadedRanges
    int fd = -1;
};

const Copy& copy() {
    static const Copy* made = [] {
        auto* c = new Copy;
        std::ifstream in(DDM_MODULE_PATH, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string whole = read.str();
        c->bytes = whole.substr(0, test::mappedBytes(whole));
        require(c->bytes.size() > sizeof(ElfW(Ehdr)), "the module file " DDM_MODULE_PATH " is read");
        ElfW(Ehdr) header{};
        std::memcpy(&header, c->bytes.data(), sizeof header);
        c->headers = {0, std::min<std::size_t>(c->bytes.size(), header.e_phoff + header.e_phnum * sizeof(ElfW(Phdr)))};
        for (std::size_t i = 0; i < header.e_phnum; ++i) {
            ElfW(Phdr) segment{};
            std::memcpy(&segment, c->bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
            if (segment.p_type == PT_DYNAMIC) c->dynamic = {segment.p_offset, segment.p_filesz};
        }
        require(c->dynamic.size > 0, "the module has a dynamic section");
        c->loaded = test::loadedRanges(c->bytes);

        const std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string folder = base + "/ddm-fuzz-module.XXXXXX";
        require(::mkdtemp(folder.data()) != nullptr, "a folder for the copy");
        c->file = fs::path(folder) / "module.so";
        std::ofstream(c->file, std::ios::binary) << c->bytes;
        c->fd = ::open(c->file.c_str(), O_RDWR | O_CLOEXEC);
        require(c->fd >= 0, "the copy opens");
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(copy().file.parent_path(), ignored);
        });
        const auto refusal = refhost::moduleFileRefusal(c->file);
        require(!refusal, "the unchanged copy is loadable, not: " + refusal.value_or(""));
        return c;
    }();
    return *made;
}

std::optional<std::uint64_t> number(std::string_view word) {
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return n;
}

struct Damage {
    std::vector<std::size_t> changed;  // offsets, in order
    std::vector<unsigned char> values;
    std::optional<std::size_t> cut;
};

Damage parse(const std::uint8_t* data, std::size_t size) {
    const Copy& c = copy();
    Damage damage;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start < text.size() && damage.changed.size() < 64;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::vector<std::string_view> w;
        for (std::size_t at = start; at < end;) {
            const std::size_t stop = std::min(text.find(' ', at), end);
            if (stop > at) w.push_back(text.substr(at, stop - at));
            at = stop + 1;
        }
        start = end + 1;
        if (w.empty()) continue;
        const auto n = w.size() >= 2 ? number(w[1]) : std::nullopt;
        if (!n) continue;
        if (w[0] == "cut") {
            damage.cut = static_cast<std::size_t>(*n % c.bytes.size());
            continue;
        }
        const auto value = w.size() >= 3 ? number(w[2]) : std::nullopt;
        const Region region = w[0] == "byte"      ? Region{0, c.bytes.size()}
                              : w[0] == "header"  ? c.headers
                              : w[0] == "dynamic" ? c.dynamic
                                                  : Region{};
        if (!value || region.size == 0) continue;
        damage.changed.push_back(region.start + static_cast<std::size_t>(*n % region.size));
        damage.values.push_back(static_cast<unsigned char>(*value & 0xFF));
    }
    return damage;
}

void writeAt(int fd, std::size_t offset, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
        require(n > 0, "the copy is written");
        bytes += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
}

// The damage applied to the copy, taken back when this goes.
class Damaged {
public:
    explicit Damaged(const Damage& damage) : damage_(damage) {
        const Copy& c = copy();
        for (std::size_t i = 0; i < damage.changed.size(); ++i) {
            writeAt(c.fd, damage.changed[i], reinterpret_cast<const char*>(&damage.values[i]), 1);
        }
        if (damage.cut) require(::ftruncate(c.fd, static_cast<off_t>(*damage.cut)) == 0, "the copy is cut");
    }
    ~Damaged() {
        const Copy& c = copy();
        for (const std::size_t offset : damage_.changed) writeAt(c.fd, offset, &c.bytes[offset], 1);
        if (damage_.cut) writeAt(c.fd, *damage_.cut, &c.bytes[*damage_.cut], c.bytes.size() - *damage_.cut);
    }
    Damaged(const Damaged&) = delete;
    Damaged& operator=(const Damaged&) = delete;

private:
    const Damage& damage_;
};

// The copy's bytes once the damage is made.
std::string damagedBytes(const Damage& damage) {
    std::string bytes = copy().bytes;
    for (std::size_t i = 0; i < damage.changed.size(); ++i)
        bytes[damage.changed[i]] = static_cast<char>(damage.values[i]);
    if (damage.cut) bytes.resize(*damage.cut);
    return bytes;
}

// The most the two checks may read of the file: its bytes once; the ELF
// header and the program headers six times (the form twice, the digest's
// search for its note and its hash), when they lie within it and are no
// more than 64; each note segment of up to 64 KiB; and the count's own
// line.
std::uint64_t mostRead(const std::string& bytes) {
    std::uint64_t most = bytes.size() + 4096;
    const std::vector<ElfW(Phdr)> headers = test::programHeaders(bytes);
    if (headers.size() > 64) return most;
    most += 6 * (sizeof(ElfW(Ehdr)) + headers.size() * sizeof(ElfW(Phdr)));
    for (const ElfW(Phdr) & segment : headers) {
        if (segment.p_type == PT_NOTE && segment.p_filesz <= (1 << 16)) most += segment.p_filesz;
    }
    return most;
}

std::size_t openDescriptors() {
    const auto all = fs::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fs::begin(all), fs::end(all)));
}

// The bytes that stand changed once the damage is made: each offset whose
// last change gives it another value than the built one.
std::vector<std::size_t> standingChanges(const Damage& damage) {
    const Copy& c = copy();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < damage.changed.size(); ++i) {
        const std::size_t at = damage.changed[i];
        bool last = true;
        for (std::size_t j = i + 1; j < damage.changed.size(); ++j) last = last && damage.changed[j] != at;
        if (last && damage.values[i] != static_cast<unsigned char>(c.bytes[at])) changed.push_back(at);
    }
    return changed;
}

// Whether a byte at the offset is loaded (test::loadedRanges).
bool loaded(std::size_t at) {
    for (const auto& [begin, end] : copy().loaded) {
        if (at >= begin && at < end) return true;
    }
    return false;
}

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    const Copy& c = copy();
    const Damage damage = parse(data, size);
    const std::size_t descriptors = openDescriptors();
    std::optional<std::string> form, refusal;
    {
        const Damaged damaged(damage);
        const auto before = ddm::test::bytesRead();
        const Outcome thrown = outcomeOf([&] {
            form = refhost::moduleFileRefusal(c.file, refhost::ModuleCheck::unchecked);
            refusal = refhost::moduleFileRefusal(c.file);
        });
        const auto after = ddm::test::bytesRead();
        require(before && after, "the bytes read are counted in /proc/thread-self/io");
        const std::uint64_t read = *after - *before;
        require(thrown == Outcome::returned, std::string("the check passed out ") + outcomeName(thrown));
        const std::string bytes = damagedBytes(damage);
        require(read <= mostRead(bytes), "the checks read " + std::to_string(read) + " bytes of a file of " +
                                             std::to_string(bytes.size()) + ": more than its size allows");
    }
    require(!refusal || !refusal->empty(), "a refusal says why");
    if (form) {
        require(refusal == form, "the check refuses what the unchecked one refuses, as it does: " + *form + " / " +
                                     refusal.value_or("loadable"));
    }
    const std::vector<std::size_t> changed = standingChanges(damage);
    const bool cut = damage.cut && *damage.cut < c.bytes.size();
    const bool loadedChanged = std::any_of(changed.begin(), changed.end(), loaded);
    if (cut) require(form.has_value(), "a cut-short copy is refused");
    if (std::any_of(changed.begin(), changed.end(), [](std::size_t at) { return at < SELFMAG; }))
        require(form.has_value(), "a copy without the ELF magic is refused");
    if (cut || loadedChanged) {
        require(refusal.has_value(), "a copy whose loaded bytes were changed is refused");
    } else {
        require(!refusal, "a copy whose loaded bytes are the built ones is loadable, not: " + refusal.value_or(""));
    }
    siginfo_t ended{};
    require(::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == 0,
            "no child process is left unreaped");
    require(openDescriptors() == descriptors, "no descriptor is left open");
    return 0;
}
