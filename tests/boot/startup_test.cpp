/*
 * Boots the game inside the test process and checks what a start leaves behind: table singletons,
 * active scene, log lines, exit status and save file. Boot loads the startup scene, and the tables
 * are read during that call, so a save file or broken assets must be in place before it. Tests
 * that damage assets copy them, edit the copy and point a new engine at it before booting. The
 * move on to the play scene takes further frames. Save file, copied assets and engine data all
 * hang on the fixture's temporary folder and are shared by the steps of a test.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "boot/r_framework.h"
#include "boot/startup_scene.h"
#include "framework/game_map_manager.h"
#include "platform/prefs.h"
#include "state/configer_manager.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/guide_data.h"
#include "tables/level_data.h"
#include "tables/probability_data.h"
#include "tables/table_fixture.h"
#include "tables/tableware_data.h"
#include "tables/washer_data.h"
#include "ui/window_manager.h"

namespace {

class Startup : public TableFixture {
protected:
    void Boot() {
        RegisterStartupScene(World());
        if (!World().HasScene("GameStart")) World().RegisterScene("GameStart", [](engine::World&) {});
        World().LoadScene("Startup");
    }
    std::filesystem::path SaveFile() { return m_dir.Path() / "data" / "game_SaveGame" / "Inventory.txt"; }

    // A copy of the packaged assets to break, and an engine on it.
    std::filesystem::path CopyAssets() {
        std::filesystem::path copy = m_dir.Path() / "assets";
        // A recursive copy without an overwrite option fails on files that already exist, so a
        // caller that copies twice must first remove the folder.
        std::filesystem::copy(testing_support::SourceAssets(), copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }
    void UseAssets(const std::filesystem::path& assets) {
        // The Instance() objects belong to the whole process; without this reset, tables read by
        // an earlier boot could still count as read on the new engine.
        ResetGameSingletons();
        engine::EngineOptions options;
        options.assetsDir = assets;
        MakeEngine(options);
    }
    // Changes the first match only. A failed ASSERT returns from this helper alone: the file stays
    // unedited and the calling test runs on, marked as failed.
    static void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The unnamed stream closes at the end of the statement, so the new text is on disk before
        // an engine reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(Startup, FreshDataReachesThePlaySceneWithEveryTableRead) {
    Boot();
    ASSERT_NE(RFramework::Instance(), nullptr);
    EXPECT_TRUE(RFramework::Instance()->StartedUp());
    EXPECT_TRUE(WasherData::Instance().Inited());
    EXPECT_TRUE(DisinData::Instance().Inited());
    EXPECT_TRUE(TablewareData::Instance().Inited());
    EXPECT_TRUE(LevelData::Instance().Inited());
    EXPECT_TRUE(BasketData::Instance().Inited());
    EXPECT_TRUE(ProbabilityData::Instance().Inited());
    EXPECT_TRUE(CabinetData::Instance().Inited());
    EXPECT_TRUE(GuideData::Instance().Inited());
    EXPECT_EQ(TablewareData::Instance().GetAllCount(), 11);
    EXPECT_EQ(GameMapManager::Instance().m_Mono.Get(), RFramework::Instance());
    EXPECT_TRUE(WindowManager::Instance().m_UiRoot);
    EXPECT_TRUE(WindowManager::Instance().m_UICamera);
    EXPECT_EQ(World().ActiveSceneName(), "Startup") << "waits for the SDK";

    Frames(3);
    EXPECT_EQ(World().ActiveSceneName(), "GameStart");
    EXPECT_NE(World().FindByPath("RFramework"), nullptr) << "survives the scene change";
    EXPECT_TRUE(Engine().LogLines().Contains("OnSdkReady"));
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Engine().LogLines().Errors().empty()) << Engine().LogLines().Errors().front();
    EXPECT_FALSE(Engine().Failed());
}

TEST_F(Startup, TheSaveFileIsReadBeforeTheTablesAndWrittenOnPause) {
    PlayerData saved;
    saved.CabintBasket.push_back({101, 4, 0});
    std::filesystem::create_directories(SaveFile().parent_path());
    std::ofstream(SaveFile(), std::ios::binary) << ConfigerManager::Encode(saved);
    Boot();
    ASSERT_EQ(ConfigerManager::Instance().myInventory.CabintBasket.size(), 1u);
    EXPECT_EQ(ConfigerManager::Instance().myInventory.CabintBasket[0].num, 4);

    Frames(3);
    // With the file gone, its existence after each event shows whether that event wrote it.
    std::filesystem::remove(SaveFile());
    World().SendApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "coming back from the background saves nothing";
    World().SendApplicationPause(true);
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    World().SendApplicationQuit();  // quitting right after a pause writes the file again
    std::ifstream in(SaveFile(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    PlayerData back;
    EXPECT_EQ(ConfigerManager::Decode(bytes.str(), back), "");
    // Comparing the JSON covers the whole serialised inventory, not just the basket set up above.
    EXPECT_EQ(back.ToJson(), ConfigerManager::Instance().myInventory.ToJson());
}

TEST_F(Startup, BadDataStopsWithStatusTwoAndWritesNothing) {
    struct Case {
        const char* file;  // under the assets folder
        const char* from;
        const char* to;
        const char* message;  // the last error line ends with it
    };
    // Positions in the messages are line:character, counted from 1. In "3,abc," the bad value
    // starts at character 3, hence 5:3. The leading newline in the search text ties the match to
    // the start of a row.
    const Case cases[] = {
        {"resources/Tables/LevelData.txt", "\n3,16,", "\n3,abc,",
         "resources/Tables/LevelData.txt:5:3: cannot convert \"abc\" to Int32 for column Experience"},
        {"raw/ConfigMap.txt", "WasherData=Tables/WasherData\n", "WasherData Tables/WasherData\n",
         "raw/ConfigMap.txt:2:1: no '=' in \"WasherData Tables/WasherData\"; every line must be name=path"},
        {"raw/ConfigMap.txt", "WasherData=Tables/WasherData\n", "TablewareData=Tables/Other\n",
         "raw/ConfigMap.txt:2:1: the name \"TablewareData\" is already defined on line 1"},
        {"raw/ConfigMap.txt", "", "", "raw/ConfigMap.txt: cannot read the resource catalogue"},
    };
    for (const Case& c : cases) {
        // Both folders go before each case: the copy needs an absent target, and a save file left
        // by one case would spoil the check that the next writes none.
        std::filesystem::remove_all(m_dir.Path() / "assets");
        std::filesystem::remove_all(m_dir.Path() / "data");
        std::filesystem::path assets = CopyAssets();
        // An empty search text marks the case that deletes the file instead of editing it.
        if (std::string(c.from).empty())
            std::filesystem::remove(assets / c.file);
        else
            Replace(assets / c.file, c.from, c.to);
        UseAssets(assets);
        Boot();
        EXPECT_TRUE(Engine().Failed()) << c.message;
        EXPECT_EQ(Engine().ExitStatus(), 2);
        auto errors = Engine().LogLines().Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_TRUE(errors.back().ends_with(c.message)) << errors.back();
        // A pause writes the save file after a good start, so sending it here, followed by quit,
        // shows that a failed start suppresses saving.
        World().SendApplicationPause(true);
        World().SendApplicationQuit();
        EXPECT_FALSE(std::filesystem::exists(SaveFile())) << c.message;
        EXPECT_TRUE(Engine().Prefs().Entries().empty()) << c.message;
    }
}

TEST_F(Startup, ACellErrorLogsTheParserLinesFirst) {
    std::filesystem::path assets = CopyAssets();
    Replace(assets / "resources/Tables/LevelData.txt", "\n3,16,", "\n3,abc,");
    UseAssets(assets);
    Boot();
    auto errors = Engine().LogLines().Errors();
    ASSERT_EQ(errors.size(), 4u);
    // Column here counts fields, not characters: Experience is the second field of the row, while
    // the same fault is reported as 5:3 in the closing error line.
    EXPECT_EQ(errors[1], "ParseError: Row=5 Column=2 Name=Experience Want=Int32 Get=abc");
    EXPECT_TRUE(errors[2].starts_with("表格文件解析错误：name:LevelData,error:"));
    EXPECT_FALSE(GuideData::Instance().Inited()) << "the later tables are not read";
}

}  // namespace
