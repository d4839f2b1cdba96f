// The eight tables at start-up, and a row look-up during play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/resources_manager.h"
#include "framework/singleton_registry.h"
#include "platform/engine.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/guide_data.h"
#include "tables/level_data.h"
#include "tables/probability_data.h"
#include "tables/table_parser.h"
#include "tables/tableware_data.h"
#include "tables/text_asset_manager.h"
#include "tables/washer_data.h"

namespace {

// Reads the whole file in binary mode, so line endings reach the parser as they are on disk. The
// stream is not checked: a table that cannot be opened comes back as an empty string.
std::string ReadTable(const char* name) {
    std::ifstream in(
        std::filesystem::path(SCULLERY_SOURCE_ASSETS) / "resources/Tables" / (std::string(name) + ".txt"),
        std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parsing alone: the text already in memory.
void BM_ParseAllEightTables(benchmark::State& state) {
    // All eight texts are read before the loop, which keeps the disk out of the measured time.
    const std::string washer = ReadTable("WasherData"), disin = ReadTable("DisinData"),
                      tableware = ReadTable("TablewareData"), level = ReadTable("LevelData"),
                      basket = ReadTable("BasketData"), probability = ReadTable("ProbabilityData"),
                      cabinet = ReadTable("CabinetData"), guide = ReadTable("GuideData");
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a parse whose result nobody uses. Each
        // result is a temporary, so freeing the parsed rows is timed along with building them.
        benchmark::DoNotOptimize(TableParser::ParseText<WasherItem>(washer));
        benchmark::DoNotOptimize(TableParser::ParseText<DisinItem>(disin));
        benchmark::DoNotOptimize(TableParser::ParseText<TablewareItem>(tableware));
        benchmark::DoNotOptimize(TableParser::ParseText<LevelItem>(level));
        benchmark::DoNotOptimize(TableParser::ParseText<BasketDataItem>(basket));
        benchmark::DoNotOptimize(TableParser::ParseText<ProbabilityItem>(probability));
        benchmark::DoNotOptimize(TableParser::ParseText<CabinetItem>(cabinet));
        benchmark::DoNotOptimize(TableParser::ParseText<GuideInfo>(guide));
    }
}
BENCHMARK(BM_ParseAllEightTables)->Unit(benchmark::kMicrosecond);

// The caller has to keep the returned engine for as long as it uses the stores. The resource
// manager is initialised after the singletons are reset, so the reset cannot undo it.
std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions options;
    options.assetsDir = SCULLERY_SOURCE_ASSETS;
    options.prefsInMemory = true;
    auto e = std::make_unique<engine::Engine>(options);
    ResetGameSingletons();
    ResourcesManager::Instance().Init(nullptr);
    return e;
}

// Drops the text cache together with the eight stores, so the next Init calls work on new
// instances and fetch their text again. The resource manager is left alone, as MakeEngine set it
// up only once.
void ResetStores() {
    TextAssetManager::ResetInstance();
    WasherData::ResetInstance();
    DisinData::ResetInstance();
    TablewareData::ResetInstance();
    LevelData::ResetInstance();
    BasketData::ResetInstance();
    ProbabilityData::ResetInstance();
    CabinetData::ResetInstance();
    GuideData::ResetInstance();
}

// What start-up does: the eight stores' Init through the text cache and the catalogue, in their order
// (the files themselves are read once by the resource store and stay loaded).
void BM_InitAllEightStores(benchmark::State& state) {
    auto e = MakeEngine();
    for (auto _ : state) {
        // This runs inside the loop, so the measured time covers dropping the stores as well as
        // filling them.
        ResetStores();
        // The && chain stops at the first Init that returns false and leaves the later stores
        // unfilled. Such a pass would look too fast, so it is reported as an error instead of a
        // time.
        bool ok = WasherData::Instance().Init() && DisinData::Instance().Init() &&
                  TablewareData::Instance().Init() && LevelData::Instance().Init() &&
                  BasketData::Instance().Init() && ProbabilityData::Instance().Init() &&
                  CabinetData::Instance().Init() && GuideData::Instance().Init();
        if (!ok) state.SkipWithError("a table failed");
    }
    // The engine is a local that lives until the function returns, so the singletons are reset
    // while it still exists.
    ResetGameSingletons();
}
BENCHMARK(BM_InitAllEightStores)->Unit(benchmark::kMicrosecond);

void BM_GetItem(benchmark::State& state) {
    auto e = MakeEngine();
    TablewareData::Instance().Init();
    // Taking the reference once keeps the Instance call out of the timed look-up.
    const TablewareData& store = TablewareData::Instance();
    int key = 101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetItem(key));
        // Walks the keys 101 to 111 and wraps round, so the figure is an average over eleven rows
        // and not the cost of one repeated key.
        key = key == 111 ? 101 : key + 1;
    }
    ResetGameSingletons();
}
BENCHMARK(BM_GetItem);

}  // namespace

BENCHMARK_MAIN();
