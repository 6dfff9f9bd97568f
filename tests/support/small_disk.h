// A file system of a few KiB of its own (a tmpfs mounted in a folder), for
// what a full disk does to a save; or of another type (a ramfs, which
// reserves no room ahead: fallocate is not supported, as on NFS before 4.2
// and many FUSE file systems). Unmounted when it goes, however the test
// ends. Mounting needs root (or the mount namespace's rights): where it is
// refused, mounted() is false and why() says so, for the test to skip.
#pragma once

#if !defined(_WIN32)
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ddm::test {

class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, const std::string& size, const std::string& type = "tmpfs")
        : folder_(folder) {
        std::filesystem::create_directory(folder_);
        mounted_ = ::mount(type.c_str(), folder_.c_str(), type.c_str(), 0, ("size=" + size).c_str()) == 0;
        if (!mounted_) why_ = "no " + type + " can be mounted here: " + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace ddm::test
#endif
