#include "platform/prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "services_test_util.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using services_test::EngineTest;
using services_test::TempDir;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    EXPECT_EQ(keys, (std::vector<std::string>{"GoldNum", "SoundBool"}));
}

TEST(PreferenceStore, ValuesSurviveAReopen) {
    TempDir dir;
    const fs::path file = dir.Path() / "sub" / "prefs.sqlite3";
    {
        auto prefs = PreferenceStore::Open(file);
        prefs->SetInt("Level", 3);
        prefs->SetInt("Level", 4);
        prefs->SetInt("Min", std::numeric_limits<int>::min());
        prefs->SetFloat("Ratio", 0.1f);
        prefs->SetString("Name", "洗衣机 \"quoted\"\nline");
        prefs->SetString("Empty", "");
        prefs->SetInt("Gone", 1);
        prefs->DeleteKey("Gone");
        EXPECT_TRUE(fs::exists(file.string() + "-wal")) << "writes go through the write-ahead log";
    }
    auto prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("Level"), 4);
    EXPECT_EQ(prefs->GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetFloat("Ratio"), 0.1f);
    EXPECT_EQ(prefs->GetString("Name"), "洗衣机 \"quoted\"\nline");
    EXPECT_TRUE(prefs->HasKey("Empty"));
    EXPECT_FALSE(prefs->HasKey("Gone"));
    EXPECT_EQ(prefs->Entries().size(), 5u);
}

TEST(PreferenceStore, AWriteSurvivesTheProcessBeingKilled) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto prefs = PreferenceStore::Open(file);
        prefs->SetInt("GoldNum", 42);
        prefs->SetString("NulockCabinet", "True");
        raise(SIGKILL);  // no destructor, no close: only what each Set wrote is there
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 42);
    EXPECT_EQ(prefs->GetString("NulockCabinet"), "True");
}

TEST_F(PreferenceStoreFile, ACorruptStoreIsMovedAsideAndReplaced) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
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
    prefs.reset();
    prefs = PreferenceStore::Open(file);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 5);
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 1u);
}

TEST_F(PreferenceStoreFile, AStoreThatCannotBeOpenedIsLeftAloneAndKeptInMemory) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    fs::create_directories(file / "inside");  // a folder where the file should be: not a damaged database

    auto prefs = PreferenceStore::Open(file);
    EXPECT_TRUE(Log().ContainsError(file.string()));
    prefs->SetInt("GoldNum", 9);
    EXPECT_EQ(prefs->GetInt("GoldNum"), 9);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}
