// FlushToDisk: the commit a save file depends on is on the disk before the file is replaced. A sync cannot
// be watched from inside the process (the program's kill sweep traces it, tests/app/kill_sweep_test.cpp);
// what can be seen is where the values are and when they got there.
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "services_test_util.h"
#include "support/child_process.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using services_test::EngineTest;
using services_test::TempDir;

namespace {

// GoldNum as the database file alone holds it, without its journal (nullopt when the file holds no
// table yet): what is in the main file. Read by SQLite directly, from a copy.
std::optional<int> GoldInMainFile(const fs::path& file, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path copy = folder / "prefs.sqlite3";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    std::optional<int> gold;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'GoldNum'", -1, &query, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            gold = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return gold;
}

class PreferenceStoreToDisk : public EngineTest {};

}  // namespace

// Inside a batch it writes what waits at once, in one transaction, and the batch's end has nothing left.
TEST_F(PreferenceStoreToDisk, WritesTheBatchThatWaitsBeforeTheBatchEnds) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    auto prefs = PreferenceStore::Open(file);
    {
        PreferenceStore::Batch sale(*prefs);
        prefs->SetInt("GoldNum", 1320);
        prefs->SetString("InventoryCopy", "{}");
        ASSERT_FALSE(PreferenceStore::Open(file)->HasKey("GoldNum")) << "a batch waits";
        ASSERT_TRUE(prefs->FlushToDisk());
        auto reader = PreferenceStore::Open(file);
        EXPECT_EQ(reader->GetInt("GoldNum"), 1320);
        EXPECT_EQ(reader->GetString("InventoryCopy"), "{}");
        EXPECT_TRUE(prefs->Persisted());
    }
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("GoldNum"), 1320);
}

// With nothing waiting, the commits made before still sit in the journal, unsynced; they are moved into
// the database file itself, so that they outlive even a journal lost with the power.
TEST_F(PreferenceStoreToDisk, CommitsMadeEarlierReachTheDatabaseFileItself) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    auto prefs = PreferenceStore::Open(file);
    prefs->SetInt("GoldNum", 1000);
    prefs->SetInt("GoldNum", 1320);
    ASSERT_NE(GoldInMainFile(file, dir.Path() / "early"), 1320)
        << "the fixture needs the commit to be in the journal only";
    ASSERT_TRUE(prefs->FlushToDisk());
    EXPECT_EQ(GoldInMainFile(file, dir.Path() / "synced"), 1320);
    EXPECT_TRUE(prefs->FlushToDisk()) << "and again with nothing new: nothing to do";
}

// A run killed after its commits leaves them in the journal, maybe only in the system's cache: the next
// run's first FlushToDisk syncs them too, though it committed nothing itself.
TEST_F(PreferenceStoreToDisk, AJournalLeftByAKilledRunIsSyncedToo) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    ASSERT_EQ(testing_support::RunInChild([&] {
                  auto prefs = PreferenceStore::Open(file);
                  prefs->SetInt("GoldNum", 1320);
                  raise(SIGKILL);
                  return 1;
              }),
              -1);
    auto prefs = PreferenceStore::Open(file);
    ASSERT_EQ(prefs->GetInt("GoldNum"), 1320);
    ASSERT_NE(GoldInMainFile(file, dir.Path() / "early"), 1320) << "the fixture needs the journal left";
    ASSERT_TRUE(prefs->FlushToDisk());
    EXPECT_EQ(GoldInMainFile(file, dir.Path() / "synced"), 1320);
}

TEST_F(PreferenceStoreToDisk, AStoreThatWasNeverReadIsNeverWritten) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    fs::create_directories(file);  // a folder in its place: the run keeps its values in memory
    auto prefs = PreferenceStore::Open(file);
    ASSERT_EQ(prefs->GetOrigin(), PreferenceStore::Origin::Unreachable);
    EXPECT_TRUE(Log().ContainsError(file.string()));
    prefs->SetInt("GoldNum", 5);
    EXPECT_FALSE(prefs->FlushToDisk());
    EXPECT_TRUE(fs::is_directory(file));
}
