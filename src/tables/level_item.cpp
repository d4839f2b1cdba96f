/*
 * Binds the level table's columns to the row's members. The icon and count lists stay in the row
 * as raw text and are split only when asked for.
 */
#include "tables/level_item.h"

#include "tables/table_util.h"

const std::vector<TableField<LevelItem>>& LevelItem::Fields() {
    static const std::vector<TableField<LevelItem>> fields = {
        TableColumn<&LevelItem::Level>("Level"),         TableColumn<&LevelItem::Experience>("Experience"),
        TableColumn<&LevelItem::IconName>("IconName"),   TableColumn<&LevelItem::EventNum>("EventNum"),
        TableColumn<&LevelItem::UnlockNum>("UnlockNum"), TableColumn<&LevelItem::Describe>("Describe"),
    };
    return fields;
}

// Builds a new vector on each call, so a caller in a loop should keep the result.
std::vector<std::string> LevelItem::IconNames() const {
    return TableUtil::StringArray(IconName);
}
std::vector<int> LevelItem::UnlockNums() const {
    return TableUtil::IntArray(UnlockNum);
}
