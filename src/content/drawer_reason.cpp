#include "content/drawer_reason.h"

#include "content/face_camera.h"
#include "content/pop_notice.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/drawer_item.h"
#include "tables/cabinet_data.h"
#include "tables/cabinet_item.h"
#include "tables/washer_data.h"
#include "tables/washer_item.h"

namespace content {

std::string DrawerReason::Reason(const DrawerItem& drawer) {
    const CabinetItem* row = drawer.m_itemData;
    if (!drawer.islock || !row || CabinetData::Instance().CanUnlock(row->DrawerID)) return {};
    // While a drawer is open its tray stands over the others: their words would lie across its slots.
    if (const Cabint* cabinet = drawer.m_cabint.Get(); cabinet && cabinet->isOpen) return {};
    // The washer first: it is bought in another room, where the player would not think to look.
    const WasherItem* washer = WasherData::Instance().GetItem(row->UnlockCondition);
    if (washer && !washer->isUnlock()) return "First buy\n" + washer->Name;
    const CabinetItem* before = CabinetData::Instance().GetItem(row->Precondition);
    if (before && !before->isUnlock()) return "First buy the\n" + before->Name;
    return {};
}

void DrawerReason::HintWhenEmpty(const DrawerItem& drawer) {
    const Cabint* cabinet = drawer.m_cabint.Get();
    const bool open = cabinet && cabinet->isOpen && cabinet->DrawerOnOpen.Get() == &drawer;
    const bool opened = open && !m_open;
    m_open = open;
    if (!opened || !drawer.play) return;
    // Opening chose the rail's basket of the drawer's kind, if one waits.
    const BasketItem* basket = drawer.play->m_CabintSelectBasket();
    if (basket && basket->m_type == drawer.m_type) return;
    PopNotice::Look look = TipLook(quad, plate, 0.2f);
    look.seconds = kNothingSeconds;
    look.chars = 26;
    // Over the empty slots, square to the camera: the open drawer turns its tray up to the player.
    engine::Transform* tray = GetTransform()->Find("Tray");
    engine::GameObject* hint =
        PopNotice::Show(tray ? *tray : *GetTransform(), kNothingName, kNothingText,
                        glm::vec3(0.0f, 0.6f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), look);
    if (hint && !hint->GetComponent<FaceCamera>()) hint->AddComponent<FaceCamera>();
}

void DrawerReason::Update() {
    const auto* drawer = GetGameObject()->GetComponent<DrawerItem>();
    if (drawer) HintWhenEmpty(*drawer);
    engine::GameObject* label = GetGameObject()->Find("lockObj/Reason");
    if (!drawer || !label) return;
    std::string words = Reason(*drawer);
    if (words == m_shown) return;
    m_shown = std::move(words);
    label->SetActive(!m_shown.empty());
    if (auto* text = label->GetComponent<engine::TextLabel>()) text->text = m_shown;
}

}  // namespace content
