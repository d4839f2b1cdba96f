#pragma once
// The interface's templates: the five windows under the catalogue's window paths and the pool templates of
// the floating text and the flying coin (resource folder "SpawnItem"); and the game's sound clips.
namespace engine {
class Engine;
}

namespace content {

void RegisterWindowTemplates(engine::Engine& engine);

}  // namespace content
