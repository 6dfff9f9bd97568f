// The version is stated once, in the project: the module information's file
// version, the Windows version block and the package's files all say it.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "support/built_files.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// The project's version, as CMake passes it in.
constexpr char kVersion[] = DDM_PROJECT_VERSION;

std::string informationFileVersion() {
    refhost::LoadedModule module(ddm::testing::builtModule());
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

#if defined(_WIN32)
TEST(Version, TheVersionBlockSaysTheModulesFileVersion) {
    const std::string module = ddm::testing::builtModule();
    DWORD ignored = 0;
    std::vector<char> block(GetFileVersionInfoSizeA(module.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoA(module.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    void* found = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &found, &size));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(found);
    std::ostringstream dotted;
    dotted << HIWORD(fixed->dwFileVersionMS) << '.' << LOWORD(fixed->dwFileVersionMS) << '.'
           << HIWORD(fixed->dwFileVersionLS) << '.' << LOWORD(fixed->dwFileVersionLS);
    const std::string version = informationFileVersion();
    EXPECT_EQ(dotted.str(), version);

    std::string commas = version;
    for (char& c : commas) c = c == '.' ? ',' : c;
    for (const char* key : {"FileVersion", "ProductVersion"}) {
        const std::string query = std::string("\\StringFileInfo\\040704B0\\") + key;
        ASSERT_TRUE(VerQueryValueA(block.data(), query.c_str(), &found, &size)) << key;
        EXPECT_EQ(std::string(static_cast<const char*>(found)), commas) << key;
    }
}
#endif

}  // namespace
