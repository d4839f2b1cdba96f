/*
 * One behaviour serves as wash, disinfection or cabinet basket, with m_BasketType naming the
 * current role. InitItem, DisinInit and CabinetInit each set the load, lock, pile and colour for a
 * role, relying on the child references that Awake resolved. Pieces then leave through
 * MoveTableware, and a disinfection or cabinet basket that runs empty leaves the play state's list
 * and goes back to the pool. Buying a locked basket is spread over the pointer handlers, which
 * start and cancel the hold, and Update, which times it and calls CompletePurchase.
 */
#include "play/basket_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/resources_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/world.h"
#include "play/blank_item.h"
#include "play/dish_item.h"
#include "play/game_manager.h"
#include "play/pile_item.h"
#include "play/play_state.h"
#include "play/rail_slots.h"
#include "play/station_roles.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "tables/basket_data_item.h"
#include "tables/tableware_item.h"

namespace {

constexpr glm::vec4 kBlue{97.0f / 255.0f, 140.0f / 255.0f, 232.0f / 255.0f, 1.0f};
constexpr glm::vec4 kPurple{134.0f / 255.0f, 129.0f / 255.0f, 255.0f / 255.0f, 1.0f};
constexpr glm::vec4 kGreyBlue{157.0f / 255.0f, 172.0f / 255.0f, 201.0f / 255.0f, 1.0f};

}  // namespace

void BasketItem::Awake() {
    engine::GameObject* self = GetGameObject();
    stations::ResolveChild(useBar, self, "useBar");
    stations::ResolveChild(m_GoldTxt, self, "m_GoldTxt");
    stations::ResolveChild(FlyEffect, self, "FlyEffect");
    stations::ResolveChild(OuterContour, self, "OuterContour");
    stations::ResolveChild(body, self, "body");
    stations::ResolveChild(body2, self, "body2");
    stations::ResolveChild(wareIcon, self, "wareIcon");
    TablewareList.clear();
    for (PileItem* pile : self->GetComponentsInChildren<PileItem>(true))
        TablewareList.emplace_back(pile->GetGameObject());
    DirtyTableware = {};

    m_Material = stations::OwnMaterial(useBar.Get());
    stations::Show(OuterContour, false);
    m_OutLineMat.clear();
    // Null materials are kept out of the list, so SelectBasket can loop over it without checks.
    if (engine::Material* m = stations::OwnMaterial(body.Get())) m_OutLineMat.push_back(m);
    if (engine::Material* m = stations::OwnMaterial(body2.Get())) m_OutLineMat.push_back(m);
    for (engine::Material* m : m_OutLineMat)
        m->SetFloat("_Outline", 0.0f);
}

// A disabled basket has no role until one of the init methods gives it a new one; its load, lock
// and play fields are left as they were.
void BasketItem::OnDisable() {
    m_BasketType = BasketType::None;
}

// The match is by exact name: a row named "X" shows the child "X堆叠" and hides the others. m_type
// comes from the matching PileItem, so callers reset it to none first and it stays none when
// nothing matches. Without a row, every pile is hidden and the error is logged.
void BasketItem::ShowPile(int look, TablewareType wareType) {
    const std::string wanted = m_ItemData ? m_ItemData->Name + "堆叠" : std::string();
    bool found = false;
    for (const auto& pileRef : TablewareList) {
        engine::GameObject* pile = pileRef.Get();
        if (!pile) continue;
        if (!wanted.empty() && pile->Name() == wanted) {
            DirtyTableware = pileRef;
            found = true;
            pile->SetActive(true);
            if (auto* item = pile->GetComponent<PileItem>()) {
                item->SetPileShow(look, wareType);
                m_type = item->m_type;
            }
        } else {
            pile->SetActive(false);
        }
    }
    if (!found) engine::log::Error("The basket has no pile \"" + wanted + "\"");
}

void BasketItem::ShowLock(bool locked) {
    stations::Show(m_GoldTxt, locked);
    stations::Show(useBar, locked);
}

// A null row leaves the basket unchanged apart from the log line. The gold or normal draw is made
// once here and kept in m_WareType, so the whole load shares it.
void BasketItem::InitItem(const TablewareItem* itemData, const BasketDataItem* basketdata) {
    if (!itemData) {
        engine::log::Error("No tableware row for " + GetGameObject()->Name());
        return;
    }
    m_BasketType = BasketType::Wash;
    m_ItemData = itemData;
    m_basketData = basketdata;
    m_type = Tableware::none;
    m_TablewareNum = itemData->InitialNum;
    m_WareType = GetTablewareType(itemData);
    stations::Show(wareIcon, false);
    GetTransform()->SetLocalScale(glm::vec3(0.5f));
    ShowPile(0, m_WareType);

    if (basketdata) {
        const bool bought = basketdata->isUnlock();
        ShowLock(!bought);
        stations::Show(FlyEffect, bought);
        m_Islock = !bought;
        if (!bought) {
            // 360 is the ring's resting angle; a released or refused hold returns to it.
            stations::SetAngle(m_Material, 360.0f);
            stations::SetLabel(m_GoldTxt.Get(), stations::ShortAmount(basketdata->UnlockGold));
        }
        basketdata->SetIsAppear(true);
    } else {
        // Without a slot row there is no price to pay, so the basket starts unlocked.
        m_Islock = false;
        ShowLock(false);
        stations::Show(FlyEffect, true);
    }
    if (play) play->CountLoad(itemData->WashColor());
    SetBasketColor(false);
}

// Gold needs both the level and the draw. With Gold at 0.25 the threshold is 25, so a draw of 25
// gives Gold and 26 gives Normal; a level below GoldCondition gives Normal whatever the draw.
TablewareType BasketItem::GetTablewareType(const TablewareItem* itemData) {
    const int r = engine::Engine::Get().GetRandom().Range(1, 100);
    if (itemData->GoldCondition <= static_cast<float>(GameData::GameLevel()) &&
        itemData->Gold * 100.0f >= static_cast<float>(r))
        return TablewareType::Gold;
    return TablewareType::Normal;
}

// With isblue true the row is ignored. Otherwise DirtyID picks the colour: 103 gives purple, 110
// grey-blue, and an unlisted id such as 106 stays blue, as does a basket without a row.
void BasketItem::SetBasketColor(bool isblue) {
    glm::vec4 color = kBlue;
    if (!isblue && m_ItemData) {
        switch (m_ItemData->DirtyID) {
            case 103:
            case 104:
            case 105:
            case 108:
            case 109:
                color = kPurple;
                break;
            case 110:
            case 111:
                color = kGreyBlue;
                break;
            default:
                break;
        }
    }
    if (engine::Material* m = stations::OwnMaterial(body.Get())) m->SetColor("_Color", color);
}

// Reuses the row and ware type already on the basket, so a gold load stays gold after washing. The
// count is refilled from the row, and the pile is shown in look 1 where InitItem uses look 0.
void BasketItem::DisinInit() {
    m_BasketType = BasketType::Disin;
    stations::Show(FlyEffect, false);
    ShowLock(false);
    m_Islock = false;
    m_type = Tableware::none;
    if (m_ItemData) m_TablewareNum = m_ItemData->InitialNum;
    GetTransform()->SetLocalScale(glm::vec3(0.5f));
    ShowPile(1, m_WareType);
    SetBasketColor(true);
}

void BasketItem::CabinetInit(const TablewareItem* itemData, TablewareType wareType) {
    m_ItemData = itemData;
    m_BasketType = BasketType::Cabinet;
    m_TablewareNum = 1;
    stations::Show(FlyEffect, false);
    ShowLock(false);
    m_Islock = false;
    m_type = Tableware::none;
    m_WareType = wareType;
    stations::Show(wareIcon, true);
    if (engine::GameObject* icon = wareIcon.Get(); icon && itemData) {
        if (auto* sr = icon->GetComponent<engine::SpriteRenderer>()) {
            const engine::Sprite* sprite =
                ResourcesManager::Instance().Load<engine::Sprite>(itemData->Name + "icon");
            // The renderer gets its own copy of the loaded sprite; when the icon cannot be loaded,
            // the previous one is cleared.
            sr->sprite = sprite ? std::make_shared<engine::Sprite>(*sprite) : nullptr;
        }
    }
    GetTransform()->SetLocalScale(glm::vec3(0.5f));
    ShowPile(1, wareType);
    // Runs after ShowPile, which is what points DirtyTableware at this load's pile. The pile is
    // then cut down to the single piece the basket starts with.
    if (DirtyTableware)
        if (auto* pile = DirtyTableware->GetComponent<PileItem>())
            pile->ShowChild(m_TablewareNum, m_WareType);
    SetBasketColor(true);
}

// Selecting adds 0.1 to the current height, while deselecting sets the height to 0. Deselecting
// twice is therefore harmless, but selecting twice would lift the basket to 0.2, which is why
// OnPointerClick leaves a selected basket alone.
void BasketItem::SelectBasket(bool onSelect) {
    m_OnSelect = onSelect;
    stations::Show(OuterContour, false);
    engine::Transform* t = GetTransform();
    if (onSelect) {
        t->SetLocalScale(glm::vec3(0.6f));
        for (engine::Material* m : m_OutLineMat)
            m->SetFloat("_Outline", 0.05f);
        t->SetLocalPosition(t->LocalPosition() + glm::vec3(0.0f, 0.1f, 0.0f));
    } else {
        t->SetLocalScale(glm::vec3(0.5f));
        for (engine::Material* m : m_OutLineMat)
            m->SetFloat("_Outline", 0.0f);
        const glm::vec3 p = t->LocalPosition();
        t->SetLocalPosition({p.x, 0.0f, p.z});
    }
}

// The count is lowered here because MoveTableware's type 2 does not touch it. With two pieces
// left, the first call stops at the early return; the second reaches 0, takes the basket out of
// the state's list and recycles it last.
void BasketItem::OnDisin(engine::GameObject* moveTarget) {
    m_TablewareNum -= 1;
    MoveTableware(moveTarget, 2);
    if (m_TablewareNum > 0) return;

    SelectBasket(false);
    if (play) {
        play->RemoveDisinBasket(this);
        if (GameManager* gm = play->Scene(); gm && gm->m_DisinBlank) gm->m_DisinBlank->UpdatePos();
    }
    stations::PoolRecycle(GetGameObject());
}

// The three types treat m_TablewareNum differently: 1 leaves it alone, 2 relies on OnDisin having
// lowered it, and 3 lowers it itself. A new caller has to keep to that or pieces are counted twice
// or not at all.
void BasketItem::MoveTableware(engine::GameObject* moveTarget, int moveType) {
    if (!moveTarget) return;
    engine::World& world = engine::TheWorld();
    if (moveType == 1) {
        engine::GameObject* pile = DirtyTableware.Get();
        if (!pile) {
            engine::log::Error(GetGameObject()->Name() + " shows no pile");
            return;
        }
        // A copy makes the flight while the original pile stays in the basket, hidden, so that
        // ShowPile can show it again. The copy starts under the same parent with the same local
        // pose, and so exactly covers the original.
        engine::GameObject* copy = world.Instantiate(*pile, GetTransform());
        copy->SetName(pile->Name());
        copy->GetTransform()->SetLocalPosition(pile->GetTransform()->LocalPosition());
        copy->GetTransform()->SetLocalRotation(pile->GetTransform()->LocalRotation());
        copy->GetTransform()->SetLocalScale(pile->GetTransform()->LocalScale());
        pile->SetActive(false);
        const glm::vec3 scale = pile->GetTransform()->LocalScale();
        copy->GetTransform()->SetParent(moveTarget->GetTransform(), true);
        copy->GetTransform()->SetLocalEulerAngles(glm::vec3(0.0f));
        stations::TweenScale(copy->GetTransform(), scale, 0.5f);
        stations::TweenLocalJump(copy->GetTransform(), glm::vec3(0.0f), 2.0f, 1, 0.5f);
        return;
    }
    if (moveType == 2) {
        if (!m_ItemData) return;
        engine::GameObject* dish =
            stations::PoolGet(m_ItemData->Name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (dish) {
            if (auto* d = dish->GetComponent<DishItem>()) d->Init(m_WareType);
            // Parenting to the basket first puts the dish at the basket's origin; the move to the
            // target then starts the jump from there.
            dish->GetTransform()->SetParent(GetTransform(), false);
            dish->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
            dish->GetTransform()->SetParent(moveTarget->GetTransform(), true);
            dish->GetTransform()->SetRotation(stations::YawDegrees(90.0f));
            stations::TweenLocalJump(dish->GetTransform(), glm::vec3(0.0f), 1.0f, 1, 0.5f);
        }
        // The port is told even when the pool gave no dish, so HoldDish must accept a null one.
        if (auto* port = moveTarget->GetComponent<ISterilizerPort>()) port->HoldDish(dish, m_WareType);
        if (DirtyTableware)
            if (auto* pile = DirtyTableware->GetComponent<PileItem>())
                pile->ReduceTableware(m_ItemData->InitialNum);
        return;
    }
    if (moveType == 3) {
        // This branch takes the piece off the count and the pile but places nothing on moveTarget,
        // which only has to be non-null.
        m_TablewareNum -= 1;
        stations::SuccessHaptic();
        // The pile is reduced before a returned basket goes to the pool: it acts on this basket's own pile.
        if (DirtyTableware)
            if (auto* pile = DirtyTableware->GetComponent<PileItem>()) pile->ReduceTableware();
        if (m_TablewareNum == 0) {
            SelectBasket(false);
            // Held: the basket goes back to the pool, and with it its handle on the state.
            std::shared_ptr<PlayState> state = play;
            if (state) {
                state->RemoveCabinetBasket(this);
                // The slot it left goes first to the pieces that were waiting for room.
                state->TakeWaitingPieces();
                if (GameManager* gm = state->Scene(); gm && gm->m_CabinetBlank)
                    gm->m_CabinetBlank->UpdatePos();
            }
            // Read before recycling, since the basket may be reset once it is back in the pool.
            // The next selection is made last, when this basket has already left the state's list.
            const Tableware kind = m_type;
            stations::PoolRecycle(GetGameObject());
            if (state) state->SelectCabintBasket(kind);
        }
    }
}

void BasketItem::Update() {
    if (!isLongPress) return;
    longPressTime += engine::DeltaTime();
    stations::SetAngle(m_Material, stations::LongPressAngle(longPressTime));
    // CompletePurchase clears isLongPress whether or not it succeeds, so it runs at most once per
    // hold.
    if (longPressTime >= stations::kLongPressSeconds) CompletePurchase();
}

void BasketItem::CompletePurchase() {
    longPressTime = 0.0f;
    isLongPress = false;
    const int price = m_basketData ? m_basketData->UnlockGold : 0;
    // Gold was checked when the press began but may have dropped since: a hold begun with 100 gold
    // at a price of 100 is refused if only 90 remain now.
    if (!m_basketData || GameData::GoldNum() < price) {
        // The gold was spent elsewhere during the hold: nothing is charged and the basket stays locked.
        stations::SetAngle(m_Material, 360.0f);
        return;
    }
    // The step object lives to the end of the method, so the selection below falls inside it too.
    PlayState::Step step(play.get());  // the price, the unlock flag and the count are one step
    GameData::SpendGold(price);
    m_basketData->SetIsUnlock(true);
    stations::Show(FlyEffect, true);
    ShowLock(false);
    m_Islock = false;
    // The finger is still down at this point. OnPointerUp returns early because the lock is gone,
    // and the click that follows clears this flag instead of selecting the basket.
    isUnlocking = true;
    GameData::SetUnlockBasketNum(GameData::UnlockBasketNum() + 1);
    if (play) play->SelectWashBasketIfNone(this);
    stations::Report("UnlockBasket", std::to_string(m_basketData->BasketNum));
}

// An affordable locked basket keeps the press for the purchase. Any other press, including one on
// a basket that costs too much, goes on to what lies beneath.
void BasketItem::OnPointerDown(engine::PointerEventData& eventData) {
    if (m_Islock && m_basketData && GameData::GoldNum() >= m_basketData->UnlockGold) {
        engine::log::Error("按下篮子");
        isLongPress = true;
        return;
    }
    PassEvent(eventData);
}

// An early release throws the progress away: after one second of holding, the next press starts
// again from zero.
void BasketItem::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!m_Islock) return;
    stations::SetAngle(m_Material, 360.0f);
    engine::log::Error("抬起篮子");
    isLongPress = false;
    longPressTime = 0.0f;
}

void BasketItem::OnPointerClick(engine::PointerEventData& eventData) {
    // A finger that travelled dragged the rail (the basket rode along under it): it chose nothing.
    const glm::ivec2 screen = engine::Engine::Get().GetInput().ScreenSize();
    // On a 1920 by 1080 screen the limit is 0.015 * 1920 = 28.8 pixels, so 28 pixels of travel is
    // a tap and 29 a drag.
    const float slop = kTapSlop * static_cast<float>(std::max(screen.x, screen.y));
    if (glm::length(eventData.position - eventData.pressPosition) > slop) return;
    if (m_Islock || isUnlocking) {
        engine::log::Error("未解锁");
        isUnlocking = false;
        return;
    }
    engine::log::Error("点击篮子 => " + GetGameObject()->Name());
    if (m_OnSelect) return;
    if (play) play->SelectBasket(this);
    SelectBasket(true);
}

// The basket's own parts are skipped because passing the press to one of them could lead back up
// to this basket's OnPointerDown and loop. Only the first other object hit receives it; if there
// is none, the press ends here.
void BasketItem::PassEvent(engine::PointerEventData& eventData) {
    engine::GameObject* self = GetGameObject();
    for (engine::GameObject* hit : engine::Engine::Get().Events().ObjectsUnder(eventData.position)) {
        if (!hit || hit->GetTransform()->IsChildOf(self->GetTransform())) continue;
        engine::ExecutePointerDownInParents(hit, eventData);
        return;
    }
}
