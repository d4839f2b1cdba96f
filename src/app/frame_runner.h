#pragma once
// Drives one frame at a time: the backend's events in, the engine's frame, the backend's drawing out.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"

namespace scullery {

// The frame times a run may take. A window's wall-clock frame is cut to the upper limit, so that a stall (a
// dragged window) does not fast-forward the game; `--dt` must lie between the two.
constexpr float kMinFrameTime = 0.001f;
constexpr float kMaxFrameTime = 0.1f;

class FrameRunner {
public:
    FrameRunner(engine::Engine& engine, engine::Backend& backend) : m_engine(engine), m_backend(backend) {}

    void Frame();
    int FramesRun() const { return m_frames; }
    // The scene that was active where the last frame drew (a switch may follow at the end of the frame).
    const std::string& SceneDrawn() const { return m_sceneDrawn; }
    engine::Engine& Engine() { return m_engine; }
    engine::Backend& Backend() { return m_backend; }

private:
    engine::Engine& m_engine;
    engine::Backend& m_backend;
    std::vector<engine::InputEvent> m_events;  // reused: a steady frame allocates nothing here
    std::string m_sceneDrawn;
    int m_frames = 0;
};

}  // namespace scullery
