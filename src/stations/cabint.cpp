#include "stations/cabint.h"

#include "platform/engine.h"
#include "platform/prefs.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/cabinet_waiting.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "state/game_data_events.h"
#include "stations/drawer_item.h"
#include "tutorial/guide_event.h"

void Cabint::Start() {
    stations::PlayState(m_CabintAni.Get(), "柜子开门");
    ConfigerManager& saves = ConfigerManager::Instance();
    const auto& records = saves.myInventory.Cabint;
    // Drawer records are only trusted once the cabinet is open; before that every drawer starts empty.
    const bool restore = GameData::UnlockCabinet();
    for (size_t i = 0; i < Drawers.size(); ++i) {
        DrawerItem* drawer = Drawers[i].Get();
        if (!drawer) continue;
        const dataList* record = restore && i < records.size() ? &records[i] : nullptr;
        drawer->Init(record);
        if (record && !drawer->islock) saves.NoteDrawerShown(i);
    }
    ReportUnrestored(records, restore ? Drawers.size() : 0, restore);
    std::vector<CabinetWaitingPieces> overflow;
    if (!saves.myInventory.CabintBasket.empty() && play) overflow = saves.InitCabintBasket(*play);
    m_restored = true;
    // The level event that opens the cabinet during the run brings the kept drawer records in at once, so
    // the save it writes right after already holds them in their drawers.
    engine::Ref<Cabint> self(this);
    m_openedListener = GameDataEvents::Instance().CabinetOpened.AddListener([self] {
        if (Cabint* cabinet = self.Get()) cabinet->ShowKeptDrawers();
    });
    if (!overflow.empty()) {
        // The pieces the rail could not take wait in the store, and the file stops listing them, in one
        // transaction: a kill between the two would bring them back on the rail and waiting both.
        PlayState::Step together(play.get());
        for (const CabinetWaitingPieces& p : overflow)
            cabinet_waiting::Keep(p.wareID, p.wareType, p.num);
        if (play) play->NoteCabinetChanged();
    }
    // Pieces still waiting from the last run take whatever room the restored rail leaves.
    if (GameData::UnlockCabinet() && play) play->TakeWaitingPieces();
}

void Cabint::OnDestroy() {
    if (m_openedListener) GameDataEvents::Instance().CabinetOpened.RemoveListener(m_openedListener);
}

void Cabint::ShowKeptDrawers() {
    if (!GameData::UnlockCabinet()) return;
    ConfigerManager& saves = ConfigerManager::Instance();
    for (size_t i = 0; i < Drawers.size(); ++i) {
        DrawerItem* drawer = Drawers[i].Get();
        const dataList* kept = saves.UnshownDrawer(i);
        if (!drawer || !kept || drawer->islock) continue;
        drawer->TakeKept(*kept);
        saves.NoteDrawerShown(i);
    }
}

void Cabint::ReportUnrestored(const std::vector<dataList>& records, size_t from, bool cabinetOpen) const {
    long pieces = 0;
    for (size_t i = from; i < records.size(); ++i)
        for (int id : records[i].TablewareID)
            pieces += id != 0;
    if (pieces == 0) return;
    ConfigerManager::ReportRestore(
        cabinetOpen ? std::to_string(records.size()) + " drawers saved for a cabinet of " +
                          std::to_string(Drawers.size()) + ": the " + std::to_string(pieces) +
                          " pieces of the others are not shown, and the save keeps them"
                    : "the cabinet is not open: " + std::to_string(pieces) +
                          " saved drawer pieces are shown when it opens, and the save keeps them until then");
}

std::vector<dataList> Cabint::SavedRecords() const {
    std::vector<dataList> records;
    for (const auto& drawerRef : Drawers)
        if (const DrawerItem* drawer = drawerRef.Get()) records.push_back(drawer->SavedRecord());
    return records;
}

void Cabint::UpdateUnlockType() {
    for (const auto& drawer : Drawers)
        if (drawer) drawer->UpdateUnlockType();
}

void Cabint::CloseDrawer() {
    DrawerItem* drawer = DrawerOnOpen.Get();
    // Starts at the end of the state named after the drawer and plays at speed -1. With no open
    // drawer, only the flag is cleared.
    if (drawer) stations::PlayState(DrawerAni.Get(), drawer->GetGameObject()->Name(), 1.0f, -1.0f);
    isOpen = false;
    if (drawer) drawer->ShowSellBtn();
    if (GameData::GuideId() == 113)
        if (GuideEvent* guide = GuideEvent::Instance()) guide->CabinetSell();
}
