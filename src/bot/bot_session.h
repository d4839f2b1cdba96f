#pragma once
// One run of the play bot on a booted game: look at the dump, let the player act through the finger, and
// record what happened, until the game time asked for is over.
#include <functional>
#include <memory>
#include <string>

#include "app/automation.h"
#include "app/frame_runner.h"
#include "bot/bot_finger.h"
#include "bot/bot_player.h"
#include "bot/bot_problems.h"
#include "bot/bot_recorder.h"

namespace scullery::bot {

struct BotConfig {
    std::string strategy = "diligent";  // "diligent", "casual" or "tutorial"
    double hours = 1.0;                 // of game time
    // How long the player looks on when there is nothing to do, before it looks again: a player's glance.
    // A casual player looks about once a second and lets a moment pass after each thing it does.
    float lookSeconds = 0.4f;
    float casualLookSeconds = 1.0f;
    float casualPauseSeconds = 0.4f;
    PlayRules rules;      // what the player may not do, and the seed of its chance
    bool window = false;  // a window run: the frame rate it holds is watched
    // Called after every whole hour of game time with the hours played (a benchmark samples memory there).
    std::function<void(int hours)> onGameHour;
};

class BotSession {
public:
    // trace, when given, receives a line for every gesture the player makes.
    BotSession(FrameRunner& runner, AutomationDriver& driver, BotConfig config,
               std::ostream* trace = nullptr);

    // Plays until the game time is over, the game quits, or the player has nothing left to play for.
    void Play();

    const BotConfig& Config() const { return m_config; }
    const Recorder& Record() const { return m_recorder; }
    const Problems& Found() const { return m_problems; }
    double WallSeconds() const { return m_wallSeconds; }
    long FramesRun() const { return m_frames; }
    double GameSeconds() const { return m_gameSeconds; }
    // Error-level lines the game wrote during the run, its own diagnostics included.
    long ErrorLines() const { return m_errorLines; }

private:
    FrameRunner& m_runner;
    AutomationDriver& m_driver;
    BotConfig m_config;
    Problems m_problems;
    Recorder m_recorder;
    Finger m_finger;
    std::unique_ptr<Player> m_player;
    double m_wallSeconds = 0.0;
    double m_gameSeconds = 0.0;
    long m_frames = 0;
    long m_errorLines = 0;
};

}  // namespace scullery::bot
