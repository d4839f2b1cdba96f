/*
 * Moves baskets along the rails by editing the ordered vectors first and then letting RailSlots
 * bring the transforms to their new indices, so a basket's place in its vector decides its slot.
 * Disinfected pieces go into an open cabinet basket, then into a new one, and what the caller
 * hands to KeepForCabinet waits until TakeWaitingPieces retries it. Selections are handles kept
 * beside the rails, and the selected look has to be switched separately through
 * BasketItem::SelectBasket. Stations are reached only through their role interfaces, for
 * breakdowns, port groups and saving.
 */
#include "play/item_manager.h"

#include <algorithm>
#include <memory>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "play/basket_factory.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/game_manager.h"
#include "play/pile_item.h"
#include "play/rail_slots.h"
#include "play/station_roles.h"
#include "state/cabinet_waiting.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "tables/tableware_data.h"

namespace {

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& node) {
    return node ? node->GetTransform() : nullptr;
}

// A null basket gives -1 at once, so it can never match a rail entry whose own handle is empty.
int IndexOf(const std::vector<engine::Ref<BasketItem>>& rail, const BasketItem* basket) {
    for (size_t i = 0; i < rail.size(); ++i)
        if (basket && rail[i] == basket) return static_cast<int>(i);
    return -1;
}

// Takes away the look only; the handle keeps its value, and the caller must reassign or reset it.
void Unselect(engine::Ref<BasketItem>& selection) {
    if (BasketItem* b = selection.Get()) b->SelectBasket(false);
}

// Uniform among the entries whose Role can break down, without building a list; nullptr when none can.
template <class Role, class T>
Role* DrawBreakdown(const std::vector<engine::Ref<T>>& list, size_t limit) {
    // The caller's limit may exceed the number of registered stations, so it is cut to the list
    // size before any indexing.
    limit = std::min(limit, list.size());
    auto eligible = [&](size_t i) {
        Role* r = list[i].template As<Role>();
        return r && r->CanBreakDown() ? r : nullptr;
    };
    // Two passes replace a list: the first counts the eligible entries, the second walks to the
    // drawn one. With entries 1, 3 and 4 eligible, count is 3; a pick of 1 passes over entry 1 and
    // returns entry 3. CanBreakDown must answer alike in both passes, or the walk may end without
    // a victim.
    int count = 0;
    for (size_t i = 0; i < limit; ++i)
        if (eligible(i)) ++count;
    if (count == 0) return nullptr;
    int pick = engine::Engine::Get().GetRandom().Range(0, count);
    for (size_t i = 0; i < limit; ++i) {
        Role* r = eligible(i);
        if (r && pick-- == 0) return r;
    }
    return nullptr;
}

}  // namespace

// Drops the handles and counts but destroys no basket and changes no look.
void ItemManager::Clear() {
    WasherItems.clear();
    SterilizerDic.clear();
    UnlockSterilizer.clear();
    BasketItems.clear();
    WashBasket.clear();
    DisinBasket.clear();
    CabinetBasket.clear();
    m_WashSelectBasket.Reset();
    m_DisinSelectBasket.Reset();
    m_CabintSelectBasket.Reset();
    pupBasketNum = 0;
    grayBasketNum = 0;
}

void ItemManager::SelectBasket(BasketItem* basketItem) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    engine::Ref<BasketItem>* selection = nullptr;
    switch (game->InterfaceNum) {
        case 1:
            selection = &m_WashSelectBasket;
            break;
        case 2:
            selection = &m_DisinSelectBasket;
            break;
        case 3:
            selection = &m_CabintSelectBasket;
            break;
        default:
            return;
    }
    // If basketItem is already the selection, it loses its look here too, so the caller has to
    // apply the look after this call, not before.
    Unselect(*selection);
    *selection = basketItem;
}

void ItemManager::SetBasketToWash(engine::GameObject* parent) {
    // The load is drawn before a basket is taken, so an empty table leaves no unused basket
    // behind.
    const TablewareItem* tableware = TablewareData::Instance().GetItemRandom();
    if (!tableware) {
        engine::log::Error("The tableware table is empty");
        return;
    }
    BasketItem* basket = BasketFactory::TakeBasket();
    if (!basket) return;
    basket->InitItem(tableware, nullptr);
    engine::Transform* t = basket->GetTransform();
    t->SetParent(parent ? parent->GetTransform() : nullptr, true);
    BasketItems.emplace_back(basket);
    RailSlots::Orient(t);

    // New arrivals queue in front of the baskets still for sale.
    int slot = static_cast<int>(WashBasket.size());
    for (size_t i = 0; i < WashBasket.size(); ++i) {
        if (WashBasket[i] && WashBasket[i]->m_Islock) {
            slot = static_cast<int>(i);
            break;
        }
    }
    WashBasket.insert(WashBasket.begin() + slot, engine::Ref<BasketItem>(basket));

    glm::vec3 start = RailSlots::SlotPosition(slot);
    // The basket starts at its final slot with only z displaced, so the arrival needs to move it
    // along z alone.
    start.z = -5.0f;
    t->SetLocalPosition(start);
    RailSlots::ArriveZ(t, [this]() {
        // Runs half a second later: the rail may have changed meanwhile.
        GameManager* game = GameManager::Instance();
        if (!game || game->InterfaceNum != 1 || WashBasket.empty()) return;
        // A selection that still exists is left alone; the front basket is chosen only when it is
        // the sole one or nothing is selected. Outside the wash view nothing is chosen at all.
        if (WashBasket.size() == 1 || !m_WashSelectBasket) {
            if (BasketItem* first = WashBasket.front().Get()) {
                first->SelectBasket(true);
                m_WashSelectBasket = first;
            }
        }
    });
    // The insertion moved every basket behind the new one up by one index. The new basket is left
    // out because its own arrival is already running.
    RailSlots::SlideFrom(WashBasket, slot + 1);
}

// CreatBasket goes off even when no basket is selected, and nothing in this method turns it on
// again.
void ItemManager::SetBasketToDisin(engine::Ref<BasketItem>& basketOnWash) {
    if (GameManager* game = GameManager::Instance()) game->CreatBasket = false;

    int slot = IndexOf(WashBasket, m_WashSelectBasket.Get());
    if (slot >= 0) {
        BasketItem* basket = WashBasket[slot].Get();
        // The handle is handed over before the erase, since the rail entry disappears with it. The
        // basket is hidden, not destroyed, and stays listed in BasketItems.
        basketOnWash = basket;
        basket->SelectBasket(false);
        basket->GetGameObject()->SetActive(false);
        WashBasket.erase(WashBasket.begin() + slot);
    } else {
        slot = 0;
    }
    // After the erase, slot is the index of the first basket that has to close the gap; those
    // before it stay put. When nothing was taken, slot 0 realigns the whole rail.
    RailSlots::SlideFrom(WashBasket, slot);
    if (GameManager* game = GameManager::Instance(); game && game->m_WashBlank)
        game->m_WashBlank->UpdatePos();

    BasketItem* first = WashBasket.empty() ? nullptr : WashBasket.front().Get();
    // A locked basket cannot become the selection. Since arrivals are put before the locked ones,
    // a locked basket at the front normally means that nothing open is left.
    if (first && !first->m_Islock) {
        first->SelectBasket(true);
        m_WashSelectBasket = first;
    } else {
        m_WashSelectBasket.Reset();
    }
}

void ItemManager::LayOutAndSelectFirst(std::vector<engine::Ref<BasketItem>>& rail,
                                       engine::Ref<BasketItem>& selection) {
    if (rail.empty()) {
        selection.Reset();
        return;
    }
    RailSlots::PlaceAll(rail);
    // The old look goes before the new one is given, because both may concern the same basket,
    // which must end up selected.
    Unselect(selection);
    if (BasketItem* first = rail.front().Get()) {
        first->SelectBasket(true);
        selection = first;
    }
}

void ItemManager::SetDisinBasketPos() {
    LayOutAndSelectFirst(DisinBasket, m_DisinSelectBasket);
}

void ItemManager::SetCabinetBasketPos() {
    LayOutAndSelectFirst(CabinetBasket, m_CabintSelectBasket);
}

BasketItem* ItemManager::OpenCabinetBasket(const TablewareItem& itemData, TablewareType wareType) const {
    for (const engine::Ref<BasketItem>& ref : CabinetBasket) {
        BasketItem* basket = ref.Get();
        if (!basket || !basket->m_ItemData) continue;
        // Baskets are matched by CleanID, so rows with different DirtyID values can share one. The
        // capacity is the InitialNum of the arriving piece: if that is 4 and two matching baskets
        // hold 4 and 2, the second is returned.
        if (basket->m_ItemData->CleanID == itemData.CleanID && basket->m_TablewareNum < itemData.InitialNum &&
            basket->m_WareType == wareType)
            return basket;
    }
    return nullptr;
}

// Mirrors the decisions of SetBasketToCabinet without changing anything, so the two must be kept
// in step. A full rail still takes a piece that fits an open basket. The real call can
// nevertheless return false if the factory supplies no basket.
bool ItemManager::CabinetTakes(const TablewareItem* itemData, TablewareType wareType) const {
    return itemData && (OpenCabinetBasket(*itemData, wareType) || CabinetBasket.size() < kCabinetRailSlots);
}

// A new basket is appended and oriented but not put at its slot; that is left to
// SetCabinetBasketPos or to the loop in TakeWaitingPieces.
bool ItemManager::SetBasketToCabinet(const TablewareItem* itemData, TablewareType wareType) {
    if (!itemData) return false;
    if (BasketItem* basket = OpenCabinetBasket(*itemData, wareType)) {
        basket->m_TablewareNum += 1;
        // The pile's visible pieces have to follow the count, so they are refreshed right after it
        // is raised.
        if (basket->DirtyTableware)
            if (auto* pile = basket->DirtyTableware->GetComponent<PileItem>())
                pile->ShowChild(basket->m_TablewareNum, wareType);
        return true;
    }

    if (CabinetBasket.size() >= kCabinetRailSlots) return false;
    BasketItem* basket = BasketFactory::TakeBasket();
    if (!basket) return false;
    basket->CabinetInit(itemData, wareType);
    GameManager* game = GameManager::Instance();
    engine::Transform* t = basket->GetTransform();
    t->SetParent(game ? TransformOf(game->m_CabinetBasketParent) : nullptr, true);
    CabinetBasket.emplace_back(basket);
    RailSlots::Orient(t);
    return true;
}

void ItemManager::KeepForCabinet(const TablewareItem& itemData, TablewareType wareType, int count) {
    if (count <= 0) return;
    // Stored under DirtyID, the key TakeWaitingPieces later passes to GetItem; the look is stored
    // as the enum's number, where 1 is read back as gold.
    cabinet_waiting::Keep(itemData.DirtyID, static_cast<int>(wareType), count);
    engine::log::Info("the cabinet rail is full (" + std::to_string(kCabinetRailSlots) + " baskets): " +
                      std::to_string(count) + " of piece " + std::to_string(itemData.DirtyID) +
                      " wait for room; " + std::to_string(cabinet_waiting::Count()) + " pieces wait in all");
}

void ItemManager::TakeWaitingPieces() {
    if (GameData::CabinetWaiting().empty()) return;
    std::vector<CabinetWaitingPieces> waiting = cabinet_waiting::Read();
    // Remembers where the new baskets will begin, so that only those are placed afterwards and the
    // others are not disturbed.
    const size_t before = CabinetBasket.size();
    long moved = 0;
    long left = 0;
    for (CabinetWaitingPieces& p : waiting) {
        const TablewareItem* row = TablewareData::Instance().GetItem(p.wareID);
        if (!row) {
            // Kept rather than dropped: tables that lost the row may get it back in the next version.
            engine::log::Error("CabinetWaiting (preference store): no tableware row " +
                               std::to_string(p.wareID) + " for " + std::to_string(p.num) +
                               " waiting pieces; they keep waiting");
            left += p.num;
            continue;
        }
        const TablewareType look = p.wareType == 1 ? TablewareType::Gold : TablewareType::Normal;
        // Stops at the first refusal for this entry, but later entries still get their turn, as an
        // open basket may suit them. If 5 pieces wait and 3 are taken, p.num ends at 2, moved
        // grows by 3 and left by 2.
        while (p.num > 0 && SetBasketToCabinet(row, look)) {
            --p.num;
            ++moved;
        }
        left += p.num;
    }
    // Nothing joined the rail, so neither the save nor the waiting store needs rewriting.
    if (moved == 0) return;
    // New baskets take the slots after the others at once: the rail may be in view.
    for (size_t i = before; i < CabinetBasket.size(); ++i)
        if (BasketItem* b = CabinetBasket[i].Get()) RailSlots::Place(b->GetTransform(), static_cast<int>(i));
    // The rail is written before the store forgets the pieces: a kill in between may show a basket twice,
    // never lose one.
    SaveCabinet();
    cabinet_waiting::Write(waiting);
    engine::log::Info(std::to_string(moved) + " waiting pieces joined the cabinet rail; " +
                      std::to_string(left) + " still wait");
}

void ItemManager::SelectCabintBasket(Tableware m_type) {
    for (const engine::Ref<BasketItem>& ref : CabinetBasket) {
        BasketItem* basket = ref.Get();
        if (!basket || basket->m_type != m_type) continue;
        // Runs only once a match is found, and before the new look is given, so choosing the
        // current selection again leaves it selected.
        Unselect(m_CabintSelectBasket);
        basket->SelectBasket(true);
        m_CabintSelectBasket = basket;
        return;
    }
    m_CabintSelectBasket.Reset();
}

engine::GameObject* ItemManager::GetSterilizerList(int lineNum, int index, int itemNum) {
    auto line = SterilizerDic.find(lineNum);
    if (line == SterilizerDic.end()) return nullptr;
    const std::vector<engine::Ref<SterilizerItem>>& ports = line->second;
    if (index < 0 || index >= static_cast<int>(ports.size()) || itemNum <= 0) return nullptr;
    // A port whose object is gone, or that lacks the role, blocks the run just like a busy one.
    auto blocks = [](const engine::Ref<SterilizerItem>& s) {
        const ISterilizerPort* port = s.As<ISterilizerPort>();
        return !port || !port->IsFree();
    };

    // Only the neighbours are tested with blocks; the port at index is taken as given, so the
    // caller must pass a free one.
    SterilizerGroup run{ports[index]};
    for (int j = index + 1; j < static_cast<int>(ports.size()) && static_cast<int>(run.size()) < itemNum;
         ++j) {
        if (blocks(ports[j])) break;
        run.push_back(ports[j]);
    }
    // Reversing lets lower ports be appended at the back, and the second reversal restores rising
    // order. With index 3, itemNum 4 and port 5 busy, the run grows from 3, 4 to 4, 3, 2, 1 and
    // ends as 1, 2, 3, 4, so port 1 is the front.
    std::reverse(run.begin(), run.end());
    for (int j = index - 1; j >= 0 && static_cast<int>(run.size()) < itemNum; --j) {
        if (blocks(ports[j])) break;
        run.push_back(ports[j]);
    }
    std::reverse(run.begin(), run.end());
    // Checked before any port is started, which is what keeps a failed search free of side
    // effects.
    if (static_cast<int>(run.size()) != itemNum) return nullptr;

    const TablewareItem* piece = m_DisinSelectBasket ? m_DisinSelectBasket->m_ItemData : nullptr;
    // One list for the whole group, so dissolving it through any port dissolves it for all.
    auto group = std::make_shared<SterilizerGroup>(std::move(run));
    for (const engine::Ref<SterilizerItem>& ref : *group) {
        if (ISterilizerPort* port = ref.As<ISterilizerPort>()) {
            port->OnDisin(piece);
            port->JoinGroup(group);
        }
    }
    const engine::Component* first = group->front().As<engine::Component>();
    return first ? first->GetGameObject() : nullptr;
}

// Only the first WasherNum entries take part in the draw. A negative number is raised to 0 before
// the cast, which would otherwise turn it into a huge limit.
void ItemManager::SetMalfunction() {
    IDishwasher* washer =
        DrawBreakdown<IDishwasher>(WasherItems, static_cast<size_t>(std::max(0, GameData::WasherNum())));
    if (washer) washer->Malfunction();
}

void ItemManager::SetDisinMalfunction() {
    ISterilizerPort* port = DrawBreakdown<ISterilizerPort>(UnlockSterilizer, UnlockSterilizer.size());
    if (port) port->Malfunction();
}

void ItemManager::SetPlayerData() {
    GameManager* game = GameManager::Instance();
    const ICabinet* cabinet = game ? game->Cabinet.As<ICabinet>() : nullptr;
    // Until the cabinet has taken its drawers and baskets from the record, the record is still what the
    // file held: a save then (a quit during start-up) writes that back rather than an empty cabinet.
    if (!cabinet || !cabinet->Restored()) return;
    PlayerData& record = ConfigerManager::Instance().myInventory;
    record.Cabint = cabinet->SavedRecords();
    // The saved rail is rebuilt from scratch, so repeated saves do not pile up duplicates. Baskets
    // that are gone or carry no row are skipped.
    record.CabintBasket.clear();
    // Has to follow the assignment of record.Cabint above, which replaces the whole drawer list
    // this call works on.
    ConfigerManager::Instance().KeepUnshownDrawers(record.Cabint);
    for (const engine::Ref<BasketItem>& ref : CabinetBasket) {
        BasketItem* basket = ref.Get();
        if (!basket || !basket->m_ItemData) continue;
        ::basket saved;
        saved.wareID = basket->m_ItemData->DirtyID;
        saved.num = basket->m_TablewareNum;
        saved.wareType = static_cast<int>(basket->m_WareType);
        record.CabintBasket.push_back(saved);
    }
}

// The file is written even when SetPlayerData returned early; it then receives the record as it
// stands.
void ItemManager::SaveCabinet() {
    SetPlayerData();
    ConfigerManager::Instance().SaveGame();
}
