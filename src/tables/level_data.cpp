/*
 * Passes on the level row count after a successful load; a missing table gives 0.
 */
#include "tables/level_data.h"

#include "state/stored_ranges.h"

LoadStatus LevelData::Init() {
    LoadStatus status = DataBase::Init();
    if (status) StoredRanges::Instance().SetLevelRows(GetAllCount());
    return status;
}
