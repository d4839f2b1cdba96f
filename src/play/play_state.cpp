/*
 * Runs the rules behind the rails of one play scene. Advance feeds the wash rail and draws
 * breakdowns; the selected wash basket is handed out for washing, comes back on the disinfection
 * rail, and its pieces run through groups of sterilizer ports to end in cabinet baskets. A
 * basket's index in its rail is its slot, so inserting or erasing one is followed by a RailSlots
 * call for those behind it. Collected or waiting pieces report through NoteCabinetChanged, which
 * puts the save off until the outermost Step ends, so that store values and the cabinet record go
 * out together.
 */
#include "play/play_state.h"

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
#include "tables/level_data.h"
#include "tables/tableware_data.h"

namespace {

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& node) {
    return node ? node->GetTransform() : nullptr;
}

// Gives -1 for a null basket as well as for one that is not on the rail. Without the null test, a
// handle whose basket is gone could match a null argument.
int IndexOf(const std::vector<engine::Ref<BasketItem>>& rail, const BasketItem* basket) {
    for (size_t i = 0; i < rail.size(); ++i)
        if (basket && rail[i] == basket) return static_cast<int>(i);
    return -1;
}

// Takes away only the selected look; the handle keeps its value, so the caller still has to
// reassign or reset it.
void Unselect(engine::Ref<BasketItem>& selection) {
    if (BasketItem* b = selection.Get()) b->SelectBasket(false);
}

// Uniform among the entries whose Role can break down, without building a list; nullptr when none can.
template <class Role, class T>
Role* DrawBreakdown(const std::vector<engine::Ref<T>>& list, size_t limit) {
    // The caller's limit may exceed the number of registered entries, so it is cut to the list's
    // size before it bounds the loops.
    limit = std::min(limit, list.size());
    auto eligible = [&](size_t i) {
        Role* r = list[i].template As<Role>();
        return r && r->CanBreakDown() ? r : nullptr;
    };
    // Two passes: the first counts the eligible entries, the second walks to the drawn one. With
    // entries 1, 3 and 4 eligible and a pick of 1, entry 1 lowers pick to 0 and entry 3 is
    // returned.
    int count = 0;
    for (size_t i = 0; i < limit; ++i)
        if (eligible(i)) ++count;
    if (count == 0) return nullptr;
    int pick = engine::Engine::Get().GetRandom().Range(0, count);
    for (size_t i = 0; i < limit; ++i) {
        Role* r = eligible(i);
        // The test of r comes first, so pick counts down on eligible entries only.
        if (r && pick-- == 0) return r;
    }
    return nullptr;
}

}  // namespace

// ---- steps

PlayState::Step::Step(PlayState* play) : m_play(play) {
    if (engine::Engine* e = engine::Engine::TryGet()) m_batch.emplace(e->Prefs());
    if (m_play) ++m_play->m_steps;
}

// Members are destroyed after this body has run, so m_batch is still open while SaveCabinet works;
// moving the save out of the body would split the transaction. The state is held by a plain
// pointer and has to outlive its steps.
PlayState::Step::~Step() {
    // The record is written last and inside the batch: ConfigerManager::SaveGame commits every value the step
    // set together with the copy of the record, then replaces the file.
    if (m_play && --m_play->m_steps == 0 && m_play->m_cabinetDirty) {
        m_play->m_cabinetDirty = false;
        m_play->SaveCabinet();
    }
}

void PlayState::NoteCabinetChanged() {
    // However many changes are noted while a step is open, they cost one save, made when the
    // outermost step closes.
    if (m_steps > 0)
        m_cabinetDirty = true;
    else
        SaveCabinet();
}

void PlayState::AttachScene(GameManager* scene) {
    m_scene = scene;
}

GameManager* PlayState::Scene() const {
    return m_scene.Get();
}

// ---- views

BasketItem* PlayState::m_WashSelectBasket() const {
    return m_washSelection.Get();
}

BasketItem* PlayState::m_DisinSelectBasket() const {
    return m_disinSelection.Get();
}

BasketItem* PlayState::m_CabintSelectBasket() const {
    return m_cabinetSelection.Get();
}

const PlayState::Rail& PlayState::RailOf(StationView view) const {
    // Static, because the function returns a reference: a local empty rail would be gone before
    // the caller could read it.
    static const Rail kNone;
    switch (view) {
        case StationView::Wash:
            return m_wash;
        case StationView::Disin:
            return m_disin;
        case StationView::Cabinet:
            return m_cabinet;
        case StationView::None:
            break;
    }
    return kNone;
}

BasketItem* PlayState::SelectedOf(StationView view) const {
    switch (view) {
        case StationView::Wash:
            return m_washSelection.Get();
        case StationView::Disin:
            return m_disinSelection.Get();
        case StationView::Cabinet:
            return m_cabinetSelection.Get();
        case StationView::None:
            break;
    }
    return nullptr;
}

// ---- the driver's clock

void PlayState::Advance(float dt) {
    GameManager* scene = Scene();
    // Locked baskets take a slot too; while the rail is full the count neither grows nor restarts.
    if (static_cast<int>(m_wash.size()) < GameData::BasketNum()) {
        // Two unlocked washers give 5 * 2 + 18 = 28; with four unlocked baskets the interval is 28
        // / 4 = 7 seconds. More washers lengthen it, more baskets shorten it.
        m_rate = static_cast<float>(5 * GameData::UnlockWasherNum() + 18);
        m_time += dt;
        const float interval = m_rate / static_cast<float>(GameData::UnlockBasketNum());
        // The time goes on counting while arrivals are paused, so if the interval has passed by
        // then, a basket arrives on the first frame after ResumeArrivals.
        if (m_time > interval && m_creatBasket) {
            m_time = 0.0f;
            SetBasketToWash(scene ? scene->m_WashBasketParent.Get() : nullptr);
        }
    }

    const int level = GameData::GameLevel();
    // While a washer waits for its repair the timer stands still; it starts from 0 again after
    // WasherRepaired.
    if (level >= GameData::MalfunctionLv && m_noMalfunction) {
        m_malfunctionTime += dt;
        if (m_malfunctionTime >= GameData::MalfunctionTime) {
            // Reset before the draw, so a draw that finds no washer is repeated after a full
            // interval, not on the next frame.
            m_malfunctionTime = 0.0f;
            if (SetMalfunction()) engine::log::Error("洗衣机故障");
        }
    }

    // This clock arms another port only while none or one is counted. At two the timer keeps its
    // value and goes on from there after a repair.
    if (level >= GameData::AccidentLv && m_brokenCount <= 1) {
        m_accidentTime += dt;
        if (m_accidentTime >= GameData::AccidentTime) {
            m_accidentTime = 0.0f;
            SetDisinMalfunction();
        }
    }
}

bool PlayState::LevelUp(float progress) {
    // The progress, the level and everything its event gives (gold, places, baskets, the cabinet and its
    // plates) are one step: a kill must not leave a level whose event never happened.
    Step step(*this);
    // The progress is stored before the threshold is looked at, so it is kept when the call
    // returns false, also at a level that has no row in the table.
    GameData::SetLevelProgress(GameData::LevelProgress() + progress +
                               static_cast<float>(GameData::Experience));
    LevelData& levels = LevelData::Instance();
    const int level = GameData::GameLevel();
    const LevelItem* row = levels.GetItem(level);
    if (levels.GetAllCount() < level || !row ||
        GameData::LevelProgress() < static_cast<float>(row->Experience))
        return false;
    // One level per call: the excess over the threshold is dropped.
    GameData::SetLevelProgress(0.0f);
    // The new level is stored before the event runs, so a read of GameData::GameLevel during the
    // event gives the raised level, while row still belongs to the old one.
    GameData::SetGameLevel(level + 1);
    levels.LevelUpEvent(*this);
    return true;
}

// ---- the view and the gestures

void PlayState::SetView(StationView view) {
    m_view = view;
}

// Gestures are not counted: the same one may be taken again and again, and a single EndGesture
// frees the way for the other.
bool PlayState::TakeGesture(DisinGesture gesture) {
    if (m_gesture != DisinGesture::None && m_gesture != gesture) return false;
    m_gesture = gesture;
    return true;
}

void PlayState::EndGesture() {
    m_gesture = DisinGesture::None;
}

void PlayState::PauseArrivals() {
    // A plain switch, not a counter: one ResumeArrivals lifts any number of pauses.
    m_creatBasket = false;
}

void PlayState::ResumeArrivals() {
    m_creatBasket = true;
}

void PlayState::WasherRepaired() {
    m_noMalfunction = true;
}

void PlayState::SterilizerBrokeDown() {
    m_onBrokenNum += 1;
}

void PlayState::SterilizerRepaired() {
    // Both counts stop at 0. A negative m_brokenCount would let Advance arm more than two ports
    // before its limit holds.
    m_brokenCount = std::max(0, m_brokenCount - 1);
    m_onBrokenNum = std::max(0, m_onBrokenNum - 1);
}

// ---- stations

void PlayState::AddWasher(engine::Ref<DishwasherItem> washer) {
    m_washers.push_back(std::move(washer));
}

void PlayState::ClearSterilizerLines() {
    m_ports.clear();
}

void PlayState::AddSterilizerLine(int line) {
    // A line that already exists keeps its ports, because try_emplace does nothing for a key that
    // is present.
    m_ports.try_emplace(line);
}

void PlayState::AddSterilizer(int line, engine::Ref<SterilizerItem> port) {
    // The order of these calls is the order of the ports on the line: GetSterilizerList takes the
    // position in this vector as the port's index and its neighbours as adjacent ports. A line not
    // yet added is created here.
    m_ports[line].push_back(std::move(port));
}

void PlayState::UnlockPort(engine::Ref<SterilizerItem> port) {
    // SetDisinMalfunction draws from this list. Duplicates are not filtered, so a port added twice
    // would be drawn twice as often.
    m_unlockedPorts.push_back(std::move(port));
}

// ---- rails

void PlayState::AppendWashBasket(BasketItem* basket) {
    if (!basket) return;
    // The basket enters both the list of baskets in play and the rail. It is not given a position
    // here.
    m_baskets.emplace_back(basket);
    m_wash.emplace_back(basket);
}

// Colours other than gray and purple are not counted. The two counts are passed to
// TablewareData::GetItemRandom when the load of an arriving basket is drawn.
void PlayState::CountLoad(WasherColor color) {
    if (color == WasherColor::Gray) m_gray += 1;
    if (color == WasherColor::Purple) m_pup += 1;
}

void PlayState::UncountLoad(WasherColor color) {
    if (color == WasherColor::Gray) m_gray = std::max(0, m_gray - 1);
    if (color == WasherColor::Purple) m_pup = std::max(0, m_pup - 1);
}

// Returns the address of the handle so that the caller can replace the selection itself; nullptr
// means that no rail is in view.
engine::Ref<BasketItem>* PlayState::SelectionOf(StationView view) {
    switch (view) {
        case StationView::Wash:
            return &m_washSelection;
        case StationView::Disin:
            return &m_disinSelection;
        case StationView::Cabinet:
            return &m_cabinetSelection;
        case StationView::None:
            break;
    }
    return nullptr;
}

void PlayState::SelectBasket(BasketItem* basketItem) {
    engine::Ref<BasketItem>* selection = SelectionOf(m_view);
    if (!selection) return;
    // If basketItem is already the selection it loses its look here too, so the look must be given
    // after this call, not before it.
    Unselect(*selection);
    *selection = basketItem;
}

void PlayState::SelectFirstWashBasket() {
    BasketItem* first = m_wash.empty() ? nullptr : m_wash.front().Get();
    // With a locked basket in front, or an empty rail, the present selection stays as it is.
    if (!first || first->m_Islock) return;
    // The old selection is cleared first because it may be the same basket; in the other order the
    // look just given would be taken away again.
    Unselect(m_washSelection);
    first->SelectBasket(true);
    m_washSelection = first;
}

void PlayState::SelectWashBasketIfNone(BasketItem* basket) {
    if (m_washSelection || !basket) return;
    basket->SelectBasket(true);
    m_washSelection = basket;
}

void PlayState::SetBasketToWash(engine::GameObject* parent) {
    const TablewareItem* tableware = TablewareData::Instance().GetItemRandom(m_pup, m_gray);
    if (!tableware) {
        engine::log::Error("The tableware table is empty");
        return;
    }
    BasketItem* basket = BasketFactory::TakeBasket(*this);
    if (!basket) return;
    basket->InitItem(tableware, nullptr);
    engine::Transform* t = basket->GetTransform();
    t->SetParent(parent ? parent->GetTransform() : nullptr, true);
    m_baskets.emplace_back(basket);
    RailSlots::Orient(t);

    // New arrivals queue in front of the baskets still for sale.
    int slot = static_cast<int>(m_wash.size());
    // Finds the first locked basket. With five baskets of which 3 and 4 are locked, the new one
    // gets slot 3 and the locked ones move to 4 and 5; without locked baskets it goes to the end.
    for (size_t i = 0; i < m_wash.size(); ++i) {
        if (m_wash[i] && m_wash[i]->m_Islock) {
            slot = static_cast<int>(i);
            break;
        }
    }
    m_wash.insert(m_wash.begin() + slot, engine::Ref<BasketItem>(basket));

    glm::vec3 start = RailSlots::SlotPosition(slot);
    // The basket starts away from its slot along z only, and ArriveZ then brings it in; x and y
    // are the slot's from the start.
    start.z = -5.0f;
    t->SetLocalPosition(start);
    // The scene handle is copied into the callback and tested before anything is read through
    // `this`, which may no longer exist by then. Without an attached scene the arrival therefore
    // selects nothing.
    RailSlots::ArriveZ(t, [this, scene = m_scene]() {
        // Runs half a second later: the rail may have changed meanwhile, or the scene be gone with its state.
        if (!scene || m_view != StationView::Wash || m_wash.empty()) return;
        // A selection that still stands is left alone when other baskets are on the rail, so an
        // arrival does not override the player's choice.
        if (m_wash.size() == 1 || !m_washSelection) {
            if (BasketItem* first = m_wash.front().Get()) {
                first->SelectBasket(true);
                m_washSelection = first;
            }
        }
    });
    RailSlots::SlideFrom(m_wash, slot + 1);
}

void PlayState::SetBasketToDisin(engine::Ref<BasketItem>& basketOnWash) {
    // Set before the selection is looked up, so arrivals pause even when no basket is taken, and
    // stay paused until ResumeArrivals.
    m_creatBasket = false;

    int slot = IndexOf(m_wash, m_washSelection.Get());
    if (slot >= 0) {
        BasketItem* basket = m_wash[slot].Get();
        basketOnWash = basket;
        basket->SelectBasket(false);
        basket->GetGameObject()->SetActive(false);
        // The basket leaves the rail but stays in m_baskets: it is hidden, not out of play, and
        // AddDisinBasket relies on this when the basket returns.
        m_wash.erase(m_wash.begin() + slot);
    } else {
        slot = 0;
    }
    // After the erasure the follower sits at the freed index. Taking slot 1 of four baskets moves
    // the old 2 and 3 to 1 and 2, so the slide starts at 1.
    RailSlots::SlideFrom(m_wash, slot);
    if (GameManager* game = Scene(); game && game->m_WashBlank) game->m_WashBlank->UpdatePos();

    BasketItem* first = m_wash.empty() ? nullptr : m_wash.front().Get();
    // A locked basket is not selected here; when one is in front, the selection is cleared
    // instead.
    if (first && !first->m_Islock) {
        first->SelectBasket(true);
        m_washSelection = first;
    } else {
        m_washSelection.Reset();
    }
}

void PlayState::AddDisinBasket(BasketItem* basket) {
    if (!basket) return;
    m_disin.emplace_back(basket);
    // A basket that came through the wash is still among the baskets in play, so it is added only
    // when it is missing; a second entry would count it twice.
    if (IndexOf(m_baskets, basket) < 0) m_baskets.emplace_back(basket);
}

void PlayState::RemoveDisinBasket(BasketItem* basket) {
    // The index is taken before the erasure, since it cannot be found afterwards. If the basket
    // was not on this rail it is -1, and the slide below then covers the whole rail from slot 0.
    const int i = IndexOf(m_disin, basket);
    std::erase_if(m_disin, [basket](const engine::Ref<BasketItem>& r) { return r == basket; });
    if (m_disin.empty()) {
        m_disinSelection.Reset();
    } else {
        BasketItem* first = m_disin.front().Get();
        if (first) {
            first->SelectBasket(true);
            m_disinSelection = first;
        }
        RailSlots::SlideFrom(m_disin, std::max(i, 0));
    }
    std::erase_if(m_baskets, [basket](const engine::Ref<BasketItem>& r) { return r == basket; });
}

void PlayState::RemoveCabinetBasket(BasketItem* basket) {
    const int i = IndexOf(m_cabinet, basket);
    std::erase_if(m_cabinet, [basket](const engine::Ref<BasketItem>& r) { return r == basket; });
    // Only the rail is changed here: the selection handle and the save record are left to the
    // caller.
    RailSlots::SlideFrom(m_cabinet, std::max(i, 0));
}

void PlayState::LayOutAndSelectFirst(Rail& rail, engine::Ref<BasketItem>& selection) {
    if (rail.empty()) {
        selection.Reset();
        return;
    }
    RailSlots::PlaceAll(rail);
    // The old selection may be the rail's first basket itself, so its look is cleared before the
    // first one gets it.
    Unselect(selection);
    if (BasketItem* first = rail.front().Get()) {
        first->SelectBasket(true);
        selection = first;
    }
}

void PlayState::SetDisinBasketPos() {
    LayOutAndSelectFirst(m_disin, m_disinSelection);
}

void PlayState::SetCabinetBasketPos() {
    LayOutAndSelectFirst(m_cabinet, m_cabinetSelection);
}

BasketItem* PlayState::OpenCabinetBasket(const TablewareItem& itemData, TablewareType wareType) const {
    for (const engine::Ref<BasketItem>& ref : m_cabinet) {
        BasketItem* basket = ref.Get();
        if (!basket || !basket->m_ItemData) continue;
        // The kinds are compared by CleanID, so rows that differ in DirtyID but share a clean kind
        // fill the same basket. With an InitialNum of 8, a basket holding 7 takes the piece and
        // one holding 8 is passed over, which is why a kind can have several baskets on the rail.
        if (basket->m_ItemData->CleanID == itemData.CleanID && basket->m_TablewareNum < itemData.InitialNum &&
            basket->m_WareType == wareType)
            return basket;
    }
    return nullptr;
}

bool PlayState::CabinetTakes(const TablewareItem* itemData, TablewareType wareType) const {
    // Mirrors the two ways SetBasketToCabinet can place a piece, without changing anything. The
    // conditions in both must stay alike, or a piece could be promised a place that it does not
    // get.
    return itemData && (OpenCabinetBasket(*itemData, wareType) || m_cabinet.size() < kCabinetRailSlots);
}

bool PlayState::SetBasketToCabinet(const TablewareItem* itemData, TablewareType wareType) {
    if (!itemData) return false;
    if (BasketItem* basket = OpenCabinetBasket(*itemData, wareType)) {
        // Raised before the display is updated, because ShowChild numbers pieces from 1: going
        // from 3 to 4 pieces shows piece number 4. The count grows even when the basket has no
        // pile to show it.
        basket->m_TablewareNum += 1;
        if (basket->DirtyTableware)
            if (auto* pile = basket->DirtyTableware->GetComponent<PileItem>())
                pile->ShowChild(basket->m_TablewareNum, wareType);
        return true;
    }

    // Tested before a basket is taken from the factory, so a refusal leaves no unused basket
    // behind.
    if (m_cabinet.size() >= kCabinetRailSlots) return false;
    BasketItem* basket = BasketFactory::TakeBasket(*this);
    if (!basket) return false;
    basket->CabinetInit(itemData, wareType);
    GameManager* game = Scene();
    engine::Transform* t = basket->GetTransform();
    t->SetParent(game ? TransformOf(game->m_CabinetBasketParent) : nullptr, true);
    m_cabinet.emplace_back(basket);
    // The basket gets its parent and orientation but no slot position; that comes from
    // SetCabinetBasketPos or from TakeWaitingPieces.
    RailSlots::Orient(t);
    return true;
}

void PlayState::KeepForCabinet(const TablewareItem& itemData, TablewareType wareType, int count) {
    if (count <= 0) return;
    // Filed under DirtyID, the same key by which TakeWaitingPieces looks up the table row later.
    cabinet_waiting::Keep(itemData.DirtyID, static_cast<int>(wareType), count);
    engine::log::Info("the cabinet rail is full (" + std::to_string(kCabinetRailSlots) + " baskets): " +
                      std::to_string(count) + " of piece " + std::to_string(itemData.DirtyID) +
                      " wait for room; " + std::to_string(cabinet_waiting::Count()) + " pieces wait in all");
}

void PlayState::TakeWaitingPieces() {
    if (GameData::CabinetWaiting().empty()) return;
    std::vector<CabinetWaitingPieces> waiting = cabinet_waiting::Read();
    // Remembers where the new baskets begin; pieces that only fill up existing baskets need no
    // placing.
    const size_t before = m_cabinet.size();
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
        // Stops at the first refusal for this entry, while later entries still get their turn, as
        // their kind may have an open basket. With the rail full, one matching basket at 6 of 8
        // and five pieces waiting, two join and three stay.
        while (p.num > 0 && SetBasketToCabinet(row, look)) {
            --p.num;
            ++moved;
        }
        left += p.num;
    }
    // When nothing moved, neither the waiting list nor the save is written.
    if (moved == 0) return;
    // New baskets take the slots after the others at once: the rail may be in view.
    for (size_t i = before; i < m_cabinet.size(); ++i)
        if (BasketItem* b = m_cabinet[i].Get()) RailSlots::Place(b->GetTransform(), static_cast<int>(i));
    // The shortened list and the rail that took its pieces are one step: a kill cannot show a piece both
    // waiting and on the rail, nor lose it from both.
    Step step(*this);
    cabinet_waiting::Write(waiting);
    NoteCabinetChanged();
    engine::log::Info(std::to_string(moved) + " waiting pieces joined the cabinet rail; " +
                      std::to_string(left) + " still wait");
}

void PlayState::CollectPiece(const TablewareItem* itemData, TablewareType wareType, int reward) {
    Step step(*this);
    // The reward is paid first and in any case, also while the cabinet is closed or when there is
    // no item row.
    GameData::AddGold(reward);
    if (!GameData::UnlockCabinet() || !itemData) return;
    // The rail was checked before the collection, but the collection itself may have opened the cabinet
    // onto a full rail: the piece is paid, so it waits for room rather than being dropped.
    if (!SetBasketToCabinet(itemData, wareType)) KeepForCabinet(*itemData, wareType, 1);
    // Noted in both cases. The record is written when the step ends, together with the gold and,
    // if the piece has to wait, the changed waiting list.
    NoteCabinetChanged();
}

void PlayState::SelectCabintBasket(Tableware m_type) {
    for (const engine::Ref<BasketItem>& ref : m_cabinet) {
        BasketItem* basket = ref.Get();
        if (!basket || basket->m_type != m_type) continue;
        Unselect(m_cabinetSelection);
        basket->SelectBasket(true);
        m_cabinetSelection = basket;
        return;
    }
    m_cabinetSelection.Reset();
}

engine::GameObject* PlayState::GetSterilizerList(int lineNum, int index, int itemNum) {
    auto line = m_ports.find(lineNum);
    if (line == m_ports.end()) return nullptr;
    const std::vector<engine::Ref<SterilizerItem>>& ports = line->second;
    if (index < 0 || index >= static_cast<int>(ports.size()) || itemNum <= 0) return nullptr;
    // Applies to the neighbours only: the port at index enters the run untested, so the caller
    // must know that it is free. A handle that is gone, or that lacks the port role, blocks the
    // run like a busy port.
    auto blocks = [](const engine::Ref<SterilizerItem>& s) {
        const ISterilizerPort* port = s.As<ISterilizerPort>();
        return !port || !port->IsFree();
    };

    SterilizerGroup run{ports[index]};
    for (int j = index + 1; j < static_cast<int>(ports.size()) && static_cast<int>(run.size()) < itemNum;
         ++j) {
        if (blocks(ports[j])) break;
        run.push_back(ports[j]);
    }
    // Turned round so that lower ports can be appended at the back, then turned back. With index
    // 3, four pieces and port 5 busy, the run grows to 3, 4, becomes 4, 3, takes on 2 and 1, and
    // ends as 1, 2, 3, 4.
    std::reverse(run.begin(), run.end());
    for (int j = index - 1; j >= 0 && static_cast<int>(run.size()) < itemNum; --j) {
        if (blocks(ports[j])) break;
        run.push_back(ports[j]);
    }
    std::reverse(run.begin(), run.end());
    // No port has been told anything up to this point, so a run that is too short can be dropped
    // without undoing anything.
    if (static_cast<int>(run.size()) != itemNum) return nullptr;

    const TablewareItem* piece = m_disinSelection ? m_disinSelection->m_ItemData : nullptr;
    // One list for the whole group, so dissolving it through any port dissolves it for all.
    auto group = std::make_shared<SterilizerGroup>(std::move(run));
    for (const engine::Ref<SterilizerItem>& ref : *group) {
        if (ISterilizerPort* port = ref.As<ISterilizerPort>()) {
            port->OnDisin(piece);
            port->JoinGroup(group);
        }
    }
    // After the second reversal the front of the group is its lowest port.
    const engine::Component* first = group->front().As<engine::Component>();
    return first ? first->GetGameObject() : nullptr;
}

bool PlayState::SetMalfunction() {
    // Only the first WasherNum washers, in the order they were added, can be drawn. The count is
    // raised to 0 before the cast, because a negative number would turn into a huge size_t and let
    // the whole list in.
    IDishwasher* washer =
        DrawBreakdown<IDishwasher>(m_washers, static_cast<size_t>(std::max(0, GameData::WasherNum())));
    if (!washer) return false;
    washer->Malfunction();
    // Only a washer that broke waits for its repair: a draw that found none leaves the timer running, or it
    // would never run again.
    m_noMalfunction = false;
    return true;
}

bool PlayState::SetDisinMalfunction() {
    // This list holds unlocked ports only, so the draw covers all of it.
    ISterilizerPort* port = DrawBreakdown<ISterilizerPort>(m_unlockedPorts, m_unlockedPorts.size());
    if (port) ArmPort(*port);
    return port != nullptr;
}

void PlayState::ArmPort(ISterilizerPort& port) {
    port.Malfunction();
    // Counted only when a port was armed: a count without a breakdown would never be repaired away.
    m_brokenCount += 1;
}

void PlayState::SetPlayerData() {
    GameManager* game = Scene();
    const ICabinet* cabinet = game ? game->Cabinet.As<ICabinet>() : nullptr;
    // Until the cabinet has taken its drawers and baskets from the record, the record is still what the
    // file held: a save then (a quit during start-up) writes that back rather than an empty cabinet.
    if (!cabinet || !cabinet->Restored()) return;
    PlayerData& record = ConfigerManager::Instance().myInventory;
    record.Cabint = cabinet->SavedRecords();
    // The basket list is rebuilt from the rail on each call; without the clear, every save would
    // append the rail once more.
    record.CabintBasket.clear();
    // Works on the drawer list just assigned, so it has to come after that assignment, which
    // replaces the whole list.
    ConfigerManager::Instance().KeepUnshownDrawers(record.Cabint);
    for (const engine::Ref<BasketItem>& ref : m_cabinet) {
        BasketItem* basket = ref.Get();
        if (!basket || !basket->m_ItemData) continue;
        ::basket saved;
        // DirtyID identifies the row in the record, as it does in the waiting list. Baskets
        // without a row have nothing to be restored from and are left out above.
        saved.wareID = basket->m_ItemData->DirtyID;
        saved.num = basket->m_TablewareNum;
        saved.wareType = static_cast<int>(basket->m_WareType);
        record.CabintBasket.push_back(saved);
    }
}

void PlayState::SaveCabinet() {
    SetPlayerData();
    ConfigerManager::Instance().SaveGame();
}
