/*
 * Boots the whole game without a window and takes it down again, as often as a test asks. The data
 * folder stays the same between boots, so saved state carries over, while the singletons are
 * reset. Engine, backend, runner and driver are built in that order because the later ones refer
 * to the earlier.
 */
#include "support/game_harness.h"

#include <cassert>

#include "boot/boot.h"
#include "framework/singleton_registry.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "play/game_manager.h"
#include "play/play_state.h"

namespace testing_support {

PlayState& ThePlay() {
    GameManager* game = GameManager::Instance();
    assert(game && game->play && "ThePlay() needs the play scene: Boot() first");
    return *game->play;
}

void GameFixture::SetUp() {
    m_dataDir = m_dir.Path() / "data";
}

void GameFixture::TearDown() {
    if (m_engine) Shutdown();
}

void GameFixture::Boot(const std::vector<Pref>& prefs, uint64_t seed) {
    if (m_engine) Shutdown();
    // A new run of the program: the game's singletons start fresh, as they would in a new process.
    ResetGameSingletons();
    engine::EngineOptions options;
    options.dataDir = m_dataDir;
    options.assetsDir = SourceAssets();
    options.seeded = true;
    options.seed = seed;
    options.screenSize = m_screenSize;
    options.onWorldFault = FailOnWorldFault();
    options.fonts = TestFonts();
    m_engine = std::make_unique<engine::Engine>(options);
    // Preferences are written before the game is registered and its first scene loads, so startup
    // code already finds them.
    for (const Pref& p : prefs) {
        if (p.type == "int") m_engine->Prefs().SetInt(p.key, std::stoi(p.value));
        if (p.type == "float") m_engine->Prefs().SetFloat(p.key, std::stof(p.value));
        if (p.type == "string") m_engine->Prefs().SetString(p.key, p.value);
    }
    m_backend = std::make_unique<engine::HeadlessBackend>(1.0f / 60.0f, m_screenSize);
    m_runner = std::make_unique<scullery::FrameRunner>(*m_engine, *m_backend);
    m_driver = std::make_unique<scullery::AutomationDriver>(*m_runner);
    boot::RegisterAll(*m_engine);
    World().LoadScene("Startup");
    // Ten frames at most, so a startup that never reaches GameStart cannot hang the test; a quit
    // request ends the wait early.
    for (int i = 0; i < 10 && World().ActiveSceneName() != "GameStart" && !m_engine->QuitRequested(); ++i)
        m_runner->Frame();
}

void GameFixture::Shutdown() {
    if (!m_engine) return;
    m_engine->Quit();
    // Released in reverse order of construction, so the driver never outlives its runner, nor the
    // runner its engine and backend.
    m_driver.reset();
    m_runner.reset();
    m_backend.reset();
    m_engine.reset();
    ResetGameSingletons();
}

}  // namespace testing_support
