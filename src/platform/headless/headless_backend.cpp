/*
 * Lays out the UI's listed text in place of drawing it.
 */
#include "platform/headless/headless_backend.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace engine {

void HeadlessBackend::Render(Engine& engine) {
    engine.Ui().LayOutListedText();
}

}  // namespace engine
