#include "content/sounds.h"

#include <cmath>

#include "audio/audio_mgr.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"

namespace content {

std::shared_ptr<engine::AudioClip> MakeDisinFinishClip() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "DisinFinish";
    clip->sampleRate = 44100;
    constexpr float kPi = 3.14159265f;
    constexpr float kLength = 0.45f;
    // Two bell-like notes a fifth apart (E6 then B6), each with a soft octave partial and a fast decay.
    struct Note {
        float start, frequency, gain;
    };
    constexpr Note kNotes[] = {{0.0f, 1318.5f, 0.45f}, {0.09f, 1975.5f, 0.35f}};
    const int count = static_cast<int>(kLength * static_cast<float>(clip->sampleRate));
    clip->samples.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
        float sample = 0.0f;
        for (const Note& note : kNotes) {
            const float local = t - note.start;
            if (local < 0.0f) continue;
            const float attack = std::min(local / 0.004f, 1.0f);  // no click at the onset
            const float envelope = attack * std::exp(-local * 9.0f);
            const float phase = 2.0f * kPi * note.frequency * local;
            sample += note.gain * envelope * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
        }
        const float tail = std::min((kLength - t) / 0.03f, 1.0f);  // fades to silence at the end
        clip->samples[static_cast<size_t>(i)] = std::clamp(sample * tail, -1.0f, 1.0f);
    }
    return clip;
}

void RegisterSounds(engine::Engine& engine) {
    engine.Resources().RegisterClip(kDisinFinishPath, MakeDisinFinishClip());
}

std::unique_ptr<engine::GameObject> MakeAudioManager(engine::Engine& engine) {
    std::unique_ptr<engine::GameObject> object = engine::GameObject::Make("AudioMgr");
    auto* audio = object->AddComponent<AudioMgr>();
    if (std::shared_ptr<engine::AudioClip> clip = engine.Resources().LoadClip(kDisinFinishPath))
        audio->audioClips.push_back(std::move(clip));
    return object;
}

}  // namespace content
