#pragma once
// Changes of the player's persistent values, announced to whoever shows them: the values know no window,
// and the windows subscribe to what they show. Listeners are run-time wiring (main thread only); a
// listener that outlives its subscriber must check that it still exists.
#include "framework/singleton.h"
#include "platform/ui_event.h"

class GameDataEvents : public Singleton<GameDataEvents> {
public:
    // GameData::SetGoldNum stored a new amount (given).
    engine::UiEvent<int> GoldChanged;
    // GameData::SetUnlockCabinet stored true: the level event has opened the cabinet.
    engine::UiEvent<> CabinetOpened;
};
