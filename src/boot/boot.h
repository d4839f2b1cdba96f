#pragma once
// The game as the program starts it: the authored content and, above it, the start-up sequence that the
// first scene runs.

namespace engine {
class Engine;
}

namespace boot {

// Registers the content (content::RegisterAll) and the start-up scene "Startup", which is loaded first.
void RegisterAll(engine::Engine& engine);

}  // namespace boot
