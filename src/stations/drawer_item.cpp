/*
 * Keeps one drawer's slots, totals, lock and sale in step with its table row and saved record.
 * Init finds the row and fills the slots, directly at start or again through TakeKept. A held
 * press on a locked drawer runs from PointerDown through Update to CompleteUnlock, while a click
 * on an unlocked one opens it. Sell pays for the contents and empties the slots. SpaceNum,
 * SellGoldNum, TablewareID and WareType describe the same pieces, so they are reset and filled
 * together.
 */
#include "stations/drawer_item.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "state/player_data.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "tables/cabinet_data.h"
#include "tables/cabinet_item.h"
#include "tables/tableware_data.h"
#include "tables/tableware_item.h"
#include "tables/tableware_kinds.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_info_collect.h"
#include "ui/window_names.h"

namespace {
// Sprite width of a full drawer. UpdateSpaceBar multiplies it by the filled share, so 5 pieces in
// 10 slots give 1.105.
constexpr float kFullBarWidth = 2.21f;

// Saved entries that stand for a piece (an older build wrote 0 for an empty slot before a filled one).
template <class It>
long Pieces(It first, It last) {
    return static_cast<long>(std::count_if(first, last, [](int id) { return id != 0; }));
}
}  // namespace

void DrawerItem::Awake() {
    m_LockMaterial = stations::OwnMaterial(lockBar.Get());
    if (engine::GameObject* lock = lockObj.Get(); lock && !UnlockNum) {
        if (auto* label = lock->GetComponentInChildren<engine::TextLabel>(true))
            UnlockNum = label->GetGameObject();
    }
}

// The flag belongs to the cabinet, not to this drawer: while one drawer is open, presses, releases
// and clicks on the others sharing that cabinet are ignored. Without a cabinet nothing counts as
// open.
bool DrawerItem::AnyOpen() const {
    return m_cabint && m_cabint->isOpen;
}

void DrawerItem::Init(const dataList* record) {
    m_Space = static_cast<int>(FirstObj.size());
    // The drawer takes its kind from its first slot, and the name of that kind is the key of its
    // table row. If no row has that name, m_itemData stays null, which keeps the drawer locked and
    // makes PointerDown do nothing.
    m_type = !FirstObj.empty() && FirstObj.front() ? FirstObj.front()->m_type : Tableware::none;
    const auto& dic = CabinetData::Instance().DrawersDic;
    auto row = dic.find(TablewareName(m_type));
    m_itemData = row == dic.end() ? nullptr : row->second;
    if (!m_itemData)
        engine::log::Error("No cabinet row of kind \"" + std::string(TablewareName(m_type)) + "\" for " +
                           GetGameObject()->Name());
    islock = !(m_itemData && m_itemData->isUnlock());

    // Init can run on a drawer that already holds pieces, as TakeKept does, so the totals and
    // lists start from zero; otherwise those pieces would be counted twice.
    SpaceNum = 0;
    SellGoldNum = 0;
    TablewareID.clear();
    WareType.clear();
    if (record && !islock) {
        RestoreSlots(*record);
    } else {
        // Reached without a record and also for a locked drawer with one. The slots are emptied in
        // both cases, and the message below appears only when the locked drawer's record holds
        // real pieces.
        for (const engine::Ref<CabintItem>& slot : FirstObj)
            if (slot) slot->Init(false, 0, TablewareType::Normal);
        if (record)
            if (const long saved = Pieces(record->TablewareID.begin(), record->TablewareID.end()); saved > 0)
                ConfigerManager::ReportRestore(
                    GetGameObject()->Name() + " is locked: its " + std::to_string(saved) +
                    " saved pieces are shown once it is bought, and the save keeps them until then");
    }

    stations::Show(lockObj, islock);
    if (islock) {
        stations::SetAngle(m_LockMaterial, 360.0f);
        stations::Show(UnlockNum, m_itemData && CabinetData::Instance().CanUnlock(m_itemData->DrawerID));
    }
    if (SellBtn && SellBtn->ChildCount() > 0)
        if (auto* target = SellBtn->GetComponentInChildren<GuideInfoCollect>(true)) target->Init();
    // CanSell asks for 80 % of the slots: with 12 slots the limit is 9.6, so 9 pieces are too few
    // and 10 are enough.
    stations::Show(SellBtn, CanSell());
    UpdateSpaceBar();
}

// Two positions move here: k over the slots and next over the record, which only goes forward.
// With ids {0, 12, 99, 13}, where 99 has no row and the others fit, the first slot gets the piece
// of 12, the second that of 13, and the remaining slots are emptied.
void DrawerItem::RestoreSlots(const dataList& record) {
    const std::string name = GetGameObject()->Name();
    const std::vector<int>& ids = record.TablewareID;
    const std::vector<int>& types = record.WareType;
    // The listed pieces fill the slots from the first one; a piece the drawer cannot hold leaves no gap.
    size_t next = 0;
    const auto take = [&](TablewareType& look) -> const TablewareItem* {
        for (; next < ids.size(); ++next) {
            const int id = ids[next];
            if (id == 0) continue;
            const std::string where = name + " saved piece " + std::to_string(next + 1) + ": ";
            const TablewareItem* piece = TablewareData::Instance().GetItem(id);
            if (!piece) {
                ConfigerManager::ReportRestore(where + std::to_string(id) +
                                               " is not in the tableware table; dropped");
                continue;
            }
            if (TablewareKindOfName(piece->Name) != m_type) {
                ConfigerManager::ReportRestore(where + std::to_string(id) + " is not a " +
                                               std::string(TablewareName(m_type)) + "; dropped");
                continue;
            }
            // WareType runs parallel to the ids and is read at the same index. A list that is too
            // short gives -1, which is logged and treated as normal, so a lost look does not cost
            // the drawer the piece.
            const int type = next < types.size() ? types[next] : -1;
            if (type != 0 && type != 1)
                ConfigerManager::ReportRestore(
                    where + std::to_string(id) + " has " +
                    (type < 0 ? std::string("no look") : "look " + std::to_string(type)) +
                    "; kept as a normal piece");
            look = type == 1 ? TablewareType::Gold : TablewareType::Normal;
            // Moved past the piece before returning, or the next slot would be given the same one
            // again.
            ++next;
            return piece;
        }
        return nullptr;
    };
    // The slots are initialised in order, filled or not: the chain marks of cutlery depend on it.
    for (int k = 0; k < m_Space; ++k) {
        CabintItem* slot = FirstObj[k].Get();
        // An empty slot reference takes nothing from the record; the piece waits for the next real
        // slot. The reference still counts in m_Space.
        if (!slot) continue;
        TablewareType look = TablewareType::Normal;
        const TablewareItem* piece = take(look);
        if (!piece) {
            slot->Init(false, 0, TablewareType::Normal);
            continue;
        }
        TablewareID.push_back(piece->DirtyID);
        WareType.push_back(static_cast<int>(look));
        // The plain sum of the piece values; the drawer's selling ratio is applied later, in Sell.
        SellGoldNum += stations::PieceValue(*piece, look);
        slot->Init(true, piece->DirtyID, look);
        SpaceNum += 1;
    }
    // What is left from next onward found no slot. Zeros are not counted, so trailing empty
    // entries raise no message.
    if (const long beyond = Pieces(ids.begin() + static_cast<long>(next), ids.end()); beyond > 0)
        ConfigerManager::ReportRestore(name + " has " + std::to_string(m_Space) + " slots: " +
                                       std::to_string(beyond) + " saved pieces beyond them dropped");
}

// The pieces already held come first in the joined list, so when room runs out it is the kept ones
// that are dropped. With 10 slots, 7 held and 5 kept pieces that all fit the kind, 3 are added and
// 2 dropped, and the log says 3.
void DrawerItem::TakeKept(const dataList& kept) {
    dataList all = SavedRecord();
    const long held = static_cast<long>(all.TablewareID.size());
    all.TablewareID.insert(all.TablewareID.end(), kept.TablewareID.begin(), kept.TablewareID.end());
    all.WareType.insert(all.WareType.end(), kept.WareType.begin(), kept.WareType.end());
    // As after a sale: the slots come back from the record alone, not from the chain marks of earlier fills.
    for (const engine::Ref<CabintItem>& slot : FirstObj)
        if (slot) slot->isTigger = false;
    // Init clears the drawer's own lists while it works, which is harmless here because the joined
    // record is a separate local copy.
    Init(&all);
    engine::log::Info(GetGameObject()->Name() + ": " + std::to_string(SpaceNum - held) +
                      " pieces kept in the save since start-up are in the drawer now");
}

// Read from the slots, not from the drawer's own lists. Id and look are pushed together, which
// keeps both vectors the same length, as RestoreSlots needs when it reads them by one index.
dataList DrawerItem::SavedRecord() const {
    dataList saved;
    for (const engine::Ref<CabintItem>& slot : FirstObj)
        if (slot && slot->IsFilled()) {
            saved.TablewareID.push_back(slot->PieceID());
            saved.WareType.push_back(slot->PieceType());
        }
    return saved;
}

void DrawerItem::UpdateUnlockType() {
    if (islock && m_itemData && CabinetData::Instance().CanUnlock(m_itemData->DrawerID))
        stations::Show(UnlockNum, true);
}

void DrawerItem::UpdateSpaceBar() {
    engine::GameObject* bar = spaceBar.Get();
    engine::GameObject* barParent = bar ? bar->Parent() : nullptr;
    // An empty drawer hides both the bar and the text. This also keeps a drawer for which Init
    // found no slots away from the division by m_Space below.
    if (SpaceNum == 0) {
        stations::Show(barParent ? barParent : bar, false);
        stations::Show(spaceText, false);
        return;
    }
    stations::Show(barParent ? barParent : bar, true);
    stations::Show(spaceText, true);
    if (bar)
        if (auto* sprite = bar->GetComponent<engine::SpriteRenderer>())
            sprite->size.x = static_cast<float>(SpaceNum) / static_cast<float>(m_Space) * kFullBarWidth;
    stations::SetLabel(spaceText.Get(), std::to_string(SpaceNum) + "/" + std::to_string(m_Space));
}

void DrawerItem::PointerDown() {
    if (AnyOpen() || !islock || !m_itemData) return;
    // Gold and the table's unlock condition must both hold before the hold starts; when it ends,
    // only the gold is compared again.
    if (GameData::GoldNum() < m_itemData->UnlockGold ||
        !CabinetData::Instance().CanUnlock(m_itemData->DrawerID))
        return;
    engine::log::Info("按下碗柜" + m_itemData->Name);
    isLongPress = true;
}

void DrawerItem::PointerUp() {
    // After a purchase the drawer is no longer locked, so the release has nothing to undo:
    // CompleteUnlock has already reset the hold.
    if (AnyOpen() || !islock) return;
    stations::SetAngle(m_LockMaterial, 360.0f);
    isLongPress = false;
    longPressTime = 0.0f;
}

void DrawerItem::Update() {
    if (!isLongPress || !m_itemData) return;
    longPressTime += engine::DeltaTime();
    stations::SetAngle(m_LockMaterial, stations::LongPressAngle(longPressTime));
    if (longPressTime >= stations::kLongPressSeconds) CompleteUnlock();
}

void DrawerItem::CompleteUnlock() {
    isLongPress = false;
    longPressTime = 0.0f;
    if (GameData::GoldNum() < m_itemData->UnlockGold) {
        // The gold was spent elsewhere during the hold: nothing is charged or granted.
        stations::SetAngle(m_LockMaterial, 360.0f);
        return;
    }
    engine::log::Info("解锁碗柜" + m_itemData->Name);
    stations::Show(lockObj, false);
    PlayState::Step step(play.get());  // the price and the unlock flag are one step
    GameData::SpendGold(m_itemData->UnlockGold);
    islock = false;
    m_itemData->SetIsUnlock(true);
    // The cabinet is told only after both unlock flags are set. Init fills slots from a record
    // only when the row reads as unlocked, and another drawer's purchase can depend on this one.
    if (m_cabint) {
        m_cabint->UpdateUnlockType();
        m_cabint->ShowKeptDrawers();
    }
    stations::Report("UnlockCabinet", std::to_string(m_itemData->DrawerID));
}

void DrawerItem::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (AnyOpen() || islock) return;
    // Button, bar and text stay hidden while the drawer is open. ShowSellBtn brings them back: the
    // button if CanSell holds, the bar and text if anything is stored.
    stations::Show(SellBtn, false);
    stations::SendToWnd(window_names::kMainWindow, UIMsgID::ShowCabintBtn);
    // Setting isOpen makes AnyOpen true for the drawers sharing this cabinet, and DrawerOnOpen
    // records which of them it is.
    if (Cabint* cabinet = m_cabint.Get()) {
        cabinet->isOpen = true;
        cabinet->DrawerOnOpen = this;
    }
    stations::PlayState(ani.Get(), GetGameObject()->Name(), 0.0f, 1.0f);
    if (engine::GameObject* bar = spaceBar.Get()) stations::Show(bar->Parent() ? bar->Parent() : bar, false);
    stations::Show(spaceText, false);
    if (play) play->SelectCabintBasket(m_type);
    if (GameData::GuideId() == 111)
        if (GuideEvent* guide = GuideEvent::Instance()) guide->PutInCabinet();
}

void DrawerItem::ShowSellBtn() {
    if (CanSell()) {
        stations::Show(SellBtn, true);
        stations::StartAttention(SellBtn.Get());
    }
    UpdateSpaceBar();
}

void DrawerItem::Sell() {
    engine::log::Info("卖");
    stations::Show(SellBtn, false);
    const float ratio = m_itemData ? m_itemData->SellingRatio : 0.0f;
    // The cast drops the fraction: pieces worth 125 at a ratio of 0.5 pay 62. Without a row the
    // ratio is 0 and so is the payment.
    const int amount = static_cast<int>(ratio * static_cast<float>(SellGoldNum));
    // Sent before the reset below, since the message carries the piece count, the first id and the
    // looks that are about to be cleared.
    stations::SendToWnd(
        window_names::kShootTextWindow, UIMsgID::ShootText,
        {SpaceNum, GetTransform(), TablewareID.empty() ? 0 : TablewareID.front(), amount, WareType});
    // The gold, the emptied drawer and the sale count are one step.
    PlayState::Step step(play.get());
    GameData::AddGold(amount);
    for (const auto& slotRef : FirstObj) {
        CabintItem* slot = slotRef.Get();
        if (!slot) continue;
        // Cleared just before each slot is emptied, so the chain marks the previous slot set are undone too.
        slot->isTigger = false;
        slot->Init(false, 0, TablewareType::Normal);
    }
    m_type = !FirstObj.empty() && FirstObj.front() ? FirstObj.front()->m_type : Tableware::none;
    SpaceNum = 0;
    SellGoldNum = 0;
    TablewareID.clear();
    WareType.clear();
    stations::SendToWnd(window_names::kMainWindow, UIMsgID::CabinetSell, {GetGameObject()});
    UpdateSpaceBar();
    if (!GameData::CabinetGuideFinish() && GameData::GuideId() == 114)
        if (GuideEvent* guide = GuideEvent::Instance()) guide->FinishCabinetGuide();
    // Read before it is raised, so 0 marks the first sale and 1 the second; later sales send
    // neither report.
    const int sold = GameData::CabintSellNum();
    if (sold == 0) stations::Report("FirstSell", "FirstSell");
    if (sold == 1) stations::Report("SecondSell", "SecondSell");
    GameData::SetCabintSellNum(sold + 1);
    // The emptied drawer goes to the file with the gold, or a kill now would bring it back full and sellable
    // a second time.
    if (play) play->NoteCabinetChanged();
}
