// The shipped play scene as a window sees it: where a window would draw, it asks the engine whether the
// picture changed. Left alone, the scene goes quiet (only its decorations, the guide's finger and the
// markers, are drawn, a few times a second); a finger's press is drawn in its own frame, and so is all that
// the press sets moving; a mouse passing over the scene with its button up hit-tests only while it moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/redraw_check.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "support/game_harness.h"
#include "support/shipped_scene_fixture.h"

namespace {

using engine::RedrawCheck;

class QuietPlayTest : public testing_support::ShippedSceneFixture {
protected:
    bool TakeRedraw() { return Engine().Redraw().TakeRedraw(Engine()); }
    // Frames one by one, each followed by the window's question; how many it would have drawn.
    int RedrawsIn(float seconds) {
        int redraws = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            EXPECT_TRUE(Driver().Frames(1));
            redraws += TakeRedraw();
        }
        return redraws;
    }
    std::string FirstWashBasket() {
        PlayState& items = testing_support::ThePlay();
        return items.WashBasket().empty() ? "(no wash basket)"
                                          : items.WashBasket()[0]->GetGameObject()->Path();
    }
};

TEST_F(QuietPlayTest, LeftAloneTheSceneGoesQuietAndAFingersPressIsDrawnAtOnce) {
    struct Case {
        const char* name;
        std::vector<Pref> prefs;
    };
    const std::vector<Case> cases = {
        {"a first start, the guide pointing at a basket", {}},
        {"past the first tutorial", {{"GuideFinishBool", "string", "True"}}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dataDir = m_dir.Path() / ("data" + std::to_string(++run));
        Boot(c.prefs);
        Settle();
        RedrawsIn(static_cast<float>(RedrawCheck::kLivelySeconds) + 1.0f);
        const float alone = 3.0f;
        EXPECT_LE(RedrawsIn(alone), static_cast<int>(alone * RedrawCheck::kDecorationFps) + 1)
            << "a window left alone draws its decorations a few times a second, no more";

        // A mouse wandering over the rail with its button up changes nothing on screen.
        glm::vec2 basket;
        ASSERT_TRUE(Driver().PressPointOf(FirstWashBasket(), basket)) << Driver().LastError();
        int hovered = 0;
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(Driver().MoveAt(basket + glm::vec2(static_cast<float>(i % 8) * 20.0f, 0.0f)));
            hovered += TakeRedraw();
        }
        EXPECT_LE(hovered, static_cast<int>(RedrawCheck::kDecorationFps) + 1) << "a second of hovering";

        ASSERT_TRUE(Driver().Down(FirstWashBasket())) << Driver().LastError();
        EXPECT_TRUE(TakeRedraw()) << "the press's own frame";
        ASSERT_TRUE(Driver().Up());
        EXPECT_TRUE(TakeRedraw()) << "the release's own frame";
        EXPECT_EQ(RedrawsIn(0.5f), 30) << "right after a press every frame is drawn";
    }
}

}  // namespace
