#pragma once
// The game's singletons live for the process; tests start each case from fresh ones.
#include "framework/game_map_manager.h"
#include "framework/r_framework.h"
#include "framework/resources_manager.h"
#include "play/item_manager.h"
#include "state/configer_manager.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/guide_data.h"
#include "tables/level_data.h"
#include "tables/probability_data.h"
#include "tables/tableware_data.h"
#include "tables/text_asset_manager.h"
#include "tables/washer_data.h"
#include "ui/window_manager.h"

inline void ResetFrameworkSingletons() {
    ResourcesManager::ResetInstance();
    TextAssetManager::ResetInstance();
    GameMapManager::ResetInstance();
    ConfigerManager::ResetInstance();
    WindowManager::ResetInstance();
    ItemManager::ResetInstance();
    WasherData::ResetInstance();
    DisinData::ResetInstance();
    TablewareData::ResetInstance();
    LevelData::ResetInstance();
    BasketData::ResetInstance();
    ProbabilityData::ResetInstance();
    CabinetData::ResetInstance();
    GuideData::ResetInstance();
    RFramework::ResetInstance();
}
