/*
 * Carries one bot run from command-line options to finished report. BotOptionsFrom translates the
 * options; RunBot prepares the folders, brings up a backend and an engine, lets a BotSession play
 * to its end and writes what came of it. The order matters: the data folder must exist before
 * logging is pointed at it, the game's singletons are reset before the engine is built, and the
 * final state is dumped before the engine quits. Setup and writing failures return 1, while a
 * failed engine returns its own exit status.
 */
#include "bot/bot_command.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/app_backend.h"
#include "app/automation.h"
#include "app/fonts.h"
#include "app/frame_runner.h"
#include "app/options.h"
#include "boot/boot.h"
#include "bot/bot_report_writer.h"
#include "framework/singleton_registry.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/world.h"

namespace scullery::bot {

BotRunOptions BotOptionsFrom(const AppOptions& o, const std::filesystem::path& assets) {
    BotRunOptions r;
    r.config.strategy = o.botStrategy;
    r.config.hours = o.botHours;
    r.config.window = o.botWindow;
    r.out = o.botOut;
    r.dataDir = o.dataDir;
    r.assets = assets;
    // A run without a seed gets 1, so two runs with the same options start from the same seed.
    r.seed = o.seed.value_or(1);
    r.config.rules.forbid.insert(o.botForbid.begin(), o.botForbid.end());
    if (o.dtGiven) r.frameTime = o.dt;
    r.verbose = o.verbose;
    r.trace = o.botTrace;
    // Either dimension alone sets the size and the other falls back by mode: a width of 720
    // without a window gives 720x2340. With neither, the size stays empty and RunBot applies its
    // own defaults.
    if (o.width || o.height)
        r.size = glm::ivec2(o.width.value_or(o.botWindow ? 540 : 1080),
                            o.height.value_or(o.botWindow ? 1170 : 2340));
    return r;
}

int RunBotCommand(const AppOptions& o, const std::filesystem::path& assets) {
    return RunBot(BotOptionsFrom(o, assets));
}

int RunBot(const BotRunOptions& options, BotRunStats* stats) {
    // The report's folder first: the trace and the final state are written into it while the game runs.
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    // The second test catches a plain file at that path; the error code is then clear and the
    // fixed text is printed instead.
    if (ec || !std::filesystem::is_directory(options.out, ec)) {
        std::cerr << "scullery bot: cannot make the folder " << options.out.string() << ": "
                  << (ec ? ec.message() : "a file of that name is in the way") << "\n";
        return 1;
    }
    // A new player every time: the run's own data folder starts empty, and nobody's progress is touched.
    const std::filesystem::path data = options.dataDir.value_or(options.out / "data");
    // A folder the caller names is only checked, and one that does not exist yet passes. The
    // default out/data is wiped, so repeated runs into the same report folder each start a new
    // game.
    if (options.dataDir) {
        if (std::filesystem::exists(data, ec) && !std::filesystem::is_empty(data, ec)) {
            std::cerr << "scullery bot: " << data.string()
                      << " is not empty: the bot plays a new game on a data folder of its own\n";
            return 1;
        }
    } else {
        std::filesystem::remove_all(data, ec);
    }
    std::filesystem::create_directories(data, ec);
    if (ec) {
        std::cerr << "scullery bot: cannot make the folder " << data.string() << ": " << ec.message() << "\n";
        return 1;
    }
    engine::log::Configure(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info, data.string(),
                           options.verbose);

    std::unique_ptr<engine::Backend> backend;
    if (options.config.window) {
        std::string error;
        backend = MakePlayerWindow(options.size.value_or(glm::ivec2(540, 1170)), "Scullery (bot)", error);
        if (!backend) {
            std::cerr << "scullery bot: cannot open a window: " << error << "\n";
            return 1;
        }
    } else {
        // Only the headless backend takes the fixed frame time.
        backend = std::make_unique<engine::HeadlessBackend>(options.frameTime,
                                                            options.size.value_or(glm::ivec2(1080, 2340)));
    }

    // A program of its own: the game's services start fresh, as in a new process, and go with the run.
    ResetGameSingletons();
    // Declared before the engine, so it is destroyed after the session, driver, runner and engine,
    // on early returns too. Moving it below them would reset the singletons while the engine still
    // stands.
    struct Reset {
        ~Reset() { ResetGameSingletons(); }
    } resetAtEnd;
    engine::EngineOptions eo;
    eo.dataDir = data;
    eo.assetsDir = options.assets;
    eo.seeded = true;
    eo.seed = options.seed;
    eo.screenSize = backend->ScreenSize();
    eo.fonts = ChooseFonts("");
    engine::Engine engine(eo);
    boot::RegisterAll(engine);
    engine.GetWorld().LoadScene("Startup");
    FrameRunner runner(engine, *backend);
    AutomationDriver driver(runner);
    std::ofstream trace;
    const std::filesystem::path tracePath = options.out / "actions.log";
    // Opened before play, so that a path that cannot be written ends the run at once and not after
    // hours of game time.
    if (options.trace) {
        trace.open(tracePath, std::ios::binary);
        if (!trace) {
            std::cerr << "scullery bot: cannot write " << tracePath.string() << "\n";
            return 1;
        }
    }
    BotConfig config = options.config;
    // The bot's rules share the engine's seed, replacing any seed the config carried.
    config.rules.seed = options.seed;
    BotSession session(runner, driver, config, trace.is_open() ? &trace : nullptr);
    session.Play();
    // No final state, report or statistics come from a failed engine.
    if (engine.Failed()) return engine.ExitStatus();
    // The state the run ended in, for a designer who wants to see what the bot left behind.
    const std::filesystem::path finalState = options.out / "final_state.json";
    const bool finalWritten = driver.WriteOrPrint(driver.DumpJson(), finalState.string());
    engine.Quit();  // as a player's game ends: the cabinet is saved
    bool written = finalWritten;
    if (!finalWritten) std::cerr << "scullery bot: cannot write " << finalState.string() << "\n";
    // The flush pushes buffered lines out, so a late write error shows here. It is only
    // remembered, so the report is still attempted before 1 is returned.
    if (options.trace && !(trace << std::flush)) {
        std::cerr << "scullery bot: cannot write " << tracePath.string() << "\n";
        written = false;
    }

    RunFacts facts;
    facts.seed = options.seed;
    facts.frameTime = options.config.window ? 0.0f : options.frameTime;
    if (!WriteReport(options.out, session, facts) || !written) return 1;
    const bool chart = DrawChart(options.out);
    // Problems do not change the exit status: a run that missed its targets but wrote its files
    // still returns 0.
    const std::vector<Problem> problems = ProblemsOf(CheckTargets(session), session.Found());
    if (stats) {
        stats->problems = problems;
        stats->wallSeconds = session.WallSeconds();
        stats->gameSeconds = session.GameSeconds();
        stats->frames = session.FramesRun();
        stats->level = session.Record().Level();
    }
    if (!options.quiet) {
        std::cout << "scullery bot: " << options.config.strategy << " played " << Clock(session.GameSeconds())
                  << " in " << static_cast<int>(session.WallSeconds()) << " s; level "
                  << session.Record().Level() << ", " << problems.size() << " problems; report in "
                  << (options.out / "report.md").string() << "\n";
        if (!chart)
            std::cout << "  (no progress.png: gnuplot is not installed; scripts/balance installs it)\n";
    }
    return 0;
}

}  // namespace scullery::bot
