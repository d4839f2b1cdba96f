// The opening layout of the play scene.
#include <array>
#include <string_view>

#include "framework/gameobject_pool.h"
#include "platform/log.h"
#include "play/basket_factory.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "tables/basket_data.h"
#include "tables/tableware_data.h"

namespace {

// The basket first, then every piece a basket can carry; the eleven piece names are the tableware table's.
constexpr std::array<std::string_view, 12> kPreloaded = {
    "篓子", "刀", "勺", "叉", "圆盘子", "大盆", "平底锅", "方盘子", "碗", "锅铲", "杯子", "高脚杯"};

void PreloadPool() {
    GameobjectPool* pool = GameobjectPool::me.Get();
    if (!pool) {
        engine::log::Error("No object pool in the scene");
        return;
    }
    for (std::string_view name : kPreloaded) {
        auto it = pool->spawnItemDic.find(name);
        if (it == pool->spawnItemDic.end() || !it->second) {
            engine::log::Error("SpawnItem has no template \"" + std::string(name) + "\"");
            continue;
        }
        pool->Preload(*it->second, 10, nullptr);
    }
}

}  // namespace

void GameManager::GenerateObject() {
    PlayState& items = *play;
    PreloadPool();

    const std::vector<const BasketDataItem*>& appear = BasketData::Instance().AppearBasket;
    const int slots = GameData::BasketNum();
    for (int i = 0; i < slots; ++i) {
        if (i >= static_cast<int>(appear.size())) {
            engine::log::Error("No basket row for wash slot " + std::to_string(i));
            continue;
        }
        BasketFactory::AppendWashBasket(
            items, TablewareData::Instance().GetItemRandom(items.pupBasketNum(), items.grayBasketNum()),
            appear[i]);
    }
    // Only the look: the selection itself is made when the view first switches to the wash area.
    if (!items.WashBasket().empty() && items.WashBasket().front())
        items.WashBasket().front()->SelectBasket(true);

    if (engine::GameObject* washers = m_WasherParent.Get()) {
        auto [scale, position] = GameData::GetWashersPos();
        washers->GetTransform()->SetLocalScale(scale);
        washers->GetTransform()->SetLocalPosition(position);
    }
}
