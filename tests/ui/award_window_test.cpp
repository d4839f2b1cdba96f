// The award window says in words what the level just left gave, and the words fit the card; it opens with
// a burst, and it and the settings lie over the floating earnings and the coins in flight.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "tables/level_data.h"
#include "tables/tableware_data.h"
#include "ui/award_window.h"
#include "ui/window_manager.h"

namespace {

using AwardWindowTest = testing_support::GameFixture;

TEST_F(AwardWindowTest, SaysWhatEachKindOfLevelGave) {
    Boot();
    const struct {
        int level;  // the level left
        const char* text;
    } cases[] = {{1, "+1000 gold"},
                 {2, "+1 basket"},
                 {3, "+1 dishwasher"},
                 {5, "The cabinet opens"},
                 {4, "+1 dishwasher, +1 basket"},
                 {11, ""}};
    for (const auto& c : cases) {
        const LevelItem* row = LevelData::Instance().GetItem(c.level);
        ASSERT_NE(row, nullptr) << c.level;
        EXPECT_EQ(AwardWindow::RewardText(*row), c.text) << "level " << c.level;
    }
}

TEST_F(AwardWindowTest, TheLongestRewardFitsTheCard) {
    Boot({{"GameLevel", "int", "5"}});  // the level left is 4: a washer place and a basket
    WindowManager::Instance().OpenWindow("AwardWindow", true, true);
    auto* w = WindowManager::Instance().FindWindow<AwardWindow>("AwardWindow");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Driver().Frames(1));
    ASSERT_NE(w->m_RewardTxt.Get(), nullptr);
    EXPECT_EQ(w->m_RewardTxt->text, "+1 dishwasher, +1 basket");
    EXPECT_TRUE(w->m_RewardTxt->FitsRect());
    EXPECT_TRUE(w->m_LevelTxt->FitsRect());
}

TEST_F(AwardWindowTest, OpensWithABurstBehindACardThatPopsUp) {
    Boot({{"GameLevel", "int", "2"}});
    WindowManager::Instance().OpenWindow("AwardWindow", true, false);
    auto* w = WindowManager::Instance().FindWindow<AwardWindow>("AwardWindow");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->m_Burst.Get() && w->m_Card.Get());
    auto scaleOf = [](const engine::Ref<engine::GameObject>& go) {
        return go->GetTransform()->LocalScale().x;
    };
    EXPECT_LT(scaleOf(w->m_Burst), 0.5f) << "the rays start small";
    EXPECT_LT(scaleOf(w->m_Card), 0.8f) << "the card starts small";
    EXPECT_LT(w->m_Burst->GetTransform()->GetSiblingIndex(), w->m_Card->GetTransform()->GetSiblingIndex())
        << "the rays are behind the card";
    ASSERT_TRUE(Driver().Wait(AwardWindow::kBurstSeconds * 0.5f));
    EXPECT_GT(scaleOf(w->m_Burst), 0.8f) << "the rays spring out at once";
    ASSERT_TRUE(Driver().Wait(AwardWindow::kBurstSeconds * 2.0f));
    EXPECT_NEAR(scaleOf(w->m_Card), 1.0f, 1e-3f) << "the card comes to rest at its size";
    EXPECT_NEAR(scaleOf(w->m_Burst), 1.0f, 1e-3f);
    EXPECT_LT(w->m_Burst->GetComponent<engine::Image>()->color.a, 0.8f) << "the rays fade to a glow";
    // A level-up while the window is up bursts again.
    WindowManager::Instance().OpenWindow("AwardWindow", true, false);
    EXPECT_LT(scaleOf(w->m_Burst), 0.5f);
}

// The canvas that decides when an object is drawn: its nearest one that sorts on its own, else the root's.
const engine::Canvas* SortingCanvas(const engine::GameObject& go) {
    const engine::Canvas* last = nullptr;
    for (const engine::GameObject* at = &go; at; at = at->Parent())
        if (const auto* canvas = at->GetComponent<engine::Canvas>()) {
            if (canvas->overrideSorting) return canvas;
            last = canvas;
        }
    return last;
}

TEST_F(AwardWindowTest, ModalWindowsLieOverTheEarningsAndCoinsInFlight) {
    Boot();
    // An earning rising and a coin on its way to the gold.
    const TablewareItem& piece = TablewareData::Instance().GetAllItem().front();
    WindowManager::Instance().SendMessageToWnd("ShootTextWindow", UIMsgID::ShootText,
                                               {1, World().Roots().front(), piece.DirtyID, 0, 0});
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::GoldEffect, {World().Roots().front()});
    ASSERT_TRUE(Driver().Frames(2));
    std::vector<const engine::GameObject*> flying;
    for (const char* window : {"ShootTextWindow", "MainWindow"})
        for (const auto& child : WindowManager::Instance().FindWindow(window)->GetGameObject()->Children())
            if (child->ActiveSelf() && (child->Name() == "MoneyIcon" || child->Name() == "ShootTextItem"))
                flying.push_back(child.get());
    ASSERT_EQ(flying.size(), 2u) << "an earning and a coin in flight";
    WindowManager::Instance().OpenWindow("AwardWindow", true, false);
    WindowManager::Instance().OpenWindow("SettingWindow", true, true);
    for (const char* modal : {"AwardWindow", "SettingWindow"}) {
        const engine::Canvas* over =
            SortingCanvas(*WindowManager::Instance().FindWindow(modal)->GetGameObject());
        ASSERT_NE(over, nullptr);
        for (const engine::GameObject* go : flying) {
            const engine::Canvas* under = SortingCanvas(*go);
            ASSERT_NE(under, nullptr);
            EXPECT_GT(over->sortingOrder, under->sortingOrder) << go->Name() << " is drawn over " << modal;
        }
    }
}

}  // namespace
