// Resumable tasks and delayed calls.
#include "platform/task.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Task;

namespace {

// Has no behaviour of its own; it is only an owner for tasks and delayed calls.
class Host : public engine::Cloneable<Host> {};

// Marks each resumption with the frame it happened in.
struct Trace {
    std::vector<std::string> steps;
    // Reads the frame counter at the moment of the call, so a mark made in frame 2 becomes
    // "next@2". Tests compare the whole list, which checks order and timing together.
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(engine::FrameCount())); }
};

// Counts frames and phases: records, in EndOfFrame, that the frame got there.
class PhaseProbe : public engine::FrameSystem {
public:
    explicit PhaseProbe(Trace& trace) : m_trace(trace) {}
    // Only the Animate phase leaves a mark. Seen between the marks of a task, it shows on which
    // side of that phase each resumption falls.
    void OnFramePhase(engine::FramePhase phase) override {
        if (phase == engine::FramePhase::Animate) m_trace.Mark("animate");
    }

private:
    // Held by reference, so the trace must outlive the probe.
    Trace& m_trace;
};

class Tasks : public testing_support::EngineFixture {
protected:
    // The base set-up runs first because World() is used right after it.
    void SetUp() override {
        EngineFixture::SetUp();
        hostObject = World().CreateObject("Host");
        host = hostObject->AddComponent<Host>();
    }
    GameObject* hostObject = nullptr;
    Host* host = nullptr;
    Trace trace;
};

// Started in frame 1, this resumes in frame 2, then 6 frames later in 8, then 3 later in 11. The
// end-of-frame wait stays within 11, and the zero-second wait moves on to 12. The trace is passed
// by reference and must outlive the task.
Task Waits(Trace& t) {
    t.Mark("begin");
    co_await engine::NextFrame();
    t.Mark("next");
    co_await engine::WaitSeconds(0.1);  // 6 frames of 1/60 s
    t.Mark("seconds");
    co_await engine::WaitMilliseconds(50);  // 3 frames
    t.Mark("ms");
    co_await engine::EndOfFrame();
    t.Mark("eof");
    co_await engine::WaitSeconds(0);  // still a frame
    t.Mark("zero");
}

}  // namespace

TEST_F(Tasks, EachWaitResumesInItsFrame) {
    // Moves the counter to 1 so that the first mark differs from a start in frame 0.
    Frames(1);  // frame 1 done
    auto handle = engine::StartTask(host, Waits(trace));
    EXPECT_EQ(trace.steps, std::vector<std::string>({"begin@1"})) << "runs at once up to its first wait";
    EXPECT_TRUE(handle.IsRunning());
    // Runs frames 2 to 13, one past the last expected mark, so a finished task has also left the
    // running count.
    Frames(12);
    EXPECT_EQ(trace.steps,
              std::vector<std::string>({"begin@1", "next@2", "seconds@8", "ms@11", "eof@11", "zero@12"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Engine().Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, WaitUntilIsTestedOncePerFrameAndEndOfFrameFollowsTheTasksPhase) {
    PhaseProbe probe(trace);
    // The world is given the address of a local, so the probe is removed again before the test
    // ends.
    World().AddSystem(&probe);
    int polls = 0;
    bool open = false;
    // State comes in as parameters, not captures: a coroutine copies its parameters into its
    // frame, while captures stay in the lambda object and are lost if that goes first. The
    // references still need the locals of the test to stay alive.
    auto body = [](Trace& t, int& polls, bool& open) -> Task {
        co_await engine::WaitUntil([&] {
            ++polls;
            return open;
        });
        t.Mark("until");
        co_await engine::EndOfFrame();
        t.Mark("eof");
        co_await engine::WaitUntil([] { return true; });  // holds already: no wait
        t.Mark("at once");
    };
    engine::StartTask(host, body(trace, polls, open));
    EXPECT_EQ(polls, 1) << "tested when the wait begins";
    Frames(3);
    // One test at the start plus one in each of three frames.
    EXPECT_EQ(polls, 4);
    open = true;
    Frames(1);
    World().RemoveSystem(&probe);
    // In frame 4 the condition holds, so "until" precedes "animate", which runs in a later phase
    // of the same frame. The end-of-frame wait then resumes after it, and the last wait, already
    // true, costs no frame.
    EXPECT_EQ(trace.steps, std::vector<std::string>({"animate@1", "animate@2", "animate@3", "until@4",
                                                     "animate@4", "eof@4", "at once@4"}));
}

// Each case ends a waiting task in a different way. The code after the wait must never run, yet
// the locals of the task must still be destroyed.
TEST_F(Tasks, DestroyingOrDeactivatingTheHostEndsTheTaskWithoutRunningTheRest) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*)> end;
    };
    const Case cases[] = {
        {"destroy the object", [this](GameObject* go, Host*) { World().Destroy(go); }},
        {"destroy the behaviour", [this](GameObject*, Host* h) { World().Destroy(h); }},
        {"deactivate the object", [](GameObject* go, Host*) { go->SetActive(false); }},
        {"deactivate a parent",
         [this](GameObject* go, Host*) {
             GameObject* parent = World().CreateObject("Parent");
             go->GetTransform()->SetParent(parent->GetTransform());
             parent->SetActive(false);
         }},
        {"stop its tasks", [](GameObject*, Host* h) { engine::StopTasks(h); }},
    };
    for (const Case& c : cases) {
        GameObject* go = World().CreateObject(c.name);
        // Taken while the object exists, so that the test can later tell whether the raw pointer
        // may still be used.
        const engine::Ref<GameObject> alive(go);
        Host* h = go->AddComponent<Host>();
        bool after = false;
        bool unwound = false;
        auto body = [](bool& after, bool& unwound) -> Task {
            // The destructor sets the flag whenever the coroutine frame goes away. With after
            // still false, that means the task was torn down at its wait and did not run to its
            // end.
            struct Unwind {
                bool& flag;
                ~Unwind() { flag = true; }
            } guard{unwound};
            co_await engine::WaitSeconds(0.05);
            after = true;
        };
        auto handle = engine::StartTask(h, body(after, unwound));
        // The wait lasts 3 frames. One passes before the end action and five after it, so a
        // surviving task would certainly have resumed.
        Frames(1);
        c.end(go, h);
        Frames(5);
        EXPECT_FALSE(after) << c.name;
        EXPECT_TRUE(unwound) << c.name << ": the frame is destroyed";
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        // The reference is tested first, because a destroyed object must not be asked anything.
        // Objects that are themselves still active need no reactivation.
        if (alive && !go->ActiveSelf()) go->SetActive(true);
        Frames(5);
        EXPECT_FALSE(after) << c.name << ": reactivating does not bring it back";
    }
    // Disabling the behaviour alone leaves its tasks running.
    bool after = false;
    auto body = [](bool& after) -> Task {
        co_await engine::NextFrame();
        after = true;
    };
    engine::StartTask(host, body(after));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(after);
}

TEST_F(Tasks, AnInactiveHostRefusesTheTaskAndAStoppedHandleIsStale) {
    hostObject->SetActive(false);
    bool ran = false;
    auto body = [](bool& ran) -> Task {
        // There is no wait before this line, and an accepted task runs at once up to its first
        // wait, so a false flag proves the body never began.
        ran = true;
        co_return;
    };
    auto refused = engine::StartTask(host, body(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(Engine().LogLines().ContainsError("task couldn't be started"));
    hostObject->SetActive(true);

    auto forever = [](int& n) -> Task {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    };
    int n = 0;
    auto handle = engine::StartTask(hostObject, forever(n));
    Frames(3);
    // One count on starting and one in each of three frames.
    EXPECT_EQ(n, 4);
    handle.Stop();
    Frames(3);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Tasks, ATaskMayStopItselfOrStartOthers) {
    auto child = [](Trace& t) -> Task {
        t.Mark("child");
        co_await engine::NextFrame();
        t.Mark("child again");
    };
    // The child is started inside the parent and runs to its first wait before StartTask returns,
    // hence "child@0" before "parent@0". The captured child lives in this lambda object, which
    // stays in scope while the task runs.
    auto parent = [child](Trace& t, Host* h) -> Task {
        engine::StartTask(h, child(t));
        t.Mark("parent");
        co_await engine::NextFrame();
        // Stopping does not cut off the code now running; the parent continues to its next wait
        // and is not resumed from there. The child was also due in this frame, and the missing
        // "child again" shows that the parent resumed first and stopped it.
        engine::StopTasks(h);  // itself and the child
        t.Mark("parent goes on to its next wait");
        co_await engine::NextFrame();
        t.Mark("never");
    };
    engine::StartTask(host, parent(trace, host));
    Frames(3);
    EXPECT_EQ(trace.steps,
              std::vector<std::string>({"child@0", "parent@0", "parent goes on to its next wait@1"}));
    EXPECT_EQ(Engine().Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, AnExceptionEndsOnlyThatTask) {
    auto body = []() -> Task {
        // The wait makes the exception arise while a frame is running, not inside StartTask.
        co_await engine::NextFrame();
        throw std::runtime_error("bad row");
    };
    engine::StartTask(host, body());
    EXPECT_NO_THROW(Frames(2));
    EXPECT_TRUE(Engine().LogLines().ContainsError("bad row"));
    EXPECT_EQ(Engine().Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, DelayedCallsRunAfterTheTaskResumptionsAndCanBeCancelled) {
    auto body = [](Trace& t) -> Task {
        co_await engine::WaitSeconds(0.1);
        t.Mark("task");
    };
    engine::StartTask(host, body(trace));
    engine::Invoke(host, "Show", 0.1f, [&] { trace.Mark("Show"); });
    // Due after 3 frames, and the second "Hide" after 12. A repeated name adds a call and does not
    // replace the pending one.
    engine::Invoke(host, "Hide", 0.05f, [&] { trace.Mark("Hide"); });
    engine::Invoke(host, "Hide", 0.2f, [&] { trace.Mark("Hide again"); });
    EXPECT_TRUE(engine::IsInvoking(host, "Show"));
    EXPECT_FALSE(engine::IsInvoking(host, "Other"));
    EXPECT_FALSE(engine::IsInvoking(hostObject, "Show"))
        << "delayed calls belong to the host they were given";
    Frames(6);
    // The task and "Show" are both due in frame 6, and the task goes first.
    EXPECT_EQ(trace.steps, std::vector<std::string>({"Hide@3", "task@6", "Show@6"}));
    EXPECT_FALSE(engine::IsInvoking(host, "Show"));
    engine::CancelInvoke(host, "Hide");
    EXPECT_FALSE(engine::IsInvoking(host, "Hide"));
    // Runs up to frame 16, past frame 12 where the cancelled "Hide" was due.
    Frames(10);
    EXPECT_EQ(trace.steps.size(), 3u);

    // A call that reschedules itself, as a window's delayed refresh does; and a call whose host goes away.
    int runs = 0;
    // Captures itself by reference so that it can pass itself on; the variable must outlive the
    // pending calls. Runs 1 and 2 reschedule, and run 3 does not.
    std::function<void()> again = [&] {
        if (++runs < 3) engine::Invoke(host, "Again", 0.0f, again);
    };
    engine::Invoke(host, "Again", 0.0f, again);
    Frames(5);
    EXPECT_EQ(runs, 3);
    bool ran = false;
    engine::Invoke(host, "Gone", 0.0f, [&] { ran = true; });
    hostObject->SetActive(false);
    EXPECT_TRUE(engine::IsInvoking(host, "Gone")) << "deactivation does not cancel delayed calls";
    World().Destroy(hostObject);
    Frames(2);
    EXPECT_FALSE(ran);

    GameObject* other = World().CreateObject("Other");
    engine::Invoke(other, "A", 1.0f, [&] { ran = true; });
    engine::Invoke(other, "B", 1.0f, [&] { ran = true; });
    // Without a name, every pending call of this host is dropped. They were due after 60 frames,
    // so 61 would have shown them.
    engine::CancelInvoke(other);
    Frames(61);
    EXPECT_FALSE(ran);
}
