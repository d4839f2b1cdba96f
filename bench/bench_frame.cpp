// One headless frame of a scene with 2,000 active objects, each with a behaviour whose Update is trivial;
// and the same with tasks and tweens running. The "allocs/frame" counter counts heap allocations made by
// the timed frames (operator new is counted in this program): a steady frame must make none.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine.h"
#include "platform/task.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace {

class Ticker : public engine::Cloneable<Ticker> {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions options;
    options.prefsInMemory = true;
    options.seeded = true;
    options.seed = 1;
    options.assetsDir = SCULLERY_SOURCE_ASSETS;
    return std::make_unique<engine::Engine>(options);
}

engine::Task Pulse(float seconds) {
    for (;;) {
        co_await engine::NextFrame();
        co_await engine::WaitSeconds(seconds);
        co_await engine::EndOfFrame();
    }
}

void RunFrames(benchmark::State& state, engine::Engine& e) {
    const std::vector<engine::InputEvent> noInput;
    for (int i = 0; i < 120; ++i)
        e.RunFrame(1.0f / 60.0f, noInput);  // every Start done, buffers grown
    const long long before = bench::Allocations();
    for (auto _ : state)
        e.RunFrame(1.0f / 60.0f, noInput);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_Frame2000Behaviours(benchmark::State& state) {
    auto e = MakeEngine();
    for (int i = 0; i < 2000; ++i)
        e->GetWorld().CreateObject("Item")->AddComponent<Ticker>();
    RunFrames(state, *e);
}
BENCHMARK(BM_Frame2000Behaviours)->Unit(benchmark::kMicrosecond);

// The same scene with 200 tasks cycling through their waits and 200 endless tweens.
void BM_Frame2000BehavioursWithTasksAndTweens(benchmark::State& state) {
    auto e = MakeEngine();
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* go = e->GetWorld().CreateObject("Item");
        auto* ticker = go->AddComponent<Ticker>();
        if (i % 10 == 0) {
            engine::StartTask(ticker, Pulse(0.05f * static_cast<float>(i % 7)));
            engine::DoLocalMove(go->GetTransform(), glm::vec3(1, 2, 3), 0.5f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    RunFrames(state, *e);
    state.counters["tasks"] = static_cast<double>(e->Tasks().RunningCount());
}
BENCHMARK(BM_Frame2000BehavioursWithTasksAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
