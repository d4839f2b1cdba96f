#pragma once
// The seam between the engine and a backend (a window, or none). A backend feeds input events in and
// draws the engine's scene out; the engine never names SDL or GL.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input.h"

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;

    // This frame's events (the backend's own, then injected ones) and its frame time in seconds.
    virtual float BeginFrame(std::vector<InputEvent>& events) = 0;
    virtual void Render(Engine& engine) = 0;  // step 7 of the frame
    virtual void EndFrame() = 0;              // presents the frame
    virtual void WaitUntilPresented() {}      // returns once the last frame presented is on screen
    // A PNG of the last rendered frame. Returns an error text, or empty on success.
    virtual std::string Screenshot(const std::filesystem::path& file) = 0;
    // Draws the scene as it is now into the back buffer again and returns once the drawing is done, neither
    // presenting nor reading it back: the cost of one frame's drawing, for benchmarks (bench/bench_render).
    // False when there is nothing to draw into (no window, or no frame drawn yet). Not on the frame path.
    virtual bool DrawAgain(Engine& /*engine*/) { return false; }
    virtual bool HasWindow() const = 0;
    // Shows a plain frame in the game's background colour at once, before the content is built, so the
    // window never sits black while the game starts. A backend without a window does nothing.
    virtual void PresentSplash() {}
    virtual glm::ivec2 ScreenSize() const = 0;
    // Asks for a screen of `size` pixels, as a player dragging the window's edge would: a window is
    // resized, the headless screen simply takes the size. A Resize event comes with a later frame's events
    // once the screen has changed (the window system may give a different size than asked).
    virtual void Resize(glm::ivec2 size) = 0;

    // Events from the automation driver and tests, delivered with the next frame's events.
    void Inject(const InputEvent& event) { m_injected.push_back(event); }

protected:
    void TakeInjected(std::vector<InputEvent>& events) {
        events.insert(events.end(), m_injected.begin(), m_injected.end());
        m_injected.clear();
    }

private:
    std::vector<InputEvent> m_injected;
};

}  // namespace engine
