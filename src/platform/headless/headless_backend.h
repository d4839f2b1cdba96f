#pragma once
// The backend without a window: a screen of a given size (resizable), a fixed frame time, input only from
// injection, no drawing. Text is laid out as the window would draw it, and the frame's draw list is built on
// request, as the window would draw it, so tests can read what is on screen. Sound and haptics are recorded
// by the engine's services; screenshots are refused.
#include "platform/backend.h"
#include "platform/draw_list.h"
#include "platform/draw_list_builder.h"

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

    // The draw list of the world as it stands, as the window backend would build it for this screen. Building
    // it each frame would slow every headless run for the few tests that read it.
    const DrawList& BuildDrawList(Engine& engine) {
        m_drawLists.Build(engine, m_screenSize, m_drawList);
        return m_drawList;
    }

private:
    DrawListBuilder m_drawLists;
    DrawList m_drawList;
    float m_frameTime;
    glm::ivec2 m_screenSize;
};

}  // namespace engine
