#pragma once
#include <string_view>

#include "tables/data_base.h"
#include "tables/level_item.h"

class LevelData : public DataBase<LevelItem, LevelData> {
  public:
    static std::string_view TableName() { return "LevelData"; }
    // Carries out the event of the level just completed (GameData::GameLevel - 1). Makes scene objects, so
    // it is defined with the play loop.
    void LevelUpEvent();
};
