#include "platform/windows/file_registry.h"

#include "platform/safe_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>
#include <system_error>

namespace ddm::platform {
namespace {

// The store file's form: a header line, then one line per key, each followed
// by one line per value of that key:
//
//   ddm-registry 1
//   key HKEY_LOCAL_MACHINE\SOFTWARE
//   value =NAME TYPE =DATA
//
// Key path components, value names and value data are bytes written as they
// are, except blanks, control and non-ASCII bytes, '%' and '\', which are
// written %XX. Names and data carry a leading '=' so that empty ones stay
// visible.
constexpr std::string_view kHeader = "ddm-registry 1";
constexpr char kRootName[] = "HKEY_LOCAL_MACHINE";

using KeyPath = std::vector<std::string>;

struct StoredKey {
    KeyPath path;
    std::vector<RegistryValue> values;
};

using Store = std::vector<StoredKey>;

// The system registry compares key and value names without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

bool samePath(const KeyPath& a, const KeyPath& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return sameName(x, y); });
}

bool isBelow(const KeyPath& key, const KeyPath& parent) {
    return key.size() > parent.size() && samePath(KeyPath(key.begin(), key.begin() + parent.size()), parent);
}

Store::iterator findKey(Store& store, const KeyPath& path) {
    return std::find_if(store.begin(), store.end(), [&](const StoredKey& k) { return samePath(k.path, path); });
}

bool isRoot(const KeyPath& path) { return path.size() == 1; }

// --- the file form

std::string encode(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '%' || c == '\\') {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> decode(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = digit(text[i + 1]), low = digit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<std::string> decodeField(std::string_view field) {
    if (field.empty() || field.front() != '=') return std::nullopt;
    return decode(field.substr(1));
}

std::string serialize(const Store& store) {
    std::string out(kHeader);
    out += '\n';
    for (const StoredKey& key : store) {
        out += "key ";
        for (std::size_t i = 0; i < key.path.size(); ++i) out += (i ? "\\" : "") + encode(key.path[i]);
        out += '\n';
        for (const RegistryValue& v : key.values) {
            const std::string data(v.data.begin(), v.data.end());
            out += "value =" + encode(v.name) + ' ' + std::to_string(v.type) + " =" + encode(data) + '\n';
        }
    }
    return out;
}

// The pieces of text between the separators (one piece when there is none).
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        out.push_back(text.substr(start, end - start));
        if (end == text.size()) return out;
        start = end + 1;
    }
}

std::optional<KeyPath> parseKeyPath(std::string_view text) {
    KeyPath path;
    for (const std::string_view piece : split(text, '\\')) {
        auto component = decode(piece);
        if (!component || component->empty()) return std::nullopt;
        path.push_back(std::move(*component));
    }
    if (!sameName(path.front(), kRootName) || isRoot(path)) return std::nullopt;
    return path;
}

std::optional<RegistryValue> parseValue(const std::vector<std::string_view>& f) {
    if (f.size() != 4) return std::nullopt;
    auto name = decodeField(f[1]);
    auto data = decodeField(f[3]);
    if (!name || !data || f[2].empty() || f[2].size() > 10 ||
        f[2].find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const unsigned long long type = std::stoull(std::string(f[2]));
    if (type > UINT32_MAX) return std::nullopt;
    return RegistryValue{std::move(*name), static_cast<std::uint32_t>(type), {data->begin(), data->end()}};
}

std::optional<Store> parse(std::string_view text) {
    Store store;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // the last line is always ended
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
            continue;
        }
        const auto f = split(line, ' ');
        if (f[0] == "key" && f.size() == 2) {
            auto path = parseKeyPath(f[1]);
            if (!path || findKey(store, *path) != store.end()) return std::nullopt;
            store.push_back(StoredKey{std::move(*path), {}});
        } else if (f[0] == "value" && !store.empty()) {
            auto value = parseValue(f);
            if (!value) return std::nullopt;
            store.back().values.push_back(std::move(*value));
        } else {
            return std::nullopt;
        }
    }
    if (first) return std::nullopt;  // not even a header: not a store
    return store;
}

// --- the file

// The most a store file may hold: a larger one is not read (nor written).
constexpr std::size_t kMaxStoreBytes = std::size_t{1} << 20;

// The store as it stands: empty when there is no file yet, nothing when the
// file cannot be read or is not a store (and then why, in `why`). Only a
// regular file of at most kMaxStoreBytes is read: a FIFO, a device or a
// folder is refused unread (opened without waiting for a FIFO's writer).
// `file` is a store's target, `shown` the store's path as the message names
// it.
std::optional<Store> load(const std::string& file, const std::string& shown, std::string* why = nullptr) {
    std::string text;
    if (const auto failure = readRegularFile(file, kMaxStoreBytes, text)) {
        using Kind = FileFailure::Kind;
        if (failure->kind == Kind::Missing) return Store{};
        const std::string named = file == shown ? "it" : file;
        if (why) {
            *why = "cannot read the registry store " + shown + ": " +
                   (failure->kind == Kind::NotRegular ? named + " is not a regular file"
                    : failure->kind == Kind::TooLarge ? named + " holds more than the 1 MiB a store may hold"
                                                      : std::string(std::strerror(failure->code)));
        }
        return std::nullopt;
    }
    std::optional<Store> store = parse(text);
    if (!store) {
        if (why) *why = shown + " is not a registry store";
        return std::nullopt;
    }
    return store;
}

// The store at its path, read from the path's target.
std::optional<Store> read(const std::string& file, std::string* why = nullptr) {
    return load(linkTarget(file), file, why);
}

// Replaces the file as a whole, as every file of the program is saved (its
// mode and links kept). A store too large to be read again is not written.
bool save(const std::string& file, const Store& store) {
    const std::string text = serialize(store);
    return text.size() <= kMaxStoreBytes && !saveWhole(file, text, 0600);
}

// Reads, changes and writes back the store under the lock beside it (beside
// its target, for a symbolic link). `change` returns false to give up,
// leaving the file as it was.
bool modify(const std::string& store, const std::function<bool(Store&)>& change) {
    const std::string file = linkTarget(store);
    // A store that cannot be read gets no lock file beside it either.
    if (!load(file, store)) return false;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return false;
    Descriptor lock(::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.ok()) return false;
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    std::optional<Store> stored = load(file, store);
    if (!stored) return false;
    return change(*stored) && save(file, *stored);
}

// Why `modify` would fail on the folder that holds the store: the nearest
// folder along its path that exists must let us write in it.
std::optional<std::string> folderObstacle(const std::filesystem::path& folder) {
    std::filesystem::path existing = folder.empty() ? "." : folder;
    while (true) {
        std::error_code error;
        const auto status = std::filesystem::status(existing, error);
        if (status.type() == std::filesystem::file_type::directory) break;
        if (status.type() != std::filesystem::file_type::not_found) {
            if (error) return "cannot reach the folder " + existing.string() + ": " + error.message();
            return "cannot make the folder " + folder.string() + ": " + existing.string() + " is not a folder";
        }
        std::filesystem::path parent = existing.parent_path();
        if (parent.empty()) parent = ".";
        if (parent == existing) return "cannot reach the folder " + existing.string();
        existing = parent;
    }
    if (::faccessat(AT_FDCWD, existing.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return "cannot write in the folder " + existing.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// Why the store cannot be replaced by a new one written beside it, as
// `save` does: tried with the store as it stands, and the try removed.
std::optional<std::string> replaceObstacle(const std::string& file, const Store& store) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) return std::nullopt;  // made when written
    if (const auto failure = tryTemporaryBeside(file, serialize(store))) {
        // The module's own words: the faces' table is the host's.
        const bool made = failure->step != FileFailure::Step::MakeBeside;
        return "cannot replace the registry store " + file + ": " +
               (made ? "cannot write a file beside it: " : "cannot make a file beside it: ") +
               std::strerror(failure->code);
    }
    return std::nullopt;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return std::string();
}

}  // namespace

std::string registryStoreLocation() {
    if (const char* store = std::getenv(kRegistryStoreVariable); store && *store) return store;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return std::string(config) + "/ddm/registry";
    }
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.config/ddm/registry";
}

std::unique_ptr<Registry> machineRegistry() { return std::make_unique<FileRegistry>(registryStoreLocation()); }

FileRegistry::FileRegistry(std::string storeFile) : storeFile_(std::move(storeFile)) {}

RegistryKey FileRegistry::open(KeyPath path) {
    const RegistryKey key = next_++;
    open_.emplace(key, std::move(path));
    return key;
}

std::optional<FileRegistry::KeyPath> FileRegistry::pathBelow(RegistryKey parent, const char* path) const {
    const auto it = open_.find(parent);
    if (it == open_.end()) return std::nullopt;
    KeyPath full = it->second;
    const std::string_view text = path ? path : "";
    if (text.empty()) return full;
    for (const std::string_view component : split(text, '\\')) {
        if (component.empty()) return std::nullopt;  // an empty component names no key
        full.emplace_back(component);
    }
    return full;
}

std::optional<RegistryKey> FileRegistry::connectLocalMachine() {
    if (storeFile_.empty() || !read(storeFile_)) return std::nullopt;
    return open(KeyPath{kRootName});
}

std::optional<RegistryKey> FileRegistry::createKey(RegistryKey parent, const char* path) {
    auto full = pathBelow(parent, path);
    if (!full) return std::nullopt;
    const bool done = modify(storeFile_, [&](Store& store) {
        for (std::size_t n = 2; n <= full->size(); ++n) {
            KeyPath along(full->begin(), full->begin() + static_cast<std::ptrdiff_t>(n));
            if (findKey(store, along) == store.end()) store.push_back(StoredKey{std::move(along), {}});
        }
        return true;
    });
    if (!done) return std::nullopt;
    return open(std::move(*full));
}

std::optional<RegistryKey> FileRegistry::openKey(RegistryKey parent, const char* path, RegistryAccess) {
    auto full = pathBelow(parent, path);
    if (!full) return std::nullopt;
    if (!isRoot(*full)) {
        std::optional<Store> store = read(storeFile_);
        if (!store || findKey(*store, *full) == store->end()) return std::nullopt;
    }
    return open(std::move(*full));
}

bool FileRegistry::setValue(RegistryKey key, const char* name, std::uint32_t type, const void* data,
                            std::uint32_t length) {
    const auto it = open_.find(key);
    if (it == open_.end() || (length > 0 && !data)) return false;
    const std::string valueName = name ? name : "";
    const auto* bytes = static_cast<const unsigned char*>(data);
    return modify(storeFile_, [&](Store& store) {
        const auto stored = findKey(store, it->second);
        if (stored == store.end()) return false;
        auto& values = stored->values;
        auto value = std::find_if(values.begin(), values.end(),
                                  [&](const RegistryValue& v) { return sameName(v.name, valueName); });
        if (value == values.end()) value = values.insert(values.end(), RegistryValue{valueName, 0, {}});
        value->type = type;
        value->data.assign(bytes, bytes + length);
        return true;
    });
}

bool FileRegistry::deleteKey(RegistryKey key, const char* subKey) {
    if (!subKey || !*subKey) return false;
    auto full = pathBelow(key, subKey);
    if (!full) return false;
    return modify(storeFile_, [&](Store& store) {
        const auto stored = findKey(store, *full);
        if (stored == store.end()) return false;
        const bool hasSubKeys =
            std::any_of(store.begin(), store.end(), [&](const StoredKey& k) { return isBelow(k.path, *full); });
        if (hasSubKeys) return false;
        store.erase(stored);
        return true;
    });
}

void FileRegistry::closeKey(RegistryKey key) { open_.erase(key); }

std::optional<std::string> FileRegistry::writeObstacle() const {
    if (storeFile_.empty()) {
        return "no place for the registry store: neither " + std::string(kRegistryStoreVariable) +
               ", XDG_CONFIG_HOME nor a home folder is known";
    }
    std::string why;
    const std::optional<Store> store = read(storeFile_, &why);
    if (!store) return why;
    const std::string target = linkTarget(storeFile_);
    if (auto obstacle = folderObstacle(std::filesystem::path(target).parent_path())) return obstacle;
    const std::string lock = target + ".lock";
    if (::faccessat(AT_FDCWD, lock.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, lock.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
        return "cannot open the lock file " + lock + ": " + std::strerror(errno);
    }
    return replaceObstacle(target, *store);
}

std::optional<std::string> localMachineWriteObstacle(const char*) {
    return FileRegistry(registryStoreLocation()).writeObstacle();
}

std::optional<std::vector<RegistryValue>> FileRegistry::readValues(RegistryKey key) {
    const auto it = open_.find(key);
    if (it == open_.end()) return std::nullopt;
    if (isRoot(it->second)) return std::vector<RegistryValue>{};
    std::optional<Store> store = read(storeFile_);
    if (!store) return std::nullopt;
    const auto stored = findKey(*store, it->second);
    if (stored == store->end()) return std::nullopt;
    return stored->values;
}

}  // namespace ddm::platform
