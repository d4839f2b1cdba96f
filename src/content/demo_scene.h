#pragma once
// A small scene that shows the engine on its own: a camera over three tappable boxes and a UI canvas with
// a title and a button. Tapping a box makes it jump (or pulse); the button makes all of them jump.
#include <string>

namespace engine {
class World;
}

// Registers the demo scene under sceneName.
void RegisterDemoScene(engine::World& world, const std::string& sceneName);
