// What the module asks the system about its own file: the file name the
// system reports for it, and the name under which the file system stores a
// path's last component (its long name).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ddm::platform {

class ModuleFileQuery {
public:
    virtual ~ModuleFileQuery() = default;

    // The module's file name as the system reports it; empty when the system
    // cannot say.
    virtual std::string moduleFileName() const = 0;
    // The stored name of the last component of path, or nothing when the
    // path cannot be looked up.
    virtual std::optional<std::string> longName(const std::string& path) const = 0;
    // The character that separates path components.
    virtual char separator() const = 0;
};

// The query of the running module. On Windows `module` is the module's
// instance handle; elsewhere it is any address inside the module.
std::unique_ptr<ModuleFileQuery> moduleFileQuery(const void* module);

}  // namespace ddm::platform
