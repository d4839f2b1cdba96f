// The play bot's long run: eight hours of game time of diligent play in a release build. Targets: at
// least 200 times real time (the balance report is a coffee break, not an afternoon), and memory that
// does not keep growing once the game is in full swing (the resident size after the eighth hour within a
// few megabytes of the size after the second).
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bot/bot_command.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BotEightHours(benchmark::State& state) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("scullery-bench-bot-" + std::to_string(getpid()));
    scullery::bot::BotRunOptions options;
    options.config.hours = 8.0;
    options.out = out;
    // The game syncs its save at every change of the cabinet; in memory a busy disk does not stretch the
    // run, so the figure is the game's and the bot's own time.
    if (std::filesystem::is_directory("/dev/shm"))
        options.dataDir = "/dev/shm/scullery-bench-bot-" + std::to_string(getpid());
    options.assets = SCULLERY_SOURCE_ASSETS;
    options.seed = 7;
    options.quiet = true;
    std::vector<double> resident;
    options.config.onGameHour = [&](int) { resident.push_back(ResidentMegabytes()); };
    scullery::bot::BotRunStats stats;
    for (auto _ : state) {
        resident.clear();
        if (scullery::bot::RunBot(options, &stats) != 0) state.SkipWithError("the bot run failed");
    }
    std::ifstream timeline(out / "timeline.csv");
    long rows = -1;
    for (std::string line; std::getline(timeline, line);)
        ++rows;
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    if (options.dataDir) std::filesystem::remove_all(*options.dataDir, ec);

    state.counters["wall_s"] = stats.wallSeconds;
    state.counters["game_hours"] = stats.gameSeconds / 3600.0;
    state.counters["x_real_time"] = stats.wallSeconds > 0.0 ? stats.gameSeconds / stats.wallSeconds : 0.0;
    state.counters["sim_frames_per_s"] = stats.wallSeconds > 0.0 ? stats.frames / stats.wallSeconds : 0.0;
    state.counters["timeline_rows"] = static_cast<double>(rows);
    state.counters["level"] = stats.level;
    state.counters["problems"] = static_cast<double>(stats.problems.size());
    state.counters["peak_rss_mb"] = PeakMegabytes();
    if (resident.size() >= 8) {
        state.counters["rss_hour2_mb"] = resident[1];
        state.counters["rss_hour8_mb"] = resident[7];
        state.counters["rss_growth_mb"] = resident[7] - resident[1];
    }
}
BENCHMARK(BM_BotEightHours)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
