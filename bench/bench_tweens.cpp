// 1,000 running tweens advancing in one Animate phase: local moves, world moves under a parent, scales,
// jumps and shakes. "allocs/frame" counts heap allocations in the timed phases (operator new is counted
// here); steady tweening must make none.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions options;
    options.prefsInMemory = true;
    options.seeded = true;
    options.assetsDir = SCULLERY_SOURCE_ASSETS;
    return std::make_unique<engine::Engine>(options);
}

void Measure(benchmark::State& state, engine::Engine& e) {
    const std::vector<engine::InputEvent> noInput;
    for (int i = 0; i < 10; ++i)
        e.RunFrame(1.0f / 60.0f, noInput);  // every tween started
    engine::TweenManager& tweens = e.Tweens();
    const long long before = bench::Allocations();
    for (auto _ : state)
        tweens.OnFramePhase(engine::FramePhase::Animate);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}

void BM_1000LocalMoves(benchmark::State& state) {
    auto e = MakeEngine();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = e->GetWorld().CreateObject("Item");
        engine::DoLocalMove(go->GetTransform(), glm::vec3(1, 2, 3), 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    Measure(state, *e);
}
BENCHMARK(BM_1000LocalMoves)->Unit(benchmark::kMicrosecond);

// What play looks like: objects on rails under parents, moving in world space, scaling, jumping, shaking.
void BM_1000MixedTweens(benchmark::State& state) {
    auto e = MakeEngine();
    engine::World& world = e->GetWorld();
    engine::GameObject* rail = world.CreateObject("Rail");
    rail->GetTransform()->SetLocalPosition({0, 1, 5});
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = rail->AddChild("Item");
        engine::Transform* t = go->GetTransform();
        switch (i % 5) {
            case 0:
                engine::DoLocalMoveX(t, 3.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::DoMove(t, glm::vec3(4, 0, 0), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 2:
                engine::DoScale(t, 1.2f, 0.1f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 3:
                engine::DoJump(t, glm::vec3(2, 0, 0), 2.0f, 1, 0.5f).SetLoops(-1);
                break;
            case 4:
                engine::DoShakePosition(t, 1000.0f, glm::vec3(2, 0, 0));
                break;
        }
    }
    Measure(state, *e);
}
BENCHMARK(BM_1000MixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
