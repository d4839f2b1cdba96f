/*
 * Binds the guide table's columns to the row's members and converts the offset texts to vectors on
 * request.
 */
#include "tables/guide_info.h"

#include "tables/table_util.h"

const std::vector<TableField<GuideInfo>>& GuideInfo::Fields() {
    // Columns are matched by name, so the order here is free. The members trans and noUI have no
    // entry, which leaves them at their defaults after parsing.
    static const std::vector<TableField<GuideInfo>> fields = {
        TableColumn<&GuideInfo::guideID>("guideID"),
        TableColumn<&GuideInfo::guideText>("guideText"),
        TableColumn<&GuideInfo::textSize>("textSize"),
        TableColumn<&GuideInfo::textOffset>("textOffset"),
        TableColumn<&GuideInfo::isShowBG>("isShowBG"),
        TableColumn<&GuideInfo::showType>("showType"),
        TableColumn<&GuideInfo::maskType>("maskType"),
        TableColumn<&GuideInfo::hasFinger>("hasFinger"),
        TableColumn<&GuideInfo::fingerOffset>("fingerOffset"),
        TableColumn<&GuideInfo::fingerType>("fingerType"),
        TableColumn<&GuideInfo::nextID>("nextID"),
    };
    return fields;
}

// The text is parsed again on each call; the row stores no vector.
glm::vec3 GuideInfo::TextOffset() const {
    return TableUtil::StringToVector3(textOffset);
}
glm::vec3 GuideInfo::FingerOffset() const {
    return TableUtil::StringToVector3(fingerOffset);
}
