#pragma once
// The shipped play scene with the cabinet in view: a player past the tutorials who has opened the cabinet
// and bought its cup and cutlery drawers, starting from a save file of the test's choosing. Everything a
// player does goes through the automation driver's presses at the screen points of the scene's objects.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "state/player_data.h"
#include "stations/drawer_item.h"
#include "support/shipped_scene_fixture.h"
#include "tables/game_types.h"

namespace stations_test {

// The shipped cabinet's drawers in their save order: the cup and cutlery drawers are the fifth and sixth.
inline constexpr int kCup = 4;
inline constexpr int kCutlery = 5;

// A save with these drawer records (by drawer index; the others empty) and waiting baskets.
PlayerData Inventory(const std::vector<std::pair<int, std::vector<int>>>& drawers,
                     const std::vector<basket>& baskets);

class CabinetSceneFixture : public testing_support::ShippedSceneFixture {
public:
    using GameFixture::Pref;

protected:
    // Starts the program on the data folder as it is (prefs: kPrefs, then extraPrefs over them).
    void StartGame(const std::vector<Pref>& extraPrefs = {});
    // Writes the save file first.
    void StartGame(const PlayerData& saved, const std::vector<Pref>& extraPrefs = {});
    // The same, then switches to the cabinet with the main window's buttons.
    void StartAtCabinet(const PlayerData& saved, const std::vector<Pref>& extraPrefs = {});
    // Quits as the application would and starts again on the same data folder, the cabinet in view.
    void RestartAtCabinet();
    void WriteSave(const PlayerData& saved);
    // The save file as it is on disk now.
    PlayerData ReadSave();
    std::filesystem::path SaveFile() const { return DataDir() / "game_SaveGame" / "Inventory.txt"; }

    void Run(float seconds) { Driver().Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    nlohmann::json Dump() { return nlohmann::json::parse(Driver().DumpJson()); }
    std::string MainButton(const std::string& field);

    DrawerItem& Drawer(int index);
    nlohmann::json DrawerDump(int index) { return Dump()["drawers"][index]; }
    std::string SlotPath(int drawer, int slot);
    // Taps the drawer open and waits until it stands in front of the camera.
    void OpenDrawer(int drawer);
    // Closes the open drawer with the main window's close button.
    void CloseDrawer();
    // Taps the drawer's sell button; the gold it paid.
    int Sell(int drawer);
    // The screen point of every slot of the drawer, taken while it is open.
    std::vector<glm::vec2> SlotPoints(int drawer);
    // A tap at a screen point, as a finger makes it whether the slot's collider is shown or not.
    void TapAt(glm::vec2 point);
    // Pieces waiting on the cabinet rail, by the dump.
    int RailPieces();

    static const std::vector<Pref> kPrefs;

private:
    void ToCabinet();
};

}  // namespace stations_test
