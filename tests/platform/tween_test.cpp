// Tweens: each kind, loops, completion, kill, and targets that go away.
#include "platform/tween.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "platform/engine.h"
#include "platform/tween_animation.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;

namespace {

constexpr float kDt = 1.0f / 60.0f;

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
    // The epsilon is absolute and applies to each component on its own, so one axis that is off by
    // more than it fails the whole comparison. A failure prints both vectors, which a plain
    // boolean check would not.
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Each test gets a fresh object in the fixture's world. The world keeps the object, so `go` and
// `t` are plain pointers that must not be used once a test has destroyed the target.
class Tweens : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because World() is used on the next line.
        EngineFixture::SetUp();
        go = World().CreateObject("Target");
        t = go->GetTransform();
    }
    GameObject* go = nullptr;
    engine::Transform* t = nullptr;
};

}  // namespace

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(engine::Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::Evaluate(e, 1.0f), 1.0f, 1e-5f);
    }
    // Out-quad is 1 - (1 - t)^2, so at 0.5 it gives 1 - 0.25 = 0.75. The first half of in-out-quad
    // is 2t^2, so at 0.25 it gives 2 * 0.0625 = 0.125.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
}

TEST_F(Tweens, EachKindReachesItsEndValue) {
    GameObject* parent = World().CreateObject("Parent");
    // The parent is both moved and scaled so that world and local coordinates differ; a tween that
    // mixed them up would miss its midway value or its end.
    parent->GetTransform()->SetLocalPosition({0, 0, 10});
    parent->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    struct Case {
        const char* name;
        std::function<void(engine::Transform*)> start;
        // None of the cases sets an ease, so this also pins the default one. Starting from 1, the
        // local move to {4, 8, 0} has reached 1 + 0.75 * 3 = 3.25 on x, 1 + 0.75 * 7 = 6.25 on y
        // and 1 - 0.75 = 0.25 on z.
        glm::vec3 midway;  // after 15 of 30 frames, out-quad: 75 % of the way
        std::function<glm::vec3(engine::Transform*)> read;
        glm::vec3 end;
    };
    const auto local = [](engine::Transform* x) { return x->LocalPosition(); };
    const auto world = [](engine::Transform* x) { return x->Position(); };
    const Case cases[] = {
        {"move",
         [](engine::Transform* x) {
             engine::DoMove(x, {4, 0, 10}, 0.5f);
         },
         {3, 0, 10},
         world,
         {4, 0, 10}},
        {"local move",
         [](engine::Transform* x) {
             engine::DoLocalMove(x, {4, 8, 0}, 0.5f);
         },
         {3.25f, 6.25f, 0.25f},
         local,
         {4, 8, 0}},
        {"local x",
         [](engine::Transform* x) { engine::DoLocalMoveX(x, 4, 0.5f); },
         {3.25f, 1, 1},
         local,
         {4, 1, 1}},
        {"local y",
         [](engine::Transform* x) { engine::DoLocalMoveY(x, 5, 0.5f); },
         {1, 4, 1},
         local,
         {1, 5, 1}},
        {"local z",
         [](engine::Transform* x) { engine::DoLocalMoveZ(x, -3, 0.5f); },
         {1, 1, -2},
         local,
         {1, 1, -3}},
        {"scale",
         [](engine::Transform* x) { engine::DoScale(x, 3.0f, 0.5f); },
         {2.5f, 2.5f, 2.5f},
         [](engine::Transform* x) { return x->LocalScale(); },
         glm::vec3(3.0f)},
    };
    for (const Case& c : cases) {
        GameObject* obj = World().CreateObject(c.name);
        obj->GetTransform()->SetParent(parent->GetTransform(), false);
        // The world move starts at the parent's origin, which is {0, 0, 10} in the world, so its z
        // must stay put. The others start at 1 on every axis, so a single-axis tween that touched
        // another axis would show.
        obj->GetTransform()->SetLocalPosition(std::string(c.name) == "move" ? glm::vec3(0) : glm::vec3(1));
        obj->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        c.start(obj->GetTransform());
        Frames(15);
        EXPECT_TRUE(Near(c.read(obj->GetTransform()), c.midway)) << c.name;
        // Half a second is 30 frames: the tween must still be registered after 15 and be gone
        // right after the 30th, not one frame later.
        EXPECT_TRUE(engine::Engine::Get().Tweens().IsTweening(obj)) << c.name;
        Frames(15);
        EXPECT_TRUE(Near(c.read(obj->GetTransform()), c.end)) << c.name;
        EXPECT_FALSE(engine::Engine::Get().Tweens().IsTweening(obj)) << c.name;
    }
}

TEST_F(Tweens, JumpsArcAboveTheLineAndLand) {
    t->SetPosition({0, 0, 0});
    bool landed = false;
    // Two arcs share the one second, so each takes 30 frames and peaks in its middle, at frames 15
    // and 45. The linear ease makes the positions at those frames easy to state.
    engine::DoJump(t, {6, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    float highest = 0.0f;
    int frame = 0;
    // The loop ends early on landing, so a count of 60 rules out an early finish. A jump that
    // never landed would also count to 60, which is why `landed` is checked as well.
    for (; frame < 60 && !landed; ++frame) {
        Frames(1);
        const glm::vec3 p = t->Position();
        EXPECT_NEAR(p.x, 6.0f * (frame + 1) / 60.0f, 1e-3f) << "horizontal is linear";
        highest = std::max(highest, p.y);
        if (frame + 1 == 15) {
            EXPECT_NEAR(p.y, 2.0f, 1e-3f) << "top of the first arc";
        }
        if (frame + 1 == 30) {
            EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "touches down between the arcs";
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(frame, 60);
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
    EXPECT_TRUE(Near(t->Position(), {6, 0, 0}));

    // A local jump lands on a local position under a moved parent, with the default ease.
    GameObject* parent = World().CreateObject("Machine");
    parent->GetTransform()->SetLocalPosition({0, 5, 0});
    GameObject* pile = parent->AddChild("Pile");
    pile->GetTransform()->SetLocalPosition({3, 0, 0});
    // The parent stands at y = 5, so a jump that took its target for a world position would end at
    // a local y of -5 instead of 0.
    engine::DoLocalJump(pile->GetTransform(), {0, 0, 0}, 1.0f, 1, 0.5f);
    Frames(30);
    EXPECT_TRUE(Near(pile->GetTransform()->LocalPosition(), {0, 0, 0}));
}

TEST_F(Tweens, ShakeStaysWithinItsStrengthAndComesBack) {
    t->SetLocalPosition({1, 2, 3});
    engine::DoShakePosition(t, 1.0f, {2, 0, 0}, 10, 90.0f, true);
    float widest = 0.0f;
    int moved = 0;
    // The shake lasts 60 frames; the loop watches the first 59, and the last one is stepped on its
    // own below to see the target come to rest.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        const glm::vec3 offset = t->LocalPosition() - glm::vec3(1, 2, 3);
        EXPECT_LE(std::abs(offset.x), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f) << "horizontal only";
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        widest = std::max(widest, std::abs(offset.x));
        if (std::abs(offset.x) > 1e-3f) ++moved;
        // This is frame 55 of 60, with a twelfth of the time left. The bound of 0.25 is an eighth
        // of the strength of 2, so a shake that kept its full swing until the end could exceed it.
        if (i == 54) {
            EXPECT_LT(std::abs(offset.x), 0.25f) << "fades out towards the end";
        }
    }
    EXPECT_GT(widest, 0.2f);
    // More than half of the 59 frames must be visibly off the start, so one short twitch is not
    // enough.
    EXPECT_GT(moved, 30);
    Frames(1);
    // The tolerance is a hundred times tighter than the default, so the shake may leave no drift
    // behind in the target's position.
    EXPECT_TRUE(Near(t->LocalPosition(), {1, 2, 3}, 1e-5f));
}

TEST_F(Tweens, ShakesRepeatWithTheSameSeed) {
    // Each run calls MakeEngine first and then works only with the object it creates afterwards,
    // so nothing from the first run carries over into the second. The samples are compared as
    // exact floats, without a tolerance.
    auto run = [this] {
        MakeEngine();
        GameObject* obj = World().CreateObject("Gold");
        engine::DoShakePosition(obj->GetTransform(), 1.0f, {2, 0, 0});
        std::vector<float> xs;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            xs.push_back(obj->GetTransform()->LocalPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(Tweens, LoopsRestartOrYoyo) {
    struct Case {
        int loops;
        LoopType type;
        // Samples fall at the middle and the end of each loop. At an inner boundary the next loop
        // already counts, so Restart reads 0 after 30 frames, while the final boundary keeps the
        // end value. Completing cases have one extra sample to show that the value then stays.
        std::vector<float> everyQuarter;  // x after each 15 frames of a 0.5 s linear move from 0 to 1
        bool completes;
    };
    const Case cases[] = {
        {2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, true},
        {2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, true},
        {3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, true},
        {-1, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        t->SetLocalPosition({0, 0, 0});
        int completed = 0;
        // The callback belongs to the whole tween, not to a loop: three loops still add only one
        // to the count, and an endless tween adds none.
        engine::DoLocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
        });
        for (size_t i = 0; i < c.everyQuarter.size(); ++i) {
            Frames(15);
            EXPECT_NEAR(t->LocalPosition().x, c.everyQuarter[i], 1e-3f) << c.loops << " loops, step " << i;
        }
        EXPECT_EQ(completed, c.completes ? 1 : 0) << c.loops << " loops";
        // The endless case is still running here, and its callback refers to `completed`, which
        // goes out of scope with this iteration.
        engine::KillTweens(go);
    }
}

TEST_F(Tweens, DelayHoldsTheStartValueUntilItHasPassed) {
    t->SetLocalPosition({0, 0, 0});
    // The delay is 15 frames. The start value is read when it ends, so from 0.5 the halfway point
    // is 0.75; a start value taken at creation would give 0.5 there.
    engine::DoLocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(10);
    t->SetLocalPosition({0.5f, 0, 0});  // moved during the delay: the tween starts from here
    Frames(5);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(t->LocalPosition().x, 0.75f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(t->LocalPosition().x, 1.0f, 1e-3f);
}

TEST_F(Tweens, CompleteJumpsToTheEndAndRunsTheCallbacksKillDoesNot) {
    t->SetLocalPosition({0, 0, 0});
    std::vector<std::string> calls;
    engine::DoLocalMove(t, {1, 1, 1}, 1.0f).OnComplete([&] { calls.push_back("move"); });
    engine::DoScale(t, 2.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        calls.push_back("scale");
        // A callback that starts the next tween of the same target, as a coin's arrival does.
        engine::DoScale(t, 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo);
    });
    engine::DoLocalMoveY(t, 9.0f, 1.0f).SetLoops(-1);  // endless: not completed
    Frames(10);
    // Only the two finite tweens count. The one the scale callback starts during this call is
    // neither completed nor counted, so together with the endless one it makes up the two killed
    // below.
    EXPECT_EQ(engine::CompleteTweens(go), 2);
    EXPECT_EQ(calls, std::vector<std::string>({"move", "scale"}));
    EXPECT_TRUE(Near(t->LocalScale(), glm::vec3(1.0f))) << "a yoyo of two loops ends where it began";
    // Only x is compared, because the endless tween writes y as well.
    EXPECT_NEAR(t->LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_TRUE(engine::Engine::Get().Tweens().IsTweening(go)) << "the callback's tween and the endless one";

    EXPECT_EQ(engine::KillTweens(go), 2);
    EXPECT_FALSE(engine::Engine::Get().Tweens().IsTweening(go));

    bool called = false;
    engine::Tween tween = engine::DoLocalMoveX(t, 5.0f, 1.0f).OnComplete([&] { called = true; });
    // Passing false still moves the target to the end value and retires the tween, but leaves its
    // callback out.
    tween.Complete(false);
    EXPECT_FALSE(called);
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, 1e-5f);
    EXPECT_FALSE(tween.IsActive());
    tween.SetEase(Ease::Linear).Kill();  // stale: no effect
}

TEST_F(Tweens, ADestroyedTargetKillsItsTweensWithoutCallbacks) {
    bool called = false;
    engine::Tween tween = engine::DoMove(t, {5, 5, 5}, 0.5f).OnComplete([&] { called = true; });
    Frames(5);
    World().Destroy(go);
    // The tween had 25 frames to go, so 40 would be enough for it to finish and call back if it
    // had outlived its target.
    Frames(40);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(engine::Engine::Get().Tweens().ActiveCount(), 0u);

    // A child of a destroyed object counts as destroyed too; completing a dead target does nothing.
    GameObject* parent = World().CreateObject("Parent");
    GameObject* child = parent->AddChild("Child");
    engine::DoLocalMoveX(child->GetTransform(), 1.0f, 0.5f).OnComplete([&] { called = true; });
    World().Destroy(parent);
    Frames(1);
    EXPECT_FALSE(called);

    // A null target is reported in the log and yields an inactive handle, so callers get a handle
    // back in either case.
    engine::Tween none = engine::DoMove(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(Engine().LogLines().ContainsError("no live target"));
}

TEST_F(Tweens, TweenAnimationPlaysRestartsAndStops) {
    auto tmpl = GameObject::Make("Button");
    tmpl->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    auto* authored = tmpl->AddComponent<engine::TweenAnimation>();
    authored->type = engine::TweenAnimation::Type::Scale;
    authored->endValue = glm::vec3(1.2f);
    authored->duration = 0.5f;
    authored->ease = Ease::Linear;
    authored->loops = -1;
    authored->loopType = LoopType::Yoyo;

    GameObject* button = World().Instantiate(*tmpl);
    // Instantiate makes a copy with its own component; `authored` still points into the template,
    // which stays outside the world.
    auto* pulse = button->GetComponent<engine::TweenAnimation>();
    ASSERT_NE(pulse, nullptr);
    Frames(1);  // Start plays it (and the first step runs)
    EXPECT_TRUE(pulse->IsPlaying());
    Frames(14);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.1f, 1e-3f);
    pulse->Stop();
    Frames(10);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.1f, 1e-3f) << "stopped where it was";
    // Restart puts the scale back at once, before any frame runs. The 30 frames after it are
    // exactly one loop, so the sample below falls on the turning point of the yoyo, at 1.2.
    pulse->Restart();
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.0f, 1e-5f) << "back to its authored scale";
    Frames(30);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.2f, 1e-3f);
    EXPECT_FALSE(authored->IsPlaying()) << "the template does not play";
}
