#pragma once
// The game's sound clips, synthesized in code, and the scene object of the sound manager that holds them.
#include <memory>
#include <vector>

namespace engine {
class Engine;
class GameObject;
struct AudioClip;
}  // namespace engine

namespace content {

inline constexpr const char* kSoundFolder = "Audio";
inline constexpr const char* kDisinFinishPath = "Audio/DisinFinish";

// A short two-note chime (about 0.45 s) named "DisinFinish".
std::shared_ptr<engine::AudioClip> MakeDisinFinishClip();
// The short sounds that answer the player's actions, each named like its AudioMgr::SoundIndex member.
std::vector<std::shared_ptr<engine::AudioClip>> MakeFeedbackClips();
// Registers the clips in the resource store.
void RegisterSounds(engine::Engine& engine);
// The play scene's "AudioMgr" object, with the registered clips as its clip list. Detached: the scene
// builder adds it to the scene.
std::unique_ptr<engine::GameObject> MakeAudioManager(engine::Engine& engine);

}  // namespace content
