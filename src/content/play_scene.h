#pragma once
// The play scene "GameStart": the three stations with their rails, the cameras, the object pool and the
// game driver, built in code and adopted in an order that lets each creation step find what it needs
// (cameras before the camera manager, the pool before the game driver).
#include <memory>

namespace engine {
class World;
}
class PlayState;

namespace content {

struct Kit;

inline constexpr const char* kPlaySceneName = "GameStart";

void RegisterPlayScene(engine::World& world, std::shared_ptr<const Kit> kit);
// Builds the scene into the world now (what the scene builder runs). Returns the scene's play state, for
// the parts added after it (the guide's targets).
std::shared_ptr<PlayState> BuildPlayScene(engine::World& world, const Kit& kit);

}  // namespace content
