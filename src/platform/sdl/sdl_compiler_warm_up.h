#pragma once
// Mesa's shader compiler sets itself up on the first shader any context of the process compiles: about 6 ms
// on the software renderer, warm shader cache or not, and otherwise on the window's own first compile, the
// longest wait of a first frame. A hidden window and a context of their own compile one small shader on a
// thread while the window's context is made and shows the splash; the window's compile then finds the
// compiler ready. Create and destroy it on the thread that owns the windows, after the window whose GL
// attributes the context is to match was made.
#include <thread>

struct SDL_Window;

namespace engine::sdl {

class SdlCompilerWarmUp {
public:
    SdlCompilerWarmUp();
    ~SdlCompilerWarmUp();  // waits for the compile
    SdlCompilerWarmUp(const SdlCompilerWarmUp&) = delete;
    SdlCompilerWarmUp& operator=(const SdlCompilerWarmUp&) = delete;

private:
    SDL_Window* m_window = nullptr;
    std::thread m_thread;
};

}  // namespace engine::sdl
