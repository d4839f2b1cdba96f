#pragma once
// The game booted headless into the play scene "GameStart", from a fresh install or as a restart.
#include <string>
#include <vector>

#include "play/game_manager.h"
#include "play/play_state.h"
#include "support/game_harness.h"

namespace play_test {

class PlayFixture : public testing_support::GameFixture {
protected:
    void BootPlay(const std::vector<Pref>& prefs = {}, uint64_t seed = 1);
    GameManager& Game() { return *GameManager::Instance(); }
    PlayState& Items() { return testing_support::ThePlay(); }
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds);
    // The next BootPlay starts from a fresh install (a new data folder) instead of a restart.
    void NewInstall() { m_dataDir = m_dir.Path() / ("data" + std::to_string(++m_installs)); }

private:
    int m_installs = 0;
};

}  // namespace play_test
