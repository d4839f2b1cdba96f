/*
 * Checks how resources are found by name, what a progression event carries, and how the two
 * singleton bases create and drop their instance. A resource test first maps a name to a path with
 * BuildMap, then registers the asset, then loads it through the manager's cache. The singleton
 * tests reset the static instance before and after, so that none leaks into another test.
 */
#include <gtest/gtest.h>

#include "framework/mono_singleton.h"
#include "framework/resources_manager.h"
#include "framework/sdk_init.h"
#include "framework/singleton.h"
#include "tables/table_fixture.h"

namespace {

using ResourceCatalogue = TableFixture;

// The cache key joins name and type, as in "Thing_TextAsset", so one name holds a separate entry
// for each kind. A null result is stored like any other.
TEST_F(ResourceCatalogue, LoadsAreCachedPerNameAndKindAbsentResultsToo) {
    ResourcesManager& rm = ResourcesManager::Instance();
    ASSERT_TRUE(rm.BuildMap("Thing=Things/Thing", 1).IsOk());
    Engine().Resources().RegisterText("Things/Thing", "hello");
    const engine::TextAsset* text = rm.Load<engine::TextAsset>("Thing");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
    EXPECT_EQ(rm.Load<engine::GameObject>("Thing"), nullptr) << "no template at that path";
    EXPECT_TRUE(rm.cacheDic.contains("Thing_TextAsset"));
    EXPECT_TRUE(rm.cacheDic.contains("Thing_GameObject"));

    // The absent template stays absent for the run even once one is registered.
    Engine().Resources().RegisterTemplate("Things/Thing", engine::GameObject::Make("Thing"));
    // Answered from the null cached by the earlier load, without a new look at the resources.
    EXPECT_EQ(rm.Load<engine::GameObject>("Thing"), nullptr);
    // An unknown name caches nothing.
    EXPECT_EQ(rm.Load<engine::TextAsset>("Nope"), nullptr);
    // Still the two entries for "Thing".
    EXPECT_EQ(rm.cacheDic.size(), 2u);
}

TEST_F(ResourceCatalogue, APathLeavingTheResourceFolderIsRefused) {
    ResourcesManager& rm = ResourcesManager::Instance();
    // The map accepts the entry; the path is refused only when it is loaded.
    ASSERT_TRUE(rm.BuildMap("Evil=../raw/ConfigMap", 1).IsOk());
    EXPECT_EQ(rm.Load<engine::TextAsset>("Evil"), nullptr);
    EXPECT_FALSE(Engine().LogLines().Errors().empty()) << "the refusal is logged";
}

TEST_F(ResourceCatalogue, AsyncLoadOfAnUnknownNameCallsBackAtOnce) {
    std::string gotName;
    // Starts as a non-null address, so that reading null below proves the callback set it.
    const void* gotResource = &gotName;
    int gotParam = 0;
    ResourcesManager::Instance().LoadAsync<engine::TextAsset>(
        "Missing",
        [&](const std::string& name, const void* res, const std::any& p1, const std::any&,
            const std::any& p3) {
            gotName = name;
            gotResource = res;
            // 40 + 2 = 42 shows that the first and third parameters arrive in their places;
            // any_cast would throw on another type.
            gotParam = std::any_cast<int>(p1) + std::any_cast<int>(p3);
        },
        std::any(40), std::any(), std::any(2));
    // No frame has run, so the callback was made inside the LoadAsync call.
    EXPECT_EQ(gotName, "Missing");
    EXPECT_EQ(gotResource, nullptr);
    EXPECT_EQ(gotParam, 42);
}

TEST_F(ResourceCatalogue, ProgressionEventsCarryTheFixedThirdLevel) {
    SdkInit::ReportProgression(engine::ProgressionStatus::Start, "UnlockDisin", "614");
    const auto& sent = Engine().GetAnalytics().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "UnlockDisin");
    EXPECT_EQ(sent[0].name, "614");
    // The caller passed only two levels; this one is added by ReportProgression.
    EXPECT_EQ(sent[0].level3, "Level_Progression");
    EXPECT_EQ(sent[0].status, engine::ProgressionStatus::Start);
}

// A scene singleton whose counter shows whether Awake went on after the base class had its say.
class Driver : public MonoSingleton<Driver> {
public:
    void Awake() override {
        MonoSingleton::Awake();
        ++awakeWork;  // runs on a refused second instance too
    }
    int awakeWork = 0;
};

TEST_F(ResourceCatalogue, ASecondSceneSingletonIsRefusedByName) {
    Driver::ResetInstance();
    EXPECT_EQ(Driver::Instance(), nullptr) << "absent before its scene makes it";
    engine::GameObject* first = World().CreateObject("First");
    Driver* one = first->AddComponent<Driver>();
    EXPECT_EQ(Driver::Instance(), one);
    // AddComponent runs Awake at once. The refused component still exists and finishes its own
    // Awake, so work placed after the base call must allow for a second instance.
    Driver* two = World().CreateObject("Second")->AddComponent<Driver>();
    EXPECT_EQ(Driver::Instance(), one);
    EXPECT_EQ(two->awakeWork, 1);
    EXPECT_TRUE(Engine().LogLines().ContainsError("Get a second instance of this classDriver"));

    World().Destroy(first);
    Frames(1);
    EXPECT_EQ(Driver::Instance(), nullptr) << "a destroyed instance reads absent";
    Driver::ResetInstance();
}

class Counter : public Singleton<Counter> {
public:
    int count = 0;
};

TEST(Singleton, OneInstanceMadeOnFirstUse) {
    Counter::ResetInstance();
    Counter& a = Counter::Instance();
    a.count = 3;
    // Comparing addresses shows it is the same object, not an equal copy.
    EXPECT_EQ(&Counter::Instance(), &a);
    EXPECT_EQ(Counter::Instance().count, 3);
    // The reference taken above must not be used past this reset; the next Instance() call makes a
    // new counter that starts at 0.
    Counter::ResetInstance();
    EXPECT_EQ(Counter::Instance().count, 0);
    Counter::ResetInstance();
}

}  // namespace
