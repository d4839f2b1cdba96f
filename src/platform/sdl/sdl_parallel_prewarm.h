#pragma once
// Compiles the pieces of the start-up compile on contexts of their own, each on its own thread. Mesa's
// software renderer compiles a program again for every context, so the window's context gains nothing
// directly: what it gains is the shader cache, which the helpers fill at once with what it would otherwise
// compile one after the other, tens of milliseconds each on a first start. The window's context takes each
// piece from the cache as soon as a helper has finished it.
// Create and destroy it on the thread that owns the windows; the waits may be called from one other thread.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/gl_renderer.h"

struct SDL_Window;

namespace engine::sdl {

class SdlParallelPrewarm {
public:
    // Shares `parts` out among up to `helpers` threads, each with a hidden window and a context of its own
    // made with the current GL attributes (so that the cache entries they write are the ones the real
    // window looks up).
    SdlParallelPrewarm(int helpers, PrewarmParts parts);
    ~SdlParallelPrewarm();
    SdlParallelPrewarm(const SdlParallelPrewarm&) = delete;
    SdlParallelPrewarm& operator=(const SdlParallelPrewarm&) = delete;

    // Waits until a piece is done, and returns those done since the last call: 0 once all are. A piece whose
    // helper could not start counts as done, with nothing in the cache.
    PrewarmParts WaitForFinished();

private:
    struct Helper {
        SDL_Window* window = nullptr;
        std::thread thread;
    };
    void Finished(PrewarmParts parts);

    std::vector<Helper> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    PrewarmParts m_pending = 0;   // shared out, not yet done
    PrewarmParts m_finished = 0;  // done, not yet taken
};

// How many helpers a start-up compile should have on this driver and machine: none where compiling is
// cheap (a GPU's driver) or there is no spare core.
int ParallelPrewarmHelpers(const char* renderer, unsigned cores);

}  // namespace engine::sdl
