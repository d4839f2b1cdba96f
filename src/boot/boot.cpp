/*
 * Registers the content with the engine first, then the start-up scene with its world.
 */
#include "boot/boot.h"

#include "boot/startup_scene.h"
#include "content/content.h"
#include "platform/engine.h"

namespace boot {

void RegisterAll(engine::Engine& engine) {
    content::RegisterAll(engine);
    RegisterStartupScene(engine.GetWorld());
}

}  // namespace boot
