#pragma once
// Resumable tasks (C++20 coroutines) on host objects, and named delayed calls.
//
//     engine::Task Wash() {
//         co_await engine::WaitMilliseconds(510);
//         OpenDoor();  // not reached if the host was destroyed or deactivated meanwhile
//     }
//     engine::StartTask(this, Wash());
//
// A task runs at once, inside StartTask, up to its first wait. It ends, its frame destroyed and nothing after
// the pending wait run, when its host is destroyed or its host's object is deactivated (disabling a
// behaviour alone does not end its tasks), when it is stopped, or when its body returns.
// Waits resume in the frame's Tasks phase (seconds, next frame, conditions) or EndOfFrame phase.
// Delayed calls (Invoke) run in the Tasks phase after the task resumptions; they end only with their host's
// destruction or a cancel, not with its deactivation.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coroutine.h"
#include "platform/world.h"

namespace engine {

class Engine;
class TaskScheduler;

enum class TaskWait : uint8_t { None, NextFrame, Seconds, Until, EndOfFrame };

// The coroutine type of a task. Made by calling a coroutine function; handed to StartTask, which owns it
// from then on. A Task never handed over is destroyed without running.
class Task {
public:
    struct promise_type {
        Task get_return_object() { return Task(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }  // StartTask runs it
        co::suspend_always final_suspend() noexcept { return {}; }    // the scheduler frees it
        void return_void() {}
        void unhandled_exception();  // logged; the task ends there (no exception crosses the frame loop)

        // The pending wait, written by the awaiters, read by the scheduler.
        TaskWait wait = TaskWait::None;
        uint64_t armedFrame = 0;  // frame count when the wait began
        double resumeAt = 0.0;    // game time, for TaskWait::Seconds
        bool (*condition)(void*) = nullptr;
        void* conditionState = nullptr;
    };
    using Handle = co::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (m_handle) m_handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    friend class TaskScheduler;
    explicit Task(Handle handle) : m_handle(handle) {}
    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }
    Handle m_handle;
};

namespace task_detail {
// Records a wait on the suspending task, stamped with the current frame.
void Arm(Task::promise_type& promise, TaskWait wait, double seconds = 0.0);
}  // namespace task_detail

// co_await engine::WaitSeconds(0.5f): resumes in the first frame whose game time is at least 0.5 s past the
// frame the wait began in (never in that same frame, even for 0 s).
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { task_detail::Arm(h.promise(), TaskWait::Seconds, m_seconds); }
    void await_resume() const noexcept {}

private:
    double m_seconds;
};

inline WaitSeconds WaitMilliseconds(double milliseconds) {
    return WaitSeconds(milliseconds / 1000.0);
}

// co_await engine::NextFrame(): resumes in the next frame's Tasks phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { task_detail::Arm(h.promise(), TaskWait::NextFrame); }
    void await_resume() const noexcept {}
};

// co_await engine::EndOfFrame(): resumes in this frame's EndOfFrame phase (the next frame's when the wait
// begins in or after that phase, or between frames).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { task_detail::Arm(h.promise(), TaskWait::EndOfFrame); }
    void await_resume() const noexcept {}
};

// co_await engine::WaitUntil([&] { return done; }): does not wait when the condition already holds; else it
// is tested once a frame in the Tasks phase. The condition lives in the task's frame: no allocation.
template <class Condition>
class WaitUntilAwaiter {
public:
    explicit WaitUntilAwaiter(Condition condition) : m_condition(std::move(condition)) {}
    bool await_ready() { return static_cast<bool>(m_condition()); }
    void await_suspend(Task::Handle h) {
        Task::promise_type& p = h.promise();
        task_detail::Arm(p, TaskWait::Until);
        p.condition = [](void* state) { return static_cast<bool>((*static_cast<Condition*>(state))()); };
        p.conditionState = &m_condition;
    }
    void await_resume() const noexcept {}

private:
    Condition m_condition;
};

template <class Condition>
WaitUntilAwaiter<Condition> WaitUntil(Condition condition) {
    return WaitUntilAwaiter<Condition>(std::move(condition));
}

// Names a started task, to stop it or ask whether it still runs. Stale once the task has ended.
class TaskHandle {
public:
    TaskHandle() = default;
    bool IsRunning() const;
    void Stop() const;  // ends it now (or at its next wait, when called from inside the task itself)
    explicit operator bool() const { return IsRunning(); }

private:
    friend class TaskScheduler;
    explicit TaskHandle(uint64_t id) : m_id(id) {}
    uint64_t m_id = 0;
};

class TaskScheduler : public FrameSystem {
public:
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;  // frees every task frame; does not touch the world
    void OnFramePhase(FramePhase phase) override;

    // Runs the task at once up to its first wait. A host that is absent, destroyed or inactive refuses it
    // (an error line; the task never runs) and the handle is stale.
    TaskHandle Start(Behaviour* host, Task task);
    TaskHandle Start(GameObject* host, Task task);
    void Stop(TaskHandle task);
    void StopAll(const Object* host);  // the tasks started on exactly this host
    bool IsRunning(TaskHandle task) const;
    size_t RunningCount() const;

    // Calls `call` once, `seconds` of game time from now (in a later frame, even for 0 s).
    void Invoke(const Object* host, std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(const Object* host, std::string_view name);
    void CancelInvoke(const Object* host);  // every pending call of the host
    bool IsInvoking(const Object* host, std::string_view name) const;

private:
    struct Entry {
        Task::Handle handle;  // null once ended
        ObjectRegistry::Id hostId;
        bool hostIsBehaviour = false;
        uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct DelayedCall {
        ObjectRegistry::Id hostId;
        std::string name;
        double dueAt = 0.0;
        uint64_t armedFrame = 0;
        std::function<void()> call;
        bool live = true;
    };

    TaskHandle StartEntry(Entry entry, Task task);
    bool HostActive(const Entry& e) const;
    void Resume(size_t index);
    void End(Entry& e);
    void Compact();
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;
    void RunDueCalls();

    World& m_world;
    std::vector<Entry> m_entries;  // in start order
    std::vector<DelayedCall> m_calls;
    uint64_t m_nextId = 1;
    bool m_dirty = false;
};

// Short forms for game code, on the current engine.
TaskHandle StartTask(Behaviour* host, Task task);
TaskHandle StartTask(GameObject* host, Task task);
void StopTasks(const Object* host);
void Invoke(const Object* host, std::string name, float seconds, std::function<void()> call);
void CancelInvoke(const Object* host, std::string_view name);
void CancelInvoke(const Object* host);
bool IsInvoking(const Object* host, std::string_view name);

}  // namespace engine
