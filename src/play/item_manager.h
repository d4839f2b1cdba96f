#pragma once
// The routing of baskets between the three rails (wash, disinfection, cabinet) and the stations. It keeps
// the rails as ordered lists, remembers the selected basket of each rail, picks the victims of the
// breakdown timers, finds a run of free sterilizer ports for a piece that needs several, and fills the
// cabinet's save record. No per-frame work: everything happens in calls from play.
//
// Entries are checked handles: a basket or station destroyed with its scene reads as absent. The lists are
// emptied by Clear() when a new play scene builds its opening layout. The stations sit above play: their
// classes are only declared here, and the routing reaches them through play/station_roles.h.
#include <map>
#include <vector>

#include "framework/singleton.h"
#include "platform/object.h"
#include "tables/game_types.h"

namespace engine {
class GameObject;
}
class BasketItem;
class DishwasherItem;
class SterilizerItem;
class TablewareItem;

class ItemManager : public Singleton<ItemManager> {
public:
    // The cabinet rail's slots: hundreds of pieces waiting, many times what the drawers take at once. The
    // bound holds in play and in the restore alike, so that a saved rail always comes back whole.
    static constexpr size_t kCabinetRailSlots = 100;

    std::vector<engine::Ref<DishwasherItem>> WasherItems;                   // washer-table order
    std::map<int, std::vector<engine::Ref<SterilizerItem>>> SterilizerDic;  // line -> ports in index order
    std::vector<engine::Ref<SterilizerItem>> UnlockSterilizer;              // every unlocked port
    std::vector<engine::Ref<BasketItem>> BasketItems;  // every wash and disinfection basket in play
    std::vector<engine::Ref<BasketItem>> WashBasket;   // the wash rail in slot order, locked ones too
    std::vector<engine::Ref<BasketItem>> DisinBasket;
    std::vector<engine::Ref<BasketItem>> CabinetBasket;
    engine::Ref<BasketItem> m_WashSelectBasket;    // the one a dishwasher takes when tapped
    engine::Ref<BasketItem> m_DisinSelectBasket;   // the one the sterilizers take pieces from
    engine::Ref<BasketItem> m_CabintSelectBasket;  // the one the drawer slots take pieces from
    int pupBasketNum = 0;                          // baskets in play whose load needs a purple washer
    int grayBasketNum = 0;                         // the same for the gray washer

    // Forgets every list, selection and count (a new play scene starts from nothing).
    void Clear();

    // Makes basketItem the selection of the rail in view (GameManager::InterfaceNum); the previous one loses
    // its selected look. The caller gives basketItem its look.
    void SelectBasket(BasketItem* basketItem);
    // One new unlocked basket with a random load arrives on the wash rail, before the locked ones.
    void SetBasketToWash(engine::GameObject* parent);
    // Takes the selected wash basket off the rail into basketOnWash (left unchanged when none is selected),
    // closes the gap and re-chooses the selection. Pauses arrivals (GameManager::CreatBasket).
    void SetBasketToDisin(engine::Ref<BasketItem>& basketOnWash);
    // Lay out a rail at once and select its first basket (the view switched to it).
    void SetDisinBasketPos();
    void SetCabinetBasketPos();
    // One disinfected piece joins an open cabinet basket of the same clean kind and look, or a new one.
    // False (nothing changed) when it needs a new basket and the cabinet rail is full.
    bool SetBasketToCabinet(const TablewareItem* itemData, TablewareType wareType);
    // Whether SetBasketToCabinet would take that piece now (a basket of its kind with room, or a free slot).
    bool CabinetTakes(const TablewareItem* itemData, TablewareType wareType) const;
    // Pieces the full rail cannot take now are not lost: they wait outside the rail (state/cabinet_waiting.h)
    // and TakeWaitingPieces brings them on, first in line, when a basket has left it and at start-up.
    void KeepForCabinet(const TablewareItem& itemData, TablewareType wareType, int count);
    // As many waiting pieces as the rail takes now join it; nothing happens while none wait.
    void TakeWaitingPieces();
    // The first cabinet basket of that kind becomes the selection (absent when there is none).
    void SelectCabintBasket(Tableware m_type);
    // A run of itemNum neighbouring free ports on line lineNum that contains port index, grown first towards
    // higher indices; starts the selected disinfection basket's piece on all of them and returns the
    // lowest port's object. nullptr (nothing changed) without such a run.
    engine::GameObject* GetSterilizerList(int lineNum, int index, int itemNum);
    // Breakdown victims, drawn among the eligible ones only; nothing happens when there is none.
    void SetMalfunction();
    void SetDisinMalfunction();
    // Copies the drawers and the cabinet rail into the save record (ConfigerManager's PlayerData); leaves
    // the record as loaded while the cabinet has not yet been filled from it.
    void SetPlayerData();
    // SetPlayerData, then the save file is rewritten (ConfigerManager::SaveGame).
    void SaveCabinet();

private:
    // The cabinet basket that a piece of that kind and look joins, or nullptr when it needs a new one.
    BasketItem* OpenCabinetBasket(const TablewareItem& itemData, TablewareType wareType) const;
    void LayOutAndSelectFirst(std::vector<engine::Ref<BasketItem>>& rail, engine::Ref<BasketItem>& selection);
};
