#pragma once
// A conveyor of pile spots that fill one piece at a time; when the front spot is full every spot moves one
// place on and the last one comes round, emptied, to the front. Offered to the scene; play does not call it.
#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class PileGroup : public engine::Cloneable<PileGroup> {
public:
    void Awake() override;
    void Start() override;

    void PileUp();
    void ClearAll();

    std::vector<engine::Ref<engine::GameObject>> 堆放组;  // pile spots; entry 0 is the front spot (authored)
    // The pieces of each spot, recorded when the group is created (keyed by the spot's object id).
    std::map<uint32_t, std::vector<engine::Ref<engine::GameObject>>> pileGroups;
    int pileNum = 0;

private:
    std::vector<engine::Ref<engine::GameObject>>& PiecesOf(engine::GameObject* spot);
};
