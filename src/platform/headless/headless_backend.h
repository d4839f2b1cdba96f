#pragma once
// The backend without a window: a fixed frame time, input only from injection, no drawing. Text is laid out
// as the window would draw it. Sound and haptics are recorded by the engine's services; screenshots are
// refused.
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

private:
    float m_frameTime;
    glm::ivec2 m_screenSize;
};

}  // namespace engine
