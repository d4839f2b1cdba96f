#pragma once
// One piece of tableware resting on a sterilizer port. Lives on the piece templates of the pool, so it
// finds its parts by child name when created: "FlashEffect", "wareObj" (normal look), "goldObj" (gold look).
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "tables/game_types.h"

class DishItem : public engine::Cloneable<DishItem> {
public:
    void Awake() override;
    void OnEnable() override;  // the flash of a previous use is hidden again

    void Init(TablewareType type);
    void ShowFlash();  // the piece is disinfected

    engine::Ref<engine::GameObject> FlashEffect;
    engine::Ref<engine::GameObject> wareObj;
    engine::Ref<engine::GameObject> goldObj;
};
