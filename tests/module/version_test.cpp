// The version is stated once, in the project: the module information's file
// version and the package's files say it (the Windows version block too: see
// ModuleResources.CarriesTheVersionBlock).
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "support/built_files.h"

namespace {

// The project's version, as CMake passes it in.
constexpr char kVersion[] = DDM_PROJECT_VERSION;

std::string informationFileVersion() {
    refhost::LoadedModule module(ddm::test::builtModule());
    std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    return info->getFileVersion().str();
}

TEST(Version, TheModuleInformationSaysTheProjectsVersion) { EXPECT_EQ(informationFileVersion(), kVersion); }

#if defined(DDM_PACKAGE_FILES)
// What a line of a package file holds between the text before it and the
// text after it; empty when no line has it.
std::string between(const std::string& file, const std::string& before, const std::string& after) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto begin = line.find(before);
        if (begin == std::string::npos) continue;
        const auto from = begin + before.size();
        return line.substr(from, after.empty() ? std::string::npos : line.find(after, from) - from);
    }
    return std::string();
}

struct VersionLine {
    const char* file;
    const char* before;
    const char* after;
};

TEST(Version, ThePackageSaysTheModulesFileVersion) {
    // clang-format off
    const VersionLine kLines[] = {
        {DDM_CMAKE_VERSION_FILE, "set(PACKAGE_VERSION \"",       "\""},  // find_package
        {DDM_PKG_CONFIG_FILE,    "Version: ",                    ""},    // pkg-config
        {DDM_CPACK_CONFIG_FILE,  "set(CPACK_PACKAGE_VERSION \"", "\""},  // the Debian package
    };
    // clang-format on
    const std::string version = informationFileVersion();
    for (const VersionLine& line : kLines) EXPECT_EQ(between(line.file, line.before, line.after), version) << line.file;
}
#endif

}  // namespace
