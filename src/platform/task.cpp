/*
 * Runs coroutine tasks and named delayed calls from the frame loop. An awaiter uses Arm to write
 * its wait into the promise; OnFramePhase later reads it there and hands due entries to Resume,
 * which runs the body to its next wait and ends the task if it is done, stopped or without an
 * active host. Ending a task or call only marks its record dead. Compact erases dead records once
 * a phase is over, so indices stay valid while task bodies and calls start, stop or cancel others.
 */
#include "platform/task.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

namespace {

// Frame times are sums of single-precision steps; a wait of exactly n frames of time must not slip a frame.
constexpr double kTimeSlack = 1e-6;

// Both parts must match, so an equal index alone does not make two hosts the same.
bool SameId(ObjectRegistry::Id a, ObjectRegistry::Id b) {
    return a.index == b.index && a.generation == b.generation;
}

}  // namespace

// ------------------------------------------------------------------------------------------------- Task

Task& Task::operator=(Task&& other) noexcept {
    // Without this test a self-move would destroy the frame and lose the handle.
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

// Runs inside the coroutine's own catch block, so a bare throw brings the exception back to be
// examined. Returning normally takes the coroutine to its final suspend, where Resume sees done()
// and ends the task.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("A task ended on an exception: ") + e.what());
    } catch (...) {
        log::Error("A task ended on an exception of an unknown type");
    }
}

// Clears any earlier condition, so WaitUntilAwaiter must set its own after this call. Armed at
// game time 10.0 for 0.5 s, resumeAt becomes 10.5.
void task_detail::Arm(Task::promise_type& promise, TaskWait wait, double seconds) {
    const FrameTime& time = Engine::Get().GetWorld().Time();
    promise.wait = wait;
    promise.armedFrame = time.frameCount;
    promise.resumeAt = time.time + seconds;
    promise.condition = nullptr;
    promise.conditionState = nullptr;
}

bool TaskHandle::IsRunning() const {
    Engine* e = Engine::TryGet();
    // Id 0 is the default handle; the scheduler numbers tasks from 1. TryGet lets a handle be
    // asked when there is no engine.
    return m_id != 0 && e && e->Tasks().IsRunning(*this);
}

void TaskHandle::Stop() const {
    if (Engine* e = Engine::TryGet()) e->Tasks().Stop(*this);
}

// -------------------------------------------------------------------------------------------- scheduler

TaskScheduler::TaskScheduler(Engine& engine) : m_world(engine.GetWorld()) {
    m_entries.reserve(64);
    m_calls.reserve(16);
    m_world.AddSystem(this);
}

TaskScheduler::~TaskScheduler() {
    for (Entry& e : m_entries)
        if (e.handle) e.handle.destroy();
}

TaskHandle TaskScheduler::Start(Behaviour* host, Task task) {
    Entry entry;
    if (host) {
        entry.hostId = host->Id();
        // Tells HostActive which type the resolved Object may be cast to.
        entry.hostIsBehaviour = true;
    }
    return StartEntry(entry, std::move(task));
}

TaskHandle TaskScheduler::Start(GameObject* host, Task task) {
    Entry entry;
    if (host) entry.hostId = host->Id();
    return StartEntry(entry, std::move(task));
}

TaskHandle TaskScheduler::StartEntry(Entry entry, Task task) {
    if (!task.Valid()) return {};
    if (!HostActive(entry)) {
        log::Error("A task couldn't be started because its host is absent, destroyed or inactive");
        return {};  // `task` frees the frame unrun
    }
    // From here the entry owns the frame, and the emptied `task` destroys nothing on return.
    entry.handle = task.Release();
    entry.id = m_nextId++;
    const uint64_t id = entry.id;
    m_entries.push_back(entry);
    // Resumed only after it is in m_entries, so a StopTasks on its host from the first stretch of
    // the body finds it. The handle returned may already be stale if the body finished without
    // waiting.
    Resume(m_entries.size() - 1);
    return TaskHandle(id);
}

// Looks the host up by id each time instead of holding a pointer, so a destroyed host is noticed.
// For a behaviour only its object's active state counts.
bool TaskScheduler::HostActive(const Entry& e) const {
    Object* host = ObjectRegistry::Current().Resolve(e.hostId);
    if (!host) return false;
    if (e.hostIsBehaviour) {
        const GameObject* go = static_cast<Behaviour*>(host)->GetGameObject();
        return go && go->ActiveInHierarchy();
    }
    return static_cast<GameObject*>(host)->ActiveInHierarchy();
}

void TaskScheduler::Resume(size_t index) {
    // The body may start tasks (m_entries grows and moves), so re-read the entry by index afterwards.
    Task::Handle h = m_entries[index].handle;
    m_entries[index].running = true;
    // The wait just served is cleared, so it can't fire twice if the body doesn't arm another.
    h.promise().wait = TaskWait::None;
    h.resume();
    Entry& e = m_entries[index];
    // Must be cleared before End, which would otherwise only note a stop request and leave the
    // frame alive.
    e.running = false;
    if (h.done() || e.stopRequested || !HostActive(e)) End(e);
}

void TaskScheduler::End(Entry& e) {
    if (!e.handle) return;
    if (e.running) {  // it is on the stack: free it once it has suspended
        e.stopRequested = true;
        return;
    }
    Task::Handle h = e.handle;
    // Emptied before destroy, because destructors of the task's locals may call back into the
    // scheduler; they then find this task ended. They may also start tasks and move m_entries, so
    // `e` is not touched after destroy.
    e.handle = {};
    m_dirty = true;
    h.destroy();
}

// Call it only when no loop over the entries or calls is in progress, as erasing shifts the
// indices they use.
void TaskScheduler::Compact() {
    if (!m_dirty) return;
    m_dirty = false;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.handle; }),
        m_entries.end());
    m_calls.erase(
        std::remove_if(m_calls.begin(), m_calls.end(), [](const DelayedCall& c) { return !c.live; }),
        m_calls.end());
}

TaskScheduler::Entry* TaskScheduler::FindEntry(uint64_t id) {
    for (Entry& e : m_entries)
        if (e.id == id && e.handle) return &e;
    return nullptr;
}

const TaskScheduler::Entry* TaskScheduler::FindEntry(uint64_t id) const {
    for (const Entry& e : m_entries)
        if (e.id == id && e.handle) return &e;
    return nullptr;
}

void TaskScheduler::Stop(TaskHandle task) {
    if (Entry* e = FindEntry(task.m_id)) End(*e);
}

void TaskScheduler::StopAll(const Object* host) {
    if (!host) return;
    const ObjectRegistry::Id id = host->Id();
    // Walks by index, since End may run destructors that add entries and would invalidate
    // iterators.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].handle && SameId(m_entries[i].hostId, id)) End(m_entries[i]);
}

bool TaskScheduler::IsRunning(TaskHandle task) const {
    const Entry* e = FindEntry(task.m_id);
    // A task that was told to stop while running counts as ended, although its frame lives until
    // it suspends.
    return e && !e->stopRequested;
}

size_t TaskScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& e) { return e.handle && !e.stopRequested; }));
}

void TaskScheduler::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Tasks && phase != FramePhase::EndOfFrame) return;
    const FrameTime& time = m_world.Time();
    // Only the tasks that were waiting when the phase began: one started or re-armed in it waits its turn.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        if (!e.handle || e.running) continue;
        // Checked in both phases for every waiting entry, so an inactive host ends a task long
        // before its wait is due.
        if (!HostActive(e)) {
            End(e);
            continue;
        }
        const Task::promise_type& p = e.handle.promise();
        bool ready = false;
        if (phase == FramePhase::EndOfFrame) {
            ready = p.wait == TaskWait::EndOfFrame;
        } else {
            switch (p.wait) {
                case TaskWait::NextFrame:
                    // A wait armed in frame 7 is first ready in frame 8.
                    ready = time.frameCount > p.armedFrame;
                    break;
                case TaskWait::Seconds:
                    // The frame test holds back a wait of 0 s until a later frame. With resumeAt
                    // at 10.5, a clock at 10.4999995 passes thanks to the slack.
                    ready = time.frameCount > p.armedFrame && time.time + kTimeSlack >= p.resumeAt;
                    break;
                case TaskWait::Until:
                    // No frame test here: a task that began waiting earlier in this frame, before
                    // the phase, can already resume in it.
                    ready = p.condition && p.condition(p.conditionState);
                    break;
                case TaskWait::None:
                case TaskWait::EndOfFrame:
                    break;
            }
        }
        if (ready) Resume(i);
    }
    // Run after the resumptions, so a task resumed in this frame can still cancel a call that is
    // due in it.
    if (phase == FramePhase::Tasks) RunDueCalls();
    Compact();
}

// ------------------------------------------------------------------------------------------ delayed calls

void TaskScheduler::Invoke(const Object* host, std::string name, float seconds, std::function<void()> call) {
    // A dead host or an empty function drops the request without a log line.
    if (!host || !host->IsAlive() || !call) return;
    const FrameTime& time = m_world.Time();
    // Names need not be unique: a second call under the same name is added beside the first, and
    // cancelling the name removes both.
    m_calls.push_back(
        DelayedCall{host->Id(), std::move(name), time.time + seconds, time.frameCount, std::move(call)});
}

void TaskScheduler::CancelInvoke(const Object* host, std::string_view name) {
    if (!host) return;
    for (DelayedCall& c : m_calls)
        if (c.live && SameId(c.hostId, host->Id()) && c.name == name) {
            // Marked, not erased, because the cancel may come from a call that RunDueCalls is
            // running.
            c.live = false;
            m_dirty = true;
        }
}

void TaskScheduler::CancelInvoke(const Object* host) {
    if (!host) return;
    for (DelayedCall& c : m_calls)
        if (c.live && SameId(c.hostId, host->Id())) {
            c.live = false;
            m_dirty = true;
        }
}

// False inside the call itself, which is marked dead before it runs, unless another of that name
// is pending.
bool TaskScheduler::IsInvoking(const Object* host, std::string_view name) const {
    if (!host || !host->IsAlive()) return false;
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const DelayedCall& c) {
        return c.live && SameId(c.hostId, host->Id()) && c.name == name;
    });
}

// Calls due in the same frame run in the order they were scheduled, not by due time: one set for
// 0.5 s and then one for 0.4 s run in that order if a long frame passes both. Calls added
// meanwhile lie beyond `count` and wait.
void TaskScheduler::RunDueCalls() {
    const FrameTime& time = m_world.Time();
    const size_t count = m_calls.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& c = m_calls[i];
        if (!c.live) continue;
        // Only the host's existence matters here; an inactive host still gets its calls.
        if (!ObjectRegistry::Current().Resolve(c.hostId)) {
            c.live = false;
            m_dirty = true;
            continue;
        }
        if (time.frameCount <= c.armedFrame || time.time + kTimeSlack < c.dueAt) continue;
        // The call may schedule more calls (m_calls grows and moves): take it out first.
        std::function<void()> call = std::move(c.call);
        // Set before the call, as `c` may dangle afterwards.
        c.live = false;
        m_dirty = true;
        call();
    }
}

// ------------------------------------------------------------------------------------------- short forms

TaskHandle StartTask(Behaviour* host, Task task) {
    return Engine::Get().Tasks().Start(host, std::move(task));
}
TaskHandle StartTask(GameObject* host, Task task) {
    return Engine::Get().Tasks().Start(host, std::move(task));
}
// From inside a task on the same host, this ends the others at once and the caller at its next
// wait.
void StopTasks(const Object* host) {
    Engine::Get().Tasks().StopAll(host);
}
void Invoke(const Object* host, std::string name, float seconds, std::function<void()> call) {
    Engine::Get().Tasks().Invoke(host, std::move(name), seconds, std::move(call));
}
void CancelInvoke(const Object* host, std::string_view name) {
    Engine::Get().Tasks().CancelInvoke(host, name);
}
void CancelInvoke(const Object* host) {
    Engine::Get().Tasks().CancelInvoke(host);
}
bool IsInvoking(const Object* host, std::string_view name) {
    return Engine::Get().Tasks().IsInvoking(host, name);
}

}  // namespace engine
