// What the page may ask the running game, for its tests and tools: the automation dump, and where a
// finger must touch to press an object. Both answer from the current frame and run no frame.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/automation.h"
#include "app/frame_runner.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"

namespace {

// A malloc'd copy for the page, which frees it.
char* ForPage(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

template <class F>
char* WithDriver(F&& ask) {
    engine::Engine* engine = engine::Engine::TryGet();
    if (!engine) return ForPage("{\"error\": \"the game is not running\"}");
    // The driver runs no frame for these questions: a backend that draws nothing stands in for the page's.
    engine::HeadlessBackend unused;
    scullery::FrameRunner runner(*engine, unused);
    scullery::AutomationDriver driver(runner);
    return ForPage(ask(driver));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* scullery_web_dump() {
    return WithDriver([](scullery::AutomationDriver& d) { return d.DumpJson(); });
}

// {"x": X, "y": Y} in drawing-buffer pixels from the bottom-left, or {"error": "..."} when no finger could
// press the object (the driver's own message).
EMSCRIPTEN_KEEPALIVE char* scullery_web_press_point(const char* path) {
    return WithDriver([path](scullery::AutomationDriver& d) {
        glm::vec2 p;
        if (!d.PressPointOf(path, p)) {
            std::string escaped;
            for (char c : d.LastError()) {
                if (c == '"' || c == '\\') escaped += '\\';
                escaped += c;
            }
            return "{\"error\": \"" + escaped + "\"}";
        }
        char text[96];
        std::snprintf(text, sizeof text, "{\"x\": %.2f, \"y\": %.2f}", p.x, p.y);
        return std::string(text);
    });
}

}  // extern "C"
