// What one frame of each view costs to draw in the real window: the shipped game started in an SDL window
// (offscreen driver: EGL and Mesa's software renderer, where every pixel's shading is CPU time), brought
// into a state a player sees by the automation driver's presses, then its draw list rebuilt and drawn
// again until the GL work is done. Target: every view at 60 frames a second or more on two cores, that is
// at most 16.7 ms a frame with LP_NUM_THREADS=2 taskset -c 0,1 (bench/render_views.sh runs both figures).
// --shots=DIR writes each state's picture there (DIR/<benchmark>.png), to see what was measured.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "game_start.h"

#include "app/automation.h"
#include "app/frame_runner.h"
#include "framework/singleton_registry.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/sdl/sdl_backend.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/dishwasher_item.h"
#include "stations/drawer_item.h"

namespace {

// A raw entry of the preference store, as `--pref` writes it.
struct Pref {
    const char* key;
    std::variant<int, const char*> value;
};

// A player past both tutorials at level 6 with the cabinet open; their washes take no time, so a load is
// washed within the frame it went in.
const std::vector<Pref> kPastTheTutorials = {{"GuideFinishBool", "True"},
                                             {"NulockCabinetBool", "True"},
                                             {"IsUnlockCabinetBool", "True"},
                                             {"CabinetGuideFinishBool", "True"},
                                             {"GameLevel", 6},
                                             {"WashNum", 3},
                                             {"GoldNum", 5000}};

// One run of the program in a window of the default size on a fresh data folder, started into "GameStart".
class WindowRun {
public:
    explicit WindowRun(const std::vector<Pref>& prefs) {
        // setenv(..., 0): a driver chosen by whoever runs the benchmark is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_dir =
            std::filesystem::temp_directory_path() / ("scullery-bench-render-" + std::to_string(::rand()));
        std::filesystem::create_directories(m_dir);
        engine::sdl::SdlBackendOptions so;
        so.audio = false;
        so.fixedFrameTime = 1.0f / 60.0f;  // the driver's waits then take the same frames on every run
        std::string error;
        m_backend = engine::sdl::CreateSdlBackend(so, error);
        if (!m_backend) {
            m_error = "cannot open a window: " + error;
            return;
        }
        m_backend->PresentSplash();
        ResetGameSingletons();
        engine::EngineOptions options = bench::FirstStartOptions(m_dir, 7);
        options.screenSize = m_backend->ScreenSize();
        m_engine = std::make_unique<engine::Engine>(options);
        for (const Pref& p : prefs) {
            if (const int* number = std::get_if<int>(&p.value))
                m_engine->Prefs().SetInt(p.key, *number);
            else
                m_engine->Prefs().SetString(p.key, std::get<const char*>(p.value));
        }
        m_runner = std::make_unique<scullery::FrameRunner>(*m_engine, *m_backend);
        m_driver = std::make_unique<scullery::AutomationDriver>(*m_runner);
        bench::StartPlayScene(*m_engine, *m_runner);
        if (!GameManager::Instance()) m_error = "the play scene did not start";
    }
    ~WindowRun() {
        if (m_engine) m_engine->Quit();
        m_driver.reset();
        m_runner.reset();
        m_engine.reset();
        m_backend.reset();
        ResetGameSingletons();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    scullery::AutomationDriver& Driver() { return *m_driver; }
    // Records the first failed step; later steps of a failed run do nothing.
    bool Step(bool done, const std::string& what) {
        if (m_error.empty() && !done) m_error = what + ": " + m_driver->LastError();
        return m_error.empty();
    }
    const std::string& Error() const { return m_error; }

    // Times the drawing of the state the run is in. The first drawing is left out: it may compile a
    // program the state meets for the first time (the guide's mask). shot: the PNG file its picture goes
    // to (none when empty).
    void Measure(benchmark::State& state, const std::filesystem::path& shot) {
        if (m_error.empty() && !m_backend->DrawAgain(*m_engine)) m_error = "nothing was drawn";
        if (m_error.empty() && !shot.empty()) {
            std::filesystem::create_directories(shot.parent_path());
            const std::string written = m_backend->Screenshot(shot);
            if (!written.empty()) m_error = written;
        }
        if (!m_error.empty()) {
            state.SkipWithError(m_error.c_str());
            return;
        }
        for (auto _ : state)
            m_backend->DrawAgain(*m_engine);
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Backend> m_backend;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<scullery::FrameRunner> m_runner;
    std::unique_ptr<scullery::AutomationDriver> m_driver;
    std::string m_error;
};

// The first open basket of the wash rail goes into the first bought washer; with finished it also comes
// back out washed, on to the disinfection rail.
void WashOneLoad(WindowRun& run, bool finished) {
    PlayState& items = *GameManager::Instance()->play;
    BasketItem* basket = nullptr;
    for (const auto& b : items.WashBasket())
        if (b && !b->m_Islock && !basket) basket = b.Get();
    DishwasherItem* washer = nullptr;
    for (const auto& w : items.WasherItems())
        if (w && !w->m_Islock && w->GetGameObject()->ActiveInHierarchy() && !washer) washer = w.Get();
    if (!run.Step(basket && washer, "no open basket and bought washer")) return;
    const std::string washerPath = washer->GetGameObject()->Path();
    if (!run.Step(run.Driver().Tap(basket->GetGameObject()->Path()), "tap the basket") ||
        !run.Step(run.Driver().Tap(washerPath), "tap the washer") ||
        !run.Step(run.Driver().Wait(1.0f), "wait for the load to go in") || !finished)
        return;
    for (int frame = 0; frame < 600 && !washer->m_AfterUse; ++frame)
        run.Driver().Frames(1);
    run.Step(washer->m_AfterUse && run.Driver().Tap(washerPath), "take the washed load out");
}

// The wash area a few seconds in: baskets on the rail, a load in a washer.
void ReachWashView(WindowRun& run) {
    run.Step(run.Driver().Wait(2.0f), "wait for the baskets");
    WashOneLoad(run, false);
}

// The disinfection area with a washed basket on its rail and its pieces in the first machine's ports.
void ReachDisinfectionView(WindowRun& run) {
    run.Step(run.Driver().Wait(2.0f), "wait for the baskets");
    WashOneLoad(run, true);
    const std::string machine = "DisinStation/DisinMachine/Machine1/";
    run.Step(run.Driver().Key("2"), "switch to the disinfection area") &&
        run.Step(run.Driver().Wait(2.5f), "wait for the camera") &&
        run.Step(
            run.Driver().Slide({machine + "Port1", machine + "Port2", machine + "Port3", machine + "Port4"}),
            "slide over the ports") &&
        run.Step(run.Driver().Wait(1.0f), "wait for the pieces to go in");
}

// The cabinet with its plate drawer pulled out in front of the camera, its empty slots showing.
void ReachCabinetDrawerOpen(WindowRun& run) {
    if (!run.Step(run.Driver().Key("3"), "switch to the cabinet") ||
        !run.Step(run.Driver().Wait(2.5f), "wait for the camera"))
        return;
    Cabint* cabinet = GameManager::Instance()->Cabinet.Get();
    DrawerItem* plates = cabinet && !cabinet->Drawers.empty() ? cabinet->Drawers.front().Get() : nullptr;
    if (run.Step(plates && !plates->islock, "the plate drawer is not free") &&
        run.Step(run.Driver().Tap(plates->GetGameObject()->Path()), "tap the plate drawer"))
        run.Step(cabinet->isOpen, "the drawer did not open") &&
            run.Step(run.Driver().Wait(1.0f), "wait for the drawer");
}

// A new player's first guide: its card and hand over the wash area, dimmed all round the hole it cuts
// around its dishwasher.
void ReachGuideMask(WindowRun& run) {
    run.Step(run.Driver().Wait(3.0f), "wait for the first guide");
}

struct View {
    const char* name;
    const std::vector<Pref>* prefs;
    void (*reach)(WindowRun&);
};

const std::vector<Pref> kNewPlayer;
const View kViews[] = {{"BM_DrawWashView", &kPastTheTutorials, ReachWashView},
                       {"BM_DrawDisinfectionView", &kPastTheTutorials, ReachDisinfectionView},
                       {"BM_DrawCabinetDrawerOpen", &kPastTheTutorials, ReachCabinetDrawerOpen},
                       {"BM_DrawGuideMask", &kNewPlayer, ReachGuideMask}};

// Google Benchmark calls a benchmark several times while it picks the iteration count, and reaching a view
// takes seconds of game time: each view is reached once, and its run ends when the next view's starts (one
// window at a time).
class Stage {
public:
    WindowRun& Enter(const View& view) {
        if (m_view != &view) {
            m_run.reset();
            m_run = std::make_unique<WindowRun>(*view.prefs);
            m_view = &view;
            if (m_run->Error().empty()) view.reach(*m_run);
        }
        return *m_run;
    }

private:
    const View* m_view = nullptr;
    std::unique_ptr<WindowRun> m_run;
};

}  // namespace

int main(int argc, char** argv) {
    // --shots=DIR is ours: Google Benchmark refuses flags it does not know.
    std::filesystem::path shots;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--shots=", 0) == 0)
            shots = arg.substr(8);
        else
            args.push_back(argv[i]);
    }
    Stage stage;
    for (const View& view : kViews)
        benchmark::RegisterBenchmark(
            view.name,
            [&stage, &view, shots](benchmark::State& state) {
                stage.Enter(view).Measure(state,
                                          shots.empty() ? shots : shots / (view.name + std::string(".png")));
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
