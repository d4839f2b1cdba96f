#include "app/app_backend.h"

#include "app/options.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"

namespace scullery {

std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& o, std::string& error) {
    if (o.headless)
        return std::make_unique<engine::HeadlessBackend>(
            o.dt, glm::ivec2(o.width.value_or(1080), o.height.value_or(2340)));
    engine::sdl::SdlBackendOptions so;
    so.width = o.width.value_or(540);
    so.height = o.height.value_or(1170);
    so.title = "Scullery";
    // A player's window holds 60 frames a second, and so does a scripted one on the wall clock (its waits
    // are wall time anyway, and it must not keep every core busy); a measured run, or a script on a given
    // frame time (whose game time owes nothing to the clock), goes as fast as it can.
    const bool measured = o.frames >= 0 || o.reportStartup || (!o.script.empty() && o.dtGiven);
    so.vsync = !measured && o.script.empty();
    so.maxFps = measured ? 0 : 60;
    // A given frame time holds in a window too: every frame then advances the game by the same step, so two
    // runs of one script draw the same frames (a screenshot repeats to the byte).
    if (o.dtGiven) so.fixedFrameTime = o.dt;
    return engine::sdl::CreateSdlBackend(so, error);
}

std::unique_ptr<engine::Backend> MakePlayerWindow(glm::ivec2 size, const std::string& title,
                                                  std::string& error) {
    engine::sdl::SdlBackendOptions so;
    so.width = size.x;
    so.height = size.y;
    so.title = title;
    so.vsync = true;  // a player's window: the frame rate it holds is what the bot watches
    so.maxFps = 60;
    return engine::sdl::CreateSdlBackend(so, error);
}

std::launch BesideTheWindow() {
    return std::launch::async;
}

void ReportStartup(std::ostream& out, const char* label) {
    engine::sdl::ReportStartup(out, label);
}

void AwaitNextFrame() {}

}  // namespace scullery
