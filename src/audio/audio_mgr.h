#pragma once
// The game's sound effects and its one haptic rule. AudioMgr is a scene behaviour holding the game's clips
// (set up with the scene); it plays them through audio sources it adds to its own object, at
// GameData::Volume. Callers check GameData::Sound before Play; SuccessHaptic checks GameData::Vibration
// itself, since every haptic pulse of the game goes through it.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/mono_singleton.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/task.h"

namespace engine {
class GameObject;
}

class AudioMgr : public MonoSingleton<AudioMgr> {
public:
    // DisinFinish is the collected disinfection; the others answer the player's main actions.
    enum class SoundIndex { DisinFinish = 0, Tap, Door, Coin, Purchase, Refusal, LevelUp, Alarm, Sale };
    static constexpr SoundIndex kAllSounds[] = {
        SoundIndex::DisinFinish, SoundIndex::Tap,      SoundIndex::Door,
        SoundIndex::Coin,        SoundIndex::Purchase, SoundIndex::Refusal,
        SoundIndex::LevelUp,     SoundIndex::Alarm,    SoundIndex::Sale};
    // BGM loops and is never stopped; ShortAudio plays once and its source is removed; LongAudio loops,
    // at most one per sound, until Stop.
    enum class SoundType { BGM = 0, ShortAudio = 1, LongAudio = 2 };

    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;  // a sound's clip is named like its index
    float _volume = 1.0f;
    std::map<SoundIndex, engine::Ref<engine::AudioSource>> _longAudios;

    void Awake() override;
    void Update() override;

    // Starts playing at once and returns; action (may be empty) runs after a short sound has ended.
    void Play(SoundIndex soundIndex, SoundType type, std::function<void()> action = {});
    engine::Task IPlay(SoundIndex soundIndex, SoundType type, std::function<void()> action);
    std::shared_ptr<engine::AudioClip> FindAudioClip(SoundIndex soundIndex) const;
    // The first source on the manager's object playing the sound's clip; else a new detached source
    // object's source that plays nothing.
    engine::AudioSource* FindAudioSource(SoundIndex soundIndex);
    void Stop(SoundIndex soundIndex);
    // Destroys every audio source in the scene at once.
    void Destroy();
    void Changevolume(float volume);
    // One default device vibration (the game's haptics go through SuccessHaptic instead).
    void Vibrate();

    static const char* SoundName(SoundIndex soundIndex);
    // The haptics library's success pulse, only while the player allows vibration.
    static void SuccessHaptic();
    // The sound of a collected disinfection, only while the player allows sound (no manager: nothing).
    static void PlayDisinFinish();
    // A short sound of the scene's feedback, only while the player allows sound (no manager: nothing).
    static void PlayCue(SoundIndex soundIndex);
};
