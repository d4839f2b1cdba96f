#include "stations/washer_machine.h"

#include "play/game_manager.h"
#include "play/item_manager.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/dishwasher_item.h"
#include "tables/washer_data.h"

void WasherMachine::Start() {
    const auto& rows = WasherData::Instance().GetAllItem();
    GameManager* gm = GameManager::Instance();
    for (size_t i = 0; i < Washers.size(); ++i) {
        DishwasherItem* washer = Washers[i].Get();
        if (!washer) continue;
        ItemManager::Instance().WasherItems.emplace_back(washer);
        if (i < rows.size()) {
            washer->InitItem(&rows[i], gm ? gm->m_DisinBasketParent : engine::Ref<engine::GameObject>{});
        } else {
            engine::log::Error("WasherMachine: no washer row for dishwasher " + std::to_string(i));
        }
        if (GameData::WasherNum() < static_cast<int>(i) + 1) washer->GetGameObject()->SetActive(false);
    }
    ShowChannelLids();
}

void WasherMachine::ShowChannelLids() {
    if (ChannelLid.size() > 0) stations::Show(ChannelLid[0], GameData::WasherNum() > 2);
    if (ChannelLid.size() > 1) stations::Show(ChannelLid[1], GameData::WasherNum() > 6);
}

void WasherMachine::UpdateUnlockType() {
    for (const auto& washer : Washers)
        if (washer) washer->UpdateUnlockType();
}
