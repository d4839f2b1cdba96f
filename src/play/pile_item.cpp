/*
 * Switches between the four displays of a tableware stack and shows or hides their pieces. Awake
 * binds the displays, and the other methods work through those handles. SetPileShow fills a whole
 * display and, for a clean one, sets tablewareNum, which ReduceTableware(int) then counts down.
 * ShowChild instead builds a pile piece by piece on Tableware and m_goldTwins, and
 * ReduceTableware() takes the top off both. The two ways keep separate counts, and neither updates
 * the other's.
 */
#include "play/pile_item.h"

#include <cmath>

#include "platform/log.h"
#include "play/game_manager.h"
#include "play/station_services.h"

namespace {

engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& display, int index) {
    engine::GameObject* d = display.Get();
    return d ? d->Child(index) : nullptr;
}

int ChildCountOf(const engine::Ref<engine::GameObject>& display) {
    engine::GameObject* d = display.Get();
    return d ? d->ChildCount() : 0;
}

void ShowAllChildren(const engine::Ref<engine::GameObject>& display) {
    if (engine::GameObject* d = display.Get())
        for (int i = 0; i < d->ChildCount(); ++i)
            d->Child(i)->SetActive(true);
}

void HideAllChildren(const engine::Ref<engine::GameObject>& display) {
    if (engine::GameObject* d = display.Get())
        for (int i = 0; i < d->ChildCount(); ++i)
            d->Child(i)->SetActive(false);
}

// Takes a pointer to member so that the caller names the texture while the GameManager check stays
// in one place. Without a manager the result is null.
std::shared_ptr<engine::Texture> Tex(std::shared_ptr<engine::Texture> GameManager::*which) {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->*which : nullptr;
}

}  // namespace

void PileItem::Awake() {
    engine::GameObject* self = GetGameObject();
    stations::ResolveChild(DirtyObj, self, "DirtyObj");
    stations::ResolveChild(ClearObj, self, "ClearObj");
    stations::ResolveChild(GoldDirtyObj, self, "GoldDirtyObj");
    stations::ResolveChild(GoldClearObj, self, "GoldClearObj");
    // A copy starts with its own, empty stack, not with the pieces its original had shown.
    Tableware.clear();
    m_goldTwins.clear();
}

// Switches the four parents first, then activates the children of the chosen display, because
// earlier reductions may have hidden some of them. Type 0 leaves tablewareNum as it was.
void PileItem::SetPileShow(int type, TablewareType wareType) {
    if (wareType == TablewareType::Gold) {
        stations::Show(GoldClearObj, type != 0);
        stations::Show(GoldDirtyObj, type == 0);
        stations::Show(DirtyObj, false);
        stations::Show(ClearObj, false);
        if (type == 1) {
            tablewareNum = ChildCountOf(GoldClearObj);
            ShowAllChildren(GoldClearObj);
            ShowAllChildren(ClearObj);  // the normal twin follows, so the counts stay in step
            stations::Retexture(GoldClearObj.Get(), Tex(&GameManager::goldTex));
        } else {
            ShowAllChildren(GoldDirtyObj);
            stations::Retexture(GoldDirtyObj.Get(), Tex(&GameManager::goldDirtyTex));
        }
        return;
    }
    stations::Show(GoldClearObj, false);
    stations::Show(GoldDirtyObj, false);
    stations::Show(DirtyObj, type == 0);
    stations::Show(ClearObj, type != 0);
    if (type == 1) {
        tablewareNum = ChildCountOf(ClearObj);
        ShowAllChildren(ClearObj);
        ShowAllChildren(GoldClearObj);
        stations::Retexture(ClearObj.Get(), Tex(&GameManager::clearTex));
    } else {
        ShowAllChildren(DirtyObj);
        stations::Retexture(DirtyObj.Get(), Tex(&GameManager::dirtyTex));
    }
}

// With initialNum 4 and 12 children the share is 0.25 * 12 = 3. From a tablewareNum of 12,
// children 11, 10 and 9 are hidden and 9 remain.
void PileItem::ReduceTableware(int initialNum) {
    if (initialNum <= 0) {
        engine::log::Error("A basket of " + std::to_string(initialNum) + " pieces cannot lose one");
        return;
    }
    const float share = (1.0f / static_cast<float>(initialNum)) * static_cast<float>(ChildCountOf(ClearObj));
    const int n = static_cast<int>(std::lround(share));  // halves away from zero
    for (int k = 1; k <= n; ++k) {
        const int index = tablewareNum - k;
        // Rounding up can ask for more than is left. With 4 pieces on 10 children, 2.5 becomes 3
        // and the count runs 10, 7, 4, 1; the fourth call hides child 0 and skips -1 and -2.
        if (index < 0) continue;
        if (engine::GameObject* c = ChildOf(ClearObj, index)) c->SetActive(false);
        if (engine::GameObject* c = ChildOf(GoldClearObj, index)) c->SetActive(false);
    }
    tablewareNum -= n;
}

void PileItem::ReduceTableware() {
    if (Tableware.empty()) return;
    stations::Show(Tableware.back(), false);
    Tableware.pop_back();
    if (!m_goldTwins.empty()) {
        stations::Show(m_goldTwins.back(), false);
        m_goldTwins.pop_back();
    }
}

// Piece number 1 starts a new pile, so all children of both clean displays are hidden before it is
// shown.
void PileItem::ShowChild(int m_TablewareNum, TablewareType WareType) {
    if (m_TablewareNum == 1) {
        HideAllChildren(ClearObj);
        HideAllChildren(GoldClearObj);
    }
    // Piece numbers start at 1 and children at 0, so piece 3 is child 2. This check is also what
    // lets piece be used below without a null test.
    if (m_TablewareNum < 1 || ChildCountOf(ClearObj) < m_TablewareNum) return;
    const bool gold = WareType == TablewareType::Gold;
    engine::GameObject* piece = ChildOf(ClearObj, m_TablewareNum - 1);
    stations::Retexture(piece, Tex(gold ? &GameManager::goldTex : &GameManager::clearTex));
    piece->SetActive(true);
    Tableware.emplace_back(piece);
    engine::GameObject* twin = ChildOf(GoldClearObj, m_TablewareNum - 1);
    if (twin) {
        stations::Retexture(twin, Tex(&GameManager::goldTex));
        twin->SetActive(true);
    }
    // Pushed even when there is no twin, so that both stacks have equal length and
    // ReduceTableware() takes off matching pieces.
    m_goldTwins.emplace_back(twin);
}
