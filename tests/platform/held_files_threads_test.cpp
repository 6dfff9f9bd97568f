// Saves and the files held as the program's own, from many threads at once,
// as in the panel's server (its journal written on the module thread while
// a host's other threads load and release modules, and save files of their
// own). Also in the ThreadSanitizer program (tests/CMakeLists.txt,
// scripts/test-threads.sh), where the saves are built instrumented as the
// host is: a race in them fails it there.
#if !defined(_WIN32)

#include <fcntl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/held_file.h"
#include "platform/safe_file.h"
#include "support/built_files.h"
#include "support/program_run.h"

namespace ddm::platform {
namespace {

namespace fs = std::filesystem;
using Reason = FileFailure::Reason;

// Threads that save, each its own file or one that others register as held
// meanwhile (registrations made and ended from other threads, by path and
// by descriptor, moved between owners), beside a file held the whole time.
// Each save of a file no thread holds is made, each of the file held
// throughout is refused as held, and a save of a file registered and let go
// meanwhile (and saved by the other savers too) is made, refused as held or
// refused as replaced while written, nothing else; no temporary is left.
TEST(HeldFilesThreads, SavesAndRegistrationsFromManyThreadsAtOnce) {
    constexpr int kSavers = 4, kRegistrars = 2, kRounds = 60;
    const ddm::test::TemporaryFolder folder;
    const fs::path shared = folder.path() / "shared.json", held = folder.path() / "held.json";
    std::ofstream(shared) << "{}\n";
    std::ofstream(held) << "{}\n";
    const HeldFile heldThroughout = HeldFile::at(held.string());
    ASSERT_TRUE(heldThroughout.registered());
    std::atomic<int> ready{0};
    const auto start = [&ready] {
        ++ready;
        while (ready.load() < kSavers + kRegistrars) std::this_thread::yield();
    };
    std::vector<std::vector<std::string>> unexpected(kSavers);
    std::vector<std::thread> threads;
    for (int saver = 0; saver < kSavers; ++saver) {
        threads.emplace_back([&, saver] {
            start();
            const fs::path own = folder.path() / ("own-" + std::to_string(saver) + ".json");
            std::vector<std::string>& wrong = unexpected[saver];
            for (int round = 0; round < kRounds; ++round) {
                const std::string text = "{\"saver\": " + std::to_string(saver) + "}\n";
                if (const auto failure = saveWhole(own.string(), text))
                    wrong.push_back("own: failed, reason " + std::to_string(static_cast<int>(failure->reason)));
                const auto onHeld = saveWhole(held.string(), text);
                if (!onHeld || onHeld->reason != Reason::HeldOpen) wrong.push_back("held: not refused as held");
                const auto onShared = saveWhole(shared.string(), text);
                // The other savers replace it too: one that lands while this
                // one writes is refused as a change meanwhile, never lost.
                if (onShared && onShared->reason != Reason::HeldOpen && onShared->reason != Reason::ChangedWhileWritten)
                    wrong.push_back("shared: refused, reason " + std::to_string(static_cast<int>(onShared->reason)));
            }
            if (ddm::test::contents(own) != "{\"saver\": " + std::to_string(saver) + "}\n")
                wrong.push_back("own: not whole");
        });
    }
    for (int registrar = 0; registrar < kRegistrars; ++registrar) {
        threads.emplace_back([&] {
            start();
            for (int round = 0; round < kRounds * 4; ++round) {
                HeldFile byPath = HeldFile::at(shared.string());
                const Descriptor open(::open(shared.c_str(), O_RDONLY | O_CLOEXEC));
                HeldFile byDescriptor = HeldFile::openIn(open.get());
                byPath = std::move(byDescriptor);
                std::this_thread::yield();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int saver = 0; saver < kSavers; ++saver) EXPECT_EQ(unexpected[saver], std::vector<std::string>()) << saver;
    // Once no registration of it lives, the shared file is saved.
    EXPECT_EQ(saveWhole(shared.string(), "{}\n"), std::nullopt);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace ddm::platform

#endif
