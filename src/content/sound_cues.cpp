/*
 * Compares gold, level and filled drawer slots with the values of the update before and plays at
 * most one cue for a rise. Start takes the first snapshot, so the totals already held make no
 * sound.
 */
#include "content/sound_cues.h"

#include "audio/audio_mgr.h"
#include "play/game_manager.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/drawer_item.h"

namespace content {

namespace {

int FilledSlots() {
    const GameManager* game = GameManager::Instance();
    const Cabint* cabinet = game ? game->Cabinet.Get() : nullptr;
    int filled = 0;
    if (cabinet)
        for (const auto& drawer : cabinet->Drawers)
            if (const DrawerItem* d = drawer.Get()) filled += d->SpaceNum;
    return filled;
}

}  // namespace

void SoundCues::Start() {
    m_gold = GameData::GoldNum();
    m_level = GameData::GameLevel();
    m_filled = FilledSlots();
}

void SoundCues::Update() {
    const int gold = GameData::GoldNum(), level = GameData::GameLevel(), filled = FilledSlots();
    // A new level drowns a gold gain in the same update; gold 10 to 15 with slots 8 to 0 plays
    // Sale.
    if (level > m_level)
        AudioMgr::PlayCue(AudioMgr::SoundIndex::LevelUp);
    else if (gold > m_gold)
        AudioMgr::PlayCue(filled < m_filled ? AudioMgr::SoundIndex::Sale : AudioMgr::SoundIndex::Coin);
    m_gold = gold;
    m_level = level;
    m_filled = filled;
}

}  // namespace content
