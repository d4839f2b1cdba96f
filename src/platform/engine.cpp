/*
 * Builds the process's engine, runs its frames and takes it down again. The constructor publishes
 * the engine through a static pointer, then makes the world and the services. RunFrame feeds input
 * and application events in first, then advances the SDK, resources and audio before stepping the
 * world. Once a quit is requested, later frames stop after their events.
 */
#include "platform/engine.h"

#include <atomic>
#include <cassert>
#include <chrono>

#include "platform/analytics.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/particles.h"
#include "platform/pointer.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/task.h"
#include "platform/text_engine.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {

namespace {
// The one engine of the process (main() or a test makes it). Everything else hangs off it. Atomic because
// the program builds it beside the window's opening, where the other thread may log.
std::atomic<Engine*> s_current = nullptr;
}  // namespace

Engine::Engine(const EngineOptions& options) : m_options(options) {
    assert(!s_current && "Only one engine::Engine may exist at a time: destroy the previous one first");
    // Set before the services are made, so code run by their constructors can already reach the
    // engine; services further down are still null then.
    s_current = this;
    // The separate flag lets 0 be used as a fixed seed.
    m_random.Seed(options.seeded
                      ? options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    m_input.SetScreenSize(options.screenSize);
    // The world first: the frame systems below register with it.
    m_world = std::make_unique<World>();
    // An empty dataDir forces memory too: joined with the file name it would give a relative path,
    // in the working directory.
    const bool memoryOnly = options.prefsInMemory || options.dataDir.empty();
    m_prefs = PreferenceStore::Open(memoryOnly ? std::filesystem::path() : options.dataDir / "prefs.sqlite3");
    m_storage = std::make_unique<Storage>(options.dataDir, options.assetsDir);
    m_resources = std::make_unique<ResourceStore>(options.assetsDir / "resources");
    m_events = std::make_unique<EventSystem>(*this);  // pointer dispatch opens the Input phase
    m_tasks = std::make_unique<TaskScheduler>(*this);
    m_tweens = std::make_unique<TweenManager>(*this);
    m_animators = std::make_unique<AnimatorSystem>(*this);
    m_particles = std::make_unique<ParticleSystems>(*this);
    m_cameras = std::make_unique<CameraSystem>(*this);
    m_ui = std::make_unique<UiSystem>(*this);
    m_audio = std::make_unique<AudioService>();
    m_haptics = std::make_unique<Haptics>();
    m_analytics = std::make_unique<Analytics>(options.dataDir.empty() ? std::filesystem::path()
                                                                      : options.dataDir / "analytics.jsonl");
    m_sdk = std::make_unique<PublisherSdk>();
    m_text = std::make_unique<TextEngine>(options.fonts);
}

Engine::~Engine() {
    // Objects go first (without callbacks), then the services they used; the registry outlives them all.
    m_world.reset();
    m_text.reset();
    m_sdk.reset();
    m_analytics.reset();
    m_haptics.reset();
    m_audio.reset();
    m_ui.reset();
    m_cameras.reset();
    m_particles.reset();
    m_animators.reset();
    m_tweens.reset();
    m_tasks.reset();
    m_events.reset();
    m_resources.reset();
    m_storage.reset();
    m_prefs.reset();
    // Cleared after the services, so TryGet() still finds the engine while they are destroyed.
    // Value members such as the registry go after this line.
    s_current = nullptr;
}

Engine& Engine::Get() {
    assert(s_current && "No engine::Engine exists: main() makes one; in tests use the EngineFixture");
    return *s_current;
}

Engine* Engine::TryGet() {
    return s_current;
}

void Engine::RunFrame(float deltaTime, const std::vector<InputEvent>& events,
                      const std::function<void()>& render) {
    m_input.BeginFrame(events);
    m_redraw.NoteInput(events, m_input);
    // Events are handled in list order, and a Quit does not end the loop: a Pause after it is
    // still sent.
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Pause) m_world->SendApplicationPause(true);
        if (e.type == InputEvent::Type::Resume) m_world->SendApplicationPause(false);
        if (e.type == InputEvent::Type::Quit) Quit();
    }
    // Also stops a frame after RequestQuit() or Fail(). A quit requested during Step lets that
    // frame finish.
    if (m_quitRequested) return;
    m_sdk->OnFrame();
    m_resources->Update();
    m_audio->Advance(deltaTime);
    m_world->Step(deltaTime, render);
    if (m_options.onWorldFault)
        for (const std::string& fault : m_world->Validate())
            m_options.onWorldFault(fault);
}

void Engine::Quit() {
    m_quitRequested = true;
    // RequestQuit() leaves m_quitSent false, so a later Quit() still sends the callbacks; after
    // Fail() none are sent.
    if (m_quitSent || m_failed) return;
    // Set before sending, so a callback that calls Quit() returns above instead of recursing.
    m_quitSent = true;
    m_world->SendApplicationQuit();
}

float DeltaTime() {
    return Engine::Get().GetWorld().Time().deltaTime;
}
double TimeSinceStart() {
    return Engine::Get().GetWorld().Time().time;
}
uint64_t FrameCount() {
    return Engine::Get().GetWorld().Time().frameCount;
}

}  // namespace engine
