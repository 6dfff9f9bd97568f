// The files the build made, as tests load or run them, and temporary folders.
#pragma once

#include <filesystem>
#include <string>

namespace ddm::test {

// The module file. On Windows the programs and the module sit side by side,
// so it is the one beside the test program.
std::string builtModule();
// The ddhost program, likewise.
std::string builtDdhost();

// A fresh, empty folder, removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ddm::test
