#include "app/frame_runner.h"

#include <algorithm>

namespace scullery {

void FrameRunner::Frame() {
    m_events.clear();
    // A window's frame time is wall time; a long stall (a dragged window) must not fast-forward the game.
    const float dt = std::min(m_backend.BeginFrame(m_events), 0.1f);
    for (const engine::InputEvent& e : m_events)
        if (e.type == engine::InputEvent::Type::Resize) m_engine.GetInput().SetScreenSize(e.size);
    m_engine.RunFrame(dt, m_events, [this] { m_backend.Render(m_engine); });
    m_backend.EndFrame();
    ++m_frames;
}

}  // namespace scullery
