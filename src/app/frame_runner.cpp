/*
 * Runs one frame by collecting the backend's events, handing over a new screen size, advancing the
 * engine by a capped time step and drawing from inside the engine's frame.
 */
#include "app/frame_runner.h"

#include <algorithm>

#include "app/app_backend.h"
#include "platform/world.h"

namespace scullery {

void FrameRunner::Frame() {
    m_events.clear();
    const float dt = std::min(m_backend.BeginFrame(m_events), kMaxFrameTime);
    for (const engine::InputEvent& e : m_events)
        if (e.type == engine::InputEvent::Type::Resize) m_engine.GetInput().SetScreenSize(e.size);
    m_engine.RunFrame(dt, m_events, [this] {
        // Assigned only on a change, which spares a steady frame the string copy.
        if (const std::string& scene = m_engine.GetWorld().ActiveSceneName(); scene != m_sceneDrawn)
            m_sceneDrawn = scene;
        m_backend.Render(m_engine);
    });
    m_backend.EndFrame();
    ++m_frames;
    AwaitNextFrame();
}

}  // namespace scullery
