#include "play/blank_item.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"

void BlankItem::Awake() {
    if (Baskets) StartPos = Baskets->GetTransform()->LocalPosition();
}

void BlankItem::Start() {
    if (Baskets) Xpos = maxXPos = Baskets->GetTransform()->LocalPosition().x;
}

void BlankItem::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    engine::log::Info("按下板子");
    OnDrag = true;
    if (GameManager* game = SceneOf(play)) oriMousePos = game->GetNumPos();
}

void BlankItem::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    OnDrag = false;
    engine::log::Info("抬起板子");
}

float BlankItem::GetBasketCount() const {
    if (!play) return 0.6f;
    return ScrollExtent(play->View(), play->RailOf(play->View()).size());
}

float BlankItem::ScrollExtent(StationView view, size_t baskets) {
    if (view == StationView::None) return 0.6f;
    // Every rail's container stands unscaled, so a slot is GameData::BasketSpace of its local units on each
    // of them, the wash rail included.
    const int n = static_cast<int>(baskets) - 3;
    if (n < 0) return 0.0f;
    return 0.6f + GameData::BasketSpace * static_cast<float>(n);
}

void BlankItem::Update() {
    if (!OnDrag) return;
    GameManager* game = SceneOf(play);
    if (!game) return;
    // Ends a drag whose release happened over something else.
    if (game->GetClickUp()) {
        OnDrag = false;
        return;
    }
    if (AutoMove || !Baskets) return;
    const glm::vec3 p = game->GetNumPos();
    // Slow movements add up until they pass a pixel.
    if (std::abs(p.x - oriMousePos.x) <= 1.0f) return;
    maxXPos = Xpos - GetBasketCount();

    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Transform* t = Baskets->GetTransform();
    const glm::vec3 local = t->LocalPosition();
    // The local position is taken as a world point: the rails' nodes sit where this holds well enough.
    const glm::vec3 s = camera->WorldToScreenPoint(local);
    const glm::vec3 w = camera->ScreenToWorldPoint(s - (p - oriMousePos));
    float x = w.x;
    if (x > Xpos)
        x = Xpos;
    else if (x < maxXPos)
        x = maxXPos;
    t->SetLocalPosition(glm::vec3(x, local.y, local.z));
    oriMousePos = p;
}

void BlankItem::UpdatePos() {
    AutoMove = true;
    maxXPos = Xpos - GetBasketCount();
    if (!Baskets) {
        AutoMove = false;
        return;
    }
    engine::Transform* t = Baskets->GetTransform();
    const glm::vec3 local = t->LocalPosition();
    if (local.x < maxXPos) {
        // The tween finishes later, so its callback goes through a Ref and tests it before
        // touching the rail.
        engine::Ref<BlankItem> self(this);
        engine::DoLocalMove(t, glm::vec3(maxXPos, local.y, local.z), AutoMoveSeconds).OnComplete([self]() {
            if (BlankItem* rail = self.Get()) rail->AutoMove = false;
        });
    } else {
        // No tween runs on this path, so the flag must be cleared here or dragging would stay
        // blocked.
        AutoMove = false;
    }
}

void BlankItem::RefreshPos() {
    if (Baskets) Baskets->GetTransform()->SetLocalPosition(StartPos);
}
