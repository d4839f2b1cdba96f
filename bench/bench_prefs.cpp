// The cost of one preference write: the game writes through on every change of gold, experience and flags.
// Target: a median write of at most 50 us (WAL journal, synchronous=NORMAL, on a real file).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/prefs.h"

namespace {

// A store on a fresh file in the system's temporary folder (a disk, not memory, on the machines we use).
class TempStore {
public:
    TempStore() {
        std::random_device seed;
        m_dir = std::filesystem::temp_directory_path() /
                ("scullery-bench-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_dir);
        m_store = engine::PreferenceStore::Open(m_dir / "prefs.sqlite3");
    }
    ~TempStore() {
        m_store.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    engine::PreferenceStore& Store() { return *m_store; }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::PreferenceStore> m_store;
};

// Each write is timed on its own so the counter is the true median write, checkpoints included in the tail.
void BM_PrefsSetInt(benchmark::State& state) {
    TempStore temp;
    engine::PreferenceStore& prefs = temp.Store();
    // A realistic store: the player values and the unlock flags of the table rows.
    for (int i = 0; i < 200; ++i)
        prefs.SetString("Washer" + std::to_string(i) + "Bool", "False");
    const std::string keys[] = {"GoldNum", "LevelProgress", "Level", "CabintSellNum"};

    std::vector<double> micros;
    int value = 0;
    size_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        prefs.SetInt(keys[n++ % 4], ++value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
