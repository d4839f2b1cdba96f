#pragma once
// The cabinet: its drawers in authored order (the order of the save file's drawer records), at most one of
// them open at a time. On its first update it fills the drawers from the save record and brings back the
// cabinet baskets that were waiting to be filed.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "play/station_roles.h"

class DrawerItem;

class PlayState;
class Cabint : public engine::Cloneable<Cabint>, public ICabinet {
public:
    void Start() override;
    void OnDestroy() override;

    // Every drawer re-checks whether its price label may be shown (after a washer or drawer is bought).
    void UpdateUnlockType();
    // Drawer records the save held that no drawer has shown yet (the cabinet was closed at start-up, or the
    // drawer locked) go into their drawers once the cabinet is open and the drawer bought: from then on the
    // drawer alone is what the save keeps of it, so a sale is final. Called when either happens.
    void ShowKeptDrawers();
    // Closes the open drawer (its open animation runs backwards) and offers the sale if it is full enough.
    void CloseDrawer() override;
    // The drawers and the cabinet rail have been filled from the save record.
    bool Restored() const override { return m_restored; }
    std::vector<dataList> SavedRecords() const override;
    bool IsOpen() const override { return isOpen; }

    engine::Ref<engine::GameObject> m_CabintAni;  // animator with "柜子开门"
    std::vector<engine::Ref<DrawerItem>> Drawers;
    engine::Ref<engine::GameObject> DrawerAni;  // the drawers' animator: one state per drawer, named after it
    engine::Ref<DrawerItem> DrawerOnOpen;
    bool isOpen = false;

    std::shared_ptr<PlayState> play;  // set with the scene
private:
    // Logs the saved drawer pieces from record `from` on, which no drawer took.
    void ReportUnrestored(const std::vector<dataList>& records, size_t from, bool cabinetOpen) const;

    bool m_restored = false;
    int m_openedListener = 0;  // on GameDataEvents::CabinetOpened
};
