/*
 * Writes the live state of play into the automation dump as JSON: preferences, rails, selection
 * and, where their headers exist at build time, washers, ports, machines and drawers.
 * DumpPlayState starts from the GameManager and its PlayState and has one helper build each
 * section. The helpers skip empty references and write null for a missing table row, so a reader
 * should find objects by path or ID rather than by position in a list.
 */
#include "app/play_dump.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/render.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "tables/basket_data_item.h"
#include "tables/game_types.h"
#include "tables/level_data.h"
#include "tables/tableware_item.h"

#if __has_include("stations/dishwasher_item.h")
#include "stations/dishwasher_item.h"
#include "tables/washer_item.h"
// Set only when the header was found. The helper and its call in DumpPlayState both depend on it,
// so a build without the header has no "washers" key at all, rather than an empty list.
#define SCULLERY_DUMP_WASHERS 1
#endif
#if __has_include("stations/sterilizer_item.h")
#include "stations/sterilizer_item.h"
#define SCULLERY_DUMP_PORTS 1
#endif
#if __has_include("stations/disin_machine.h") && __has_include("stations/disinfection_item.h")
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "tables/disin_item.h"
#define SCULLERY_DUMP_MACHINES 1
#endif
#if __has_include("stations/cabint.h") && __has_include("stations/drawer_item.h") && \
                                                        __has_include("stations/cabint_item.h")
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/drawer_item.h"
#include "tables/cabinet_item.h"
#define SCULLERY_DUMP_DRAWERS 1
#endif

// Built in insertion order, as the rest of the automation dump is.
using json = nlohmann::ordered_json;

namespace {

// No object gives JSON null, so a reader can tell it from any real path.
json PathOf(const engine::GameObject* object) {
    return object ? json(object->Path()) : json(nullptr);
}

template <class T>
json PathOf(const engine::Ref<T>& ref) {
    // Resolves the reference first: an empty one gives null instead of a call through a null
    // pointer.
    T* t = ref.Get();
    return t ? PathOf(t->GetGameObject()) : json(nullptr);
}

// Asks for the whole hierarchy: an active object under an inactive parent is not shown.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// 0 can mean an angle of zero, a material without "_Angle" or no material.
float RingOf(const engine::Material* material) {
    return material ? material->GetFloat("_Angle", 0.0f) : 0.0f;
}

// Each key is spelled exactly like the GameData accessor it reads, "CabintSellNum" included.
// nlohmann makes an object of this list only because each element is a pair that starts with a
// string; a single entry of another shape would turn the whole section into an array.
json Prefs() {
    return json{
        {"IsFirstGame", GameData::IsFirstGame()},
        {"WashNum", GameData::WashNum()},
        {"DisinNum", GameData::DisinNum()},
        {"GameLevel", GameData::GameLevel()},
        {"PlayCount", GameData::PlayCount()},
        {"LevelProgress", GameData::LevelProgress()},
        {"GoldNum", GameData::GoldNum()},
        {"Sound", GameData::Sound()},
        {"Vibration", GameData::Vibration()},
        {"Volume", GameData::Volume()},
        {"UnlockStage", GameData::UnlockStage()},
        {"WasherNum", GameData::WasherNum()},
        {"BasketNum", GameData::BasketNum()},
        {"UnlockBasketNum", GameData::UnlockBasketNum()},
        {"UnlockWasherNum", GameData::UnlockWasherNum()},
        {"UnlockPupWasherNum", GameData::UnlockPupWasherNum()},
        {"UnlockGrayWasherNum", GameData::UnlockGrayWasherNum()},
        {"UnlockCabinet", GameData::UnlockCabinet()},
        {"GuideId", GameData::GuideId()},
        {"UnlockDisin2", GameData::UnlockDisin2()},
        {"GuideFinish", GameData::GuideFinish()},
        {"IsUnlockCabinet", GameData::IsUnlockCabinet()},
        {"CabinetGuideFinish", GameData::CabinetGuideFinish()},
        {"CabintSellNum", GameData::CabintSellNum()},
        {"CabinetWaiting", GameData::CabinetWaiting()},
    };
}

// Lists the baskets in rail order. Empty references are left out, so after a gap an entry's index
// is lower than its index in the rail.
json Rail(const std::vector<engine::Ref<BasketItem>>& rail) {
    json out = json::array();
    for (const engine::Ref<BasketItem>& ref : rail) {
        const BasketItem* b = ref.Get();
        if (!b) continue;
        json price = nullptr;
        if (b->m_basketData) price = b->m_basketData->UnlockGold;
        // Table row and basket data can each be missing on their own; the fields taken from them
        // are then null, while the basket's own state is still written.
        const TablewareItem* row = b->m_ItemData;
        out.push_back({{"path", PathOf(b->GetGameObject())},
                       {"DirtyID", row ? json(row->DirtyID) : json(nullptr)},
                       {"WashType", row ? json(row->WashType) : json(nullptr)},
                       {"DisinType", row ? json(row->DisinType) : json(nullptr)},
                       {"kind", std::string(TablewareName(b->m_type))},
                       {"BasketNum", b->m_basketData ? json(b->m_basketData->BasketNum) : json(nullptr)},
                       {"count", b->m_TablewareNum},
                       {"gold", b->m_WareType == TablewareType::Gold},
                       {"locked", b->m_Islock},
                       {"price", price},
                       {"selected", b->m_OnSelect},
                       {"x", b->GetTransform()->LocalPosition().x}});
    }
    return out;
}

// The board a finger drags to scroll a rail: the object of the rail's collider.
json BoardOf(const engine::Ref<BlankItem>& rail) {
    const BlankItem* blank = rail.Get();
    if (!blank) return nullptr;
    engine::GameObject* go = blank->GetGameObject();
    // The rail's own collider wins; otherwise the first direct child that has one. Deeper
    // descendants are not searched, and without a match the result is null.
    if (go->GetComponent<engine::Collider>()) return go->Path();
    for (const auto& child : go->Children())
        if (child->GetComponent<engine::Collider>()) return child->Path();
    return nullptr;
}

#ifdef SCULLERY_DUMP_WASHERS
// The order of the tests decides when several flags are set. A breakdown counts as "broken" only
// once the washer is neither in use nor holding a finished load: with OnMalfunction and m_AfterUse
// both set the state is "done", and pending_breakdown in Washers carries the rest. "loading" is
// what remains of m_OnUse before washing is set.
const char* WasherState(const DishwasherItem& w) {
    const bool busy = w.m_OnUse || w.m_AfterUse;
    if (w.OnMalfunction && !busy) return "broken";
    if (w.m_AfterUse) return "done";
    if (w.washing) return "washing";
    if (w.m_OnUse) return "loading";
    return "idle";
}

json Washers(const PlayState& items) {
    json out = json::array();
    for (const engine::Ref<DishwasherItem>& ref : items.WasherItems()) {
        const DishwasherItem* w = ref.Get();
        if (!w) continue;
        // Null for a washer without a table row; WasherID, Type and price are then null, but state
        // and path are still reported.
        const WasherItem* row = w->m_ItemData;
        out.push_back({{"path", PathOf(w->GetGameObject())},
                       {"WasherID", row ? json(row->WasherID) : json(nullptr)},
                       {"Type", row ? json(row->Type) : json(nullptr)},
                       {"active", w->GetGameObject()->ActiveInHierarchy()},
                       {"locked", w->m_Islock},
                       {"price", row ? json(row->UnlockGold) : json(nullptr)},
                       {"price_shown", Shown(w->m_GoldTxt)},
                       {"load", w->washItem ? json(w->washItem->DirtyID) : json(nullptr)},
                       {"state", WasherState(*w)},
                       {"pending_breakdown", w->OnMalfunction && (w->m_OnUse || w->m_AfterUse)},
                       {"repair_price", w->MaintainNum},
                       {"ring", RingOf(w->m_Material)}});
    }
    return out;
}
#endif

#ifdef SCULLERY_DUMP_PORTS
// m_OnUse is tested first, so a port that is not in use reads "free" whatever its other flags say.
// A broken port reads "broken" even if m_AfterUse is set.
const char* PortState(const SterilizerItem& s) {
    if (!s.m_OnUse) return "free";
    if (s.OnBroke) return "broken";
    if (s.m_AfterUse) return "done";
    return "disinfecting";
}

// Flattens the lines into one array; "line" and "index" in each entry say where the port belongs.
json Ports(const PlayState& items) {
    json out = json::array();
    for (const auto& [line, ports] : items.SterilizerDic()) {
        for (const engine::Ref<SterilizerItem>& ref : ports) {
            const SterilizerItem* s = ref.Get();
            if (!s) continue;
            // The Index values of the ports in the port's Sterilizers list; an empty array, not
            // null, when it has no list.
            json group = json::array();
            if (s->Sterilizers)
                for (const engine::Ref<SterilizerItem>& g : *s->Sterilizers)
                    if (g) group.push_back(g->Index);
            // DirtyID is given only while the port is in use, so an item still set on a free port
            // doesn't show as a load. In the same way countdown is null unless OnBroke is set.
            // "armed" is the broke flag alone and can be true while the state is still
            // "disinfecting".
            out.push_back(
                {{"path", PathOf(s->GetGameObject())},
                 {"line", s->LineNum},
                 {"index", s->Index},
                 {"locked", s->m_Islock},
                 {"state", PortState(*s)},
                 {"DirtyID", s->m_OnUse && s->m_ItemData ? json(s->m_ItemData->DirtyID) : json(nullptr)},
                 {"gold", s->wareType == TablewareType::Gold},
                 {"armed", s->broke},
                 {"countdown", s->OnBroke ? json(s->BrokenTime) : json(nullptr)},
                 {"ring", RingOf(s->m_Material)},
                 {"group", group}});
        }
    }
    return out;
}
#endif

template <class T>
T* FindInScene() {
    // The first root with a match wins, in the order of the world's roots.
    for (engine::GameObject* root : engine::TheWorld().Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

#ifdef SCULLERY_DUMP_MACHINES
// The area that owns the ports' machines; searched in the scene only without ports (the search looks at
// every component of the scene, and a long automated run dumps often).
DisinMachine* TheArea(const PlayState& items) {
    // Climbs from a port to its parent machine and from there to the machine's DisinGroup. The
    // first port with all these links answers for the whole scene.
    for (const auto& [line, ports] : items.SterilizerDic())
        for (const engine::Ref<SterilizerItem>& port : ports) {
            // An empty port reference or a port without a parent gives null here, and the loop
            // goes on to the next port.
            engine::GameObject* machine = port ? port->GetGameObject()->Parent() : nullptr;
            const auto* item = machine ? machine->GetComponent<DisinfectionItem>() : nullptr;
            if (item && item->DisinGroup) return item->DisinGroup.Get();
        }
    return FindInScene<DisinMachine>();
}

// Writes into the dump itself because it adds three keys. Without an area it adds none of them, so
// a missing "machines" key means no area, and an empty list means an area without machines.
void Machines(json& dump, const PlayState& items) {
    DisinMachine* area = TheArea(items);
    if (!area) return;
    json out = json::array();
    for (const engine::Ref<DisinfectionItem>& ref : area->DisinMachines) {
        const DisinfectionItem* m = ref.Get();
        if (!m) continue;
        // The lock takes the purchase press: a locked machine is bought through it.
        out.push_back({{"path", PathOf(m->GetGameObject())},
                       {"DisinID", m->m_ItemData ? json(m->m_ItemData->DisinID) : json(nullptr)},
                       {"locked", m->m_Islock},
                       {"price", m->m_ItemData ? json(m->m_ItemData->UnlockGold) : json(nullptr)},
                       {"price_shown", Shown(m->m_GoldNum)},
                       {"lock_path", PathOf(m->m_Lock.Get())}});
    }
    dump["machines"] = out;
    dump["area_x"] = area->GetTransform()->LocalPosition().x;
    dump["area_buttons"] = {
        {"right", {{"shown", Shown(area->rightBtn)}, {"path", PathOf(area->rightBtn.Get())}}},
        {"left", {{"shown", Shown(area->leftBtn)}, {"path", PathOf(area->leftBtn.Get())}}}};
}
#endif

#ifdef SCULLERY_DUMP_DRAWERS
// Empty text for a missing object as well as for one without a label.
std::string LabelText(const engine::Ref<engine::GameObject>& object) {
    if (!object) return {};
    const engine::TextLabel* label = object->GetComponentInChildren<engine::TextLabel>(true);
    return label ? label->text : std::string();
}

// Like Machines, writes its keys directly, and none of them when there is no cabinet.
void Drawers(json& dump, const GameManager& game) {
    const Cabint* cabinet = game.Cabinet.Get();
    if (!cabinet) return;
    json out = json::array();
    for (const engine::Ref<DrawerItem>& ref : cabinet->Drawers) {
        const DrawerItem* d = ref.Get();
        if (!d) continue;
        // These three arrays run in parallel: entry i of each describes the same slot. A missing
        // slot is skipped in all of them at once, so the three push_back calls must stay together.
        json slots = json::array();
        json pieces = json::array();
        json open = json::array();
        // A finger reaches a slot through its collider, so that is the path a script can aim at.
        for (const engine::Ref<CabintItem>& slot : d->FirstObj) {
            if (!slot) continue;
            // Without a collider the path falls back to the slot's own object, and slot_open is
            // false for that slot.
            const engine::GameObject* target =
                slot->m_collider ? slot->m_collider.Get() : slot->GetGameObject();
            slots.push_back(PathOf(target));
            // 0 stands for an empty slot.
            pieces.push_back(slot->IsFilled() ? slot->PieceID() : 0);
            open.push_back(slot->m_collider && slot->m_collider->ActiveInHierarchy());
        }
        // "slots" is the number m_Space, not a list; the lists are the slot_ keys. fill_text is
        // null while the label's object is hidden and an empty string when it is shown but has no
        // label.
        out.push_back({{"path", PathOf(d->GetGameObject())},
                       {"DrawerID", d->m_itemData ? json(d->m_itemData->DrawerID) : json(nullptr)},
                       {"kind", std::string(TablewareName(d->m_type))},
                       {"locked", d->islock},
                       {"price", d->m_itemData ? json(d->m_itemData->UnlockGold) : json(nullptr)},
                       {"price_shown", Shown(d->UnlockNum)},
                       {"filled", d->SpaceNum},
                       {"slots", d->m_Space},
                       {"value", d->SellGoldNum},
                       {"sell_button", Shown(d->SellBtn)},
                       {"fill_text", Shown(d->spaceText) ? json(LabelText(d->spaceText)) : json(nullptr)},
                       {"slot_paths", slots},
                       {"slot_pieces", pieces},
                       {"slot_open", open},
                       {"sell_path", PathOf(d->SellBtn.Get())}});
    }
    dump["drawers"] = out;
    // The drawer is reported only while isOpen is set, so a DrawerOnOpen that is still set on a
    // closed cabinet gives null.
    dump["open_drawer"] = cabinet->isOpen ? PathOf(cabinet->DrawerOnOpen) : json(nullptr);
}
#endif

}  // namespace

// For callers with a plain nlohmann::json, which sorts its keys. The call below picks the ordered
// overload by the type of its argument, so it doesn't recurse. Top-level keys already in dump are
// overwritten when the play state has the same key; the others stay.
void DumpPlayState(nlohmann::json& dump) {
    json ordered = json::object();
    DumpPlayState(ordered);
    for (auto& [key, value] : ordered.items())
        dump[key] = nlohmann::json(value);
}

// Before there is a GameManager with a PlayState the dump is left untouched, so the lack of
// "prefs" tells a script that no play state exists.
void DumpPlayState(json& dump) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->play) return;
    const PlayState& items = *game->play;

    dump["prefs"] = Prefs();
    dump["level_rows"] = LevelData::Instance().GetAllCount();
    dump["view"] = items.InterfaceNum();
    // The same station word is the key in "rails", "rail_boards" and "selection", so the three can
    // be joined on it. Indexing with [] creates each of these objects on the first pass.
    for (const StationDescription& station : kStations) {
        const std::string word(station.word);
        dump["rails"][word] = Rail(items.RailOf(station.view));
        dump["rail_boards"][word] = BoardOf(game->BlankOf(station.view));
        // PathOf can deduce its type only from a Ref, hence the explicit one; an empty Ref gives
        // null.
        dump["selection"][word] = PathOf(engine::Ref<BasketItem>(items.SelectedOf(station.view)));
    }
#ifdef SCULLERY_DUMP_WASHERS
    dump["washers"] = Washers(items);
#endif
#ifdef SCULLERY_DUMP_PORTS
    dump["ports"] = Ports(items);
#endif
#ifdef SCULLERY_DUMP_MACHINES
    // Takes the dump instead of returning a value, since it may add several keys or none.
    Machines(dump, items);
#endif
#ifdef SCULLERY_DUMP_DRAWERS
    Drawers(dump, *game);
#endif
}
