#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_mgr.h"
#include "content/sound_cues.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kRate = 44100;

enum class Wave { Sine, Bell, Square, Noise };

// One note of a clip: a tone that may glide from one pitch to another, with a click-free attack and an
// exponential decay.
struct Voice {
    float start;
    float length;
    float from;  // Hz at the start
    float to;    // Hz at the end of its length
    float gain;
    float decay;  // per second
    Wave wave = Wave::Sine;
};

float Sample(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Bell:
            return std::sin(phase) + 0.25f * std::sin(2.0f * phase);
        case Wave::Square:
            // Soft-edged: the first three odd partials, so it buzzes without hurting.
            return std::sin(phase) + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        case Wave::Sine:
        default:
            return std::sin(phase);
    }
}

std::shared_ptr<engine::AudioClip> Synth(const char* name, float length,
                                         std::initializer_list<Voice> voices) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    const int count = static_cast<int>(length * kRate);
    clip->samples.assign(static_cast<size_t>(count), 0.0f);
    uint32_t noise = 12345u;
    for (const Voice& v : voices) {
        float phase = 0.0f;
        const int first = static_cast<int>(v.start * kRate);
        const int last = std::min(count, first + static_cast<int>(v.length * kRate));
        for (int i = first; i < last; ++i) {
            const float local = static_cast<float>(i - first) / kRate;
            const float k = local / v.length;
            // The pitch glides exponentially, as a voice or a siren does.
            const float frequency = v.from * std::pow(v.to / v.from, k);
            phase += 2.0f * kPi * frequency / kRate;
            const float attack = std::min(local / 0.004f, 1.0f);
            const float release = std::min((v.length - local) / 0.01f, 1.0f);
            const float envelope = attack * release * std::exp(-local * v.decay);
            clip->samples[static_cast<size_t>(i)] += v.gain * envelope * Sample(v.wave, phase, noise);
        }
    }
    for (float& sample : clip->samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return clip;
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeDisinFinishClip() {
    // Two bell-like notes a fifth apart (E6 then B6) with a fast decay.
    return Synth("DisinFinish", 0.45f,
                 {{0.0f, 0.45f, 1318.5f, 1318.5f, 0.45f, 9.0f, Wave::Bell},
                  {0.09f, 0.36f, 1975.5f, 1975.5f, 0.35f, 9.0f, Wave::Bell}});
}

std::vector<std::shared_ptr<engine::AudioClip>> MakeFeedbackClips() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // A soft wooden tick under the finger.
    clips.push_back(Synth("Tap", 0.06f,
                          {{0.0f, 0.06f, 950.0f, 520.0f, 0.4f, 70.0f, Wave::Sine},
                           {0.0f, 0.012f, 1.0f, 1.0f, 0.12f, 200.0f, Wave::Noise}}));
    // The door: a dull thump with a short swish of air.
    clips.push_back(Synth("Door", 0.32f,
                          {{0.0f, 0.32f, 150.0f, 85.0f, 0.55f, 14.0f, Wave::Sine},
                           {0.0f, 0.2f, 1.0f, 1.0f, 0.08f, 16.0f, Wave::Noise}}));
    // The coin: the classic two-note "ding-ding", the second a fourth higher.
    clips.push_back(Synth("Coin", 0.3f,
                          {{0.0f, 0.08f, 1975.5f, 1975.5f, 0.22f, 6.0f, Wave::Square},
                           {0.07f, 0.23f, 2637.0f, 2637.0f, 0.22f, 10.0f, Wave::Square}}));
    // A purchase: a rising major arpeggio that rings out.
    clips.push_back(Synth("Purchase", 0.6f,
                          {{0.0f, 0.6f, 1046.5f, 1046.5f, 0.3f, 6.0f, Wave::Bell},
                           {0.07f, 0.53f, 1318.5f, 1318.5f, 0.3f, 6.0f, Wave::Bell},
                           {0.14f, 0.46f, 1568.0f, 1568.0f, 0.3f, 6.0f, Wave::Bell},
                           {0.21f, 0.39f, 2093.0f, 2093.0f, 0.3f, 5.0f, Wave::Bell}}));
    // A refusal: two low buzzes falling, "uh-uh".
    clips.push_back(Synth("Refusal", 0.3f,
                          {{0.0f, 0.12f, 247.0f, 233.0f, 0.35f, 4.0f, Wave::Square},
                           {0.15f, 0.15f, 196.0f, 175.0f, 0.35f, 4.0f, Wave::Square}}));
    // Level up: a fanfare climbing an octave and holding its last note.
    clips.push_back(Synth("LevelUp", 0.9f,
                          {{0.0f, 0.15f, 523.3f, 523.3f, 0.3f, 3.0f, Wave::Square},
                           {0.12f, 0.15f, 659.3f, 659.3f, 0.3f, 3.0f, Wave::Square},
                           {0.24f, 0.15f, 784.0f, 784.0f, 0.3f, 3.0f, Wave::Square},
                           {0.36f, 0.54f, 1046.5f, 1046.5f, 0.35f, 3.5f, Wave::Square},
                           {0.36f, 0.54f, 2093.0f, 2093.0f, 0.15f, 4.0f, Wave::Bell}}));
    // The breakdown alarm: a two-tone siren, twice.
    clips.push_back(Synth("Alarm", 0.64f,
                          {{0.0f, 0.16f, 880.0f, 880.0f, 0.28f, 1.0f, Wave::Square},
                           {0.16f, 0.16f, 622.3f, 622.3f, 0.28f, 1.0f, Wave::Square},
                           {0.32f, 0.16f, 880.0f, 880.0f, 0.28f, 1.0f, Wave::Square},
                           {0.48f, 0.16f, 622.3f, 622.3f, 0.28f, 1.0f, Wave::Square}}));
    // A sale: the till's drawer clunks and its bell rings a chord.
    clips.push_back(Synth("Sale", 0.7f,
                          {{0.0f, 0.05f, 1.0f, 1.0f, 0.3f, 60.0f, Wave::Noise},
                           {0.0f, 0.08f, 180.0f, 120.0f, 0.4f, 30.0f, Wave::Sine},
                           {0.06f, 0.64f, 1568.0f, 1568.0f, 0.28f, 5.0f, Wave::Bell},
                           {0.06f, 0.64f, 1975.5f, 1975.5f, 0.22f, 5.0f, Wave::Bell},
                           {0.06f, 0.64f, 2349.3f, 2349.3f, 0.18f, 5.0f, Wave::Bell}}));
    return clips;
}

void RegisterSounds(engine::Engine& engine) {
    engine.Resources().RegisterClip(kDisinFinishPath, MakeDisinFinishClip());
    for (std::shared_ptr<engine::AudioClip>& clip : MakeFeedbackClips()) {
        const std::string path = std::string(kSoundFolder) + "/" + clip->name;
        engine.Resources().RegisterClip(path, std::move(clip));
    }
}

std::unique_ptr<engine::GameObject> MakeAudioManager(engine::Engine& engine) {
    std::unique_ptr<engine::GameObject> object = engine::GameObject::Make("AudioMgr");
    auto* audio = object->AddComponent<AudioMgr>();
    for (AudioMgr::SoundIndex index : AudioMgr::kAllSounds) {
        const std::string path = std::string(kSoundFolder) + "/" + AudioMgr::SoundName(index);
        if (std::shared_ptr<engine::AudioClip> clip = engine.Resources().LoadClip(path))
            audio->audioClips.push_back(std::move(clip));
    }
    object->AddComponent<SoundCues>();
    return object;
}

}  // namespace content
