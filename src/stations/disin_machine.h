#pragma once
// The disinfection area: pairs its machines into lines of ports, binds them to the machine table, and moves
// sideways to its second part with two buttons once machine 614 is unlocked.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class DisinfectionItem;

class PlayState;
class DisinMachine : public engine::Cloneable<DisinMachine> {
public:
    void Start() override;

    // type 0: to the second part (local x -10); any other: back to the first (local x 0).
    void MoveDisinMachine(int type);
    void OpenEffect(int LineNum);  // the line's effect, once either of its machines is unlocked

    std::vector<engine::Ref<DisinfectionItem>> DisinMachines;  // in table order
    std::vector<engine::Ref<engine::GameObject>> DisinEffect;  // entry n - 1 belongs to line n
    engine::Ref<engine::GameObject> rightBtn;
    engine::Ref<engine::GameObject> leftBtn;
    glm::vec3 localScale{1.0f};       // the right button's authored scale
    std::shared_ptr<PlayState> play;  // set with the scene
};
