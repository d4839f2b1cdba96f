#include "content/basket_tint.h"

#include "content/build_util.h"
#include "content/washer_colors.h"
#include "platform/game_object.h"
#include "play/basket_item.h"
#include "tables/tableware_item.h"

namespace content {

void BasketTint::Update() {
    const auto* basket = GetGameObject()->GetComponent<BasketItem>();
    const TablewareItem* kind = basket ? basket->m_ItemData : nullptr;
    if (!kind || kind == m_shown) return;
    m_shown = kind;
    // Each copy of the template owns its materials (the selection outline is set per basket too).
    build::SetColor(GetGameObject()->Find("body"), WasherAccent(kind->WashColor()));
}

}  // namespace content
