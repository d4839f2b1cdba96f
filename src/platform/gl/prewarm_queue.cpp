/*
 * Each piece is one bit, moved between masks under one mutex: from unstarted to running to
 * finished when a helper compiles it. Next hands finished bits to the window's context, or claims
 * an unstarted one, which then stands in no mask. Done, Release and Close wake the waiting
 * threads.
 */
#include "platform/gl/prewarm_queue.h"

#include <utility>

namespace engine::gl {

PrewarmParts PrewarmQueue::TakeLocked(PrewarmParts wanted) {
    const PrewarmParts open = m_unstarted & wanted;
    // With open 0b0110, ~open + 1 ends in 1010, so the result is 0b0010; 0 stays 0.
    const PrewarmParts first = open & (~open + 1);  // the lowest bit
    m_unstarted &= ~first;
    return first;
}

PrewarmParts PrewarmQueue::Take() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return (m_unstarted & ~m_held) || !m_unstarted; });
    const PrewarmParts part = TakeLocked(m_unstarted & ~m_held);
    m_running |= part;
    return part;
}

void PrewarmQueue::Done(PrewarmParts part) {
    {
        std::lock_guard lock(m_mutex);
        // Bits that are not running are dropped, so a 0 from Take finishes nothing.
        part &= m_running;
        m_running &= ~part;
        m_finished |= part;
    }
    m_changed.notify_all();
}

PrewarmParts PrewarmQueue::Next(PrewarmParts wanted) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock,
                   [&] { return (m_finished & wanted) || (m_unstarted & wanted) || !(m_running & wanted); });
    if (const PrewarmParts finished = m_finished & wanted) {
        m_finished &= ~finished;
        return finished;
    }
    return TakeLocked(wanted);
}

void PrewarmQueue::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_held = 0;
    }
    m_changed.notify_all();
}

void PrewarmQueue::Close() {
    {
        std::lock_guard lock(m_mutex);
        m_unstarted = 0;
    }
    m_changed.notify_all();
}

}  // namespace engine::gl
