#pragma once
// The interface's use of the scene's object pool: an object of a "SpawnItem" template, and its return.
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace ui_pool {

// An object of the template at the origin, no rotation; nullptr (logged) without a pool or the template.
engine::GameObject* Spawn(std::string_view templateName);
// Back to the pool (or destroyed when there is no pool any more).
void Return(engine::GameObject* object);
// Makes `number` idle objects of the template (no parent given: under the pool).
void Preload(std::string_view templateName, int number);

}  // namespace ui_pool
