#pragma once
// The game booted headless from a fresh install, with a small stations scene of its own in place of the
// play scene: the object pool with the basket and piece templates, three rails, three dishwashers, two
// disinfection machines (one line of six ports), and a cabinet of three drawers. Everything lies flat under
// an orthographic camera looking straight down, so every station has its own spot on the screen and the
// tests reach it with the automation driver's taps, presses and slides.
#include <string>
#include <vector>

#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "support/game_harness.h"

namespace stations_test {

class StationsFixture : public testing_support::GameFixture {
protected:
    // Boots (prefs as `--pref` would write them) and builds the stations scene.
    void BootStations(const std::vector<Pref>& prefs = {});
    // Quits as the application would and boots again on the same data folder.
    void Restart(const std::vector<Pref>& prefs = {});
    void Run(float seconds);  // frames of 1/60 s

    GameManager& Game() { return *GameManager::Instance(); }
    PlayState& Items() { return testing_support::ThePlay(); }
    DishwasherItem& Washer(int i);
    SterilizerItem& Port(int i);  // port i of line 1
    DisinfectionItem& Machine(int i);
    DrawerItem& Drawer(int i);
    Cabint& Cabinet();

    static std::string WasherPath(int i) { return "Scene/Washers/Row/Washer[" + std::to_string(i) + "]"; }
    static std::string PortPath(int i);
    static std::string MachinePath(int i) { return "Scene/DisinArea/Machine[" + std::to_string(i) + "]"; }
    static std::string DrawerPath(int i) { return "Scene/Cabinet/Drawer[" + std::to_string(i) + "]"; }
    static std::string SlotPath(int drawer, int slot) {
        return DrawerPath(drawer) + "/Slot[" + std::to_string(slot) + "]/Hit";
    }
    static std::string SellPath(int drawer) { return DrawerPath(drawer) + "/SellBtn"; }
    std::string BasketPath(const BasketItem& basket) const;

    // A disinfection basket of that tableware on the disinfection rail, laid out and selected as the
    // disinfection view would.
    BasketItem* AddDisinBasket(int dirtyID, TablewareType look = TablewareType::Normal);
    // Places a piece of that tableware on port i (through a press), from a fresh disinfection basket.
    void PlaceOn(int port, int dirtyID, TablewareType look = TablewareType::Normal);
    // Runs until port i's piece is done.
    void RunUntilDone(int port);
    int Haptics() const;

private:
    void BuildScene();
};

}  // namespace stations_test
