#include "platform/sdl/sdl_parallel_prewarm.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::sdl {

SdlParallelPrewarm::SdlParallelPrewarm(int helpers, gl::PrewarmParts parts, gl::PrewarmParts later)
    : m_queue(parts, later) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // The windows belong to this thread. The contexts are made on the helpers', beside the rest, but only
    // once every window is made: SDL picks the config a context is made for anew with every window.
    for (int i = 0; i < helpers; ++i) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) break;
        m_helpers.push_back({window, {}});
    }
    m_working = static_cast<int>(m_helpers.size());
    for (Helper& h : m_helpers)
        h.thread = std::thread([this, window = h.window] {
            Work(window);
            --m_working;
        });
}

SdlParallelPrewarm::~SdlParallelPrewarm() {
    m_queue.Close();  // helpers still starting up have nothing left to do
    for (Helper& h : m_helpers) {
        h.thread.join();
        SDL_DestroyWindow(h.window);
    }
}

void SdlParallelPrewarm::Work(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return;  // its pieces are left to the others
    {
        gl::GlRenderer renderer;
        renderer.SeeThroughApart();  // as the window's, which has helpers
        while (const gl::PrewarmParts part = m_queue.Take()) {
            renderer.Prewarm(glm::ivec2(1), part);
            m_queue.Done(part);
        }
    }
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
}

int ParallelPrewarmHelpers(const char* renderer, unsigned cores) {
    if (!renderer || !std::strstr(renderer, "llvmpipe")) return 0;
    // One for each piece of the first frame but the window's own, where the cores allow: every piece then
    // starts at once, and the first frame waits for the longest alone. (Only an empty cache has helpers:
    // on a warm one, each helper's context would keep the window's waiting a few milliseconds.)
    const int pieces = std::popcount(gl::kFirstFrameParts);
    return std::clamp(static_cast<int>(cores) - 1, 0, pieces - 1);
}

}  // namespace engine::sdl
