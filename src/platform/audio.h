#pragma once
// Audio clips, audio sources on objects, and the service that mixes them into the backend's output.
// Without a sound device the output is silent at once; the headless backend records what played.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/recent_history.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Where mixed sound goes: an SDL device, or nothing. Pull model: the device asks for samples.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int SampleRate() const = 0;
};

class AudioSource : public Cloneable<AudioSource, Behaviour> {
public:
    AudioSource() = default;
    // A copy has the authored values but plays nothing yet.
    AudioSource(const AudioSource& other)
        : Cloneable<AudioSource, Behaviour>(other),
          clip(other.clip),
          volume(other.volume),
          loop(other.loop) {}

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    void Play();  // restarts the clip from its beginning; logged and ignored without a clip
    void Stop();
    bool IsPlaying() const;
    void OnDisable() override { Stop(); }

private:
    friend class AudioService;
    int m_voice = -1;
};

class AudioService {
public:
    AudioService();
    ~AudioService();

    struct Played {
        std::string clip;
        float volume;
    };
    // The clips started, in order, the newest kHistoryKept of them (the automation dump's "sounds"); its
    // Added() counts every one.
    static constexpr size_t kHistoryKept = 1024;
    const RecentHistory<Played>& History() const { return m_history; }

    // Fills interleaved mono float samples; called by the backend's audio callback (its own thread):
    // only this and the voice table are touched there, under the service's mutex.
    void Mix(float* out, int frames, int sampleRate);

    int StartVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop);
    void StopVoice(int voice);
    bool VoicePlaying(int voice) const;
    // Voices advance in game time too, so "is playing" ends when the clip's length has passed even without
    // a device (headless, or no sound card).
    void Advance(float deltaTime);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    RecentHistory<Played> m_history{kHistoryKept};
};

// The one haptic pulse a desktop can record (it has no motor).
class Haptics {
public:
    void SuccessPulse();
    int PulseCount() const { return m_pulses; }

private:
    int m_pulses = 0;
};

}  // namespace engine
