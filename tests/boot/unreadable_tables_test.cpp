// The real program started on assets it cannot read whole, by a player who owns a filled cabinet: the run
// goes on and says so, and the next start with the whole assets finds every piece and every stored value
// as they were.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/prefs.h"
#include "state/configer_manager.h"
#include "support/child_process.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadBytes(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::map<std::string, engine::PreferenceStore::Value, std::less<>> StoredValues(const fs::path& dataDir) {
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(dataDir / "prefs.sqlite3");
    return store->Entries();
}

// What a player sees of their cabinet: each drawer's slots and the baskets waiting on the rail.
json Cabinet(const json& dump) {
    json cabinet = {{"drawers", json::array()}, {"rail", json::array()}};
    for (const json& d : dump["drawers"])
        cabinet["drawers"].push_back(d["slot_pieces"]);
    for (const json& b : dump["rails"]["cabinet"])
        cabinet["rail"].push_back({b["DirtyID"], b["count"], b["gold"]});
    return cabinet;
}

struct BadAssets {
    const char* name;
    std::function<void(const fs::path& assets)> breakThem;
    const char* logged;  // a line of the run's output holds this
};

const std::string kTables = "resources/Tables/";

const BadAssets kCases[] = {
    {"AMissingTable", [](const fs::path& a) { fs::remove(a / kTables / "TablewareData.txt"); },
     "the table TablewareData could not be read: this run keeps nothing it changes"},
    // A link to itself cannot be opened, whoever runs the test (root reads past any permission).
    {"AnUnreadableTable",
     [](const fs::path& a) {
         fs::remove(a / kTables / "LevelData.txt");
         fs::create_symlink("LevelData.txt", a / kTables / "LevelData.txt");
     },
     "the table LevelData could not be read"},
    {"AFolderInPlaceOfATable",
     [](const fs::path& a) {
         fs::remove(a / kTables / "TablewareData.txt");
         fs::create_directory(a / kTables / "TablewareData.txt");
     },
     "the table TablewareData could not be read"},
    {"AFifoInPlaceOfATable",
     [](const fs::path& a) {
         fs::remove(a / kTables / "CabinetData.txt");
         ASSERT_EQ(::mkfifo((a / kTables / "CabinetData.txt").c_str(), 0644), 0);
     },
     "the table CabinetData could not be read"},
    {"AnEmptyTable",
     [](const fs::path& a) { std::ofstream(a / kTables / "TablewareData.txt", std::ios::trunc); },
     "the table TablewareData could not be read"},
    {"AnEmptyCatalogue", [](const fs::path& a) { std::ofstream(a / "raw/ConfigMap.txt", std::ios::trunc); },
     "the table WasherData could not be read; the table DisinData could not be read"},
    {"AMissingColumn",
     [](const fs::path& a) {
         ReplaceIn(a / kTables / "WasherData.txt", "AppearCondition,UnlockGold,", "AppearCondition,Price,");
     },
     "WasherData.txt:2: warning: no column UnlockGold, so every row keeps its initial value for it"},
};

void PrintTo(const BadAssets& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableTables : public ::testing::TestWithParam<BadAssets> {
protected:
    fs::path Data() const { return m_dir.Path() / "data"; }

    // Runs the program headless on the data folder; the script ends with a dump, then the program quits
    // as the application would (which saves).
    json Run(const fs::path& assets, const std::string& script) {
        const fs::path scriptFile = m_dir.Path() / "script.txt";
        const fs::path dumpFile = m_dir.Path() / "dump.json";
        fs::remove(dumpFile);
        std::ofstream(scriptFile) << script << "dump " << dumpFile.string() << "\n";
        m_last = testing_support::RunProgramWith(
            SCULLERY_BINARY, {"--headless", "--assets", assets.string(), "--data-dir", Data().string(),
                              "--script", scriptFile.string()});
        std::ifstream in(dumpFile);
        return json::parse(in, nullptr, /*allow_exceptions=*/false);
    }

    testing_support::TempDir m_dir;
    testing_support::ProgramResult m_last;
};

TEST_P(UnreadableTables, NothingThePlayerOwnsIsWrittenOverAndTheRunSaysSo) {
    // A player at level 6 with two filled drawers (a gold plate among them) and two baskets waiting.
    PlayerData saved;
    saved.Cabint.resize(2);
    saved.Cabint[0] = {{101, 101, 101}, {0, 1, 0}};
    saved.Cabint[1] = {{102, 102}, {0, 0}};
    saved.CabintBasket = {{101, 4, 0}, {102, 3, 0}};
    fs::create_directories(Data() / "game_SaveGame");
    std::ofstream(Data() / "game_SaveGame" / "Inventory.txt", std::ios::binary)
        << ConfigerManager::Encode(saved);
    const fs::path shipped = testing_support::SourceAssets();
    const std::string prefs =
        "--pref NulockCabinetBool:string=True --pref GameLevel:int=6 --pref "
        "GoldNum:int=1234 --pref Cabinet_2_isUnlockBool:string=True --pref "
        "GuideFinishBool:string=True --pref CabinetGuideFinishBool:string=True";
    std::vector<std::string> args = {"--headless", "--data-dir", Data().string(), "--frames", "2"};
    std::istringstream words(prefs);
    for (std::string w; words >> w;)
        args.push_back(w);
    ASSERT_EQ(testing_support::RunProgramWith(SCULLERY_BINARY, args).status, 0);
    const json before = Run(shipped, "frames 2\n");
    ASSERT_FALSE(before.is_discarded()) << m_last.err;
    const json owned = Cabinet(before);
    ASSERT_EQ(owned["drawers"][0], json({101, 101, 101, 0, 0, 0, 0, 0, 0, 0})) << owned.dump();
    ASSERT_EQ(owned["drawers"][1], json({102, 102, 0, 0, 0, 0, 0, 0, 0, 0})) << owned.dump();
    ASSERT_EQ(owned["rail"].size(), 2u) << owned.dump();
    const std::string file = ReadBytes(Data() / "game_SaveGame" / "Inventory.txt");
    const auto values = StoredValues(Data());

    const BadAssets& c = GetParam();
    const fs::path assets = m_dir.Path() / "assets";
    fs::copy(shipped, assets, fs::copy_options::recursive);
    c.breakThem(assets);
    // Play a little, go to the background and back: each would save.
    const json bad = Run(assets, "wait 1\npause\nresume\nwait 1\n");
    EXPECT_EQ(m_last.status, 0) << "the run goes on: " << m_last.err;
    EXPECT_NE(m_last.err.find(c.logged), std::string::npos) << m_last.err;
    ASSERT_FALSE(bad.is_discarded()) << m_last.err;
    if (bad["windows"].contains("MainWindow")) {  // an empty catalogue names no window to open
        EXPECT_EQ(bad["windows"]["MainWindow"]["save_notice"],
                  "Game data is missing: progress is not being kept");
    }
    EXPECT_EQ(ReadBytes(Data() / "game_SaveGame" / "Inventory.txt"), file) << "the save file is as it was";
    EXPECT_EQ(StoredValues(Data()), values) << "every stored value is as it was";

    const json after = Run(shipped, "frames 2\n");
    ASSERT_FALSE(after.is_discarded()) << m_last.err;
    EXPECT_EQ(Cabinet(after), owned);
    EXPECT_EQ(after["prefs"]["GoldNum"], 1234);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"];
}

INSTANTIATE_TEST_SUITE_P(Assets, UnreadableTables, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
