// The program started on storage it cannot fully have: a data folder another game is using, a read-only
// folder, a full disk. Each runs the real program.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BackgroundProgram;
using testing_support::ProgramResult;
using testing_support::RunProgramWith;
using testing_support::TempDir;

constexpr int kCannotRestrict = 120;  // exit status of a program run that could not take on its limit

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class StorageStartTest : public ::testing::Test {
protected:
    fs::path Data() const { return m_dir.Path() / "data"; }
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--assets", SCULLERY_SOURCE_ASSETS, "--data-dir",
                                         Data().string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::string Script(const std::string& text) const {
        const fs::path file = m_dir.Path() / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    TempDir m_dir;
};

TEST_F(StorageStartTest, ASecondGameOnTheSameFolderRefusesToStart) {
    BackgroundProgram first(SCULLERY_BINARY, Headless({"--script", Script("wait 100000\n")}));
    // The first game holds the folder once it has written its process id into the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadBytes(Data() / "scullery.lock") != std::to_string(first.Pid()) + "\n") {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first game never took the folder";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    const ProgramResult second = RunProgramWith(SCULLERY_BINARY, Headless({"--frames", "1"}));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already running on the data folder " + Data().string()), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("process " + std::to_string(first.Pid())), std::string::npos) << second.err;

    // Any other folder is free, and the folder is free again once the first game is gone, however it went.
    EXPECT_EQ(RunProgramWith(SCULLERY_BINARY,
                             {"--headless", "--frames", "1", "--data-dir", (m_dir.Path() / "other").string()})
                  .status,
              0);
    ::kill(first.Pid(), SIGKILL);
    ::waitpid(first.Pid(), nullptr, 0);
    EXPECT_EQ(RunProgramWith(SCULLERY_BINARY, Headless({"--frames", "1"})).status, 0);
}

TEST_F(StorageStartTest, StorageThatTakesNoWritesShowsTheRealProgressAndSaysItIsNotSaved) {
    // A player at level 6 with 4321 gold, written by an earlier run.
    ASSERT_EQ(RunProgramWith(SCULLERY_BINARY,
                             Headless({"--frames", "3", "--pref", "GoldNum:int=4321", "--pref",
                                       "GameLevel:int=6", "--pref", "GuideFinishBool:string=True"}))
                  .status,
              0);
    const fs::path store = Data() / "prefs.sqlite3";
    const fs::path save = Data() / "game_SaveGame" / "Inventory.txt";
    const std::string storeBefore = ReadBytes(store);
    const std::string saveBefore = ReadBytes(save);
    ASSERT_FALSE(storeBefore.empty());
    ASSERT_FALSE(saveBefore.empty());

    struct Case {
        const char* name;
        std::function<void()> restrict;  // in the program's process, before it starts
        const char* notice;
    };
    const Case cases[] = {
        // Run as root, only another user meets the folder's permissions.
        {"a read-only folder",
         [] {
             // A build kept where that user cannot reach it runs this case at the store's level only.
             if (!testing_support::DropRootToNobody() || ::access(SCULLERY_BINARY, X_OK) != 0 ||
                 ::access(SCULLERY_SOURCE_ASSETS "/raw/ConfigMap.txt", R_OK) != 0)
                 ::_exit(kCannotRestrict);
         },
         "Storage is read-only: progress is not being saved"},
        // A file-size limit of zero refuses every write as a full disk does (without the signal).
        {"a full disk",
         [] {
             ::signal(SIGXFSZ, SIG_IGN);
             const rlimit none{0, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &none);
         },
         "Storage is full: progress is not being saved"},
    };
    const std::string script =
        Script("wait 1\ntap RFramework/UGUI/UIRoot/MainWindow/Panel/GoldBtn\nwait 0.5\npause\ndump\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool readOnly = std::string(c.name) == "a read-only folder";
        for (const fs::path& folder : {Data(), Data() / "game_SaveGame", Data() / "logs"})
            fs::permissions(folder, readOnly ? fs::perms(0555) : fs::perms(0755));
        const ProgramResult run =
            RunProgramWith(SCULLERY_BINARY, Headless({"--cheats", "--script", script}), c.restrict);
        for (const fs::path& folder : {Data(), Data() / "game_SaveGame", Data() / "logs"})
            fs::permissions(folder, fs::perms(0755));
        if (run.status == kCannotRestrict) {
            std::cerr << "note: " << c.name << " is not run: the user nobody cannot run the program here\n";
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;

        const nlohmann::json dump = nlohmann::json::parse(run.out);
        EXPECT_EQ(dump["prefs"]["GameLevel"], 6) << "the real progress, not a fresh game";
        EXPECT_EQ(dump["prefs"]["GoldNum"], 14321) << "and play goes on from it";
        EXPECT_EQ(dump["windows"]["MainWindow"]["save_notice"], c.notice);
        EXPECT_NE(run.err.find("Cannot save preferences to " + store.string()), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(store), storeBefore) << "nothing half-written";
        EXPECT_EQ(ReadBytes(save), saveBefore);
    }

    // Writable again: the next run starts where the player was, and saves.
    ASSERT_EQ(
        RunProgramWith(SCULLERY_BINARY, Headless({"--frames", "3", "--pref", "GoldNum:int=5000"})).status, 0);
    const ProgramResult after =
        RunProgramWith(SCULLERY_BINARY, Headless({"--script", Script("wait 0.5\ndump\n")}));
    ASSERT_EQ(after.status, 0) << after.err;
    const nlohmann::json dump = nlohmann::json::parse(after.out);
    EXPECT_EQ(dump["prefs"]["GameLevel"], 6);
    EXPECT_EQ(dump["prefs"]["GoldNum"], 5000);
    EXPECT_TRUE(dump["windows"]["MainWindow"]["save_notice"].is_null());
}

}  // namespace
