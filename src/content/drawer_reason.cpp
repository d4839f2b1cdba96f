#include "content/drawer_reason.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "stations/drawer_item.h"
#include "tables/cabinet_data.h"
#include "tables/cabinet_item.h"
#include "tables/washer_data.h"
#include "tables/washer_item.h"

namespace content {

std::string DrawerReason::Reason(const DrawerItem& drawer) {
    const CabinetItem* row = drawer.m_itemData;
    if (!drawer.islock || !row || CabinetData::Instance().CanUnlock(row->DrawerID)) return {};
    // The washer first: it is bought in another room, where the player would not think to look.
    const WasherItem* washer = WasherData::Instance().GetItem(row->UnlockCondition);
    if (washer && !washer->isUnlock()) return "First buy\n" + washer->Name;
    const CabinetItem* before = CabinetData::Instance().GetItem(row->Precondition);
    if (before && !before->isUnlock()) return "First buy the\n" + before->Name;
    return {};
}

void DrawerReason::Update() {
    const auto* drawer = GetGameObject()->GetComponent<DrawerItem>();
    engine::GameObject* label = GetGameObject()->Find("lockObj/Reason");
    if (!drawer || !label) return;
    std::string words = Reason(*drawer);
    if (words == m_shown) return;
    m_shown = std::move(words);
    label->SetActive(!m_shown.empty());
    if (auto* text = label->GetComponent<engine::TextLabel>()) text->text = m_shown;
}

}  // namespace content
