// The order of a behaviour's callbacks through its life.
#include <gtest/gtest.h>

#include "callback_recorder.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using object_model_test::Journal;
using object_model_test::Recorder;

namespace {

// Holds the list that the recorders write to through a pointer, so callbacks of several objects
// land in one sequence.
class Callbacks : public testing_support::EngineFixture {
protected:
    Journal journal;
    // The journal's lines since the last call.
    Journal Take() {
        Journal out;
        // Swapping empties the journal in place, so the recorders' pointers stay good and the next
        // check sees only newer lines.
        out.swap(journal);
        return out;
    }
};

}  // namespace

TEST_F(Callbacks, ALifeInOrder) {
    GameObject* go = World().CreateObject("Life");
    go->AddComponent<Recorder>(&journal, "a");
    // Awake and OnEnable run inside AddComponent, as the object is active; Start waits for a
    // frame.
    EXPECT_EQ(Take(), Journal({"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), Journal({"a.Start", "a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), Journal({"a.Update", "a.LateUpdate"}));
    go->SetActive(false);
    Frames(1);
    EXPECT_EQ(Take(), Journal({"a.OnDisable"}));
    go->SetActive(true);
    EXPECT_EQ(Take(), Journal({"a.OnEnable"})) << "Awake and Start happen once";
    Frames(1);
    EXPECT_EQ(Take(), Journal({"a.Update", "a.LateUpdate"}));
    World().Destroy(go);
    // Outside a frame, Destroy calls both at once, OnDisable first.
    EXPECT_EQ(Take(), Journal({"a.OnDisable", "a.OnDestroy"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Callbacks, AwakeWaitsForTheFirstActivation) {
    auto tree = GameObject::Make("Window");
    // Only the parent is inactive. That is enough to hold back Awake on the child, although the
    // child itself was never switched off.
    tree->SetActive(false);
    tree->AddChild("Button")->AddComponent<Recorder>(&journal, "button");
    GameObject* window = World().Adopt(std::move(tree));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    window->SetActive(true);
    // Activating the parent wakes the child at once, without a frame.
    EXPECT_EQ(Take(), Journal({"button.Awake", "button.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), Journal({"button.Start", "button.Update", "button.LateUpdate"}));

    // Destroyed before it was ever active: no callbacks at all.
    GameObject* never = World().CreateObject("Never");
    // Has to come before AddComponent, which would call Awake on an active object.
    never->SetActive(false);
    never->AddComponent<Recorder>(&journal, "never");
    World().Destroy(never);
    Frames(1);
    // The button from above is still active and writes its own lines, so only those that begin
    // with "never." are tested.
    for (const std::string& line : Take())
        EXPECT_EQ(line.rfind("never.", 0), std::string::npos) << line;
}

TEST_F(Callbacks, ADisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = World().CreateObject("Off");
    auto* r = go->AddComponent<Recorder>(&journal, "r");
    // Drops the Awake and OnEnable that came with AddComponent.
    Take();
    r->SetEnabled(false);
    EXPECT_EQ(Take(), Journal({"r.OnDisable"}));
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "no Start, no Update while disabled";
    r->SetEnabled(true);
    EXPECT_EQ(Take(), Journal({"r.OnEnable"}));
    Frames(1);
    // Start was still owed from creation and comes ahead of the first Update.
    EXPECT_EQ(Take(), Journal({"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Callbacks, ABehaviourAddedDuringUpdateStartsNextFrame) {
    GameObject* go = World().CreateObject("Spawner");
    auto* spawner = go->AddComponent<Recorder>(&journal, "spawner");
    spawner->onUpdate = [&](Recorder& self) {
        // The recorder raises updates before it calls onUpdate, so 2 means the second frame.
        if (self.updates == 2) World().CreateObject("Spawned")->AddComponent<Recorder>(&journal, "spawned");
    };
    Frames(1);
    Take();
    Frames(1);
    // The new object wakes in the middle of the spawner's Update, but gets no Start, Update or
    // LateUpdate in that frame.
    EXPECT_EQ(Take(), Journal({"spawner.Update", "spawned.Awake", "spawned.OnEnable", "spawner.LateUpdate"}));
    Frames(1);
    // Each phase finishes for both objects before the next begins, with the older object first.
    EXPECT_EQ(Take(), Journal({"spawned.Start", "spawner.Update", "spawned.Update", "spawner.LateUpdate",
                               "spawned.LateUpdate"}));
}

TEST_F(Callbacks, DestroyingItselfInUpdateEndsAfterTheUpdatePhase) {
    GameObject* go = World().CreateObject("Self");
    auto* r = go->AddComponent<Recorder>(&journal, "self");
    // The object's own callback is still running here, so its teardown has to wait.
    r->onUpdate = [&](Recorder& self) { World().Destroy(self.GetGameObject()); };
    GameObject* other = World().CreateObject("Other");
    other->AddComponent<Recorder>(&journal, "other");
    Take();
    Frames(1);
    // Destroy still lets other's Update run, then self misses LateUpdate, and its last two
    // callbacks come after other's LateUpdate. Compare ALifeInOrder, where no frame is running and
    // they come at once.
    EXPECT_EQ(Take(), Journal({"self.Start", "other.Start", "self.Update", "other.Update", "other.LateUpdate",
                               "self.OnDisable", "self.OnDestroy"}));
}
