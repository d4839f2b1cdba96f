#pragma once
// The backend without a window: a screen of a given size (resizable), a fixed frame time, input only from
// injection, no drawing. Text is laid out as the window would draw it. Sound and haptics are recorded by the
// engine's services; screenshots are refused.
#include "platform/backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(float frameTime = 1.0f / 60.0f, glm::ivec2 screenSize = {1080, 2340})
        : m_frameTime(frameTime), m_screenSize(screenSize) {}

    float BeginFrame(std::vector<InputEvent>& events) override {
        TakeInjected(events);
        return m_frameTime;
    }
    void Render(Engine& engine) override;
    void EndFrame() override {}
    std::string Screenshot(const std::filesystem::path&) override {
        return "screenshots need a window (run without --headless)";
    }
    bool HasWindow() const override { return false; }
    glm::ivec2 ScreenSize() const override { return m_screenSize; }
    void Resize(glm::ivec2 size) override {
        size = glm::max(size, glm::ivec2(1));
        if (size == m_screenSize) return;
        m_screenSize = size;
        InputEvent e;
        e.type = InputEvent::Type::Resize;
        e.size = size;
        Inject(e);
    }

private:
    float m_frameTime;
    glm::ivec2 m_screenSize;
};

}  // namespace engine
