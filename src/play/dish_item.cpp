/*
 * Shows a piece in its normal or gold look, chosen by Init, with a flash that stays hidden from
 * enabling until ShowFlash.
 */
#include "play/dish_item.h"

#include "play/game_manager.h"
#include "play/station_services.h"

void DishItem::Awake() {
    engine::GameObject* self = GetGameObject();
    stations::ResolveChild(FlashEffect, self, "FlashEffect");
    stations::ResolveChild(wareObj, self, "wareObj");
    stations::ResolveChild(goldObj, self, "goldObj");
}

void DishItem::OnEnable() {
    stations::Show(FlashEffect, false);
}

void DishItem::Init(TablewareType type) {
    GameManager* gm = GameManager::Instance();
    const bool gold = type == TablewareType::Gold;
    stations::Show(wareObj, !gold);
    stations::Show(goldObj, gold);
    // Without a GameManager the look still switches, but the texture stays as it was.
    if (gm) stations::Retexture(gold ? goldObj.Get() : wareObj.Get(), gold ? gm->goldTex : gm->clearTex);
}

void DishItem::ShowFlash() {
    stations::Show(FlashEffect, true);
}
