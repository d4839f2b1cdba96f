// The interface's frame: every window open, 40 floating texts rising and a coin flight running.
// Target: at most 0.1 ms of interface logic per headless frame, and no allocation in steady state.
// "ui_logic" times the interface's own per-frame work (the window behaviours, the coin homing and its
// drawing, the panel fitting, the text rises and returns); "full_frame" is the whole headless frame of
// the play scene around it, for scale. Allocations are counted by replacing the global operator new.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_start.h"

#include "app/frame_runner.h"
#include "framework/singleton_registry.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "ui/coin_particle_view.h"
#include "ui/main_window.h"
#include "ui/particle_target_move.h"
#include "ui/shoot_text_window.h"
#include "ui/ui_panel_scale.h"
#include "ui/window_manager.h"

namespace {

class UiScene {
public:
    UiScene() {
        m_dir = std::filesystem::temp_directory_path() / ("scullery-bench-ui-" + std::to_string(::getpid()));
        ResetGameSingletons();
        m_engine = std::make_unique<engine::Engine>(bench::FirstStartOptions(m_dir, 1));
        m_backend = std::make_unique<engine::HeadlessBackend>();
        m_runner = std::make_unique<scullery::FrameRunner>(*m_engine, *m_backend);
        bench::StartPlayScene(*m_engine, *m_runner);
        WindowManager& windows = WindowManager::Instance();
        windows.OpenWindow("AwardWindow", true, false);
        windows.OpenWindow("SettingWindow", true, true);
        m_main = windows.FindWindow<MainWindow>("MainWindow");
        m_texts = windows.FindWindow<ShootTextWindow>("ShootTextWindow");
        m_text.TextStr = "+120";
        m_sellParams = {static_cast<engine::GameObject*>(m_main ? m_main->GetGameObject() : nullptr)};
        for (int i = 0; i < 240; ++i)
            Frame();  // the pool and every buffer reach their steady size
    }
    ~UiScene() {
        m_engine->Quit();
        m_runner.reset();
        m_backend.reset();
        m_engine.reset();
        ResetGameSingletons();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    bool Ready() const { return m_main && m_texts && m_main->m_DollarEffect; }

    // Keeps 40 texts rising and a coin flight going, then runs one frame.
    void Frame() {
        Feed();
        m_runner->Frame();
    }
    // The interface's own work of one frame, without the rest of the engine's frame.
    void InterfaceLogic() {
        Feed();
        for (engine::Behaviour* b : m_updates)
            if (b->IsActiveAndEnabled()) b->Update();
        for (engine::Behaviour* b : m_lateUpdates)
            if (b->IsActiveAndEnabled()) b->LateUpdate();
        // The rises of the texts and the coin icon's flight are tweens.
        m_engine->Tweens().OnFramePhase(engine::FramePhase::Animate);
    }
    // The interface's behaviours, found once (the windows stay loaded).
    void CollectInterface() {
        for (engine::Behaviour* b : m_engine->GetWorld().Behaviours()) {
            if (!b) continue;
            if (dynamic_cast<WindowBase*>(b) || dynamic_cast<ParticleTargetMove*>(b) ||
                dynamic_cast<UIPanelScale*>(b))
                m_updates.push_back(b);
            else if (dynamic_cast<CoinParticleView*>(b))
                m_lateUpdates.push_back(b);
        }
    }
    int Rising() const {
        int n = 0;
        for (const auto& child : m_texts->GetGameObject()->Children())
            if (child->ActiveSelf() && child->Name() == ShootTextWindow::kItemTemplate) ++n;
        return n;
    }

private:
    void Feed() {
        // A rise lasts 0.6 s (36 frames): up to two new texts a frame keep 40 in the air.
        for (int i = 0; i < 2 && Rising() < 40; ++i) {
            m_text.StartPos = glm::vec3(540.0f, 1000.0f, 0.0f);
            m_texts->CreatText(m_text);
        }
        ParticleTargetMove* effect = m_main->m_DollarEffect.Get();
        if (!effect->isActive && effect->par && effect->par->ParticleCount() == 0)
            WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::CabinetSell, m_sellParams);
    }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::HeadlessBackend> m_backend;
    std::unique_ptr<scullery::FrameRunner> m_runner;
    MainWindow* m_main = nullptr;
    ShootTextWindow* m_texts = nullptr;
    ShootTextInfo m_text;
    WindowParams m_sellParams;
    std::vector<engine::Behaviour*> m_updates;
    std::vector<engine::Behaviour*> m_lateUpdates;
};

void BM_UiLogic(benchmark::State& state) {
    UiScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the windows did not open");
        return;
    }
    for (int i = 0; i < 120; ++i)
        scene.InterfaceLogic();
    bench::TimeSteps(state, [&] { scene.InterfaceLogic(); });
    state.counters["texts_rising"] = scene.Rising();
}
BENCHMARK(BM_UiLogic)->Unit(benchmark::kMicrosecond);

void BM_FullFrame(benchmark::State& state) {
    UiScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the windows did not open");
        return;
    }
    bench::TimeSteps(state, [&] { scene.Frame(); });
    state.counters["texts_rising"] = scene.Rising();
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
