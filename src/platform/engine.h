#pragma once
// The engine: the one root that owns the world and every platform service for the run. Exactly one exists
// at a time (main() or a test fixture makes it); game code reaches it through Engine::Get().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/redraw_check.h"
#include "platform/render_list.h"
#include "platform/text_font.h"

namespace engine {

class World;
class PreferenceStore;
class Storage;
class ResourceStore;
class TaskScheduler;
class TweenManager;
class AnimatorSystem;
class EventSystem;
class CameraSystem;
class UiSystem;
class ParticleSystems;
class AudioService;
class Haptics;
class Analytics;
class PublisherSdk;
class TextEngine;

struct EngineOptions {
    std::filesystem::path
        dataDir;  // private storage; empty: a fresh temporary folder is not made, use memory
    std::filesystem::path assetsDir;  // holds raw/ and resources/
    uint64_t seed = 0;
    bool seeded = false;  // without --seed the generator is seeded from the clock
    bool prefsInMemory = false;
    glm::ivec2 screenSize{1080, 2340};
    TextFonts fonts;  // the program's choice (app/fonts.h); none: text lays out empty
    // Debug: when set, the world is validated after every frame (World::Validate) and each fault is handed
    // here. The tests set it; a player's run pays nothing for it.
    std::function<void(const std::string& fault)> onWorldFault;
};

class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();     // asserts when there is none
    static Engine* TryGet();  // nullptr when there is none

    // One frame: input, then the world's steps; render (if any) is called in step 7.
    void RunFrame(float deltaTime, const std::vector<InputEvent>& events,
                  const std::function<void()>& render = {});
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }
    // Stops the run with a process exit status (2: start-up failed on bad data). The program quits after
    // this frame without the quit callbacks, so nothing the player owns is overwritten.
    void Fail(int exitStatus) {
        m_exitStatus = exitStatus;
        m_quitRequested = true;
        m_failed = true;
    }
    bool Failed() const { return m_failed; }
    int ExitStatus() const { return m_exitStatus; }
    // The application quits as it would on a phone: quit callbacks run once.
    void Quit();

    const EngineOptions& Options() const { return m_options; }
    ObjectRegistry& Registry() { return m_registry; }
    RenderList& Renderers() { return m_renderers; }
    LogRecorder& LogLines() { return m_log; }
    World& GetWorld() { return *m_world; }
    Input& GetInput() { return m_input; }
    RedrawCheck& Redraw() { return m_redraw; }  // asked by a backend that draws (step 7)
    Random& GetRandom() { return m_random; }
    PreferenceStore& Prefs() { return *m_prefs; }
    Storage& GetStorage() { return *m_storage; }
    ResourceStore& Resources() { return *m_resources; }
    TaskScheduler& Tasks() { return *m_tasks; }
    TweenManager& Tweens() { return *m_tweens; }
    AnimatorSystem& Animators() { return *m_animators; }
    EventSystem& Events() { return *m_events; }
    CameraSystem& Cameras() { return *m_cameras; }
    UiSystem& Ui() { return *m_ui; }
    ParticleSystems& Particles() { return *m_particles; }
    AudioService& Audio() { return *m_audio; }
    Haptics& GetHaptics() { return *m_haptics; }
    Analytics& GetAnalytics() { return *m_analytics; }
    PublisherSdk& Sdk() { return *m_sdk; }
    TextEngine& GetTextEngine() { return *m_text; }

private:
    EngineOptions m_options;
    ObjectRegistry m_registry;  // first in, last out: every object's slot lives here
    RenderList m_renderers;     // outlives the resource store's templates, whose renderers are listed
    LogRecorder m_log;
    Input m_input;
    RedrawCheck m_redraw;
    Random m_random;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<ResourceStore> m_resources;
    std::unique_ptr<TaskScheduler> m_tasks;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<AnimatorSystem> m_animators;
    std::unique_ptr<EventSystem> m_events;
    std::unique_ptr<CameraSystem> m_cameras;
    std::unique_ptr<UiSystem> m_ui;
    std::unique_ptr<ParticleSystems> m_particles;
    std::unique_ptr<AudioService> m_audio;
    std::unique_ptr<Haptics> m_haptics;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<PublisherSdk> m_sdk;
    std::unique_ptr<TextEngine> m_text;
    std::unique_ptr<World> m_world;  // after the services: objects die before what they use
    bool m_quitRequested = false;
    bool m_quitSent = false;
    bool m_failed = false;
    int m_exitStatus = 0;
};

// Short forms for game code.
inline World& TheWorld() {
    return Engine::Get().GetWorld();
}
float DeltaTime();
double TimeSinceStart();
uint64_t FrameCount();

}  // namespace engine
