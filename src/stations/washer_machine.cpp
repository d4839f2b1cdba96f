/*
 * Pairs scene washers with table rows by list position at start, then shows or hides washers and
 * covers by the stored washer count; covers and price labels can also be refreshed later.
 */
#include "stations/washer_machine.h"

#include "play/game_manager.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "state/station_layout.h"
#include "stations/dishwasher_item.h"
#include "tables/washer_data.h"

void WasherMachine::Start() {
    const auto& rows = WasherData::Instance().GetAllItem();
    GameManager* gm = SceneOf(play);
    for (size_t i = 0; i < Washers.size(); ++i) {
        DishwasherItem* washer = Washers[i].Get();
        // An empty slot still uses up its index, so the washers after it keep their own rows.
        if (!washer) continue;
        if (play) play->AddWasher(engine::Ref<DishwasherItem>(washer));
        if (i < rows.size()) {
            washer->InitItem(&rows[i], gm ? gm->m_DisinBasketParent : engine::Ref<engine::GameObject>{});
        } else {
            engine::log::Error("No washer row for dishwasher " + std::to_string(i));
        }
        // With 2 places, washer 2 gives 2 < 3 and is hidden, though it is already registered and
        // bound.
        if (GameData::WasherNum() < static_cast<int>(i) + 1) washer->GetGameObject()->SetActive(false);
    }
    ShowChannelLids();
}

void WasherMachine::ShowChannelLids() {
    const int places = GameData::WasherNum();
    for (size_t i = 0; i < ChannelLid.size() && i < station_layout::kChannelLids; ++i)
        stations::Show(ChannelLid[i], station_layout::ChannelLidShown(static_cast<int>(i), places));
}

void WasherMachine::UpdateUnlockType() {
    for (const auto& washer : Washers)
        if (washer) washer->UpdateUnlockType();
}
