/*
 * Checks how the module's reported file name becomes a long path and a base path, which is that
 * path cut at its last dot. Most tests use FakeFiles, which answers from the kInstallation table
 * and records each question, so Windows paths can be tested on any platform. The last test runs
 * the platform's own look-ups on real files. The start-up test goes through initInstance, which
 * writes the shared modulePath and moduleBasePath, so it has to put both back.
 */
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/application.h"
#include "module/module_state.h"
#include "support/built_files.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace ddm {
namespace {

// A file system that knows the long name of a few paths and records what it
// was asked.
class FakeFiles final : public platform::ModuleFileQuery {
public:
    FakeFiles(std::string reported, std::map<std::string, std::string> known)
        : reported_(std::move(reported)), known_(std::move(known)) {}

    std::string moduleFileName() const override { return reported_; }
    std::optional<std::string> longName(const std::string& path) const override {
        // Recorded before the look-up, so a question without an answer is listed too and a failed
        // search ends with the path that failed.
        asked.push_back(path);
        // An exact match that respects case, unlike a Windows file system. That is why the
        // lower-case spellings have entries of their own in the table.
        const auto it = known_.find(path);
        if (it == known_.end()) return std::nullopt;
        // The answer is the long name of the last component alone, not a whole path; the caller
        // joins the components.
        return it->second;
    }
    // Fixed and not taken from the platform, so the backslash paths are split the same way
    // everywhere.
    char separator() const override { return '\\'; }

    // Mutable because longName is const and still has to record its questions.
    mutable std::vector<std::string> asked;

private:
    std::string reported_;
    std::map<std::string, std::string> known_;
};

// Long names of an installation folder, looked up by their short and long
// forms.
const std::map<std::string, std::string> kInstallation = {
    {"C:\\PROGRA~1", "Program Files"},
    {"C:\\PROGRA~1\\QUILLG~1", "Quillgen"},
    {"C:\\PROGRA~1\\QUILLG~1\\QGNVHP~1.DLL", "QGNVHPB153B0101.dll"},
    {"C:\\Program Files", "Program Files"},
    {"C:\\Program Files\\Quillgen", "Quillgen"},
    {"C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll", "QGNVHPB153B0101.dll"},
    {"c:\\program files", "Program Files"},
    {"c:\\program files\\quillgen", "Quillgen"},
    {"c:\\program files\\quillgen\\qgnvhpb153b0101.dll", "QGNVHPB153B0101.dll"},
    {"C:\\PROGRA~1\\MISSING", "never asked for"},
    {"\\\\server\\dtm", "dtm"},
    {"\\\\server\\dtm\\QGNVHP~1.DLL", "QGNVHPB153B0101.dll"},
    {"\\\\server\\share\\dtm", "dtm"},
    {"\\\\server\\share\\dtm\\QGNVHP~1.DLL", "QGNVHPB153B0101.dll"},
    {"D:\\DTM~1.V1", "dtm.v1"},
    {"D:\\DTM~1.V1\\module", "module"},
    {"D:\\dtm", "dtm"},
    {"D:\\dtm\\module", "module"},
};

// One reported name and the two paths expected from it; the description is printed when a check
// fails.
struct PathCase {
    const char* what;
    const char* reported;
    const char* path;
    // The last dot counts wherever it stands: "D:\dtm.v1\module" gives "D:\dtm". Without a dot the
    // base path is empty.
    const char* basePath;
};

// clang-format off
constexpr PathCase kCases[] = {
    {"a long path stays", "C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll",
     "C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll", "C:\\Program Files\\Quillgen\\QGNVHPB153B0101"},
    {"short names become long", "C:\\PROGRA~1\\QUILLG~1\\QGNVHP~1.DLL", "C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll",
     "C:\\Program Files\\Quillgen\\QGNVHPB153B0101"},
    {"names take the stored spelling, the drive stays", "c:\\program files\\quillgen\\qgnvhpb153b0101.dll",
     "c:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll", "c:\\Program Files\\Quillgen\\QGNVHPB153B0101"},
    {"a folder not found keeps the path as reported", "C:\\PROGRA~1\\GONE~1\\QGNVHP~1.DLL",
     "C:\\PROGRA~1\\GONE~1\\QGNVHP~1.DLL", "C:\\PROGRA~1\\GONE~1\\QGNVHP~1"},
    {"a file not found keeps the path as reported", "C:\\PROGRA~1\\QUILLG~1\\GONE~1.DLL",
     "C:\\PROGRA~1\\QUILLG~1\\GONE~1.DLL", "C:\\PROGRA~1\\QUILLG~1\\GONE~1"},
    {"a share that cannot be looked up keeps the path", "\\\\server\\share\\dtm\\QGNVHP~1.DLL",
     "\\\\server\\share\\dtm\\QGNVHP~1.DLL", "\\\\server\\share\\dtm\\QGNVHP~1"},
    {"a server name stays as reported", "\\\\server\\dtm\\QGNVHP~1.DLL", "\\\\server\\dtm\\QGNVHPB153B0101.dll",
     "\\\\server\\dtm\\QGNVHPB153B0101"},
    {"no separator from the third character on", "QGNVHPB153B0101.dll", "QGNVHPB153B0101.dll", "QGNVHPB153B0101"},
    {"a separator only in the first two characters", "\\\\QGNVHP~1.DLL", "\\\\QGNVHP~1.DLL", "\\\\QGNVHP~1"},
    {"a dot in a folder and none in the file", "D:\\DTM~1.V1\\module", "D:\\dtm.v1\\module", "D:\\dtm"},
    {"no dot at all leaves no base path", "D:\\dtm\\module", "D:\\dtm\\module", ""},
    {"a trailing separator is not found", "D:\\dtm\\", "D:\\dtm\\", ""},
    {"a drive alone", "C:", "C:", ""},
    {"no name at all", "", "", ""},
};
// clang-format on

TEST(ModulePath, RebuildsTheLongPathComponentByComponent) {
    // The search for the first separator starts at the third character, which skips the two that
    // open a share. For "\\server\share\dtm" the first question is "\\server\share"; the table
    // lacks it, so the whole path stays as reported, although the deeper folders are known.
    for (const auto& c : kCases) {
        const FakeFiles files(c.reported, kInstallation);
        const ModulePaths paths = modulePathsOf(files);
        EXPECT_STREQ(paths.path.ptr(), c.path) << c.what;
        EXPECT_STREQ(paths.basePath.ptr(), c.basePath) << c.what;
    }
}

TEST(ModulePath, LooksUpEachComponentOnceAndStopsAtTheFirstFailure) {
    const FakeFiles found("C:\\PROGRA~1\\QUILLG~1\\QGNVHP~1.DLL", kInstallation);
    // The returned path is ignored; only the recorded questions matter here.
    longPath(found.moduleFileName(), found);
    // Each question extends the path as it was reported: the second still holds "PROGRA~1", not
    // the long name just found. The drive is not asked for.
    EXPECT_EQ(found.asked, (std::vector<std::string>{"C:\\PROGRA~1", "C:\\PROGRA~1\\QUILLG~1",
                                                     "C:\\PROGRA~1\\QUILLG~1\\QGNVHP~1.DLL"}));
    const FakeFiles missing("C:\\PROGRA~1\\GONE~1\\MISSING\\QGNVHP~1.DLL", kInstallation);
    longPath(missing.moduleFileName(), missing);
    // After "GONE~1" fails, neither "MISSING" nor the file is asked for.
    EXPECT_EQ(missing.asked, (std::vector<std::string>{"C:\\PROGRA~1", "C:\\PROGRA~1\\GONE~1"}));
}

TEST(ModulePath, StartUpFillsTheModulesPaths) {
    AttrCalcApp app;
    const FakeFiles files("C:\\PROGRA~1\\QUILLG~1\\QGNVHP~1.DLL", kInstallation);
    // initInstance overwrites these globals, so their values are kept for the restore below.
    const CStrPP savedPath = modulePath, savedBase = moduleBasePath;
    const bool answer = app.initInstance(files);
    // The results are copied out first, so the globals can be restored before the checks and other
    // tests find them unchanged.
    const CStrPP path = modulePath, base = moduleBasePath;
    modulePath = savedPath;
    moduleBasePath = savedBase;
    EXPECT_TRUE(answer);
    EXPECT_STREQ(path.ptr(), "C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll");
    EXPECT_STREQ(base.ptr(), "C:\\Program Files\\Quillgen\\QGNVHPB153B0101");
}

// The system's own look-ups, on a folder made for the test.
TEST(ModulePath, TheSystemsLookUpsFindTheStoredNames) {
    const test::TemporaryFolder folder;
    // The space and the length rule this out as an 8.3 name, so its short form must differ. The
    // dot checks that a folder name is not cut there.
    const auto dir = folder.path() / "Long Folder.Name";
    std::filesystem::create_directory(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // looked up.
    std::ofstream(dir / "Module File With A Long Name.dll") << "x";
    const std::string stored = (dir / "Module File With A Long Name.dll").string();
    const auto files = platform::moduleFileQuery(nullptr);
#if defined(_WIN32)
    char shortForm[MAX_PATH];
    const DWORD n = GetShortPathNameA(stored.c_str(), shortForm, MAX_PATH);
    ASSERT_GT(n, 0u);
    // GetShortPathNameA returns 0 on failure and the needed size when the buffer is too small, so
    // both bounds must hold before the buffer is used.
    ASSERT_LT(n, static_cast<DWORD>(MAX_PATH));
    const std::string reported(shortForm, n);
    // Needs a volume that keeps short names; with equal forms the test would prove nothing.
    ASSERT_NE(reported, stored);
    // The long names of the temporary folder itself, as the system stores them.
    char longForm[MAX_PATH];
    // The temporary folder's own path may contain short names, so the stored path cannot serve as
    // the expected one.
    const DWORD m = GetLongPathNameA(stored.c_str(), longForm, MAX_PATH);
    ASSERT_GT(m, 0u);
    const std::string expected(longForm, m);
#else
    // There are no short names here, so the path must come back unchanged.
    const std::string reported = stored;
    const std::string expected = stored;
#endif
    EXPECT_EQ(longPath(reported, *files).str(), expected);
    // The folder exists and the file does not, so only the last look-up fails; the path must still
    // come back exactly as given.
    const std::string missing = (dir / "missing.dll").string();
    EXPECT_EQ(longPath(missing, *files).str(), missing);
}

}  // namespace
}  // namespace ddm
