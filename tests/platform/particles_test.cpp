/*
 * Checks a particle system by stepping an engine a set number of frames and comparing particle
 * counts, callbacks and the state of single particles with values worked out by hand. A frame is a
 * sixtieth of a second, so the expected counts follow from frames, rate and bursts, and a changed
 * frame count means working them out again. A system from the shared helper plays without being
 * asked, so tests that need an exact start call Stop(true) before they change the settings.
 */
#include "platform/particles.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::Particle;
using engine::ParticleSystem;

class ParticlesTest : public testing_support::EngineFixture {
protected:
    // A system at the origin that emits nothing by itself unless told.
    ParticleSystem* Make(float rate = 0.0f, float lifetime = 10.0f) {
        engine::GameObject* go = World().CreateObject("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->startLifetime = {lifetime, lifetime};
        ps->shape = ParticleSystem::Shape::Point;
        return ps;
    }
};

TEST_F(ParticlesTest, TheRateAndTheBurstsEmitOnTime) {
    ParticleSystem* ps = Make(10.0f);
    ps->Stop(true);
    ps->duration = 1.0f;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 5) << "a burst at 0 shows on the frame it starts";
    // At 10 per second, 0.483 s is worth 4.83 particles, and only the 4 whole ones exist.
    Frames(29);  // 0.483 s
    EXPECT_EQ(ps->ParticleCount(), 5 + 4);
    // 31 frames are 0.517 s: 5 by rate plus the second burst. The lifetime of 10 s outlasts the
    // test, so no death lowers a count.
    Frames(2);  // past 0.5 s
    EXPECT_EQ(ps->ParticleCount(), 5 + 5 + 3);
    Frames(30);  // past the duration: a one-shot system stops emitting
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 5 + 10 + 3);
}

TEST_F(ParticlesTest, ALoopingSystemRepeatsItsBursts) {
    ParticleSystem* ps = Make();
    ps->Stop(true);
    ps->loop = true;
    ps->duration = 0.5f;
    ps->bursts = {{0.0f, 2}};
    ps->Play();
    Frames(61);  // a little over a second: cycles starting at 0, 0.5 and 1.0
    EXPECT_EQ(ps->ParticleCount(), 6);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticlesTest, TheStoppedCallbackComesOnceWhenTheLastParticleHasDied) {
    struct Case {
        const char* how;
        bool loop;
        bool stopClearing;
    };
    for (const Case c : {Case{"end of a one-shot duration", false, false}, Case{"Stop", true, false},
                         Case{"Stop clearing", true, true}}) {
        ParticleSystem* ps = Make(30.0f, 0.2f);
        ps->loop = c.loop;
        ps->duration = 0.5f;
        int stopped = 0;
        ps->onStopped = [&] { ++stopped; };
        Frames(20);
        if (c.loop) ps->Stop(c.stopClearing);
        // The one-shot system is now at frame 32, 0.533 s, while its latest particles still have
        // most of their 0.2 s to live.
        Frames(c.loop ? 1 : 12);  // a one-shot one stops emitting at 0.5 s
        EXPECT_FALSE(ps->IsPlaying()) << c.how;
        if (!c.stopClearing) {
            EXPECT_EQ(stopped, 0) << c.how << ": particles still alive";
            EXPECT_GT(ps->ParticleCount(), 0) << c.how;
        }
        // 15 frames are 0.25 s, longer than the 0.2 s lifetime, so even the last particle born is
        // gone.
        Frames(15);
        EXPECT_EQ(stopped, 1) << c.how;
        EXPECT_EQ(ps->ParticleCount(), 0) << c.how;
        Frames(30);
        EXPECT_EQ(stopped, 1) << c.how << ": once only";
    }
}

TEST_F(ParticlesTest, RewrittenParticlesMoveOnFromWhereTheyWereSet) {
    ParticleSystem* ps = Make();
    ps->Stop(true);
    ps->maxParticles = 2;
    ps->gravityModifier = 1.0f;
    std::vector<Particle> set(3);
    set[0].position = {1, 0, 0};
    set[0].velocity = {0, 0, 6};
    set[0].remainingLifetime = 5.0f;
    set[1].remainingLifetime = 0.0f;  // dead on the next step
    ps->SetParticles(set);
    // Three particles go in, the limit keeps two, and the step below removes the one with no
    // lifetime left.
    EXPECT_EQ(ps->ParticleCount(), 2) << "no more than maxParticles";
    Frames(1);
    std::vector<Particle> got;
    ASSERT_EQ(ps->GetParticles(got), 1);
    // One step at speed 6 covers 6 / 60 = 0.1.
    EXPECT_NEAR(got[0].position.z, 0.1f, 1e-5f);
    EXPECT_NEAR(got[0].velocity.y, -9.81f / 60.0f, 1e-5f);
    EXPECT_NEAR(got[0].remainingLifetime, 5.0f - 1.0f / 60.0f, 1e-5f);
}

TEST_F(ParticlesTest, EffectsLeaveTheGameRandomSequenceAlone) {
    // The last draw matches only if the engine's generator also starts from seed 1 and nothing
    // draws from it during the frames.
    engine::Random reference;
    reference.Seed(1);
    ParticleSystem* ps = Make(100.0f);
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->startSpeed = {1.0f, 3.0f};
    Frames(10);
    // Ten frames at 100 per second give about 16 particles; without this check the test would pass
    // even if nothing had been emitted.
    EXPECT_GT(ps->ParticleCount(), 10);
    EXPECT_EQ(Engine().GetRandom().Range(0, 1000000), reference.Range(0, 1000000));
}

TEST_F(ParticlesTest, ACopyHasTheSettingsButNoParticlesAndNoCallback) {
    auto tmpl = engine::GameObject::Make("Coins");
    auto* authored = tmpl->AddComponent<ParticleSystem>();
    authored->rateOverTime = 0.0f;
    authored->bursts = {{0.0f, 4}};
    authored->playOnAwake = false;
    authored->onStopped = [] {};
    // Gives the template live particles, so that a count of 0 in the copy means something.
    authored->Emit(3);
    engine::GameObject* copy = World().Instantiate(*tmpl);
    auto* ps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(static_cast<bool>(ps->onStopped));
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 4);
    copy->SetActive(false);  // a disabled system is cleared and no longer stepped
    EXPECT_EQ(ps->ParticleCount(), 0);
}

}  // namespace
