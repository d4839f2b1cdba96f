/*
 * Checks a typed key-value store kept in an SQLite file, mostly by what a second opening of the
 * same file finds. Reads in the first store could be answered from memory, so a test that is about
 * the file closes the store, opens another one or lets a child process die before it looks. The
 * failure tests cover damaged files, paths that cannot be opened, kills, refused writes and a lock
 * held by another connection. Anything that kills a process or changes its user or limits runs in
 * a child, so the test process stays as it was.
 */
#include "platform/prefs.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "services_test_util.h"
#include "support/child_process.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using services_test::EngineTest;
using services_test::TempDir;

namespace {

// Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
// that cannot be read gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks only at the folder itself and returns the matches in no particular order.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            out.push_back(entry.path());
    return out;
}

// Opening a damaged store logs an error, read back from the engine's recorder.
class PreferenceStoreFile : public EngineTest {};

}  // namespace

TEST(PreferenceStore, TypedReadsFallBackToTheDefault) {
    auto prefs = PreferenceStore::Open({});
    EXPECT_EQ(prefs->GetInt("missing", 7), 7);
    EXPECT_EQ(prefs->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs->GetString("missing", "none"), "none");
    EXPECT_FALSE(prefs->HasKey("missing"));

    prefs->SetInt("GoldNum", 1200);
    prefs->SetFloat("Volume", 0.25f);
    prefs->SetString("SoundBool", "True");
    EXPECT_EQ(prefs->GetInt("GoldNum"), 1200);
    EXPECT_EQ(prefs->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs->GetString("SoundBool"), "True");

    // A key stored as one type reads as the default through the others.
    EXPECT_EQ(prefs->GetFloat("GoldNum", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetString("GoldNum", "x"), "x");
    EXPECT_EQ(prefs->GetInt("Volume", -1), -1);
    EXPECT_EQ(prefs->GetInt("SoundBool", -1), -1);

    // A set with another type replaces the type too.
    prefs->SetString("GoldNum", "many");
    EXPECT_EQ(prefs->GetInt("GoldNum", -1), -1);
    EXPECT_EQ(prefs->GetString("GoldNum"), "many");

    prefs->DeleteKey("Volume");
    EXPECT_FALSE(prefs->HasKey("Volume"));
    EXPECT_EQ(prefs->GetFloat("Volume", 3.0f), 3.0f);

    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs->Entries())
        keys.push_back(key);
    // Volume was deleted, and asking for a missing key with a default did not create it.
    EXPECT_EQ(keys, (std::vector<std::string>{"GoldNum", "SoundBool"}));
}

TEST(PreferenceStore, ValuesSurviveAReopen) {
    TempDir dir;
    // The folder "sub" does not exist yet, so opening the store has to create it.
    const fs::path file = dir.Path() / "sub" / "prefs.sqlite3";
    {
        auto prefs = PreferenceStore::Open(file);
        prefs->SetInt("Level", 3);
        prefs->SetInt("Level", 4);
        prefs->SetInt("Min", std::numeric_limits<int>::min());
        // 0.1 has no exact binary form; the float read back must still be the very same one.
        prefs->SetFloat("Ratio", 0.1f);
        prefs->SetString("Name", "洗衣机 \"quoted\"\nline");
        prefs->SetString("Empty", "");
        prefs->SetInt("Gone", 1);
        prefs->DeleteKey("Gone");
        // Checked while the store is open, because SQLite removes this file when the last
        // connection closes cleanly.
        EXPECT_TRUE(fs::exists(file.string() + "-wal")) << "writes go through the write-ahead log";
    }
    auto prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("Level"), 4);
    EXPECT_EQ(prefs->GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetFloat("Ratio"), 0.1f);
    EXPECT_EQ(prefs->GetString("Name"), "洗衣机 \"quoted\"\nline");
    EXPECT_TRUE(prefs->HasKey("Empty"));
    EXPECT_FALSE(prefs->HasKey("Gone"));
    // The five are Level, Min, Ratio, Name and Empty: setting Level twice makes one entry, and
    // Gone was deleted.
    EXPECT_EQ(prefs->Entries().size(), 5u);
}

TEST(PreferenceStore, AWriteSurvivesTheProcessBeingKilled) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    // A child ended by a signal is reported as -1, so the return of 1 would show that the kill did
    // not work.
    ASSERT_EQ(testing_support::RunInChild([&] {
                  auto prefs = PreferenceStore::Open(file);
                  prefs->SetInt("GoldNum", 42);
                  prefs->SetString("NulockCabinet", "True");
                  raise(SIGKILL);  // no destructor, no close: only what each Set wrote is there
                  return 1;
              }),
              -1);

    auto prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 42);
    EXPECT_EQ(prefs->GetString("NulockCabinet"), "True");
}

// A kill inside a batch leaves none of its changes; the batch's end writes them all.
TEST(PreferenceStore, ABatchReachesTheFileWholeOrNotAtAll) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    ASSERT_EQ(testing_support::RunInChild([&] {
                  auto prefs = PreferenceStore::Open(file);
                  prefs->SetInt("GoldNum", 1000);
                  // The batch lasts as long as this object. The 1000 was set before it began and
                  // is already in the file, so that is the value the kill must leave.
                  PreferenceStore::Batch sale(*prefs);
                  prefs->SetInt("GoldNum", 1320);
                  raise(SIGKILL);  // before the drawer joined the gold
                  return 1;
              }),
              -1);
    auto prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 1000);
    {
        PreferenceStore::Batch sale(*prefs);
        prefs->SetInt("GoldNum", 1320);
        prefs->SetString("InventoryCopy", "{}");
        // A second store on the same file sees only what has been written, so it still reads 1000
        // while the batch is open.
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("GoldNum"), 1000) << "nothing is written yet";
    }
    auto after = PreferenceStore::Open(file);
    EXPECT_EQ(after->GetInt("GoldNum"), 1320);
    EXPECT_EQ(after->GetString("InventoryCopy"), "{}");
}

TEST_F(PreferenceStoreFile, ACorruptStoreIsMovedAsideAndReplaced) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    // The 200 lines make 5290 bytes, none of them the header SQLite looks for, so the file is
    // taken as damaged and not as empty.
    std::string garbage;
    for (int i = 0; i < 200; ++i)
        garbage += "this is not a database " + std::to_string(i) + "\n";
    { std::ofstream(file, std::ios::binary) << garbage; }

    auto prefs = PreferenceStore::Open(file);
    EXPECT_TRUE(Log().ContainsError(file.string())) << "the error names the file";
    EXPECT_TRUE(prefs->Entries().empty());

    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(copies[0].filename().string(), std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})")))
        << copies[0];
    EXPECT_EQ(ReadBytes(copies[0]), garbage) << "the player's bytes are kept as they were";

    // The fresh store is a real file store, not a memory fallback.
    prefs->SetInt("GoldNum", 5);
    // Closes the store first, so the 5 read next must come from the file. The second opening must
    // also find nothing to move aside, which is why there is still one copy.
    prefs.reset();
    prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 5);
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 1u);
}

TEST_F(PreferenceStoreFile, AStoreThatCannotBeOpenedIsLeftAloneAndKeptInMemory) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    // The folder has something in it, so the check further down would notice if the store had
    // deleted or replaced it.
    fs::create_directories(file / "inside");  // a folder where the file should be: not a damaged database

    auto prefs = PreferenceStore::Open(file);
    EXPECT_TRUE(Log().ContainsError(file.string()));
    prefs->SetInt("GoldNum", 9);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 9);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}

namespace {

// Storage that refuses writes for a while. Each runs in a child process, so that the user it takes on or
// the limit it sets stays there.
struct Refusal {
    const char* name;
    bool fromStart;  // refused already when the store is opened
    std::function<void(const fs::path&folder)> refuse, allow;
};

void ReadOnly(const fs::path& folder) {
    // Run as root, only another effective user meets the folder's permissions; the saved root user brings
    // the writes back.
    if (::getuid() == 0) {
        // Permission bits do not stop root, so changing the folder's mode would refuse nothing
        // here. The exit code 120 is told apart from a failed check by the test.
        if (::seteuid(65534) != 0) ::_exit(120);
    } else {
        // The folder can still be listed and entered, but no file can be created in it.
        fs::permissions(folder, fs::perms(0555));
    }
}
void Writable(const fs::path& folder) {
    // Asks for the real user, which seteuid leaves alone. It is still root after the switch, so
    // this takes the same branch as the function that refused the writes.
    if (::getuid() == 0) {
        if (::seteuid(0) != 0) ::_exit(121);
    } else {
        fs::permissions(folder, fs::perms(0755));
    }
}
// A file-size limit of zero refuses every write that grows a file, as a full disk does.
void Full(const fs::path&) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to zero. The hard one stays open, since a process without
    // privileges could not raise it again afterwards. With the signal ignored, a write over the
    // limit fails with an error instead of ending the process.
    const rlimit none{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &none);
}
void Freed(const fs::path&) {
    const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &any);
}

}  // namespace

TEST(PreferenceStore, WritesWaitWhileStorageRefusesThemAndLandOnceItTakesThemAgain) {
    const Refusal cases[] = {
        {"a read-only folder at start", true, ReadOnly, Writable},
        {"a full disk at start", true, Full, Freed},
        {"a disk that fills up during play", false, Full, Freed},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / "prefs.sqlite3";
        {
            // Written by the parent while storage still works, so the child has earlier progress
            // to find.
            auto prefs = PreferenceStore::Open(file);
            prefs->SetInt("GoldNum", 4321);
            prefs->SetInt("WashNum", 7);
        }
        // Each return code stands for one step, so a failing status tells which expectation broke;
        // 0 means all of them held.
        const int status = testing_support::RunInChild([&] {
            if (c.fromStart) c.refuse(dir.Path());
            auto prefs = PreferenceStore::Open(file);
            if (prefs->GetInt("GoldNum") != 4321) return 10;  // the player's progress is read
            if (!c.fromStart) c.refuse(dir.Path());
            prefs->SetInt("GoldNum", 5000);
            prefs->SetString("NulockCabinetBool", "True");
            prefs->DeleteKey("WashNum");
            // The three changes are held in memory: reads already show them while the store
            // reports that they are not in the file.
            if (prefs->Persisted() || prefs->WritesBlocked() == PreferenceStore::Blocked::No) return 11;
            if (prefs->GetInt("GoldNum") != 5000 || prefs->HasKey("WashNum")) return 12;  // play goes on
            if (prefs->Flush()) return 13;
            c.allow(dir.Path());
            // This flush has to write the whole backlog, the deletion included, and lift the
            // blocked state.
            if (!prefs->Flush() || prefs->WritesBlocked() != PreferenceStore::Blocked::No) return 14;
            prefs->SetInt("DisinNum", 3);
            return prefs->Persisted() ? 0 : 15;  // and a later write goes straight through
        });
        ASSERT_NE(status, 120) << "cannot take on another user";
        ASSERT_EQ(status, 0);
        // Opened after the child has ended, so these values can only come from the file.
        auto prefs = PreferenceStore::Open(file);
        EXPECT_EQ(prefs->GetInt("GoldNum"), 5000);
        EXPECT_EQ(prefs->GetString("NulockCabinetBool"), "True");
        EXPECT_FALSE(prefs->HasKey("WashNum"));
        EXPECT_EQ(prefs->GetInt("DisinNum"), 3);
    }
}

TEST(PreferenceStore, AWriteWaitsForAToolThatHoldsTheFileForAMoment) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    auto prefs = PreferenceStore::Open(file);
    prefs->SetInt("GoldNum", 1);

    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &tool), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the update changes no value, so the tool
    // gets in the way without altering the result.
    ASSERT_EQ(
        sqlite3_exec(tool, "BEGIN IMMEDIATE; UPDATE prefs SET value = value", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The lock has to be released from another thread, because this one is waiting inside the
    // SetInt below. That call must be patient for more than 300 ms.
    std::thread release([tool] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(tool, "COMMIT", nullptr, nullptr, nullptr);
    });
    prefs->SetInt("GoldNum", 2);
    // The thread still uses the connection until it is joined, so closing comes after.
    release.join();
    sqlite3_close(tool);
    EXPECT_TRUE(prefs->Persisted()) << "the write waited for the tool instead of failing";
    prefs.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("GoldNum"), 2);
}
