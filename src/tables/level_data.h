#pragma once
#include <string_view>

#include "tables/data_base.h"
#include "tables/level_item.h"

class PlayState;

class LevelData : public DataBase<LevelItem, LevelData> {
public:
    static constexpr std::string_view kTableName = "LevelData";
    // The base Init; the stored level is then read into the table's range (state/stored_ranges.h).
    LoadStatus Init();
    // The cabinet opens (LevelEvent::UnlockCabinet) with this many pieces of this tableware row to file.
    static constexpr int kCabinetOpeningWare = 101;
    static constexpr int kCabinetOpeningPieces = 36;
    // Carries out the event of the level just completed (GameData::GameLevel - 1) on play's scene, inside
    // the step of the level-up. Makes scene objects, so it is defined with the play loop.
    void LevelUpEvent(PlayState& play);
};
