// Saving and loading a full cabinet: eight full drawers and 20 waiting baskets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "framework/singleton_registry.h"
#include "platform/engine.h"
#include "state/configer_manager.h"

namespace {

constexpr int kSlotsPerDrawer = 36;

// The contents are fixed, so every run works on the same record. Ids stay within 101 to 111:
// drawer 7, slot 35 gets 101 + 42 % 11 = 110. Slots 0, 5 and so on up to 35 get ware type 1, which
// is 8 of the 36.
PlayerData FullCabinet() {
    PlayerData data;
    for (int d = 0; d < 8; ++d) {
        dataList drawer;
        for (int s = 0; s < kSlotsPerDrawer; ++s) {
            drawer.TablewareID.push_back(101 + (d + s) % 11);
            drawer.WareType.push_back(s % 5 == 0 ? 1 : 0);
        }
        data.Cabint.push_back(std::move(drawer));
    }
    // Basket 19, the last, becomes {109, 4, 1}.
    for (int b = 0; b < 20; ++b)
        data.CabintBasket.push_back({101 + b % 11, 1 + b % 8, b % 2});
    return data;
}

struct Setup {
    // The process id keeps two runs at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("scullery-bench-save-" + std::to_string(getpid()));
    std::unique_ptr<engine::Engine> engine;
    Setup() {
        engine::EngineOptions options;
        options.dataDir = dir;
        options.assetsDir = SCULLERY_SOURCE_ASSETS;
        options.prefsInMemory = true;
        engine = std::make_unique<engine::Engine>(options);
        // The reset comes before the cabinet is filled, so it cannot discard the record.
        ResetGameSingletons();
        ConfigerManager::Instance().myInventory = FullCabinet();
    }
    ~Setup() {
        // The singletons are reset while the engine still exists, and the folder goes only after
        // the engine.
        ResetGameSingletons();
        engine.reset();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SaveFullCabinet(benchmark::State& state) {
    Setup setup;
    for (auto _ : state)
        ConfigerManager::Instance().SaveGame();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(ConfigerManager::SaveFile()));
}
BENCHMARK(BM_SaveFullCabinet)->Unit(benchmark::kMicrosecond);

// The part that is the game's own work: the record to the file's bytes and back.
void BM_EncodeFullCabinet(benchmark::State& state) {
    PlayerData data = FullCabinet();
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigerManager::Encode(data));
}
BENCHMARK(BM_EncodeFullCabinet)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullCabinet(benchmark::State& state) {
    std::string bytes = ConfigerManager::Encode(FullCabinet());
    for (auto _ : state) {
        // A fresh record each pass keeps one decode from building on the last; making and
        // destroying it is part of the time.
        PlayerData data;
        benchmark::DoNotOptimize(ConfigerManager::Decode(bytes, data));
    }
}
BENCHMARK(BM_DecodeFullCabinet)->Unit(benchmark::kMicrosecond);

void BM_LoadFullCabinet(benchmark::State& state) {
    Setup setup;
    ConfigerManager::Instance().SaveGame();
    for (auto _ : state) {
        // Emptying the record first means the 20 baskets checked below can only come from this
        // pass's load.
        ConfigerManager::Instance().myInventory = PlayerData();
        ConfigerManager::Instance().LoadGame();
        if (ConfigerManager::Instance().myInventory.CabintBasket.size() != 20)
            state.SkipWithError("not loaded");
    }
}
BENCHMARK(BM_LoadFullCabinet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
