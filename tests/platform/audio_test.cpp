/*
 * Checks sound playback at two levels, the service that owns voices and the AudioSource component
 * that starts them, plus the haptic pulse counter. A voice is followed in two ways: Advance moves
 * it through game time and decides when it ends, while Mix writes its samples at the device's
 * rate. The component uses the engine's own service, whose time moves with each frame.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/world.h"
#include "services_test_util.h"

using engine::AudioClip;
using engine::AudioService;

namespace {

// The clip's length follows from its data: 5 samples at 10 per second last 0.5 s.
std::shared_ptr<AudioClip> Clip(std::string name, int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

// Supplies an engine, since an AudioSource plays through the engine's service and not a local one.
class AudioSourceTest : public services_test::EngineTest {};

}  // namespace

TEST(AudioService, AVoiceEndsWhenItsLengthHasPassedInGameTime) {
    AudioService audio;
    const auto clip = Clip("DisinFinish", 10, std::vector<float>(5, 0.5f));  // 0.5 s
    const int once = audio.StartVoice(clip, 0.8f, false);
    const int looped = audio.StartVoice(clip, 1.0f, true);
    EXPECT_TRUE(audio.VoicePlaying(once));
    audio.Advance(0.3f);
    EXPECT_TRUE(audio.VoicePlaying(once));
    // 0.3 + 0.3 = 0.6 s, past the 0.5 s length.
    audio.Advance(0.3f);
    EXPECT_FALSE(audio.VoicePlaying(once));
    EXPECT_TRUE(audio.VoicePlaying(looped)) << "a loop plays until stopped";
    audio.StopVoice(looped);
    EXPECT_FALSE(audio.VoicePlaying(looped));

    // Without a clip there is no voice: the id is -1, which reads as not playing.
    EXPECT_EQ(audio.StartVoice(nullptr, 1.0f, false), -1);
    EXPECT_FALSE(audio.VoicePlaying(-1));
    const int next = audio.StartVoice(clip, 1.0f, false);
    // With a reused id, a holder of the ended voice would take the new one for its own.
    EXPECT_NE(next, once) << "ids are not reused";
    EXPECT_FALSE(audio.VoicePlaying(once));

    // Three voices were started; the refused null clip leaves no entry.
    ASSERT_EQ(audio.History().size(), 3u);
    EXPECT_EQ(audio.History()[0].clip, "DisinFinish");
    EXPECT_FLOAT_EQ(audio.History()[0].volume, 0.8f);
}

TEST(AudioService, MixSumsVoicesAtTheDeviceRate) {
    AudioService audio;
    audio.StartVoice(Clip("a", 4, {0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, false);
    audio.StartVoice(Clip("b", 2, {1.0f, -1.0f}), 0.5f, true);  // half the rate: each sample twice

    // Filled with 9 to show that Mix overwrites the buffer instead of adding to it.
    std::vector<float> out(10, 9.0f);
    audio.Mix(out.data(), 10, 4);
    // b at half volume repeats 0.5, 0.5, -0.5, -0.5. a adds its samples to the first four, as in
    // 0.1 + 0.5 = 0.6 and 0.3 - 0.5 = -0.2, and then ends.
    const std::vector<float> expected = {0.6f, 0.7f, -0.2f, -0.1f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f};
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;

    // The loop is at -1 * 0.5 for the next two frames; the sum is clamped, not wrapped.
    audio.StartVoice(Clip("loud", 4, {3.0f, -3.0f}), 1.0f, false);
    // Mixing resumes where the last call stopped: 3 - 0.5 = 2.5 becomes 1, and -3 - 0.5 = -3.5
    // becomes -1.
    audio.Mix(out.data(), 2, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(Haptics, CountsPulses) {
    engine::Haptics haptics;
    haptics.SuccessPulse();
    haptics.SuccessPulse();
    EXPECT_EQ(haptics.PulseCount(), 2);
}

TEST_F(AudioSourceTest, PlaysThroughTheEnginesServiceUntilTheClipEnds) {
    engine::GameObject* go = TheEngine().GetWorld().CreateObject("AudioMgr");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Log().ContainsError("no clip"));

    source->clip = Clip("Click", 100, std::vector<float>(10, 0.1f));  // 0.1 s
    source->volume = 0.5f;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Three frames are 0.05 s, inside the 0.1 s clip; the four after them make 7 / 60 = 0.117 s,
    // past its end.
    for (int i = 0; i < 3; ++i)
        TheEngine().RunFrame(1.0f / 60.0f, {});
    EXPECT_TRUE(source->IsPlaying());
    for (int i = 0; i < 4; ++i)
        TheEngine().RunFrame(1.0f / 60.0f, {});
    EXPECT_FALSE(source->IsPlaying()) << "0.1 s have passed";

    source->Play();
    // The copy takes the clip but not the running voice.
    const auto copy = source->Clone();
    EXPECT_FALSE(static_cast<engine::AudioSource&>(*copy).IsPlaying()) << "a copy plays nothing yet";
    EXPECT_EQ(static_cast<engine::AudioSource&>(*copy).clip, source->clip);
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "disabling stops it";

    const auto& history = TheEngine().Audio().History();
    // Only the two Play calls that had a clip are recorded.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].clip, "Click");
    EXPECT_FLOAT_EQ(history[0].volume, 0.5f);
}
