/*
 * Checks how the player's values are kept in the preference store: the defaults read from a fresh
 * store, the keys that values are written under, and the way booleans, arrays, vectors and
 * rotations are laid out. Values are written through `GameData` or `GameDataManager` and read back
 * the same way or raw from the engine's preferences, so a changed key or format shows up. The last
 * test covers results computed from the washer count and the level.
 */
#include <gtest/gtest.h>

#include "state/game_data.h"
#include "state/game_data_manager.h"
#include "tables/table_fixture.h"

namespace {

using PlayerValues = TableFixture;

TEST_F(PlayerValues, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(GameData::GameLevel(), 1);
    EXPECT_EQ(GameData::UnlockStage(), 501);
    EXPECT_EQ(GameData::BasketNum(), 2);
    EXPECT_EQ(GameData::WasherNum(), 2);
    EXPECT_EQ(GameData::PlayCount(), 1);
    EXPECT_EQ(GameData::UnlockBasketNum(), 1);
    EXPECT_EQ(GameData::UnlockWasherNum(), 1);
    EXPECT_TRUE(GameData::Sound());
    EXPECT_TRUE(GameData::Vibration());
    EXPECT_FLOAT_EQ(GameData::Volume(), 1.0f);
    EXPECT_TRUE(GameData::IsFirstGame());
    EXPECT_FALSE(GameData::UnlockCabinet());
    EXPECT_EQ(GameData::GuideId(), 0);
    EXPECT_EQ(GameData::GoldNum(), 0);
    EXPECT_TRUE(Engine().Prefs().Entries().empty()) << "reading writes nothing";
}

// The keys, including their odd spellings, are part of the saved format: under a changed key,
// values already stored would no longer be found.
TEST_F(PlayerValues, ValuesLiveUnderTheirKeys) {
    GameData::SetUnlockCabinet(true);
    EXPECT_EQ(Engine().Prefs().GetString("NulockCabinetBool"), "True");
    GameData::SetGuideId(105);
    EXPECT_EQ(Engine().Prefs().GetInt("GuideID"), 105);
    GameData::SetGoldNum(250);
    EXPECT_EQ(Engine().Prefs().GetInt("GoldNum"), 250);
    GameData::SetLevelProgress(3.5f);
    EXPECT_FLOAT_EQ(Engine().Prefs().GetFloat("LevelProgress"), 3.5f);
    GameData::SetIsFirstGame(false);
    EXPECT_EQ(Engine().Prefs().GetString("FirstGameBool"), "False");
}

// Only the word "true" counts as true, in any case and with spaces around it. The default applies
// only when the key is absent: a stored "yes" or empty text reads as false even if the default is
// true.
TEST_F(PlayerValues, BooleansParseLeniently) {
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"true", true}, {" TRUE ", true}, {"False", false},
        {"yes", false}, {"1", false},   {"", false},
    };
    for (const auto& [text, expected] : cases) {
        // The manager adds the type to the name, so `GetBool("k")` reads the key "kBool".
        Engine().Prefs().SetString("kBool", text);
        EXPECT_EQ(GameDataManager::GetBool("k", true), expected) << '"' << text << '"';
        EXPECT_EQ(GameDataManager::GetBool("k"), expected) << '"' << text << '"';
    }
    EXPECT_TRUE(GameDataManager::GetBool("never", true));
    EXPECT_FALSE(GameDataManager::GetBool("never"));
}

TEST_F(PlayerValues, ArraysVectorsAndRotations) {
    // An array never stored reads as one zero or one empty string, not as an empty vector.
    EXPECT_EQ(GameDataManager::GetIntArray("a"), std::vector<int>{0});
    GameDataManager::SetIntArray("a", {4, 5});
    EXPECT_EQ(GameDataManager::GetIntArray("a"), (std::vector<int>{4, 5}));
    // Each element has its own key, made of the name, the type and the index.
    EXPECT_EQ(Engine().Prefs().GetInt("aIntArray1"), 5);
    EXPECT_EQ(GameDataManager::GetStringArray("s"), std::vector<std::string>{""});
    GameDataManager::SetFloatArray("f", {1.5f});
    EXPECT_EQ(GameDataManager::GetFloatArray("f"), std::vector<float>{1.5f});
    GameDataManager::SetVector3("v", {1, 2, 3});
    EXPECT_EQ(GameDataManager::GetVector3("v"), glm::vec3(1, 2, 3));
    // A rotation never stored is all zeros, not the identity, whose w would be 1.
    glm::quat never = GameDataManager::GetQuaternion("q");
    EXPECT_EQ(never.x + never.y + never.z + never.w, 0.0f);
    // `glm::quat` takes w first, so 0.5 is w and 0.1 is x.
    GameDataManager::SetQuaternion("q", glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(GameDataManager::GetQuaternion("q").w, 0.5f);
    EXPECT_FLOAT_EQ(Engine().Prefs().GetFloat("qQuaternionX"), 0.1f);
}

TEST_F(PlayerValues, WasherRowLayoutAndRepairPrice) {
    struct Case {
        int washers;
        float scale;
        glm::vec3 position;
    };
    // Counts 2 and 4 share one layout, 6 and 9 have their own, and 3 and 7 get the common
    // fallback.
    const Case cases[] = {{2, 1.9f, {0.3f, 1.5f, 6}},   {4, 1.9f, {0.3f, 1.5f, 6}},
                          {6, 1.27f, {-1.1f, 1.5f, 6}}, {9, 1.63f, {-1.1f, -0.37f, 10.19f}},
                          {3, 1.3f, {-1.1f, 0.15f, 6}}, {7, 1.3f, {-1.1f, 0.15f, 6}}};
    for (const Case& c : cases) {
        GameData::SetWasherNum(c.washers);
        auto [scale, position] = GameData::GetWashersPos();
        EXPECT_EQ(scale, glm::vec3(c.scale)) << c.washers;
        EXPECT_EQ(position, c.position) << c.washers;
    }
    // The level is still the default 1 here, as only the washer count has been set.
    EXPECT_EQ(GameData::MalfunctionSpend(), -200);
    GameData::SetGameLevel(4);
    EXPECT_EQ(GameData::MalfunctionSpend(), 400);
}

}  // namespace
