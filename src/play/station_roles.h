#pragma once
// The stations as the play loop sees them. The stations sit above play and use it (baskets, routing,
// the driver's state), so play never includes them: it holds them as handles of classes it only declares
// (PlayState's lists, GameManager::Cabinet) and acts on them through these roles, which the station
// classes implement. A handle reaches its role with engine::Ref::As, an object with GetComponent.
#include <memory>
#include <vector>

#include "platform/object.h"
#include "state/player_data.h"
#include "tables/game_types.h"

namespace engine {
class GameObject;
}
class SterilizerItem;
class TablewareItem;

// The ports holding one multi-port piece. Every port of the group points at the same list, so emptying it
// dissolves the group for all of them.
using SterilizerGroup = std::vector<engine::Ref<SterilizerItem>>;

// A dishwasher (DishwasherItem), to the breakdown timer.
class IDishwasher {
public:
    // Unlocked by its row and not broken down already.
    virtual bool CanBreakDown() const = 0;
    virtual void Malfunction() = 0;

protected:
    ~IDishwasher() = default;
};

// The row of dishwashers (WasherMachine, on GameManager::m_WasherParent), to the level events.
class IWasherRow {
public:
    // The covers of the wash channel for the current number of places (GameData::WasherNum).
    virtual void ShowChannelLids() = 0;

protected:
    ~IWasherRow() = default;
};

// A sterilizer port (SterilizerItem), to the routing of pieces and the breakdown timer.
class ISterilizerPort {
public:
    // Unlocked and holding no piece: a run of ports for a new piece may take it in.
    virtual bool IsFree() const = 0;
    // Starts its share of a piece that the ports of `group` hold together.
    virtual void OnDisin(const TablewareItem* ItemData) = 0;
    virtual void JoinGroup(std::shared_ptr<SterilizerGroup> group) = 0;
    // The piece's object has landed on it, in that look.
    virtual void HoldDish(engine::GameObject* dish, TablewareType look) = 0;
    // Unlocked and neither armed nor broken.
    virtual bool CanBreakDown() const = 0;
    virtual void Malfunction() = 0;

protected:
    ~ISterilizerPort() = default;
};

// The cabinet (Cabint), to the save and the main window.
class ICabinet {
public:
    // The drawers and the cabinet rail have been filled from the save record.
    virtual bool Restored() const = 0;
    // What each drawer holds, in drawer order: the save file's drawer records.
    virtual std::vector<dataList> SavedRecords() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void CloseDrawer() = 0;

protected:
    ~ICabinet() = default;
};
