#include "app/automation.h"
#include "platform/game_object.h"

namespace scullery {

bool FindScreenPoint(engine::GameObject&, glm::vec2&) { return false; }

}  // namespace scullery
