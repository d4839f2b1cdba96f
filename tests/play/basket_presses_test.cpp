// Presses on the baskets of the shipped scene's rails, made as a finger makes them: a tap chooses the
// basket under the finger, two seconds on a locked basket buy it, and a press on a basket or on the bare
// belt starts the drag of its rail, on each of the three rails.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "support/shipped_scene_fixture.h"
#include "ui/window_manager.h"

namespace {

std::string PathOf(const engine::Ref<BasketItem>& basket) {
    return basket->GetGameObject()->Path();
}

class BasketPressesTest : public testing_support::ShippedSceneFixture {
protected:
    // Past the first tutorial, with `baskets` on the wash rail: baskets 1 and 2 are free, the others (3 for
    // 100 gold, 4 for 300, ...) have appeared and are still locked unless `bought`.
    static std::vector<Pref> Rail(int baskets, int gold, bool bought = false) {
        std::vector<Pref> prefs = {{"GuideFinishBool", "string", "True"},
                                   {"GoldNum", "int", std::to_string(gold)},
                                   {"BasketNum", "int", std::to_string(baskets)}};
        for (int n = 3; n <= baskets; ++n) {
            prefs.push_back({std::to_string(n) + "_AppearBool", "string", "True"});
            if (bought) prefs.push_back({std::to_string(n) + "_unlockBool", "string", "True"});
        }
        return prefs;
    }
};

TEST_F(BasketPressesTest, ATapChoosesTheBasketUnderTheFinger) {
    Boot(Rail(3, 0, true));
    Settle();
    PlayState& items = testing_support::ThePlay();
    ASSERT_EQ(items.WashBasket().size(), 3u);
    ASSERT_EQ(items.m_WashSelectBasket(), items.WashBasket()[0].Get()) << "the wash view chooses the first";
    for (size_t chosen : {2u, 1u}) {
        SCOPED_TRACE("basket " + std::to_string(chosen));
        ASSERT_TRUE(Driver().Tap(PathOf(items.WashBasket()[chosen]))) << Driver().LastError();
        EXPECT_EQ(items.m_WashSelectBasket(), items.WashBasket()[chosen].Get());
        for (size_t i = 0; i < items.WashBasket().size(); ++i)
            EXPECT_EQ(items.WashBasket()[i]->m_OnSelect, i == chosen) << "basket " << i << "'s look";
    }
    EXPECT_TRUE(Engine().LogLines().ContainsError("点击篮子 => "));
}

TEST_F(BasketPressesTest, HoldingALockedBasketTwoSecondsBuysIt) {
    // Basket 3 costs 100.
    struct Case {
        float seconds;
        int gold;
        bool bought;
    };
    const Case cases[] = {{2.0f, 150, true}, {2.0f, 100, true}, {1.9f, 150, false}, {2.0f, 99, false}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s with " + std::to_string(c.gold) + " gold");
        m_dataDir = m_dir.Path() / ("data" + std::to_string(++run));
        Boot(Rail(3, c.gold));
        Settle();
        PlayState& items = testing_support::ThePlay();
        ASSERT_EQ(items.WashBasket().size(), 3u);
        BasketItem& locked = *items.WashBasket()[2];
        ASSERT_TRUE(locked.m_Islock);
        ASSERT_TRUE(Driver().Hold(PathOf(items.WashBasket()[2]), c.seconds)) << Driver().LastError();
        EXPECT_EQ(GameData::GoldNum(), c.bought ? c.gold - 100 : c.gold);
        EXPECT_EQ(locked.m_Islock, !c.bought);
        EXPECT_EQ(Reported("UnlockBasket", "3"), c.bought);
        EXPECT_EQ(items.m_WashSelectBasket(), items.WashBasket()[0].Get()) << "the choice stays";
        // The release that ends the purchase is no tap; the next one chooses the basket it bought.
        ASSERT_TRUE(Driver().Tap(PathOf(items.WashBasket()[2])));
        EXPECT_EQ(items.m_WashSelectBasket() == &locked, c.bought);
        Shutdown();
    }
}

TEST_F(BasketPressesTest, APressOnABasketOrOnTheBareBeltStartsTheRailsDrag) {
    // Two washers to fill the disinfection rail, the cabinet opening at the next level, and too little gold
    // to buy a basket, so a press on a locked one goes on to the rail as well.
    std::vector<Pref> prefs = Rail(5, 50);
    prefs.insert(prefs.end(), {{"GameLevel", "int", "5"},
                               {"WashNum", "int", "3"},
                               {"702_unlockBool", "string", "True"},
                               {"IsUnlockCabinetBool", "string", "True"},
                               {"CabinetGuideFinishBool", "string", "True"}});
    Boot(prefs);
    Settle();
    PlayState& items = testing_support::ThePlay();
    GameManager& game = *GameManager::Instance();
    // A real drag first: pressed on a basket, a finger moved left along the belt scrolls the wash rail on to
    // the baskets further right.
    BlankItem& washRail = *game.m_WashBlank;
    const float rest = washRail.Baskets->GetTransform()->LocalPosition().x;
    glm::vec2 from;
    ASSERT_TRUE(Driver().ScreenPointOf(PathOf(items.WashBasket()[1]), from));
    ASSERT_TRUE(Driver().DownAt(from));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(Driver().MoveAt(from - glm::vec2(40.0f * step, 0.0f)));
    ASSERT_TRUE(Driver().Up());
    EXPECT_LT(washRail.Baskets->GetTransform()->LocalPosition().x, rest - 0.5f);
    EXPECT_EQ(items.m_WashSelectBasket(), items.WashBasket()[0].Get()) << "the drag chose nothing";
    EXPECT_FALSE(items.WashBasket()[1]->m_OnSelect);

    WashIntoDisinfection();
    ShowShortcuts();
    ASSERT_TRUE(Driver().Tap(PartOf("MainWindow", "LevelBtn")));
    ASSERT_TRUE(Driver().Tap(PartOf("AwardWindow", "CloseBtn")));
    struct View {
        const char* key;
        BlankItem* rail;
        const std::vector<engine::Ref<BasketItem>>& baskets;
    };
    const View views[] = {{"1", game.m_WashBlank.Get(), items.WashBasket()},
                          {"2", game.m_DisinBlank.Get(), items.DisinBasket()},
                          {"3", game.m_CabinetBlank.Get(), items.CabinetBasket()}};
    for (const View& v : views) {
        SCOPED_TRACE(std::string("view ") + v.key);
        ASSERT_TRUE(Driver().Key(v.key));
        Settle();
        ASSERT_FALSE(v.baskets.empty());
        std::vector<std::string> starts = {v.rail->GetGameObject()->Path() + "/Board"};
        for (const auto& b : v.baskets)
            starts.push_back(PathOf(b));
        for (const std::string& start : starts) {
            glm::vec2 point;
            ASSERT_TRUE(Driver().ScreenPointOf(start, point));
            if (point.x < 0.0f || point.x >= static_cast<float>(m_screenSize.x)) continue;  // scrolled off
            ASSERT_TRUE(Driver().DownAt(point));
            EXPECT_TRUE(v.rail->OnDrag) << "a press on " << start;
            ASSERT_TRUE(Driver().Up());
            EXPECT_FALSE(v.rail->OnDrag);
        }
    }
}

}  // namespace
