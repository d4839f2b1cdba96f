// The play scene's own cost. Targets: a late-game frame (nine washers washing, every port of the
// disinfection machines busy, 30 baskets on the rails, a full cabinet) costs at most 0.2 ms headless with
// no heap allocation once steady; building the play scene (pool preloaded, opening layout laid) takes at
// most 30 ms.
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_start.h"

#include "app/frame_runner.h"
#include "framework/singleton_registry.h"
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "play/basket_factory.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/configer_manager.h"
#include "stations/dishwasher_item.h"
#include "stations/sterilizer_item.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/tableware_data.h"
#include "tables/washer_data.h"

namespace {

// One run of the program on a fresh data folder, booted into "GameStart".
class PlayRun {
public:
    // saved: the cabinet save file the program finds at its start (none when null).
    explicit PlayRun(bool lateGame, const PlayerData* saved = nullptr) {
        m_dir = std::filesystem::temp_directory_path() / ("scullery-bench-play-" + std::to_string(::rand()));
        std::filesystem::create_directories(m_dir);
        ResetGameSingletons();
        m_engine = std::make_unique<engine::Engine>(bench::FirstStartOptions(m_dir, 7));
        if (lateGame) WriteLateGamePrefs();
        if (saved) WriteSave(*saved);
        m_backend = std::make_unique<engine::HeadlessBackend>();
        m_runner = std::make_unique<scullery::FrameRunner>(*m_engine, *m_backend);
        bench::StartPlayScene(*m_engine, *m_runner);
    }
    ~PlayRun() {
        m_runner.reset();
        m_backend.reset();
        m_engine.reset();
        ResetGameSingletons();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    engine::Engine& Engine() { return *m_engine; }
    void Frame() { m_runner->Frame(); }
    const engine::DrawList& BuildDrawList() { return m_backend->BuildDrawList(*m_engine); }

    // The mouse comes to rest at a screen point, as a desktop player's does between presses.
    void ParkPointer(glm::vec2 point) {
        engine::InputEvent move;
        move.type = engine::InputEvent::Type::PointerMove;
        move.position = point;
        m_backend->Inject(move);
        Frame();
    }
    bool InPlay() const { return GameManager::Instance() != nullptr; }

    // Every station busy: see the note at the top.
    void FillLateGame() {
        PlayState& items = *GameManager::Instance()->play;
        for (const auto& w : items.WasherItems()) {
            DishwasherItem* washer = w.Get();
            if (!washer || !washer->GetGameObject()->ActiveInHierarchy()) continue;
            washer->m_OnUse = true;
            washer->washing = true;
            washer->washTime = 1000000;
            washer->m_UseTime = 2.0f;
        }
        const TablewareItem* single = nullptr;
        for (const TablewareItem& row : TablewareData::Instance().GetAllItem())
            if (row.DisinType == 1) single = &row;
        for (auto& [line, ports] : items.SterilizerDic())
            for (const auto& p : ports)
                if (SterilizerItem* port = p.Get(); port && !port->m_Islock && single) {
                    port->OnDisin(single);
                    port->disinTime = 1000000.0f;
                }
        // Disinfection and cabinet baskets up to 30 on the rails in all.
        const auto& rows = TablewareData::Instance().GetAllItem();
        for (int i = 0; items.WashBasket().size() + items.DisinBasket().size() < 21 && !rows.empty(); ++i) {
            BasketItem* b = BasketFactory::TakeBasket(items);
            if (!b) break;
            b->InitItem(&rows[i % rows.size()], nullptr);
            b->GetTransform()->SetParent(GameManager::Instance()->m_DisinBasketParent->GetTransform(), false);
            items.AddDisinBasket(b);
            b->DisinInit();
        }
        for (int i = 0; items.CabinetBasket().size() < 9 && !rows.empty(); ++i)
            for (int k = 0; k < rows[i % rows.size()].InitialNum; ++k)
                items.SetBasketToCabinet(&rows[i % rows.size()],
                                         i % 2 ? TablewareType::Gold : TablewareType::Normal);
        items.SetDisinBasketPos();
        items.SetCabinetBasketPos();
        for (int i = 0; i < 120; ++i)
            Frame();  // tweens and landings settle
    }

private:
    void WriteLateGamePrefs() {
        engine::PreferenceStore& prefs = m_engine->Prefs();
        prefs.SetInt("GameLevel", 10);
        prefs.SetInt("WasherNum", 9);
        prefs.SetInt("UnlockWasherNum", 9);
        prefs.SetInt("UnlockBasketNum", 12);
        prefs.SetInt("BasketNum", 12);
        prefs.SetString("GuideFinishBool", "True");
        prefs.SetString("NulockCabinetBool", "True");
        prefs.SetString("IsUnlockCabinetBool", "True");
        prefs.SetString("CabinetGuideFinishBool", "True");
        prefs.SetString("UnlockDisin2Bool", "True");
        // Tables are not read yet: unlock every id a row may carry.
        for (int id = 1; id <= 40; ++id) {
            prefs.SetString(std::to_string(id) + "_unlockBool", "True");
            prefs.SetString(std::to_string(id) + "_AppearBool", "True");
            prefs.SetString("Cabinet_" + std::to_string(id) + "_isUnlockBool", "True");
        }
        for (int id = 600; id < 800; ++id)
            prefs.SetString(std::to_string(id) + "_unlockBool", "True");
        // A full cabinet: each drawer's record holds pieces of its kind, more than any drawer has slots.
        PlayerData full;
        for (int id : {101, 102, 106, 107, 109, 103, 110, 111})
            full.Cabint.push_back(dataList{std::vector<int>(40, id), std::vector<int>(40, 0)});
        WriteSave(full);
    }
    void WriteSave(const PlayerData& saved) {
        ConfigerManager::Instance().myInventory = saved;
        std::filesystem::create_directories(ConfigerManager::SaveDirectory());
        ConfigerManager::Instance().SaveGame();
        ConfigerManager::Instance().myInventory = PlayerData();
    }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::HeadlessBackend> m_backend;
    std::unique_ptr<scullery::FrameRunner> m_runner;
};

// The late-game scene filled, or the benchmark marked skipped when the play scene did not start.
bool StartLateGame(PlayRun& run, benchmark::State& state) {
    if (!run.InPlay()) {
        state.SkipWithError("no play scene");
        return false;
    }
    run.FillLateGame();
    return true;
}

void BM_LateGameFrame(benchmark::State& state) {
    PlayRun run(true);
    if (!StartLateGame(run, state)) return;
    bench::TimeSteps(state, [&] { run.Frame(); });
    PlayState& items = *GameManager::Instance()->play;
    state.counters["baskets"] = static_cast<double>(items.WashBasket().size() + items.DisinBasket().size() +
                                                    items.CabinetBasket().size());
    int busyPorts = 0;
    for (auto& [line, ports] : items.SterilizerDic())
        for (const auto& p : ports)
            busyPorts += p && p->m_OnUse;
    state.counters["busy_ports"] = busyPorts;
    int washing = 0;
    for (const auto& w : items.WasherItems())
        washing += w && w->washing && w->GetGameObject()->ActiveInHierarchy();
    state.counters["washing"] = washing;
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// What a window adds to that frame before it draws: the walk of the world into the draw list (culling,
// sorting, the interface's quads and text runs). Refilled in place, it allocates nothing once warm.
void BM_LateGameDrawList(benchmark::State& state) {
    PlayRun run(true);
    if (!StartLateGame(run, state)) return;
    for (int i = 0; i < 3; ++i)
        run.BuildDrawList();
    bench::TimeSteps(state, [&] { run.BuildDrawList(); });
    const engine::DrawList& list = run.BuildDrawList();
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["quads"] = static_cast<double>(list.quads.size());
    state.counters["culled"] = list.stats.culled;
}
BENCHMARK(BM_LateGameDrawList)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame with the mouse resting over the wash area's washers, where colliders lie under it: a
// pointer that does not move must not cost a hit test every frame.
void BM_LateGameFrameHovering(benchmark::State& state) {
    PlayRun run(true);
    if (!StartLateGame(run, state)) return;
    const glm::vec2 screen(run.Engine().GetInput().ScreenSize());
    run.ParkPointer(screen * glm::vec2(0.5f, 0.45f));
    bench::TimeSteps(state, [&] { run.Frame(); });
}
BENCHMARK(BM_LateGameFrameHovering)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The game's own share of that frame: every behaviour's Update and LateUpdate, as the frame loop calls them,
// without the engine's systems (UI layout, tweens, pointer dispatch).
void BM_LateGameLogic(benchmark::State& state) {
    PlayRun run(true);
    if (!StartLateGame(run, state)) return;
    const std::vector<engine::Behaviour*>& behaviours = run.Engine().GetWorld().Behaviours();
    bench::TimeSteps(state, [&] {
        for (size_t i = 0; i < behaviours.size(); ++i)
            if (engine::Behaviour* b = behaviours[i]; b && b->IsActiveAndEnabled()) b->Update();
        for (size_t i = 0; i < behaviours.size(); ++i)
            if (engine::Behaviour* b = behaviours[i]; b && b->IsActiveAndEnabled()) b->LateUpdate();
    });
    state.counters["behaviours"] = static_cast<double>(behaviours.size());
}
BENCHMARK(BM_LateGameLogic)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// What a window pays each frame to learn whether anything changed (RedrawCheck), on the same late-game
// scene with nothing moving: the cost of a frame that then draws nothing.
void BM_LateGameRedrawCheck(benchmark::State& state) {
    PlayRun run(true);
    if (!StartLateGame(run, state)) return;
    engine::Engine& engine = run.Engine();
    // The first checks size the lists it keeps (the decorations, the kinds of component met so far).
    for (int i = 0; i < 3; ++i)
        engine.Redraw().TakeRedraw(engine);
    bench::TimeSteps(state, [&] { benchmark::DoNotOptimize(engine.Redraw().TakeRedraw(engine)); });
}
BENCHMARK(BM_LateGameRedrawCheck)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_PlaySceneBuild(benchmark::State& state) {
    PlayRun run(false);
    if (!run.InPlay()) {
        state.SkipWithError("no play scene");
        return;
    }
    for (auto _ : state) {
        // Outside a frame the switch happens at once: the old scene goes, the new one is built and woken.
        run.Engine().GetWorld().LoadScene("GameStart");
    }
}
BENCHMARK(BM_PlaySceneBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

// A save that claims two billion pieces in one cabinet basket. Target: the program is in play, the cabinet
// rail full and no more, within a second of its start, its memory that of a full rail.
void BM_StartWithAnAbsurdBasketCount(benchmark::State& state) {
    PlayerData saved;
    saved.CabintBasket.push_back({109, 2147483647, 0});
    size_t baskets = 0;
    for (auto _ : state) {
        PlayRun run(false, &saved);
        run.Frame();  // the cabinet fills itself from the save on its first update
        if (!run.InPlay()) {
            state.SkipWithError("no play scene");
            return;
        }
        baskets = GameManager::Instance()->play->CabinetBasket().size();
    }
    state.counters["cabinet_baskets"] = static_cast<double>(baskets);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartWithAnAbsurdBasketCount)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
