#pragma once
// The window backend: an SDL2 window with an OpenGL 3.3 core context, its input, its sound device and
// the renderer that draws the engine's scene and interface. This header names neither SDL nor GL.
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace engine::sdl {

struct SdlBackendOptions {
    int width = 540;  // window size in screen points (portrait, like the phone)
    int height = 1170;
    std::string title = "Scullery";
    bool vsync = false;           // off: frames as fast as they come (what the measurements want)
    int maxFps = 0;               // > 0: sleeps to hold at most this many frames per second
    float fixedFrameTime = 0.0f;  // > 0: every frame reports this time instead of the wall clock
    bool audio = true;            // false: no sound device is opened
};

// The backend, or nullptr with the reason in `error` when no window or OpenGL 3.3 context can be made.
std::unique_ptr<Backend> CreateSdlBackend(const SdlBackendOptions& options, std::string& error);

// Writes "first_frame_ms=<ms since the process started> peak_rss_mb=<VmHWM>" and a newline: call it right
// after the first frame has been presented (bench/bare_window prints the same line for the baseline).
// `label` names the moment: "first_frame" (the splash), "first_scene_frame" (the first frame of the game),
// "first_play_frame" (the first frame of the play scene, once the start-up sequence has handed over).
void ReportStartup(std::ostream& out, const char* label = "first_frame");

}  // namespace engine::sdl
