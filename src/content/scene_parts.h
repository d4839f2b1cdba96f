#pragma once
// The parts of the play scene "GameStart", each built detached: the three stations, the three rails and
// the references the game driver, the camera manager and the stations are given before adoption.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/game_object.h"

class BlankItem;
class Cabint;
class PlayState;

namespace content {

struct Kit;

struct Rail {
    std::unique_ptr<engine::GameObject> root;  // at the world origin, carries the BlankItem
    engine::GameObject* baskets = nullptr;     // the container the baskets stand in
    BlankItem* blank = nullptr;
};

struct WashArea {
    std::unique_ptr<engine::GameObject> root;
    engine::GameObject* washerParent = nullptr;
    engine::GameObject* disinBtn = nullptr;
};

struct DisinArea {
    std::unique_ptr<engine::GameObject> root;
};

struct CabinetArea {
    std::unique_ptr<engine::GameObject> root;
    Cabint* cabinet = nullptr;
};

// Where a station stands and the room round it: the floor and the back wall, boxes in their own colours.
struct Room {
    glm::vec3 at{0.0f};
    glm::vec4 floorColor;
    glm::vec3 floorAt, floorSize;
    glm::vec4 wallColor;
    glm::vec3 wallAt, wallSize;
};
// The station's root, named `name`, with its "Floor" and "Wall".
std::unique_ptr<engine::GameObject> MakeRoom(std::string name, const Kit& kit, const Room& room);
// A board with its collider and the basket container at `baskets` (world position of slot 0).
Rail BuildRail(const Kit& kit, std::string name, glm::vec3 baskets, glm::vec4 boardColor);
WashArea BuildWashArea(const Kit& kit, engine::GameObject* disinBasketParent);
DisinArea BuildDisinArea(const Kit& kit);
CabinetArea BuildCabinetArea(const Kit& kit);
// Everything under root that keeps or reads the play state gets the scene's one state: the rails' boards and
// every station part (a new kind of station part is one more name in the list).
void GivePlayState(engine::GameObject& root, const std::shared_ptr<PlayState>& play);

}  // namespace content
