#pragma once
// The row of dishwashers: binds every washer to its row of the washer table on its first update, hides the
// washers beyond the places the player has, and shows the covers of the wash channel.
#include <memory>
#include <vector>

#include "framework/mono_singleton.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "play/station_roles.h"

class DishwasherItem;

class PlayState;
class WasherMachine : public MonoSingleton<WasherMachine>, public IWasherRow {
public:
    void Start() override;

    // Every washer re-checks whether its price label may be shown.
    void UpdateUnlockType();
    // Each cover once a place of the grid row beyond it is open (station_layout::ChannelLidShown).
    void ShowChannelLids() override;

    std::vector<engine::Ref<engine::GameObject>> ChannelLid;  // station_layout::kChannelLids are used
    std::vector<engine::Ref<DishwasherItem>> Washers;         // in washer-table order
    std::shared_ptr<PlayState> play;                          // set with the scene
};
