#pragma once
// The game harness: a fresh data folder, the real assets and content, the start-up sequence run into the
// play scene, and the automation driver's operations (the same ones scripts use) to play it.
#include <memory>
#include <string>
#include <vector>

#include "app/automation.h"
#include "app/frame_runner.h"
#include "platform/headless/headless_backend.h"
#include "support/engine_fixture.h"

class PlayState;

namespace testing_support {

// The play state of the active play scene (asserts that there is one).
PlayState& ThePlay();

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program on the data folder (again, for a restart): engine, content, start-up scene, then
    // frames until "GameStart" is active. prefs: raw entries written first, as `--pref` would.
    struct Pref {
        std::string key;
        std::string type;  // "int", "float", "string"
        std::string value;
    };
    void Boot(const std::vector<Pref>& prefs = {}, uint64_t seed = 1);
    // Quits as the application would (quit callbacks, cabinet saved) and drops the engine.
    void Shutdown();

    engine::Engine& Engine() { return *m_engine; }
    engine::World& World() { return m_engine->GetWorld(); }
    scullery::AutomationDriver& Driver() { return *m_driver; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    // The screen the next Boot() starts on; m_backend->Resize() changes it during play.
    glm::ivec2 m_screenSize{1080, 2340};
    TempDir m_dir;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::HeadlessBackend> m_backend;
    std::unique_ptr<scullery::FrameRunner> m_runner;
    std::unique_ptr<scullery::AutomationDriver> m_driver;
};

}  // namespace testing_support
