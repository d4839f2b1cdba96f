#pragma once
#include <string>
#include <string_view>

#include "tables/data_base.h"
#include "tables/guide_info.h"

class GuideData : public DataBase<GuideInfo, GuideData> {
public:
    static constexpr std::string_view kTableName = "GuideData";
    // The row with that key, its target set to trans and noUI to !isUI; nullptr (no change) without a row.
    GuideInfo* GetGuideInfo(int guideID, engine::GameObject* trans, bool isUI);
    // True exactly when the row's isShowBG is 0; false for a missing row.
    bool GetIsShowBG(int curGuideId) const;
    // No guide names an event or a click action, and none is chained to another.
    std::string GetEvent(int /*curGuideId*/) const { return {}; }
    std::string GetClickAction(int /*curGuideId*/) const { return {}; }
    int GetNextID(int /*curGuideId*/) const { return 0; }
};
