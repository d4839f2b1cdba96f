// What the program builds before its first frame: the content's kit (tableware models, textures, icons),
// the templates, the sprites and the scene builders, on a fresh engine. It runs behind the splash, while
// the renderer's programs compile on another thread, and the first frame waits for the longer of the two.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/fonts.h"
#include "content/content.h"
#include "content/kit.h"
#include "framework/singleton_registry.h"
#include "platform/engine.h"

namespace {

void BM_StartupKit(benchmark::State& state) {
    for (auto _ : state) {
        content::Kit kit;
        benchmark::DoNotOptimize(kit.icons.size());
    }
}
BENCHMARK(BM_StartupKit)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupContent(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("scullery-bench-content-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        ResetGameSingletons();
        engine::EngineOptions options;
        options.dataDir = dir;
        options.assetsDir = SCULLERY_SOURCE_ASSETS;
        options.seeded = true;
        options.fonts = scullery::ChooseFonts("");
        auto engine = std::make_unique<engine::Engine>(options);
        state.ResumeTiming();
        content::RegisterAll(*engine);
        state.PauseTiming();
        engine.reset();
        ResetGameSingletons();
        state.ResumeTiming();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartupContent)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
