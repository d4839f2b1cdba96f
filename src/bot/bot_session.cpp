/*
 * Runs the bot's play loop: each turn reads the driver's state dump into an observation, passes
 * error lines and that observation to the recorder, and then lets the player act on the same
 * observation. The player's gestures go through the finger, whose complaints land in the problem
 * list that the recorder and the player are also given. The run's totals are set only when Play
 * reaches its end.
 */
#include "bot/bot_session.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "bot/bot_observation.h"

namespace scullery::bot {

namespace {

using Clock = std::chrono::steady_clock;

// A window holds 60 frames a second; over a whole minute a little timer jitter is allowed.
constexpr double kWindowFps = 57.0;
constexpr double kFpsWindowSeconds = 60.0;
// After the tutorial player's last card it looks on a little longer, in case another card comes.
constexpr double kAfterLastCard = 60.0;

}  // namespace

// Members are built in the order the header declares them, and the player has to come last: it is
// handed the finger and the problem list by reference.
BotSession::BotSession(FrameRunner& runner, AutomationDriver& driver, BotConfig config, std::ostream* trace)
    : m_runner(runner),
      m_driver(driver),
      m_config(std::move(config)),
      m_recorder(m_problems),
      m_finger(
          driver,
          [this](const std::string& aim, const std::string& what) {
              m_problems.Flag("press", aim, "a press on '" + aim + "': " + what, m_driver.GameTime());
          },
          trace),
      m_player(MakePlayer(m_config.strategy, m_finger, m_problems, m_config.rules)) {
    m_recorder.WatchStations(m_config.strategy == "diligent");
}

void BotSession::Play() {
    if (!m_player) return;
    const auto wallStart = Clock::now();
    const double gameStart = m_driver.GameTime();
    const double end = gameStart + m_config.hours * 3600.0;
    const int startFrames = m_runner.FramesRun();
    auto fpsMark = wallStart;
    int fpsFrames = startFrames;
    double finishedAt = -1.0;
    size_t errorCursor = 0;
    int hoursReported = 0;
    Observation o;
    while (m_driver.GameTime() < end && !m_runner.Engine().QuitRequested()) {
        o = ReadObservation(m_driver.DumpState(false));
        for (const std::string& line : m_driver.ErrorsSince(errorCursor)) {
            ++m_errorLines;
            m_recorder.ErrorLine(line, o.time);
        }
        m_recorder.Observe(o);
        if (m_player->Finished(o)) {
            if (finishedAt < 0.0) finishedAt = o.time;
            if (o.time - finishedAt > kAfterLastCard) break;
        }
        const double before = m_driver.GameTime();
        const bool acted = m_player->Act(o);
        m_recorder.Acted(acted, before, m_driver.GameTime());
        // A casual player pauses after every turn; the others look again at once after acting and
        // wait only when they did nothing.
        if (m_config.strategy == "casual")
            m_driver.Wait(acted ? m_config.casualPauseSeconds : m_config.casualLookSeconds);
        else if (!acted)
            m_driver.Wait(m_config.lookSeconds);
        const int hours = static_cast<int>((m_driver.GameTime() - gameStart) / 3600.0);
        // One turn can cross more than one hour: with one hour reported and hours at 3, this calls
        // onGameHour(2) and then onGameHour(3).
        for (; hoursReported < hours; ++hoursReported)
            if (m_config.onGameHour) m_config.onGameHour(hoursReported + 1);

        if (m_config.window) {
            const auto now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - fpsMark).count();
            // Measured in real seconds, not game time: 3300 frames in 60 seconds give 55, below
            // 57, and are flagged.
            if (seconds >= kFpsWindowSeconds) {
                const double fps = (m_runner.FramesRun() - fpsFrames) / seconds;
                if (fps < kWindowFps)
                    m_problems.Flag("frame rate", "the window",
                                    "the window held " + std::to_string(static_cast<int>(fps)) +
                                        " frames a second over a minute of play",
                                    o.time);
                fpsMark = now;
                fpsFrames = m_runner.FramesRun();
            }
        }
    }
    // The loop can end right after an action, so the state is read once more for the recorder to
    // see before it finishes.
    o = ReadObservation(m_driver.DumpState(false));
    m_recorder.Observe(o);
    m_recorder.Finish(o);
    m_wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    m_gameSeconds = m_driver.GameTime() - gameStart;
    m_frames = m_runner.FramesRun() - startFrames;
}

}  // namespace scullery::bot
