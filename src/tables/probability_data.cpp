/*
 * Picks a tableware position at random: the current UnlockStage selects a row, its weight text is
 * split, and one draw is walked along the running sum.
 */
#include "tables/probability_data.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_data.h"
#include "tables/table_util.h"

int ProbabilityData::IndexForDraw(const std::vector<float>& weights, int a) {
    float sum = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With weights 30, 50, 20 and a = 30, the sum 30 is not greater, 80 is, so position 1
        // wins.
        if (sum > static_cast<float>(a)) return static_cast<int>(i);
    }
    return 0;
}

int ProbabilityData::GetProbabilityIndex() const {
    const ProbabilityItem* row = GetItem(GameData::UnlockStage());
    if (!row) {
        engine::log::Error("ProbabilityData has no row for UnlockStage " +
                           std::to_string(GameData::UnlockStage()));
        return 0;
    }
    int a = engine::Engine::Get().GetRandom().Range(1, 100);
    return IndexForDraw(TableUtil::FloatArray(row->ProbabilityTable), a);
}
