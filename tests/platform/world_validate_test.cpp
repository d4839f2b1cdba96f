// The debug check of the world's tree that the tests run after every frame: silent through the ordinary
// ways of making, moving and destroying things, loud and naming the object when something is left behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

// Kills itself behind the world's back, as a component freeing itself by hand would: it reads as destroyed
// yet stays attached and listed for the frame.
class Vanisher : public engine::Cloneable<Vanisher> {
public:
    void Update() override {
        if (engine::FrameCount() == vanishAt) MarkDead();
    }
    uint64_t vanishAt = 0;
};

class WorldValidateTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.onWorldFault = [this](const std::string& fault) { faults.push_back(fault); };
        MakeEngine(options);
    }
    std::vector<std::string> faults;
};

TEST_F(WorldValidateTest, OrdinaryMakingMovingAndDestroyingLeavesNoFault) {
    engine::GameObject* shelf = World().CreateObject("Shelf");
    engine::GameObject* cup = World().CreateObject("Cup", shelf->GetTransform());
    engine::GameObject* saucer = World().CreateObject("Saucer", cup->GetTransform());
    World().CreateObject("Spoon", saucer->GetTransform())->AddComponent<Vanisher>();
    Frames(1);
    shelf->SetActive(false);
    saucer->GetTransform()->SetParent(nullptr);  // out from under the inactive shelf
    World().Instantiate(*shelf, shelf->GetTransform());
    Frames(1);
    World().Destroy(cup, 0.05f);  // a few frames later, inside a frame
    World().Destroy(saucer->GetComponentInChildren<Vanisher>());
    {
        // Destroyed while callbacks run between frames: freed at the end of the next frame.
        engine::World::CallbackScope busy(&World());
        World().Destroy(saucer);
        EXPECT_EQ(World().Validate(), std::vector<std::string>{}) << "a destruction under way is no fault";
    }
    Frames(5);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(WorldValidateTest, AComponentDestroyedBehindTheWorldsBackIsReportedWithItsObject) {
    engine::GameObject* shelf = World().CreateObject("Shelf");
    engine::GameObject* cup = World().CreateObject("Cup", shelf->GetTransform());
    cup->AddComponent<Vanisher>()->vanishAt = 3;
    Frames(2);
    EXPECT_TRUE(faults.empty());
    Frames(1);
    ASSERT_EQ(faults.size(), 2u);
    for (const std::string& fault : faults)
        EXPECT_EQ(fault.rfind("Shelf/Cup: ", 0), 0u) << fault;
    EXPECT_NE(faults[0].find("destroyed component"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("still in the frame's list"), std::string::npos) << faults[1];
}

}  // namespace
