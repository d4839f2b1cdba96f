#pragma once
// A stack of tableware shown in a basket or a dishwasher: four alternative displays of the same stack
// (dirty, clean, gold dirty, gold clean), each with one child object per piece. Piles live on templates
// and are copied when a load jumps into a machine, so every copy finds its displays by child name
// ("DirtyObj", "ClearObj", "GoldDirtyObj", "GoldClearObj") when it is created.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "tables/game_types.h"

class PileItem : public engine::Cloneable<PileItem> {
public:
    void Awake() override;

    // type 0: the dirty stack, 1: the clean one; wareType picks the normal or gold displays.
    void SetPileShow(int type, TablewareType wareType);
    // One piece of a basket of initialNum pieces leaves: hides its share of the clean display.
    void ReduceTableware(int initialNum);
    // Hides the piece last shown by ShowChild.
    void ReduceTableware();
    // Shows piece number m_TablewareNum (from 1) of the clean display in the given look.
    void ShowChild(int m_TablewareNum, TablewareType WareType);

    ::Tableware m_type = ::Tableware::none;  // authored
    engine::Ref<engine::GameObject> DirtyObj;
    engine::Ref<engine::GameObject> ClearObj;
    engine::Ref<engine::GameObject> GoldDirtyObj;
    engine::Ref<engine::GameObject> GoldClearObj;
    std::vector<engine::Ref<engine::GameObject>> Tableware;  // a stack: the back is the top
    int tablewareNum = 0;

private:
    // The gold display's piece at the same place as each entry of Tableware: both displays stay in step,
    // so a gold load shows its count too.
    std::vector<engine::Ref<engine::GameObject>> m_goldTwins;
};
