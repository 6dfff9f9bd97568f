#include "host/module/file_identity.h"

#if !defined(_WIN32)

#include <sys/stat.h>

namespace refhost::loader {

std::optional<FileIdentity> identify(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, status.st_nlink};
}

bool writtenSince(const FileIdentity& before, const FileIdentity& now) {
    if (before == now) return false;
    FileIdentity relinked = now;
    relinked.changed = before.changed;
    return !(before == relinked) || before.links == now.links;
}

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

}  // namespace refhost::loader

#endif
