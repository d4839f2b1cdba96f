#pragma once
// The sounds of what the player earns: a coin when gold comes in, the till when a drawer is sold, a fanfare
// on a new level. It listens to the player's values rather than to the stations, so every way gold or a
// level arrives is heard the same. It sits on the scene's sound manager.
#include "platform/component.h"

namespace content {

class SoundCues : public engine::Cloneable<SoundCues> {
public:
    void Start() override;
    void Update() override;

private:
    int m_gold = 0;
    int m_level = 0;
    int m_filled = 0;  // pieces in all drawers: a sale empties one
};

}  // namespace content
