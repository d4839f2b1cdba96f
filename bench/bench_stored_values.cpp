// A preference store that claims absurd counts: two billion baskets in circulation and a level two billion
// past the level table. Target: the program is in play within a second of its start, its wash rail no
// longer than the basket table, and the repair price of its level exact (a store value read into its range,
// state/stored_ranges.h).
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "app/frame_runner.h"
#include "framework/singleton_registry.h"
#include "game_start.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/prefs.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "tables/basket_data.h"

namespace {

void BM_StartWithAbsurdStoredCounts(benchmark::State& state) {
    size_t washBaskets = 0;
    int price = 0;
    for (auto _ : state) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("scullery-bench-stored-" + std::to_string(::rand()));
        std::filesystem::create_directories(dir);
        ResetGameSingletons();
        {
            engine::Engine engine(bench::FirstStartOptions(dir, 7));
            engine.Prefs().SetInt("BasketNum", INT_MAX);
            engine.Prefs().SetInt("GameLevel", INT_MAX);
            engine::HeadlessBackend backend;
            scullery::FrameRunner runner(engine, backend);
            bench::StartPlayScene(engine, runner);
            runner.Frame();
            if (!GameManager::Instance()) {
                state.SkipWithError("no play scene");
                return;
            }
            washBaskets = GameManager::Instance()->play->WashBasket().size();
            price = GameData::MalfunctionSpend();
            if (washBaskets > static_cast<size_t>(BasketData::Instance().GetAllCount()))
                state.SkipWithError("the wash rail is longer than the basket table");
        }
        ResetGameSingletons();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    state.counters["wash_baskets"] = static_cast<double>(washBaskets);
    state.counters["repair_price"] = price;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartWithAbsurdStoredCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
