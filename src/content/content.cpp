#include "content/content.h"

#include "platform/engine.h"
#include "platform/world.h"

namespace content {

// The play team replaces this with the real registrations; until then an empty play scene keeps the
// start-up sequence whole.
void RegisterAll(engine::Engine& engine) {
    engine::World& world = engine.GetWorld();
    world.RegisterScene("Empty", [](engine::World&) {});
    world.RegisterScene("GameStart", [](engine::World&) {});
}

}  // namespace content
