// The program's platform in a browser: the page's canvas, or none (--headless, as on the desktop).
#include <emscripten.h>

#include <ostream>

#include "app/app_backend.h"
#include "app/options.h"
#include "platform/headless/headless_backend.h"
#include "platform/web/web_backend.h"

// JavaScript inside, left as written:
// clang-format off
// Resumes the program at the browser's next animation frame, after it has shown the one just drawn. The
// program's own loop stays a loop: the build turns the functions that reach this wait into ones that can
// be suspended (see the list in web/CMakeLists.txt).
// The page may pace it otherwise (Module.sculleryNextFrame: the benchmark's uncapped frames).
EM_ASYNC_JS(void, scullery_web_next_frame, (), {
    if (Module.sculleryNextFrame) {
        await Module.sculleryNextFrame();
        return;
    }
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

EM_JS(void, scullery_web_report, (const char* label), {
    if (Module.onStartupReport) Module.onStartupReport(UTF8ToString(label), performance.now());
});
// clang-format on

namespace scullery {

std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& o, std::string& error) {
    if (o.headless)
        return std::make_unique<engine::HeadlessBackend>(
            o.dt, glm::ivec2(o.width.value_or(1080), o.height.value_or(2340)));
    return engine::web::CreateWebBackend(engine::web::WebBackendOptions{}, error);
}

// The page's canvas has the page's size; the browser paces it at the display's rate.
std::unique_ptr<engine::Backend> MakePlayerWindow(glm::ivec2, const std::string&, std::string& error) {
    return engine::web::CreateWebBackend(engine::web::WebBackendOptions{}, error);
}

std::launch BesideTheWindow() {
    return std::launch::deferred;
}

// The page takes the time itself (from navigation, as a page's timings go); the program only names the
// moment. A page has no resident-memory figure to give.
void ReportStartup(std::ostream& out, const char* label) {
    scullery_web_report(label);
    out << label << "_ms=" << emscripten_get_now() << "\n";
}

void AwaitNextFrame() {
    scullery_web_next_frame();
}

}  // namespace scullery
