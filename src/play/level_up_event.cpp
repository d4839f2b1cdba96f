// The event of the level just completed: more dishwasher places, more baskets, the cabinet, or gold.
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "play/basket_factory.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "play/station_roles.h"
#include "state/game_data.h"
#include "tables/basket_data.h"
#include "tables/level_data.h"
#include "tables/table_util.h"
#include "tables/tableware_data.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace {

// Returns the i-th number of the level row's UnlockNum. A row with too few numbers is logged and
// counts as 0, so the caller's loop does nothing. With {2} and i = 1, the test 1 < 1 fails and the
// log says that 2 counts are needed.
int Count(const std::vector<int>& counts, size_t i, int level) {
    if (i < counts.size()) return counts[i];
    engine::log::Error("LevelData: level " + std::to_string(level) + " needs " + std::to_string(i + 1) +
                       " counts in UnlockNum");
    return 0;
}

// The next hidden dishwasher of the wash area becomes visible.
void AddWasherPlace(const PlayState& play) {
    const int next = GameData::WasherNum();
    const bool inRow = next >= 0 && next < static_cast<int>(play.WasherItems().size());
    engine::Component* washer = inRow ? play.WasherItems()[next].As<engine::Component>() : nullptr;
    if (!washer) {
        engine::log::Error("LevelData: no dishwasher place " + std::to_string(next + 1) +
                           " in the wash area");
        return;
    }
    washer->GetGameObject()->SetActive(true);
    GameData::SetWasherNum(next + 1);
}

void LayOutWashers(const PlayState& play) {
    GameManager* game = play.Scene();
    engine::GameObject* row = game ? game->m_WasherParent.Get() : nullptr;
    if (!row) return;
    auto [scale, position] = GameData::GetWashersPos();
    engine::Transform* t = row->GetTransform();
    t->SetLocalScale(scale);
    t->SetLocalPosition(position);
    if (auto* washers = row->GetComponent<IWasherRow>()) washers->ShowChannelLids();
}

void AddBasket(PlayState& play) {
    const TablewareItem* tableware =
        TablewareData::Instance().GetItemRandom(play.pupBasketNum(), play.grayBasketNum());
    const BasketDataItem* row = BasketData::Instance().BasketAppear();
    if (!row) return;  // BasketAppear has logged it
    if (!BasketFactory::AppendWashBasket(play, tableware, row)) return;
    GameData::SetBasketNum(GameData::BasketNum() + 1);
}

}  // namespace

void LevelData::LevelUpEvent(PlayState& play) {
    const int level = GameData::GameLevel() - 1;
    const LevelItem* row = GetItem(level);
    if (!row) {
        engine::log::Error("LevelData: no row for level " + std::to_string(level));
        return;
    }
    const std::vector<int> counts = TableUtil::IntArray(row->UnlockNum);
    switch (row->Event()) {
        case LevelEvent::UnlockWasher:
            for (int i = 0, n = Count(counts, 0, level); i < n; ++i)
                AddWasherPlace(play);
            LayOutWashers(play);
            break;
        case LevelEvent::PromoteFrequency:
            for (int i = 0, n = Count(counts, 0, level); i < n; ++i)
                AddBasket(play);
            break;
        case LevelEvent::UnlockCabinet: {
            const TablewareItem* first = TablewareData::Instance().GetItem(kCabinetOpeningWare);
            if (!first) {
                engine::log::Error("LevelData: the cabinet event needs tableware row " +
                                   std::to_string(kCabinetOpeningWare));
            } else {
                int placed = 0;
                while (placed < kCabinetOpeningPieces &&
                       play.SetBasketToCabinet(first, TablewareType::Normal))
                    ++placed;
                // A rail filled before the cabinet opened (a save kept from an earlier game) has no room for
                // the rest: they wait and come on as baskets leave it.
                play.KeepForCabinet(*first, TablewareType::Normal, kCabinetOpeningPieces - placed);
            }
            GameData::SetUnlockCabinet(true);
            WindowManager::Instance().SendMessageToWnd(window_names::kMainWindow, UIMsgID::UnlockCabinet);
            // Three dozen pieces exist only in memory until written: they go to the save in the level's
            // step, with the level and the unlock, so a kill leaves either all of them or none.
            play.NoteCabinetChanged();
            break;
        }
        case LevelEvent::AwardGold:
            GameData::AddGold(kLevelAwardGold);
            break;
        case LevelEvent::UnlockBoth: {
            const int washers = Count(counts, 0, level);
            const int baskets = Count(counts, 1, level);
            for (int i = 0; i < washers; ++i)
                AddWasherPlace(play);
            LayOutWashers(play);
            for (int i = 0; i < baskets; ++i)
                AddBasket(play);
            break;
        }
        case LevelEvent::ShowAward:
        default:
            break;
    }
}
