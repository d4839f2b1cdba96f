/*
 * Plays the game's sounds by adding an audio source to the manager's object for each one and
 * running a task that sees it through. Play starts that task; a short sound's task waits for the
 * end, removes the source and runs the callback, while a long sound is recorded in _longAudios,
 * where Stop and Changevolume find it. The volume is copied from GameData and checked again every
 * frame. The static helpers test the player's settings before they play or vibrate.
 */
#include "audio/audio_mgr.h"

#include <string_view>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "state/game_data.h"

const char* AudioMgr::SoundName(SoundIndex soundIndex) {
    switch (soundIndex) {
        case SoundIndex::DisinFinish:
            return "DisinFinish";
        case SoundIndex::Tap:
            return "Tap";
        case SoundIndex::Door:
            return "Door";
        case SoundIndex::Coin:
            return "Coin";
        case SoundIndex::Purchase:
            return "Purchase";
        case SoundIndex::Refusal:
            return "Refusal";
        case SoundIndex::LevelUp:
            return "LevelUp";
        case SoundIndex::Alarm:
            return "Alarm";
        case SoundIndex::Sale:
            return "Sale";
    }
    return "";
}

void AudioMgr::Awake() {
    Register();
    // Taken here so that the first Update acts only on a real change and new sources start at the
    // right volume.
    _volume = GameData::Volume();
}

void AudioMgr::Update() {
    const float volume = GameData::Volume();
    if (volume != _volume) Changevolume(volume);
}

void AudioMgr::Play(SoundIndex soundIndex, SoundType type, std::function<void()> action) {
    engine::StartTask(this, IPlay(soundIndex, type, std::move(action)));
}

// The parameters are taken by value because the task outlives the call to Play: its frame must own
// the callback until the sound has ended.
engine::Task AudioMgr::IPlay(SoundIndex soundIndex, SoundType type, std::function<void()> action) {
    // A second request for a long sound that still has its source does nothing. If that source has
    // been destroyed, the reference tests false and a new one replaces it below.
    if (type == SoundType::LongAudio && _longAudios.contains(soundIndex) && _longAudios[soundIndex])
        co_return;
    engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
    source->clip = FindAudioClip(soundIndex);
    source->volume = _volume;
    // The engine's sources take their looping when they start, so it is set before Play.
    source->loop = type == SoundType::LongAudio || type == SoundType::BGM;
    // A sound without its clip is a silent source; a short one is removed at the next test.
    if (source->clip) source->Play();
    if (type == SoundType::LongAudio) {
        _longAudios[soundIndex] = source;
        co_return;
    }
    if (type != SoundType::ShortAudio) co_return;  // background music, or a type the game does not use
    // Held as a Ref and not a raw pointer, since the source may be destroyed while the task is
    // suspended.
    engine::Ref<engine::AudioSource> handle(source);
    // Tested once a frame. A source destroyed by other means keeps the task waiting until the scene
    // ends, and the callback never runs.
    co_await engine::WaitUntil([handle] { return handle && !handle->IsPlaying(); });
    engine::TheWorld().Destroy(handle.Get());
    if (action) action();
}

std::shared_ptr<engine::AudioClip> AudioMgr::FindAudioClip(SoundIndex soundIndex) const {
    const std::string_view name = SoundName(soundIndex);
    // Empty slots are skipped and the first clip with the matching name wins; with no match the
    // result is null.
    for (const auto& clip : audioClips)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

engine::AudioSource* AudioMgr::FindAudioSource(SoundIndex soundIndex) {
    const std::shared_ptr<engine::AudioClip> clip = FindAudioClip(soundIndex);
    for (const auto& c : GetGameObject()->Components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(c.get());
            source && source->IsAlive() && source->clip == clip)
            return source;
    engine::GameObject* holder = engine::TheWorld().CreateObject("AudioSource");
    return holder->AddComponent<engine::AudioSource>();
}

void AudioMgr::Stop(SoundIndex soundIndex) {
    auto it = _longAudios.find(soundIndex);
    if (it == _longAudios.end()) return;
    if (engine::AudioSource* source = it->second.Get()) engine::TheWorld().Destroy(source);
    // The entry is dropped even when its source is already gone.
    _longAudios.erase(it);
}

// Leaves _longAudios as it is: the entries stay, but their references read as empty, which IPlay,
// Stop and Changevolume each test for.
void AudioMgr::Destroy() {
    for (engine::GameObject* root : engine::TheWorld().Roots())
        for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>(true))
            engine::TheWorld().Destroy(source);
}

void AudioMgr::Changevolume(float volume) {
    _volume = volume;
    // Reaches the sources recorded in the map; a short sound keeps the volume it started with, and
    // later sounds take the new _volume.
    for (auto& [index, source] : _longAudios)
        if (engine::AudioSource* s = source.Get()) s->volume = volume;
}

void AudioMgr::Vibrate() {
    engine::log::Debug("Vibrate");
    engine::Engine::Get().GetHaptics().SuccessPulse();
}

void AudioMgr::SuccessHaptic() {
    if (!GameData::Vibration()) return;
    engine::log::Debug("SuccessPulse");
    engine::Engine::Get().GetHaptics().SuccessPulse();
}

void AudioMgr::PlayDisinFinish() {
    PlayCue(SoundIndex::DisinFinish);
}

void AudioMgr::PlayCue(SoundIndex soundIndex) {
    if (!GameData::Sound()) return;
    if (AudioMgr* audio = Instance()) audio->Play(soundIndex, SoundType::ShortAudio);
}
