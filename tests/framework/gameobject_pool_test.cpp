// The object pool: queues by name, first in first out, the size limit, preloading and the delayed return.
#include "framework/gameobject_pool.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/singleton_registry.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/redraw_check.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {

// The quaternion takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Gives each test a live pool with a small catalogue. The templates must be registered before the
// component is added, because the pool has already read the spawn folder when SetUp ends.
class Pool : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The singletons are static and outlast a test, so they are reset at both ends, in
        // TearDown while the engine still stands.
        ResetGameSingletons();
        Register("SpawnItem/basket", "篓子");
        Register("SpawnItem/coin", "MoneyIcon");
        Register("SpawnItem/Extra/deep", "Deep");  // a sub-folder is not catalogued
        Register("Elsewhere/cup", "杯子");
        GameObject* node = World().CreateObject("GameobjectPool");
        // Away from the origin, so that world and local pose differ: an object kept at world (1,
        // 2, 3) under this node has the local position (-99, 2, 3).
        node->GetTransform()->SetLocalPosition({100, 0, 0});
        pool = node->AddComponent<GameobjectPool>();
    }
    void TearDown() override {
        ResetGameSingletons();
        EngineFixture::TearDown();
    }
    // The template's name differs from its path, which shows that the catalogue is keyed by object
    // name. Ownership passes to the engine's resources.
    void Register(const std::string& path, const std::string& name) {
        auto tmpl = GameObject::Make(name);
        tmpl->AddChild("Model");
        Engine().Resources().RegisterTemplate(path, std::move(tmpl));
    }
    // at() makes a name outside the catalogue fail here instead of adding an empty entry.
    const GameObject& Template(const std::string& name) { return *pool->spawnItemDic.at(name); }
    GameObject* Get(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
        return pool->GetObject(Template(name), at, kIdentity);
    }

    // Belongs to its node; a test that destroys the node must not use it afterwards.
    GameobjectPool* pool = nullptr;
};

}  // namespace

TEST_F(Pool, RegistersItselfAndCataloguesTheSpawnFolder) {
    EXPECT_EQ(GameobjectPool::me.Get(), pool);
    // Four templates are registered, but one lies in a sub-folder and one outside the spawn
    // folder.
    EXPECT_EQ(pool->spawnItemDic.size(), 2u);
    EXPECT_TRUE(pool->spawnItemDic.count("篓子"));
    EXPECT_TRUE(pool->spawnItemDic.count("MoneyIcon"));
    EXPECT_TRUE(pool->pool.empty());
    // The largest 32-bit int, so by default the limit is out of reach.
    EXPECT_EQ(pool->MaxCount(), 2147483647);

    // Three templates now share two names: the catalogue stays at two entries and the clash is
    // logged.
    Register("SpawnItem/basket2", "篓子");
    EXPECT_EQ(GameobjectPool::LoadTemplates("SpawnItem").size(), 2u);
    EXPECT_TRUE(Engine().LogLines().ContainsError("two templates named \"篓子\""));

    World().Destroy(pool->GetGameObject());
    EXPECT_EQ(GameobjectPool::me.Get(), nullptr);
}

TEST_F(Pool, ARecycledObjectComesBackActiveAtTheNewPose) {
    GameObject* basket = Get("篓子", {1, 2, 3});
    EXPECT_EQ(basket->Name(), "篓子");
    EXPECT_EQ(basket->Parent(), nullptr);
    EXPECT_EQ(basket->GetTransform()->Position(), glm::vec3(1, 2, 3));
    EXPECT_NE(basket->Find("Model"), nullptr);
    ASSERT_EQ(pool->pool.count("篓子"), 1u) << "the name's queue appears on the first request";
    // The request made the queue but found nothing in it, so the basket is a new object.
    EXPECT_TRUE(pool->pool.at("篓子").empty());

    pool->RecycleObject(basket);
    EXPECT_FALSE(basket->ActiveSelf());
    EXPECT_EQ(basket->Parent(), pool->GetGameObject());
    EXPECT_EQ(basket->GetTransform()->Position(), glm::vec3(1, 2, 3))
        << "keeps its world pose under the pool";

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject* again = pool->GetObject(Template("篓子"), {5, 0, 0}, turned);
    EXPECT_EQ(again, basket);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Parent(), pool->GetGameObject()) << "its parent stays";
    // Under a parent at x = 100 the local x is -95; the tolerance leaves room for rounding on the
    // way back to world space.
    EXPECT_NEAR(glm::distance(again->GetTransform()->Position(), glm::vec3(5, 0, 0)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(again->GetTransform()->Rotation(), turned)), 1.0f, 1e-5f);
}

// Recycling in the reverse of the creation order tells a queue from a stack, which would hand out
// the first object first. The third request finds the queue empty and gets a new object.
TEST_F(Pool, RecycledObjectsComeBackInTheOrderTheyWereRecycled) {
    GameObject* first = Get("MoneyIcon");
    GameObject* second = Get("MoneyIcon");
    pool->RecycleObject(second);
    pool->RecycleObject(first);
    EXPECT_EQ(Get("MoneyIcon"), second);
    EXPECT_EQ(Get("MoneyIcon"), first);
    GameObject* fresh = Get("MoneyIcon");
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
}

// Queues appear on a Get or a Preload, and neither was called for this name. Recycling must then
// change nothing, nor create a queue as a side effect.
TEST_F(Pool, AnObjectWithoutAQueueIsLeftAlone) {
    GameObject* stranger = World().CreateObject("Stranger");
    stranger->GetTransform()->SetLocalPosition({7, 7, 7});
    pool->RecycleObject(stranger);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->Parent(), nullptr);
    EXPECT_EQ(stranger->GetTransform()->Position(), glm::vec3(7, 7, 7));
    EXPECT_EQ(pool->pool.count("Stranger"), 0u);
}

TEST_F(Pool, ANegativeLimitStoresZeroAndThenEveryReturnIsDestroyed) {
    pool->SetMaxCount(-5);
    EXPECT_EQ(pool->MaxCount(), 0);
    // A Ref reads empty once its object is destroyed, where a raw pointer would dangle.
    const engine::Ref<GameObject> basket(Get("篓子"));
    pool->RecycleObject(basket.Get());
    EXPECT_FALSE(basket);
    EXPECT_TRUE(pool->pool.at("篓子").empty());

    // With a limit of 1, the first return finds 0 stored and is kept; the second finds 1 and is
    // destroyed.
    pool->SetMaxCount(1);
    GameObject* a = Get("篓子");
    const engine::Ref<GameObject> b(Get("篓子"));
    pool->RecycleObject(a);
    pool->RecycleObject(b.Get());
    EXPECT_TRUE(a->IsAlive());
    EXPECT_FALSE(b) << "the queue already holds maxCount objects";
}

TEST_F(Pool, PreloadMakesIdleObjectsWithoutConsultingTheLimit) {
    pool->SetMaxCount(1);
    GameObject* shelf = World().CreateObject("Shelf");
    // A null parent puts the spares under the pool itself; the next call names its own parent.
    pool->Preload(Template("篓子"), 3, nullptr);
    pool->Preload(Template("MoneyIcon"), 2, shelf->GetTransform());
    ASSERT_EQ(pool->pool.at("篓子").size(), 3u);
    ASSERT_EQ(pool->pool.at("MoneyIcon").size(), 2u);
    for (const auto& ref : pool->pool.at("篓子")) {
        EXPECT_EQ(ref->Name(), "篓子");
        EXPECT_FALSE(ref->ActiveSelf());
        EXPECT_EQ(ref->Parent(), pool->GetGameObject());
    }
    for (const auto& ref : pool->pool.at("MoneyIcon"))
        EXPECT_EQ(ref->Parent(), shelf);
    // Get takes the front of the queue, so three spares become two.
    GameObject* first = pool->pool.at("篓子").front().Get();
    EXPECT_EQ(Get("篓子"), first);
    EXPECT_EQ(pool->pool.at("篓子").size(), 2u);
}

TEST_F(Pool, PutObjectReturnsLaterOrDestroysLaterWhenFull) {
    GameObject* coin = Get("MoneyIcon");
    GameObject* holder = World().CreateObject("Holder");
    coin->GetTransform()->SetParent(holder->GetTransform());
    // At 60 frames a second, 0.5 s falls due on the 30th frame: nothing may happen after 29, and
    // the return comes with one more.
    pool->PutObject(coin, 0.5f);
    Frames(29);
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_TRUE(pool->pool.at("MoneyIcon").empty());
    Frames(1);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(coin->Parent(), holder) << "the delayed return keeps the parent";
    ASSERT_EQ(pool->pool.at("MoneyIcon").size(), 1u);

    pool->SetMaxCount(1);
    const engine::Ref<GameObject> extra(Get("篓子"));
    // The queue is empty here, so this is a second basket; recycling it fills the queue to the
    // limit of 1. When the extra one falls due on the 15th frame (0.25 s), it is destroyed instead
    // of stored.
    pool->RecycleObject(Get("篓子"));
    pool->PutObject(extra.Get(), 0.25f);
    Frames(14);
    EXPECT_TRUE(extra);
    Frames(1);
    EXPECT_FALSE(extra);

    // The put is a task on the pool: it ends with it.
    pool->SetMaxCount(10);
    // This is the coin from above, still parented to the holder, so destroying the pool's node
    // does not take it along.
    const engine::Ref<GameObject> late(Get("MoneyIcon"));
    pool->PutObject(late.Get(), 0.1f);
    World().Destroy(pool->GetGameObject());
    // The put was due after 6 frames; 10 show that it never ran.
    Frames(10);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->ActiveSelf());

    // A fresh pool has no queues, and the error is logged during the call, before a frame runs.
    GameObject* stranger = World().CreateObject("Stranger");
    GameObject* node = World().CreateObject("Pool2");
    node->AddComponent<GameobjectPool>()->PutObject(stranger, 0.1f);
    EXPECT_TRUE(Engine().LogLines().ContainsError("no queue for \"Stranger\""));
}

// Idle spares wait inactive under the pool, where the redraw check passes over them; one handed out again
// must be seen there at once, and one put back must leave the picture.
TEST_F(Pool, ASpareHandedOutIntoViewIsDrawnAndOneRecycledLeavesThePicture) {
    GameObject* cam = World().CreateObject("Camera");
    // The camera looks along +z, so objects near the origin are in view.
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->isMain = true;
    auto plate = GameObject::Make("Plate");
    plate->AddComponent<engine::MeshRenderer>(engine::meshes::Box(glm::vec3(1.0f)),
                                              std::make_shared<engine::Material>("lit"));
    Engine().Resources().RegisterTemplate("SpawnItem/plate", std::move(plate));
    // The pool read its folder in SetUp, before the plate was registered, so the catalogue is
    // loaded again.
    pool->spawnItemDic = GameobjectPool::LoadTemplates("SpawnItem");
    pool->Preload(Template("Plate"), 4, nullptr);
    // Something active among the spares, so that the pool's children are a mix to pick from.
    GameObject* kept = Get("Plate", {-2, 0, 0});

    // Runs one frame and tells whether the redraw check asked for a new picture in it.
    auto frame = [&] {
        bool redraw = false;
        Engine().RunFrame(1.0f / 60.0f, {}, [&] { redraw = Engine().Redraw().TakeRedraw(Engine()); });
        return redraw;
    };
    // Runs until a frame needs no redraw, for at most 600 frames (10 s). Without this, a redraw
    // left from an earlier change could be taken for the effect of the next one.
    auto settle = [&] {
        for (int i = 0; i < 600; ++i)
            if (!frame()) return true;
        return false;
    };
    ASSERT_TRUE(settle());
    struct Case {
        const char* name;
        std::function<void()> change;
        bool redraw;
    };
    // Set by the first case and recycled by the second, so the cases must run in order.
    GameObject* spare = nullptr;
    // With plates p1 to p4, p1 is the kept one. The cases hand out p2, queue it again behind p3
    // and p4, then hand out p3 and p4, so each request is met by a preloaded spare.
    const std::vector<Case> cases = {
        {"a spare handed out into view",
         [&] {
             spare = Get("Plate", {1, 0, 0});
         },
         true},
        {"it recycled", [&] { pool->RecycleObject(spare); }, true},
        {"the next spare handed out elsewhere in view",
         [&] {
             Get("Plate", {0, 1, 0});
         },
         true},
        {"another handed out behind the camera",
         [&] {
             // The camera stands at z = -10, so this is 30 units behind it.
             Get("Plate", {0, 0, -40});
         },
         false},
        {"the one kept in view all along recycled", [&] { pool->RecycleObject(kept); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The first frame after the change must already give the answer; a later one would mean a
        // stale picture.
        EXPECT_EQ(frame(), c.redraw);
        ASSERT_TRUE(settle());
    }
}
