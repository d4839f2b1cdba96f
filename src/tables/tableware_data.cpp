/*
 * Picks a basket's kind by drawing and refusing: ProbabilityData gives a row index, the colour
 * limits may refuse that row, and a scan of the table supplies the fallback once the draws run
 * out.
 */
#include "tables/tableware_data.h"

#include "platform/log.h"
#include "state/game_data.h"
#include "tables/probability_data.h"

const TablewareItem* TablewareData::GetItemRandom(int pupBaskets, int grayBaskets) const {
    const auto& rows = GetAllItem();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        int i = ProbabilityData::Instance().GetProbabilityIndex();
        // The index is a position in table order, not a DirtyID; one outside the table still uses
        // up a draw.
        if (i < 0 || i >= static_cast<int>(rows.size())) continue;
        const TablewareItem& row = rows[i];
        // With 2 such washers unlocked, pupBaskets 1 lets a purple row through and 2 refuses it.
        if (row.WashColor() == WasherColor::Purple && pupBaskets >= GameData::UnlockPupWasherNum()) continue;
        if (row.WashColor() == WasherColor::Gray && grayBaskets >= GameData::UnlockGrayWasherNum()) continue;
        return &row;
    }
    for (const TablewareItem& row : rows)
        if (row.WashColor() == WasherColor::Ordinary) {
            engine::log::Error("No kind could be drawn for UnlockStage " +
                               std::to_string(GameData::UnlockStage()) + "; using " +
                               std::to_string(row.DirtyID));
            return &row;
        }
    engine::log::Error("TablewareData has no row with WashType 1");
    return rows.empty() ? nullptr : &rows.front();
}
