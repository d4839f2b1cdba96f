#pragma once
// Helpers for the start-up compile, each on a thread and a context of its own, sharing its pieces with the
// window's context through a PrewarmQueue. Mesa's software renderer compiles a program again for every
// context, so a helper's piece gains the window's context nothing directly: what it gains is the shader
// cache, from which the window's context then takes the piece in a few milliseconds instead of tens.
// Create and destroy it on the thread that owns the windows; Next may be called from one other thread.
#include <atomic>
#include <thread>
#include <vector>

#include "platform/gl/gl_renderer.h"
#include "platform/gl/prewarm_queue.h"

struct SDL_Window;

namespace engine::sdl {

class SdlParallelPrewarm {
public:
    // Starts up to `helpers` threads, each with a hidden window and a context of its own made with the
    // current GL attributes (so that the cache entries they write are the ones the real window looks up),
    // to compile `parts` with the caller's context; `later` of them only after StartLater.
    SdlParallelPrewarm(int helpers, gl::PrewarmParts parts, gl::PrewarmParts later);
    ~SdlParallelPrewarm();
    SdlParallelPrewarm(const SdlParallelPrewarm&) = delete;
    SdlParallelPrewarm& operator=(const SdlParallelPrewarm&) = delete;

    // What the caller's context draws next (see PrewarmQueue::Next).
    gl::PrewarmParts Next(gl::PrewarmParts wanted) { return m_queue.Next(wanted); }
    // The caller's context has what it wanted: helpers may start the later pieces.
    void StartLater() { m_queue.Release(); }
    // Whether every helper has stopped (destroying it then waits for nothing).
    bool Done() const { return m_working == 0; }

private:
    struct Helper {
        SDL_Window* window = nullptr;
        std::thread thread;
    };
    void Work(SDL_Window* window);

    gl::PrewarmQueue m_queue;
    std::vector<Helper> m_helpers;
    std::atomic<int> m_working{0};
};

// How many helpers a start-up compile should have on this driver and machine: none where compiling is
// cheap (a GPU's driver) or there is no spare core.
int ParallelPrewarmHelpers(const char* renderer, unsigned cores);

}  // namespace engine::sdl
