/*
 * Binds the two columns of a weight row; the weights stay as text until they are asked for.
 */
#include "tables/probability_item.h"

#include "tables/table_util.h"

const std::vector<TableField<ProbabilityItem>>& ProbabilityItem::Fields() {
    static const std::vector<TableField<ProbabilityItem>> fields = {
        TableColumn<&ProbabilityItem::UnlockStage>("UnlockStage"),
        TableColumn<&ProbabilityItem::ProbabilityTable>("ProbabilityTable"),
    };
    return fields;
}

// Splits the text anew and returns a separate vector on each call.
std::vector<float> ProbabilityItem::GetProbabilityTable() const {
    return TableUtil::FloatArray(ProbabilityTable);
}
