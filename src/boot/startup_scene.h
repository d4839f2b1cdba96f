#pragma once
// The first scene: the "RFramework" root with its interface roots under "UGUI".
namespace engine {
class World;
}

// Registers the start-up scene "Startup".
void RegisterStartupScene(engine::World& world);
