// The window's memory when nothing paces its frames. The software renderer queues whatever it is handed, so
// a run on a given frame time, on two cores, once piled up frames faster than it drew them: its peak was
// nearly twice that of the same scene held to 60 frames a second. The window keeps one frame in flight, and
// an unpaced run's peak stays near the paced one's.
#include <sched.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgramWith;

// The late game's wash view: every washer bought, every basket unlocked, the tutorials done.
std::vector<std::string> LateGamePrefs() {
    std::vector<std::string> prefs = {"GameLevel:int=10",
                                      "WasherNum:int=9",
                                      "UnlockWasherNum:int=9",
                                      "UnlockBasketNum:int=12",
                                      "BasketNum:int=12",
                                      "GuideFinishBool:string=True",
                                      "NulockCabinetBool:string=True",
                                      "IsUnlockCabinetBool:string=True",
                                      "CabinetGuideFinishBool:string=True",
                                      "UnlockDisin2Bool:string=True"};
    for (int id = 1; id <= 40; ++id) {
        prefs.push_back(std::to_string(id) + "_unlockBool:string=True");
        prefs.push_back(std::to_string(id) + "_AppearBool:string=True");
    }
    return prefs;
}

// Two of the cores this process may use, with as many rasteriser threads: where the renderer falls behind.
void OnTwoCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &two);
                ++taken;
            }
        sched_setaffinity(0, sizeof two, &two);
    }
    setenv("LP_NUM_THREADS", "2", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
}

TEST(FramesInFlight, AnUnpacedRunPeaksWithinThirtyPercentOfAPacedOne) {
    const testing_support::TempDir dir;
    const auto run = [&](const std::string& name, const std::string& script, bool unpaced) {
        const std::filesystem::path file = dir.Path() / (name + ".txt");
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--data-dir", (dir.Path() / name).string(), "--script",
                                         file.string()};
        // A given frame time frees the window from the wall clock: frames come as fast as they are made.
        if (unpaced) args.insert(args.end(), {"--dt", "0.0166667"});
        for (const std::string& pref : LateGamePrefs())
            args.insert(args.end(), {"--pref", pref});
        return RunProgramWith(SCULLERY_BINARY, args, OnTwoCores);
    };
    const ProgramResult paced = run("paced", "frames 60\n", false);
    if (paced.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << paced.err;
    ASSERT_EQ(paced.status, 0) << paced.err;
    const ProgramResult unpaced = run("unpaced", "frames 600\n", true);
    ASSERT_EQ(unpaced.status, 0) << unpaced.err;
    ASSERT_GT(paced.peakRssKb, 0);
    EXPECT_LE(static_cast<double>(unpaced.peakRssKb), 1.3 * static_cast<double>(paced.peakRssKb))
        << "peak of 600 unpaced frames " << unpaced.peakRssKb / 1024 << " MB against "
        << paced.peakRssKb / 1024 << " MB for 60 paced ones";
}

}  // namespace
