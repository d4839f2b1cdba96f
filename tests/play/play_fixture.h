#pragma once
// The game booted headless into the play scene, from a fresh install. Until the authored play scene
// exists, a small stand-in scene with the same references is built here: the object pool with a basket
// template and the piece templates, three rails, the dishwasher row, one disinfection machine, cameras and
// the driver.
#include <string>
#include <vector>

#include "play/game_manager.h"
#include "play/item_manager.h"
#include "support/game_harness.h"

namespace play_test {

class PlayFixture : public testing_support::GameFixture {
protected:
    // Boots, and builds the stand-in scene when the play scene holds no GameManager.
    void BootPlay(const std::vector<Pref>& prefs = {}, uint64_t seed = 1);
    GameManager& Game() { return *GameManager::Instance(); }
    ItemManager& Items() { return ItemManager::Instance(); }
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds);
    bool BuiltStandIn() const { return m_standIn; }
    // The next BootPlay starts from a fresh install (a new data folder) instead of a restart.
    void NewInstall() { m_dataDir = m_dir.Path() / ("data" + std::to_string(++m_installs)); }

private:
    void BuildStandIn();
    bool m_standIn = false;
    int m_installs = 0;
};

}  // namespace play_test
