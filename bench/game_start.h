#pragma once
// What the benchmarks that run the shipped game share: the engine options of a first start on a given data
// folder, and the start-up into the play scene.
#include <cstdint>
#include <filesystem>

#include "app/fonts.h"
#include "app/frame_runner.h"
#include "boot/boot.h"
#include "platform/engine.h"
#include "platform/world.h"

namespace bench {

inline engine::EngineOptions FirstStartOptions(const std::filesystem::path& dataDir, uint64_t seed) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.assetsDir = SCULLERY_SOURCE_ASSETS;
    options.seeded = true;
    options.seed = seed;
    options.fonts = scullery::ChooseFonts("");
    return options;
}

// Registers the content, loads the start-up scene and runs frames until the play scene has taken over.
inline void StartPlayScene(engine::Engine& engine, scullery::FrameRunner& runner) {
    boot::RegisterAll(engine);
    engine.GetWorld().LoadScene("Startup");
    for (int i = 0; i < 20 && engine.GetWorld().ActiveSceneName() != "GameStart"; ++i)
        runner.Frame();
}

}  // namespace bench
