#pragma once
// The authored content: templates, sprites, clips and scenes, registered with the engine at start-up.

namespace engine {
class Engine;
}

namespace content {

// Registers every template, sprite and clip in the resource store and every scene builder in the world.
void RegisterAll(engine::Engine& engine);

}  // namespace content
