// The coin flight: homing of the sale's coin particles and the coin icon of a collected piece.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/graphic.h"
#include "platform/particles.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "ui/main_window.h"
#include "ui/particle_target_move.h"
#include "ui/window_manager.h"

namespace {

// The tests reach the mover in two ways: directly through MakeEffect, where timing and landing can
// be checked in isolation, and through messages to the main window, where the real effect and the
// real pool are used.
class CoinFlightTest : public testing_support::GameFixture {
protected:
    // A bare effect: a burst system and the mover, in the play scene.
    ParticleTargetMove* MakeEffect() {
        auto go = engine::GameObject::Make("Effect");
        auto* system = go->AddComponent<engine::ParticleSystem>();
        // With playOnAwake off nothing is emitted until a test calls Play, so the particle counts
        // belong to the test alone.
        system->playOnAwake = false;
        // Zero start speed leaves all motion to the mover. The 30 s lifetime outlasts the 4.6 s
        // the longest of these tests waits, so a count of zero means the particles landed and did
        // not die of age. Sixteen slots hold two bursts of 8.
        system->startSpeed = {0.0f, 0.0f};
        system->startLifetime = {30.0f, 30.0f};
        system->maxParticles = 16;
        system->shape = engine::ParticleSystem::Shape::Point;
        auto* mover = go->AddComponent<ParticleTargetMove>();
        mover->speed = 1.0f;
        mover->speedAddDelta = 10.0f;
        // The world takes ownership through the move, so the returned pointer lives as long as the
        // world keeps the object.
        return World().Adopt(std::move(go))->GetComponent<ParticleTargetMove>();
    }
};

TEST_F(CoinFlightTest, ParticlesHomeAfterTheDelayAndOnlyTheLastCallbackRuns) {
    Boot();
    ParticleTargetMove* mover = MakeEffect();
    int first = 0, second = 0;
    const glm::vec3 target(5.0f, 0.0f, 0.0f);
    mover->Play(target, 8, [&] { ++first; });
    ASSERT_TRUE(Driver().Wait(0.5f));
    // The second Play restarts the delay and replaces the callback. Counted from this call the
    // mover is still idle at 0.9 s and active at 1.1 s; counted from the first call it would
    // already have been active at 1.4 s.
    mover->Play(target, 8, [&] { ++second; });
    ASSERT_TRUE(Driver().Wait(0.9f));  // 1.4 s after the first call, 0.9 s after the second
    EXPECT_FALSE(mover->isActive);
    ASSERT_TRUE(Driver().Wait(0.2f));
    EXPECT_TRUE(mover->isActive);
    ASSERT_TRUE(Driver().Wait(3.0f));
    EXPECT_EQ(mover->par->ParticleCount(), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(mover->isActive);
}

TEST_F(CoinFlightTest, AParticleWithinOneStepLandsAndDiesThatFrame) {
    Boot();
    ParticleTargetMove* mover = MakeEffect();
    // Aimed at its own position, the particle has no distance to cover, so any step reaches the
    // target. The empty callback is legal input.
    mover->Play(mover->GetTransform()->Position(), 1, {});
    // Called directly to skip the start delay, which would otherwise take about a second.
    mover->setActive();
    ASSERT_TRUE(Driver().Frames(1));
    EXPECT_FLOAT_EQ(mover->par->rateOverTime, 0.0f);
    ASSERT_TRUE(Driver().Frames(1));
    EXPECT_EQ(mover->par->ParticleCount(), 0);
}

TEST_F(CoinFlightTest, SaleCoinsReachTheGoldAndPulseWhenVibrationIsOn) {
    for (const bool vibration : {true, false}) {
        Boot({{"VibrationBool", "string", vibration ? "True" : "False"}});
        MainWindow* w = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
        ASSERT_NE(w, nullptr);
        // Haptic pulses are counted as a difference, so a pulse given earlier in the run does not
        // matter.
        const int pulses = Engine().GetHaptics().PulseCount();
        WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::CabinetSell,
                                                   {World().Roots().front()});
        ASSERT_TRUE(w->m_DollarEffect);
        // No frame has run since the message, so the ten coins are emitted inside the send itself.
        EXPECT_EQ(w->m_DollarEffect->par->ParticleCount(), 10);
        ASSERT_TRUE(Driver().Wait(4.0f));
        EXPECT_EQ(w->m_DollarEffect->par->ParticleCount(), 0);
        // One pulse for the whole sale, not one for each of the ten coins.
        EXPECT_EQ(Engine().GetHaptics().PulseCount() - pulses, vibration ? 1 : 0) << vibration;
    }
}

TEST_F(CoinFlightTest, ACoinIconFliesToTheGoldAndGoesBackToThePool) {
    Boot();
    MainWindow* w = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
    ASSERT_NE(w, nullptr);
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::GoldEffect, {World().Roots().front()});
    engine::GameObject* icon = nullptr;
    // Pooled icons stay children of the window while inactive, hence the ActiveSelf test beside
    // the name.
    for (const auto& child : w->GetGameObject()->Children())
        if (child->Name() == "MoneyIcon" && child->ActiveSelf()) icon = child.get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Driver().Wait(0.3f));
    const glm::vec3 gold = w->m_GoldTxt->GetTransform()->Position();
    EXPECT_GT(glm::length(icon->GetTransform()->Position() - gold), 1.0f);
    ASSERT_TRUE(Driver().Wait(0.3f));
    // Reading through the old pointer works because a returned icon is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(icon->ActiveSelf());  // arrived and returned
}

}  // namespace
