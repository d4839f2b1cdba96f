// Floating texts: the pacing of a sale's texts and the single text of a collected piece.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/graphic.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"
#include "ui/shoot_text_window.h"
#include "ui/window_manager.h"

namespace {

class ShootTextTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        window = WindowManager::Instance().FindWindow<ShootTextWindow>("ShootTextWindow");
        ASSERT_NE(window, nullptr);
        const TablewareItem& first = TablewareData::Instance().GetAllItem().front();
        id = first.DirtyID;
        reward = first.RewardNum;
    }
    void Sell(int n, int total, int goldEvery = 0) {
        std::vector<int> kinds(static_cast<size_t>(n), 0);
        if (goldEvery > 0)
            for (size_t i = 0; i < kinds.size(); i += static_cast<size_t>(goldEvery))
                kinds[i] = 1;
        WindowManager::Instance().SendMessageToWnd("ShootTextWindow", UIMsgID::ShootText,
                                                   {n, World().Roots().front(), id, total, kinds});
    }
    // The texts rising now, children of the window.
    std::vector<engine::Text*> Rising() {
        std::vector<engine::Text*> out;
        for (const auto& child : window->GetGameObject()->Children())
            if (child->ActiveSelf() && child->Name() == ShootTextWindow::kItemTemplate)
                out.push_back(child->GetComponent<engine::Text>());
        return out;
    }
    ShootTextWindow* window = nullptr;
    int id = 0;
    int reward = 0;
};

TEST_F(ShootTextTest, SaleColumnsAndInterval) {
    struct Case {
        int n, left, right;
    };
    // Left holds the pieces (or the first half) plus the total; right the second half from 30 on.
    for (const Case c : {Case{5, 6, 0}, Case{29, 30, 0}, Case{30, 16, 15}, Case{31, 17, 15}}) {
        window->waitShootTextGroup.Clear();
        window->waitShootTextGroup2.Clear();
        Sell(c.n, 100);
        EXPECT_EQ(window->waitShootTextGroup.Count(), static_cast<size_t>(c.left)) << c.n;
        EXPECT_EQ(window->waitShootTextGroup2.Count(), static_cast<size_t>(c.right)) << c.n;
        EXPECT_FLOAT_EQ(window->intervalTime, 2.0f / static_cast<float>(c.left)) << c.n;
        if (c.right > 0) {
            EXPECT_LT(window->waitShootTextGroup.At(0).StartPos.x,
                      window->waitShootTextGroup2.At(0).StartPos.x);
        }
    }
}

TEST_F(ShootTextTest, FivePiecesReleaseOneByOneThenTheGreenTotal) {
    Sell(5, 100);
    const auto& last = window->waitShootTextGroup.At(5);
    EXPECT_EQ(last.TextStr, "+100");
    EXPECT_EQ(last.color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << "the total is pure green";
    EXPECT_LT(last.outline.g, 0.4f) << "with a dark rim that keeps it readable";
    EXPECT_EQ(last.Scale, glm::vec3(1.2f));
    EXPECT_EQ(window->waitShootTextGroup.At(0).TextStr, "+" + std::to_string(reward));
    EXPECT_EQ(window->waitShootTextGroup.At(0).color, glm::vec4(1.0f));
    // One release every 1/3 s from the sale on: all six within two seconds, and the rise of 0.6 s
    // returns them to the pool.
    ASSERT_TRUE(Driver().Wait(0.2f));
    EXPECT_EQ(window->waitShootTextGroup.Count(), 6u);
    ASSERT_TRUE(Driver().Wait(0.2f));
    EXPECT_EQ(window->waitShootTextGroup.Count(), 5u);
    EXPECT_EQ(Rising().size(), 1u);
    ASSERT_TRUE(Driver().Wait(1.7f));
    EXPECT_TRUE(window->waitShootTextGroup.Empty());
    ASSERT_TRUE(Driver().Wait(0.7f));
    EXPECT_TRUE(Rising().empty());
}

TEST_F(ShootTextTest, ACollectedGoldPieceShowsAtOnceWhileASaleWaits) {
    Sell(29, 500);
    const size_t before = Rising().size();
    WindowManager::Instance().SendMessageToWnd("ShootTextWindow", UIMsgID::ShootText,
                                               {1, World().Roots().front(), id, 0, TablewareType::Gold});
    const std::vector<engine::Text*> rising = Rising();
    ASSERT_EQ(rising.size(), before + 1);
    const engine::Text* text = rising.back();
    EXPECT_EQ(text->fontSize, 80);
    EXPECT_EQ(text->color, glm::vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    const TablewareItem* row = TablewareData::Instance().GetItem(id);
    EXPECT_EQ(text->text,
              "+" + std::to_string(static_cast<int>(row->sellGold * static_cast<float>(row->RewardNum))));
    EXPECT_EQ(window->waitShootTextGroup.Count(), 30u);
}

// Every pair of texts in flight whose boxes cross, in the window's units.
int OverlappingPairs(const ShootTextWindow& window) {
    std::vector<glm::vec4> boxes;
    for (const ShootTextWindow::Flying& f : window.FlyingTexts())
        if (const engine::GameObject* item = f.item.Get(); item && item->ActiveSelf())
            boxes.push_back(ShootTextWindow::BoxOf(*item));
    int crossing = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (std::abs(boxes[i].x - boxes[j].x) < boxes[i].z + boxes[j].z &&
                std::abs(boxes[i].y - boxes[j].y) < boxes[i].w + boxes[j].w)
                ++crossing;
    return crossing;
}

// A big sale releases a text every few frames from one point, and a slide over a row of ports collects a
// piece a frame from points closer together than a text is wide: neither may smear into one line.
TEST_F(ShootTextTest, TextsInFlightNeverOverlap) {
    Sell(36, 900);
    int most = 0;
    for (int frame = 0; frame < 180; ++frame) {
        ASSERT_TRUE(Driver().Frames(1));
        ASSERT_EQ(OverlappingPairs(*window), 0) << "frame " << frame;
        most = std::max(most, static_cast<int>(window->FlyingTexts().size()));
    }
    EXPECT_GT(most, 3) << "several texts were in flight at once";

    for (int i = 0; i < 6; ++i) {
        ShootTextInfo info;
        info.StartPos = window->GetTransform()->Position() + glm::vec3(20.0f * static_cast<float>(i), 0, 0);
        info.TextStr = "+15";
        window->CreatText(info);
        ASSERT_TRUE(Driver().Frames(1));
        ASSERT_EQ(OverlappingPairs(*window), 0) << "after text " << i;
    }
}

}  // namespace
