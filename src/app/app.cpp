/*
 * Turns the command line into one run of the program and its exit status. The tool commands return
 * early. A game run takes the lock on the data folder, builds the engine in a task while the
 * backend opens, then joins the two and loads the first scene. Frames then come from a script or
 * from a plain loop, and an orderly end takes the screenshot before it quits the engine.
 */
#include "app/app.h"

#include <future>
#include <iostream>
#include <memory>

#include "app/app_backend.h"
#include "app/automation.h"
#include "app/check_tables.h"
#include "app/fonts.h"
#include "app/frame_runner.h"
#include "app/options.h"
#include "app/save_show.h"
#include "boot/boot.h"
#include "platform/engine.h"
#include "platform/instance_lock.h"
#include "platform/prefs.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "ui/ui_settings.h"

namespace scullery {

namespace {

// The type text picks the setter, and an entry with any other type sets nothing. Called before the
// content is registered, so that registration already finds the overridden values.
void ApplyPrefOverrides(engine::PreferenceStore& prefs, const std::vector<PrefOverride>& overrides) {
    for (const PrefOverride& p : overrides) {
        if (p.type == "int") prefs.SetInt(p.key, std::stoi(p.value));
        if (p.type == "float") prefs.SetFloat(p.key, std::stof(p.value));
        if (p.type == "string") prefs.SetString(p.key, p.value);
    }
}

}  // namespace

int RunApp(int argc, char** argv, BotCommand bot) {
    int status = 0;
    std::optional<AppOptions> parsed = ParseOptions(argc, argv, status);
    if (!parsed) return status;
    const AppOptions& o = *parsed;

    const std::filesystem::path executable =
        argc > 0 ? std::filesystem::path(argv[0]) : std::filesystem::path();
    const std::filesystem::path assets =
        o.assetsDir ? *o.assetsDir : engine::Storage::DefaultAssetsDir(executable, SCULLERY_SOURCE_ASSETS);
    // The tools and the bot return here, before this function locks the data folder or sets up the
    // log.
    if (o.command == AppOptions::Command::CheckTables)
        return RunCheckTables(o.commandPath.empty() ? assets : o.commandPath);
    if (o.command == AppOptions::Command::SaveShow) return RunSaveShow(o.commandPath);
    if (o.command == AppOptions::Command::Bot) {
        if (bot) return bot(o, assets);
        std::cerr << "scullery: this build has no play bot\n";
        return 1;
    }

    engine::EngineOptions eo;
    eo.dataDir = o.dataDir ? *o.dataDir : engine::Storage::DefaultDataDir();
    eo.assetsDir = assets;
    eo.seeded = o.seed.has_value();
    eo.seed = o.seed.value_or(0);
    eo.fonts = ChooseFonts(o.fontPath);
    // Two games on one folder would each write the store and the save file over the other's.
    const engine::InstanceLock lock(eo.dataDir);
    // A refused start returns before the log is configured on the folder the other game is using.
    // A lock that merely could not be taken is logged below, and the game goes on.
    if (lock.HeldElsewhere()) {
        std::cerr << "scullery: another scullery is already running on the data folder "
                  << eo.dataDir.string();
        if (lock.OtherProcess() > 0) std::cerr << " (process " << lock.OtherProcess() << ")";
        std::cerr << "\n";
        return 1;
    }
    engine::log::Configure(o.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info, eo.dataDir.string());
    if (!lock.Held())
        engine::log::Error("Cannot lock the data folder: " + lock.Error() +
                           "; a second game on it is not stopped");

    // The engine and the game's content need no window: they are built while the window opens, which is
    // most of the wait for the first frame. The engine learns the window's size once it is open.
    UiSettings::Instance().cheats = o.cheats;
    // The task holds eo and o by reference, so both must outlive it and stay unchanged until
    // get(). If the window fails to open, the early return is still sound: the future of an async
    // task waits for it in its destructor, while eo and o are alive.
    std::future<std::unique_ptr<engine::Engine>> built = std::async(BesideTheWindow(), [&eo, &o] {
        auto engine = std::make_unique<engine::Engine>(eo);
        ApplyPrefOverrides(engine->Prefs(), o.prefs);
        boot::RegisterAll(*engine);
        return engine;
    });
    std::string error;
    std::unique_ptr<engine::Backend> backend = MakeBackend(o, error);
    if (!backend) {
        std::cerr << "scullery: cannot open a window: " << error << "\n"
                  << "  run headless with --headless, or offscreen with SDL_VIDEODRIVER=offscreen\n";
        return 1;
    }
    // The window shows the game's colour at once; the content is built behind it.
    backend->PresentSplash();
    const bool reportStartup = backend->HasWindow() && (o.reportStartup || o.frames == 1);
    if (reportStartup) ReportStartup(std::cout, "first_frame");

    // get() waits for the task and rethrows what it threw. The engine is declared after the
    // backend and the lock, so it is destroyed before them and the folder stays locked until the
    // engine is gone.
    const std::unique_ptr<engine::Engine> owned = built.get();
    engine::Engine& engine = *owned;
    engine.GetInput().SetScreenSize(backend->ScreenSize());
    engine::World& world = engine.GetWorld();
    const std::string first = !o.scene.empty() ? o.scene : "Startup";
    if (!world.HasScene(first)) {
        std::cerr << "scullery: there is no scene '" << first << "'\n";
        return 1;
    }
    world.LoadScene(first);

    FrameRunner runner(engine, *backend);
    int exitStatus = 0;
    if (!o.script.empty()) {
        AutomationDriver driver(runner);
        exitStatus = driver.RunFile(o.script);
    } else {
        bool playReported = false;
        // A negative frame count means no limit; with 3, the loop runs while 0, 1 or 2 frames are
        // done.
        while (!engine.QuitRequested() && (o.frames < 0 || runner.FramesRun() < o.frames)) {
            runner.Frame();
            if (!reportStartup) continue;
            if (runner.FramesRun() == 1) ReportStartup(std::cout, "first_scene_frame");
            // With a first scene other than Startup, the first frame drawn already counts as play.
            // The wait comes before the report so that the time includes presenting the frame.
            if (runner.SceneDrawn() != "Startup" && !playReported) {
                playReported = true;
                backend->WaitUntilPresented();
                ReportStartup(std::cout, "first_play_frame");
            }
        }
    }
    // A failed engine's own status replaces the script's, and neither the screenshot nor Quit
    // below is reached.
    if (engine.Failed()) return engine.ExitStatus();
    if (!o.screenshot.empty()) {
        const std::string shot = backend->Screenshot(o.screenshot);
        if (!shot.empty()) {
            std::cerr << "scullery: --screenshot: " << shot << "\n";
            // A script's failure status is kept; only a run that was fine so far turns into 1.
            if (exitStatus == 0) exitStatus = 1;
        }
    }
    engine.Quit();  // the quit callbacks save what the player owns
    return exitStatus;
}

}  // namespace scullery
