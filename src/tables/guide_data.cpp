/*
 * Looks up guides in the loaded table; registering a target writes into the store's own row, so a
 * later call for the same id replaces it.
 */
#include "tables/guide_data.h"

GuideInfo* GuideData::GetGuideInfo(int guideID, engine::GameObject* trans, bool isUI) {
    auto it = mKeyItemMap.find(guideID);
    if (it == mKeyItemMap.end()) return nullptr;
    GuideInfo& row = (*mItemArray)[it->second];
    row.trans = trans;
    row.noUI = !isUI;
    return &row;
}

bool GuideData::GetIsShowBG(int curGuideId) const {
    const GuideInfo* row = GetItem(curGuideId);
    return row && row->isShowBG == 0;
}
