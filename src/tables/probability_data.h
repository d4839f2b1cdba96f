#pragma once
#include <string_view>

#include "tables/data_base.h"
#include "tables/probability_item.h"

class ProbabilityData : public DataBase<ProbabilityItem, ProbabilityData> {
public:
    static constexpr std::string_view kTableName = "ProbabilityData";
    // A position in the tableware table: a = uniform 1..99; the first position whose running sum of weights
    // exceeds a; 0 when none does (the leftover of weights below 100 falls on position 0). With no row for
    // GameData::UnlockStage: 0, and an error line.
    int GetProbabilityIndex() const;
    // The same for a given weight list and draw; the rule the game and the table checker share.
    static int IndexForDraw(const std::vector<float>& weights, int a);
};
