/*
 * Mixes the playing clips into the output and tracks which are still playing. A voice has two
 * clocks: Mix moves its sample position at the device's pace, while Advance counts game time and
 * alone retires voices that ran out. An AudioSource holds just a voice id and asks the service
 * about it. The mutex covers the voice table, not the history, which Mix must therefore leave
 * alone.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

struct AudioService::Impl {
    // Shares ownership of the clip, so its samples outlive a source that is destroyed or given
    // another clip.
    struct Voice {
        int id;
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop;
        double mixPosition = 0.0;  // in clip samples, advanced by the device
        double elapsed = 0.0;      // game seconds since the start, which decide when it ends
    };
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    int nextId = 1;  // ids are never reused, so a stale id never stops someone else's sound
};

AudioService::AudioService() : m_impl(std::make_unique<Impl>()) {}
AudioService::~AudioService() = default;

void AudioService::Mix(float* out, int frames, int sampleRate) {
    // Cleared before any return, so the device gets silence, not leftover data.
    std::fill(out, out + std::max(frames, 0), 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(m_impl->mutex);
    for (Impl::Voice& voice : m_impl->voices) {
        const std::vector<float>& samples = voice.clip->samples;
        const double length = static_cast<double>(samples.size());
        if (samples.empty() || voice.clip->sampleRate <= 0) continue;
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device steps by 0.5, so
        // each sample is used twice.
        const double step = static_cast<double>(voice.clip->sampleRate) / sampleRate;
        for (int i = 0; i < frames; ++i) {
            if (voice.mixPosition >= length) {
                // A finished one-shot stays in the table, silent, until Advance removes it.
                if (!voice.loop) break;
                // Keeps the fraction: position 100.5 in a 100-sample loop continues at 0.5, so the
                // pitch stays even across the seam.
                voice.mixPosition = std::fmod(voice.mixPosition, length);
            }
            out[i] += samples[static_cast<size_t>(voice.mixPosition)] * voice.volume;
            voice.mixPosition += step;
        }
    }
    // Clamped after summing: two voices at 0.8 add up to 1.6 and leave as 1.
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int AudioService::StartVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    if (!clip) return -1;
    // Must come before the clip is moved into the voice below.
    m_history.Push({clip->name, volume});
    std::lock_guard lock(m_impl->mutex);
    const int id = m_impl->nextId++;
    m_impl->voices.push_back({id, std::move(clip), volume, loop});
    return id;
}

// An id whose voice has already ended matches nothing and is ignored.
void AudioService::StopVoice(int voice) {
    std::lock_guard lock(m_impl->mutex);
    auto& voices = m_impl->voices;
    voices.erase(
        std::remove_if(voices.begin(), voices.end(), [&](const Impl::Voice& v) { return v.id == voice; }),
        voices.end());
}

bool AudioService::VoicePlaying(int voice) const {
    std::lock_guard lock(m_impl->mutex);
    const auto& voices = m_impl->voices;
    return std::any_of(voices.begin(), voices.end(), [&](const Impl::Voice& v) { return v.id == voice; });
}

void AudioService::Advance(float deltaTime) {
    std::lock_guard lock(m_impl->mutex);
    auto& voices = m_impl->voices;
    for (Impl::Voice& voice : voices)
        voice.elapsed += deltaTime;
    // Looping voices stay until StopVoice. An empty clip has length 0 and goes on the first call.
    voices.erase(
        std::remove_if(voices.begin(), voices.end(),
                       [](const Impl::Voice& v) { return !v.loop && v.elapsed >= v.clip->Length(); }),
        voices.end());
}

void AudioSource::Play() {
    if (!clip) {
        log::Error("AudioSource on " + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) +
                   " has no clip to play");
        return;
    }
    AudioService& audio = Engine::Get().Audio();
    // One source has at most one voice. Volume and loop are handed over at the start, so changing
    // them later takes effect with the next Play.
    if (m_voice >= 0) audio.StopVoice(m_voice);
    m_voice = audio.StartVoice(clip, volume, loop);
}

void AudioSource::Stop() {
    if (m_voice < 0) return;
    // OnDisable runs this while the world is torn down, when the engine may be going too.
    if (Engine* engine = Engine::TryGet()) engine->Audio().StopVoice(m_voice);
    m_voice = -1;
}

bool AudioSource::IsPlaying() const {
    if (m_voice < 0) return false;
    Engine* engine = Engine::TryGet();
    // The id outlives its voice when a clip runs out, so holding one proves nothing.
    return engine && engine->Audio().VoicePlaying(m_voice);
}

void Haptics::SuccessPulse() {
    ++m_pulses;
}

}  // namespace engine
