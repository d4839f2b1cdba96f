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

constexpr double kPi = 3.14159265358979323846;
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

// The wave at the phase whose sine and cosine are s and c: the partials come from them by the multiple-angle
// identities, so no sample calls sin.
float Sample(Wave wave, double s, double c, uint32_t& noise) {
    switch (wave) {
        case Wave::Bell:
            return static_cast<float>(s + 0.25 * (2.0 * s * c));
        case Wave::Square: {
            // Soft-edged: the first three odd partials, so it buzzes without hurting.
            const double s3 = s * s * s;
            const double sin3 = 3.0 * s - 4.0 * s3;
            const double sin5 = 16.0 * s3 * s * s - 20.0 * s3 + 5.0 * s;
            return static_cast<float>(s + sin3 / 3.0 + sin5 / 5.0);
        }
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        case Wave::Sine:
        default:
            return static_cast<float>(s);
    }
}

// A turn by the small angle x (at most a few tenths of a radian: one sample's step at the highest pitch),
// as a cosine and sine from their series, exact to double rounding at that size.
void TurnBy(double x, double& cosine, double& sine) {
    const double x2 = x * x;
    cosine = 1.0 - x2 / 2.0 * (1.0 - x2 / 12.0 * (1.0 - x2 / 30.0 * (1.0 - x2 / 56.0 * (1.0 - x2 / 90.0))));
    sine =
        x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0 * (1.0 - x2 / 110.0)))));
}

// Every voice is stepped sample by sample: its pitch and its decay by one multiplication each, its phase as
// a point on the unit circle turned by the sample's step. A pow, an exp and a sin per sample made these
// clips half of what the content cost before the first frame.
std::shared_ptr<engine::AudioClip> Synth(const char* name, float length, const std::vector<Voice>& voices) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    const int count = static_cast<int>(length * kRate);
    clip->samples.assign(static_cast<size_t>(count), 0.0f);
    uint32_t noise = 12345u;
    for (const Voice& v : voices) {
        const int first = static_cast<int>(v.start * kRate);
        const int last = std::min(count, first + static_cast<int>(v.length * kRate));
        // The pitch glides exponentially, as a voice or a siren does.
        const double glide =
            std::pow(static_cast<double>(v.to) / v.from, 1.0 / (static_cast<double>(v.length) * kRate));
        const double fade = std::exp(-static_cast<double>(v.decay) / kRate);
        double frequency = v.from, decay = 1.0;
        double c = 1.0, s = 0.0;  // the phase's cosine and sine
        const bool steady = v.from == v.to;
        double stepCos = 0.0, stepSin = 0.0;
        TurnBy(2.0 * kPi * frequency / kRate, stepCos, stepSin);
        for (int i = first; i < last; ++i) {
            if (!steady) TurnBy(2.0 * kPi * frequency / kRate, stepCos, stepSin);
            const double turnedC = c * stepCos - s * stepSin;
            s = s * stepCos + c * stepSin;
            c = turnedC;
            const float local = static_cast<float>(i - first) / kRate;
            const float attack = std::min(local / 0.004f, 1.0f);
            const float release = std::min((v.length - local) / 0.01f, 1.0f);
            const float envelope = attack * release * static_cast<float>(decay);
            clip->samples[static_cast<size_t>(i)] += v.gain * envelope * Sample(v.wave, s, c, noise);
            frequency *= glide;
            decay *= fade;
        }
    }
    for (float& sample : clip->samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return clip;
}

// Notes alike but for their pitch, one every `step` seconds from `start`: a climb up a chord, a siren. More
// voices (`after`) may follow them.
std::vector<Voice> Steps(std::initializer_list<float> pitches, float start, float step, float length,
                         float gain, float decay, Wave wave, std::initializer_list<Voice> after = {}) {
    std::vector<Voice> voices;
    int i = 0;
    for (float pitch : pitches)
        voices.push_back({start + step * static_cast<float>(i++), length, pitch, pitch, gain, decay, wave});
    voices.insert(voices.end(), after);
    return voices;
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
                          Steps({523.3f, 659.3f, 784.0f}, 0.0f, 0.12f, 0.15f, 0.3f, 3.0f, Wave::Square,
                                {{0.36f, 0.54f, 1046.5f, 1046.5f, 0.35f, 3.5f, Wave::Square},
                                 {0.36f, 0.54f, 2093.0f, 2093.0f, 0.15f, 4.0f, Wave::Bell}})));
    // The breakdown alarm: a two-tone siren, twice.
    clips.push_back(
        Synth("Alarm", 0.64f,
              Steps({880.0f, 622.3f, 880.0f, 622.3f}, 0.0f, 0.16f, 0.16f, 0.28f, 1.0f, Wave::Square)));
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
