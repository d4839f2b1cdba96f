#pragma once
// The spawn weights in force at one stage of progress: a row of "ProbabilityData" (key UnlockStage).
#include <string>
#include <vector>

#include "tables/table_field.h"

class ProbabilityItem {
public:
    int UnlockStage = 0;           // key: 501 at the start, then the WasherID unlocked last
    std::string ProbabilityTable;  // percent weights "w0|w1|...", weight i for tableware row i (file order)

    int Key() const { return UnlockStage; }
    static const std::vector<TableField<ProbabilityItem>>& Fields();
    std::vector<float> GetProbabilityTable() const;
};
