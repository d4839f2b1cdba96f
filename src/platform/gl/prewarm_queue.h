#pragma once
// Who compiles which piece of the start-up compile, when the window's context has helpers: each helper
// takes the next piece nobody has started; the window's context takes whatever the helpers have finished
// first (from the shader cache, a few milliseconds each), and else starts a piece itself rather than wait
// (on a warm cache that is as quick as a helper's, on a cold one it is a piece fewer to wait for). Pieces
// are bits of a mask; the lower a bit, the sooner it is started. Thread-safe.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine::gl {

using PrewarmParts = uint32_t;

class PrewarmQueue {
public:
    // `later` of `parts` go to helpers only after Release: started while the window's context still waits
    // for its own, they would only slow those down.
    explicit PrewarmQueue(PrewarmParts parts, PrewarmParts later = 0) : m_unstarted(parts), m_held(later) {}

    // For a helper: the next piece nobody has started, now the helper's, or 0 when there is none. While
    // only held pieces are left, waits for Release (or Close).
    PrewarmParts Take();
    // For a helper: `part`, which Take gave it, is done (or could not be: either way it is in the cache as
    // far as this helper could put it there).
    void Done(PrewarmParts part);
    // For the window's context, of the pieces in `wanted`: those helpers have finished since the last call,
    // or else one nobody has started, now its own; waits while helpers work on all that is left of it. 0
    // once nothing of `wanted` is left.
    PrewarmParts Next(PrewarmParts wanted);
    // The held pieces may be started.
    void Release();
    // No piece is started any more (helpers finish the one they have).
    void Close();

private:
    PrewarmParts TakeLocked(PrewarmParts wanted);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    PrewarmParts m_unstarted;
    PrewarmParts m_held;
    PrewarmParts m_running = 0;   // a helper's, not yet done
    PrewarmParts m_finished = 0;  // done by a helper, not yet handed to the window's context
};

}  // namespace engine::gl
