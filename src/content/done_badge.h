#pragma once
// The mark of finished work a player should come and take: a green disc with a white rim and tick. It pops
// in when it is shown and bobs gently while the work waits.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace content {

struct Kit;

// Hidden until shown; `diameter` in the parent's units, facing -Z after `euler`.
engine::GameObject* BuildDoneBadge(engine::GameObject* parent, const Kit& kit, glm::vec3 position,
                                   glm::vec3 euler, float diameter);
// Its scale `age` seconds after it was shown.
float DoneBadgeScale(float age);

}  // namespace content
