/*
 * Finds a washer's row by id and answers with the previous row's unlock state.
 */
#include "tables/washer_data.h"

bool WasherData::CanUnlock(int washerID) const {
    const auto& rows = GetAllItem();
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].WasherID == washerID) return rows[i - 1].isUnlock();
    return false;
}
