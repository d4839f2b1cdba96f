// The sound manager and the haptic rule, on a small scene of their own and through the switches.
#include <gtest/gtest.h>

#include "audio/audio_mgr.h"
#include "content/sounds.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "state/game_data.h"
#include "support/game_harness.h"

namespace {

class AudioMgrTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        // A manager of our own, so the test does not depend on where the scene places one.
        if (!AudioMgr::Instance()) World().Adopt(content::MakeAudioManager(Engine()));
        audio = AudioMgr::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `audio`
        // without checking it again.
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(audio->FindAudioClip(AudioMgr::SoundIndex::DisinFinish), nullptr);
    }
    int Sources() const {
        int n = 0;
        // The IsAlive check keeps a destroyed component that is still in the list from being
        // counted.
        for (const auto& c : audio->GetGameObject()->Components())
            if (dynamic_cast<engine::AudioSource*>(c.get()) && c->IsAlive()) ++n;
        return n;
    }
    size_t Played() { return Engine().Audio().History().size(); }
    AudioMgr* audio = nullptr;
};

// A short sound gets a source that goes away when the clip ends, and only then does the callback
// run. The two waits look at both sides of that: 0.2 s in, the clip still plays; at 0.7 s it is
// over.
TEST_F(AudioMgrTest, ShortSoundPlaysOnceIsRemovedThenCallsBack) {
    const size_t before = Played();
    int called = 0;
    audio->Play(AudioMgr::SoundIndex::DisinFinish, AudioMgr::SoundType::ShortAudio, [&] { ++called; });
    ASSERT_EQ(Played(), before + 1);
    EXPECT_EQ(Engine().Audio().History().back().clip, "DisinFinish");
    EXPECT_EQ(Sources(), 1);
    ASSERT_TRUE(Driver().Wait(0.2f));
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(Driver().Wait(0.5f));  // the chime is under half a second
    EXPECT_EQ(Sources(), 0);
    EXPECT_EQ(called, 1);
}

// Long sounds are kept in `_longAudios` by index, so a second Play of the same one must not add a
// source. The 1 s wait outlasts the clip, so a source still playing after it must be looping.
TEST_F(AudioMgrTest, LongSoundLoopsOnceUntilStoppedAndFollowsTheVolume) {
    audio->Play(AudioMgr::SoundIndex::DisinFinish, AudioMgr::SoundType::LongAudio);
    audio->Play(AudioMgr::SoundIndex::DisinFinish, AudioMgr::SoundType::LongAudio);
    ASSERT_TRUE(Driver().Wait(1.0f));
    EXPECT_EQ(Sources(), 1);
    engine::AudioSource* source = audio->_longAudios.at(AudioMgr::SoundIndex::DisinFinish).Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // Changed while the sound plays: the source must take the new volume within a frame, not at
    // the next Play.
    GameData::SetVolume(0.25f);
    ASSERT_TRUE(Driver().Frames(1));
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    audio->Stop(AudioMgr::SoundIndex::DisinFinish);
    ASSERT_TRUE(Driver().Frames(1));
    EXPECT_EQ(Sources(), 0);
    audio->Stop(AudioMgr::SoundIndex::DisinFinish);  // nothing left to stop
    EXPECT_TRUE(audio->_longAudios.empty());
}

TEST_F(AudioMgrTest, SwitchedOffThereIsNoSoundAndNoPulse) {
    struct Case {
        bool sound, vibration;
    };
    // The last case turns sound back on but leaves vibration off, which shows that the switches
    // work separately. Counts are compared with those taken just before, because they add up over
    // the cases.
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        GameData::SetSound(c.sound);
        GameData::SetVibration(c.vibration);
        const size_t played = Played();
        const int pulses = Engine().GetHaptics().PulseCount();
        AudioMgr::PlayDisinFinish();
        AudioMgr::SuccessHaptic();
        EXPECT_EQ(Played() - played, c.sound ? 1u : 0u) << c.sound;
        EXPECT_EQ(Engine().GetHaptics().PulseCount() - pulses, c.vibration ? 1 : 0) << c.vibration;
    }
}

// The lower limit keeps the clip playing at the 0.2 s check above, and the upper one lets the 1 s
// wait outlast it. A last sample near zero avoids a click at the end.
TEST(DisinFinishClip, IsAShortAudibleChimeThatEndsInSilence) {
    const auto clip = content::MakeDisinFinishClip();
    EXPECT_EQ(clip->name, "DisinFinish");
    EXPECT_GT(clip->Length(), 0.2f);
    EXPECT_LT(clip->Length(), 1.0f);
    float peak = 0.0f;
    for (float s : clip->samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(clip->samples.back()), 1e-3f);
}

}  // namespace
