// The scene-object model: parents and poses, finding by path, destruction during a frame, scene changes.
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "callback_recorder.h"
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using object_model_test::Journal;
using object_model_test::Recorder;

namespace {

// An absolute tolerance per component. Coordinates here stay near 20, where neighbouring floats
// are about 2e-6 apart, so 1e-4 absorbs the rounding of a few matrix products and still catches a
// wrong pose.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) {
    // epsilonEqual gives one bool per component and all() joins them, so a single component that
    // is off, or a NaN, fails the check and prints both vectors.
    if (glm::all(glm::epsilonEqual(actual, expected, kEps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Degrees about +y, turned into the radians that glm expects. By the right-hand rule Yaw(90) sends
// (x, y, z) to (z, y, -x); the expected numbers in the tests below are worked out with that.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Fixture for the scene-object tests. Its shared parent combines a move, a turn and a scale, so
// applying them in the wrong order, or dropping one, gives a different world position.
class ObjectModel : public testing_support::EngineFixture {
protected:
    // A parent at (10, 0, 0), turned 90 degrees about y, scaled by 2.
    GameObject* MakeParent() {
        GameObject* parent = World().CreateObject("Parent");
        parent->GetTransform()->SetLocalPosition({10, 0, 0});
        parent->GetTransform()->SetLocalRotation(Yaw(90));
        parent->GetTransform()->SetLocalScale(glm::vec3(2.0f));
        return parent;
    }
};

// Destroys its own object as soon as it wakes.
class SelfDestroyer : public engine::Cloneable<SelfDestroyer> {
public:
    // The object goes while its own callback is still running, so its memory has to outlive this
    // call.
    void Awake() override { GetWorld()->Destroy(GetGameObject()); }
};

// A lower layer's interface, and a handle to a class this part of the file only declares.
class Breakable {
public:
    virtual void Break() = 0;

protected:
    // Protected and not virtual: nobody can delete an object through a Breakable pointer, so the
    // interface gives access without ownership.
    ~Breakable() = default;
};
// This declaration must stay above BreakThrough and the definition below it. Defining Vase earlier
// would still compile, but would no longer show that the handle works with an incomplete class.
class Vase;

// Compiled before Vase is defined: the handle reaches the object through the interface alone.
bool BreakThrough(const Ref<Vase>& vase) {
    // With Vase incomplete, the compiler cannot know here that it derives from Breakable, so the
    // handle has to find the interface from the object itself. It gives null for an empty handle
    // or a destroyed object.
    Breakable* b = vase.As<Breakable>();
    if (b) b->Break();
    return b != nullptr;
}

// Breakable is the second base, so its address inside a Vase may differ from that of the Vase. A
// handle that merely reinterpreted its pointer would call Break on the wrong address.
class Vase : public engine::Cloneable<Vase>, public Breakable {
public:
    void Break() override { ++breaks; }
    int breaks = 0;
};

}  // namespace

// Walks a chain of three: reads a child's pose through its parent, then sets a grandchild's pose
// in world space and reads it back, which needs the inverse of the whole chain.
TEST_F(ObjectModel, ChildPosesFollowTheParentChain) {
    GameObject* parent = MakeParent();
    GameObject* child = parent->AddChild("Child");
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    // +x turned 90 degrees about y points to -z; scaled by 2.
    EXPECT_TRUE(Near(child->GetTransform()->Position(), {10, 0, -2}));
    // The child's own scale is left at 1, so the 2 comes from the parent alone.
    EXPECT_TRUE(Near(child->GetTransform()->LossyScale(), glm::vec3(2.0f)));

    GameObject* grandchild = child->AddChild("Grandchild");
    // SetPosition takes a world position and must store a local one. Relative to the child at (10,
    // 0, -2) the offset is (-7, 4, 7); turned back by 90 degrees it is (-7, 4, -7), and halved
    // (-3.5, 2, -3.5).
    grandchild->GetTransform()->SetPosition({3, 4, 5});
    EXPECT_TRUE(Near(grandchild->GetTransform()->Position(), {3, 4, 5}));
    // The object's own origin maps to zero whatever its turn and scale, so this checks that the
    // inverse agrees with the position just set.
    EXPECT_TRUE(Near(grandchild->GetTransform()->InverseTransformPoint({3, 4, 5}), {0, 0, 0}));
    grandchild->GetTransform()->SetRotation(Yaw(30));
    const glm::quat world = grandchild->GetTransform()->Rotation();
    // q and -q are the same rotation, so the dot product of equal turns may be 1 or -1; hence the
    // absolute value.
    EXPECT_NEAR(std::abs(glm::dot(world, Yaw(30))), 1.0f, kEps);
}

TEST_F(ObjectModel, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    struct Case {
        bool keepWorld;
        glm::vec3 expectedWorld;
        glm::vec3 expectedLocal;
    };
    // First case: (4, 5, 6) less the parent's (10, 0, 0) is (-6, 5, 6), turned back (-6, 5, -6),
    // halved (-3, 2.5, -3). Second case: (4, 5, 6) doubled is (8, 10, 12), turned (12, 10, -8),
    // moved (22, 10, -8).
    const Case cases[] = {
        {true, {4, 5, 6}, {-3, 2.5f, -3}},  // world kept: local is recomputed
        {false, {22, 10, -8}, {4, 5, 6}},   // local kept: the world moves
    };
    for (const Case& c : cases) {
        GameObject* parent = MakeParent();
        GameObject* root = World().CreateObject("Moved");
        root->GetTransform()->SetLocalPosition({4, 5, 6});
        root->GetTransform()->SetParent(parent->GetTransform(), c.keepWorld);
        ASSERT_EQ(root->Parent(), parent);
        EXPECT_TRUE(Near(root->GetTransform()->Position(), c.expectedWorld)) << "keepWorld " << c.keepWorld;
        EXPECT_TRUE(Near(root->GetTransform()->LocalPosition(), c.expectedLocal))
            << "keepWorld " << c.keepWorld;
        // Keeping the world pose includes the scale: under a parent scaled by 2 the local scale
        // has to become 0.5. With the local pose kept, the world scale would be 2 instead.
        if (c.keepWorld) {
            EXPECT_TRUE(Near(root->GetTransform()->LossyScale(), glm::vec3(1.0f)));
        }

        // And back to a root, keeping the world pose.
        const glm::vec3 before = root->GetTransform()->Position();
        // For a root, local and world space are the same, so the local position must now equal the
        // world position read just before.
        root->GetTransform()->SetParent(nullptr, true);
        EXPECT_EQ(root->Parent(), nullptr);
        EXPECT_TRUE(Near(root->GetTransform()->LocalPosition(), before));
        // The moved object is a root again by now, so destroying the parent does not take it
        // along; it needs its own Destroy.
        World().Destroy(parent);
        World().Destroy(root);
    }
}

TEST_F(ObjectModel, ReparentingUnderAnInactiveParentDeactivatesTheSubtree) {
    Journal journal;
    GameObject* hidden = World().CreateObject("Hidden");
    hidden->SetActive(false);
    GameObject* item = World().CreateObject("Item");
    item->AddComponent<Recorder>(&journal, "item");
    // Drops the callbacks that adding the recorder to an active object caused, so that the journal
    // holds only what the reparenting does.
    journal.clear();
    item->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_FALSE(item->ActiveInHierarchy());
    // ActiveSelf is the object's own flag and reparenting leaves it alone; ActiveInHierarchy also
    // depends on the ancestors. That is why showing the parent is enough to bring the item back
    // below.
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_EQ(journal, Journal({"item.OnDisable"}));
    hidden->SetActive(true);
    EXPECT_TRUE(item->ActiveInHierarchy());
    // Becoming active again sends OnEnable but no second Awake.
    EXPECT_EQ(journal, Journal({"item.OnDisable", "item.OnEnable"}));
}

TEST_F(ObjectModel, SiblingOrder) {
    GameObject* parent = World().CreateObject("P");
    GameObject* a = parent->AddChild("a");
    GameObject* b = parent->AddChild("b");
    GameObject* c = parent->AddChild("c");
    // The order goes from a, b, c to b, c, a here, and to c, b, a once c is made the first.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(parent->Child(0), b);
    EXPECT_EQ(parent->Child(2), a);
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 2);
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetTransform()->GetChild(0), c->GetTransform());
    // An index past the last child gives null, so a caller may probe without checking the count
    // first.
    EXPECT_EQ(parent->GetTransform()->GetChild(3), nullptr);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 3);
}

TEST_F(ObjectModel, FindByPathWithIndexedSiblings) {
    // The children are Item, Item, Other, Item. Other sits between the second and third Item to
    // show that an index counts only siblings of the same name, not positions among all the
    // children.
    GameObject* root = World().CreateObject("Root");
    GameObject* first = root->AddChild("Item");
    GameObject* second = root->AddChild("Item");
    root->AddChild("Other");
    GameObject* third = root->AddChild("Item");
    GameObject* leaf = second->AddChild("Leaf");
    GameObject* survivor = World().CreateObject("Keep");
    // A survivor of scene changes must still be found by path, which the Keep row below checks.
    World().DontDestroyOnLoad(survivor);

    EXPECT_EQ(root->Find("Item"), first) << "a child path takes the first of a name";
    // Only the second Item has a Leaf. The search settles on the first Item and does not go back
    // to try the others, so the path finds nothing.
    EXPECT_EQ(root->GetTransform()->Find("Item/Leaf"), nullptr);
    EXPECT_EQ(root->Find(""), root);

    struct Case {
        const char* path;
        GameObject* expected;
    };
    // No index means the same as [0]. An index past the last match, one that is no number, an
    // empty one and one too large for a 64-bit integer all give null, rather than falling back to
    // the first match.
    const Case cases[] = {
        {"Root", root},
        {"Root/Item", first},
        {"Root/Item[0]", first},
        {"Root/Item[1]", second},
        {"Root/Item[2]", third},
        {"Root/Item[3]", nullptr},
        {"Root/Item[1]/Leaf", leaf},
        {"Root/Item/Leaf", nullptr},
        {"Root/Item[x]", nullptr},
        {"Root/Item[]", nullptr},
        {"Root/Item[99999999999999999999]", nullptr},
        {"Root/Missing", nullptr},
        {"Keep", survivor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(World().FindByPath(c.path), c.expected) << c.path;

    // Path() names each object so that FindByPath finds it again.
    for (GameObject* go : {root, first, second, third, leaf, survivor})
        EXPECT_EQ(World().FindByPath(go->Path()), go) << go->Path();
    // Two earlier siblings share the name, so the index is 2; Other is not counted.
    EXPECT_EQ(third->Path(), "Root/Item[2]");

    // A destroyed sibling no longer counts.
    World().Destroy(first);
    // No frame has run since the Destroy, so the first Item's memory may still be held, yet the
    // numbering already skips it. The second Item moves up to index 0, and its path then needs no
    // index.
    EXPECT_EQ(World().FindByPath("Root/Item[0]"), second);
    EXPECT_EQ(second->Path(), "Root/Item");
}

TEST_F(ObjectModel, DestroyInsideAnAdoptionOutsideAFrameWaitsForTheNextFrame) {
    // The tree being adopted is still walked after the first behaviour's Awake: freeing it there would
    // leave the walk on freed memory.
    auto tree = GameObject::Make("Tree");
    // It sits on the root of the tree, whose turn to wake comes before the leaf's, so the
    // destruction lands in the middle of the walk.
    tree->AddComponent<SelfDestroyer>();
    GameObject* leaf = tree->AddChild("Leaf");
    Journal journal;
    leaf->AddComponent<Recorder>(&journal, "leaf");
    // The tree was detached until now, so its first Awake runs inside this call. The returned
    // pointer is therefore already to a destroyed object, but one that can still be asked IsAlive.
    GameObject* adopted = World().Adopt(std::move(tree));
    EXPECT_FALSE(adopted->IsAlive()) << "absent at once, the memory kept";
    EXPECT_EQ(World().FindByPath("Tree"), nullptr);
    // The count still includes the destroyed objects: two fewer, Tree and Leaf, are expected only
    // after the frame.
    const size_t before = World().ObjectCount();
    Frames(1);
    EXPECT_EQ(World().ObjectCount(), before - 2) << "freed at the end of the next frame";
    EXPECT_EQ(journal, Journal{}) << "the leaf never woke: its tree was gone before its turn";
}

TEST_F(ObjectModel, HandlesReachTheInterfacesTheirObjectImplements) {
    GameObject* go = World().CreateObject("Shelf");
    auto* vase = go->AddComponent<Vase>();
    const Ref<Vase> ref(vase);
    EXPECT_TRUE(BreakThrough(ref));
    EXPECT_EQ(vase->breaks, 1);
    // The conversion works towards a base class as well as sideways to an interface, and the
    // result is still the same component on the same object.
    EXPECT_EQ(ref.As<engine::Component>()->GetGameObject(), go) << "any class of the object";
    EXPECT_EQ(Ref<GameObject>(go).As<Breakable>(), nullptr) << "an object that is not one";
    // This destroys the component only, not the Shelf object. From here on the raw pointer must
    // not be used; the handle is what tells that the component is gone.
    World().Destroy(vase);
    EXPECT_FALSE(BreakThrough(ref)) << "a destroyed object is absent through every interface";
    EXPECT_EQ(Ref<Vase>().As<Breakable>(), nullptr);
}

TEST_F(ObjectModel, DestroyDuringAFrameReadsAbsentAtOnceAndFreesAtTheEnd) {
    Journal journal;
    // Victim is created before Killer because updates follow creation order: the victim must
    // already have had its Update when the killer strikes.
    GameObject* victim = World().CreateObject("Victim");
    victim->AddComponent<Recorder>(&journal, "victim");
    GameObject* child = victim->AddChild("Child");
    child->AddComponent<Recorder>(&journal, "child");
    // The handles are taken while both objects live, to show later that an existing handle turns
    // empty by itself.
    const Ref<GameObject> victimRef(victim);
    const Ref<GameObject> childRef(child);

    GameObject* killer = World().CreateObject("Killer");
    auto* k = killer->AddComponent<Recorder>(&journal, "killer");
    bool checked = false;
    k->onUpdate = [&](Recorder& self) {
        // The first frame passes untouched, so the count can be read and the journal cleared
        // before the frame that destroys.
        if (self.updates != 2) return;
        World().Destroy(victim);
        World().Destroy(victim);  // twice: callbacks still once
        EXPECT_FALSE(victimRef);
        EXPECT_FALSE(childRef) << "children go with their parent";
        // Using the raw pointer is valid only because memory is freed at the end of the frame;
        // after it, this line would read freed memory.
        EXPECT_FALSE(victim->IsAlive()) << "the memory is still there within the frame";
        EXPECT_EQ(World().FindByPath("Victim"), nullptr);
        // Without this flag the test could pass with none of the expectations in the callback
        // having run.
        checked = true;
    };
    Frames(1);
    const size_t before = World().ObjectCount();
    journal.clear();
    Frames(1);
    ASSERT_TRUE(checked);
    // Two fewer: the victim and its child.
    EXPECT_EQ(World().ObjectCount(), before - 2);
    // OnDisable and OnDestroy wait until the other objects' LateUpdate is over. The parent gets
    // both before the child gets its first.
    const Journal expected = {"victim.Update",    "killer.Update",   "killer.LateUpdate", "victim.OnDisable",
                              "victim.OnDestroy", "child.OnDisable", "child.OnDestroy"};
    // The victim's own Update ran before the killer's (creation order); it gets no LateUpdate.
    Journal withoutChildUpdate;
    // The child's updates are left out, so the test does not fix whether a child updates before or
    // after the objects around it.
    for (const std::string& line : journal)
        if (line != "child.Update" && line != "child.LateUpdate") withoutChildUpdate.push_back(line);
    EXPECT_EQ(withoutChildUpdate, expected);
    // One more frame shows that the double Destroy left nothing queued that would send OnDestroy
    // again.
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.OnDestroy"), 1);
}

TEST_F(ObjectModel, DelayedDestroyAndDestroyingAComponent) {
    Journal journal;
    GameObject* go = World().CreateObject("Late");
    const Ref<GameObject> ref(go);
    // The delay runs in frame time of 1/60 s: after 29 frames 0.483 s have passed and the object
    // lives; the 30th reaches 0.5 s and it goes.
    World().Destroy(go, 0.5f);
    Frames(29);  // 29/60 s
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);

    GameObject* host = World().CreateObject("Host");
    auto* r = host->AddComponent<Recorder>(&journal, "r");
    const Ref<Recorder> rRef(r);
    journal.clear();
    // Outside a frame, the component's callbacks come within this call and lookups pass over it at
    // once, as the journal shows before any frame has run.
    World().Destroy(r);
    EXPECT_FALSE(rRef);
    EXPECT_EQ(host->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, Journal({"r.OnDisable", "r.OnDestroy"}));
    // Frames give the world the chance to free the component. The list of components must be empty
    // after them, while the host itself stays.
    Frames(2);
    EXPECT_TRUE(host->IsAlive());
    EXPECT_TRUE(host->Components().empty());
}

TEST_F(ObjectModel, SceneSwitchKeepsOnlyTheSurvivors) {
    Journal journal;
    // Counts the runs of B's builder: the scene must be built once, though two frames pass after
    // the request.
    int builtB = 0;
    World().RegisterScene("A", [&](engine::World& w) {
        w.CreateObject("Survivor")->AddComponent<Recorder>(&journal, "survivor");
        w.CreateObject("Scenery")->AddChild("Leaf")->AddComponent<Recorder>(&journal, "leaf");
    });
    World().RegisterScene("B", [&](engine::World& w) {
        ++builtB;
        w.CreateObject("NewScenery");
    });
    // Called outside a frame, LoadScene switches at once, so the objects of A can be looked up
    // straight away. Called from an Update, as below, it waits.
    World().LoadScene("A");
    EXPECT_EQ(World().ActiveSceneName(), "A");
    GameObject* survivor = World().FindByPath("Survivor");
    ASSERT_NE(survivor, nullptr);
    // Marks the object to be kept when a scene is replaced; Scenery is left unmarked for contrast.
    World().DontDestroyOnLoad(survivor);
    const Ref<GameObject> scenery(World().FindByPath("Scenery"));
    Frames(1);

    GameObject* trigger = World().CreateObject("Trigger");
    // The callback needs no guard against asking twice: the trigger belongs to the old scene and
    // is gone with it at the end of that frame.
    trigger->AddComponent<Recorder>(&journal, "trigger")->onUpdate = [&](Recorder&) {
        World().LoadScene("B");
        EXPECT_EQ(World().ActiveSceneName(), "A") << "the switch waits for the end of the frame";
        EXPECT_TRUE(scenery);
    };
    journal.clear();
    Frames(2);  // the trigger's first Update asks for the switch
    EXPECT_EQ(World().ActiveSceneName(), "B");
    EXPECT_EQ(builtB, 1);
    EXPECT_FALSE(scenery);
    EXPECT_EQ(World().FindByPath("Trigger"), nullptr);
    // The same pointer as before the switch: the survivor was carried over, not built again.
    EXPECT_EQ(World().FindByPath("Survivor"), survivor);
    EXPECT_NE(World().FindByPath("NewScenery"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "leaf.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "survivor.OnDestroy"), 0);

    // An unregistered name logs an error with that name in it and leaves the current scene in
    // place.
    World().LoadScene("Nowhere");
    EXPECT_TRUE(Engine().LogLines().ContainsError("Nowhere"));
    EXPECT_EQ(World().ActiveSceneName(), "B");
}

TEST_F(ObjectModel, InstantiateCopiesTheTemplateTree) {
    Journal journal;
    auto tmpl = GameObject::Make("Basket");
    tmpl->GetTransform()->SetLocalScale(glm::vec3(0.5f));
    tmpl->SetTag("Pickable");
    // The copies made below take the journal pointer along, so a copied Lid writes to this same
    // journal.
    tmpl->AddChild("Lid")->AddComponent<Recorder>(&journal, "lid");
    tmpl->AddChild("Hidden")->SetActive(false);
    EXPECT_TRUE(journal.empty()) << "a detached tree gets no callbacks";

    GameObject* parent = MakeParent();
    // The parent is turned and scaled, so reading (1, 2, 3) back as the world position shows that
    // the pose was converted into the parent's space rather than stored as local.
    GameObject* copy = World().Instantiate(*tmpl, glm::vec3(1, 2, 3), Yaw(0), parent->GetTransform());
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_TRUE(Near(copy->GetTransform()->Position(), {1, 2, 3})) << "the given pose is a world pose";
    EXPECT_EQ(copy->Tag(), "Pickable");
    ASSERT_NE(copy->Find("Lid"), nullptr);
    // The copy must have a recorder of its own; sharing the template's would tie the two objects
    // together.
    EXPECT_NE(copy->Find("Lid")->GetComponent<Recorder>(), tmpl->Find("Lid")->GetComponent<Recorder>());
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
    // One Awake and one OnEnable: the copy wakes on entering the world, while the template stays
    // silent.
    EXPECT_EQ(journal, Journal({"lid.Awake", "lid.OnEnable"}));

    // Without a pose the copy keeps the template's local one: its scale stays 0.5 locally, though
    // the parent's 2 makes it 1 in the world.
    GameObject* local = World().Instantiate(*tmpl, parent->GetTransform());
    EXPECT_TRUE(Near(local->GetTransform()->LocalScale(), glm::vec3(0.5f))) << "the template's local pose";
}

namespace {

// The world matrix worked out along the chain from scratch, for comparing with the one the transform keeps.
glm::mat4 ChainMatrix(const engine::Transform* t) {
    glm::mat4 m(1.0f);
    // Each ancestor multiplies from the left, so for a grandchild the result is grandparent *
    // parent * own, which applies the object's own matrix to a point first.
    for (; t; t = t->Parent())
        m = t->LocalMatrix() * m;
    return m;
}

::testing::AssertionResult SameMatrix(const glm::mat4& actual, const glm::mat4& expected) {
    // glm stores matrices by column, so actual[c] is a column; a difference in column 3 means the
    // position is off, one in columns 0 to 2 the turn or scale.
    for (int c = 0; c < 4; ++c)
        if (!glm::all(glm::epsilonEqual(actual[c], expected[c], kEps)))
            return ::testing::AssertionFailure() << "column " << c << " differs";
    return ::testing::AssertionSuccess();
}

}  // namespace

// The world matrix is kept between reads: every change above a grandchild or to it, made after a read, shows
// in the next read.
TEST_F(ObjectModel, AKeptWorldMatrixFollowsEveryChangeAboveAndOfTheObject) {
    GameObject* parent = MakeParent();
    GameObject* other = World().CreateObject("Other");
    other->GetTransform()->SetLocalPosition({0, 5, 0});
    GameObject* child = parent->AddChild("Child");
    GameObject* grandchild = child->AddChild("Grandchild");
    grandchild->GetTransform()->SetLocalPosition({1, 2, 3});
    engine::Transform* p = parent->GetTransform();
    engine::Transform* c = child->GetTransform();
    engine::Transform* g = grandchild->GetTransform();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes build on one another and must stay in this order: "that root moved", for
    // instance, reaches the grandchild only because the row before put its parent under that root.
    const std::vector<Case> cases = {
        {"the grandparent moved",
         [&] {
             p->SetLocalPosition({-4, 0, 1});
         }},
        {"the grandparent turned", [&] { p->SetLocalRotation(Yaw(45)); }},
        {"the grandparent scaled",
         [&] {
             // Unequal scale, with the child turned below it in the next row, gives a shear that
             // no single position, turn and scale can express. That is why whole matrices are
             // compared.
             p->SetLocalScale({1, 3, 1});
         }},
        {"the parent turned by Euler angles",
         [&] {
             c->SetLocalEulerAngles({0, 0, 30});
         }},
        {"the object placed in the world",
         [&] {
             g->SetPosition({7, 7, 7});
         }},
        {"the object turned in the world", [&] { g->SetRotation(Yaw(-60)); }},
        {"the parent under another root, its local pose kept",
         [&] { c->SetParent(other->GetTransform(), false); }},
        {"that root moved",
         [&] {
             other->GetTransform()->SetLocalPosition({0, -5, 2});
         }},
        {"the parent made a root, its world pose kept", [&] { c->SetParent(nullptr, true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this read there might be no kept matrix to go stale, and a change that fails to
        // mark it would pass unnoticed.
        g->LocalToWorld();  // kept from here
        k.change();
        EXPECT_TRUE(SameMatrix(g->LocalToWorld(), ChainMatrix(g)));
    }
}

// Final component classes are found by their exact class: a destroyed one is passed over for a live one of
// the same class, and a query by a base class still finds them.
TEST_F(ObjectModel, GetComponentFindsALiveComponentOfAFinalClassAndByItsBase) {
    GameObject* go = World().CreateObject("Images");
    // Two components of the same class on one object; the query gives the one added first.
    auto* first = go->AddComponent<engine::Image>();
    auto* second = go->AddComponent<engine::Image>();
    EXPECT_EQ(go->GetComponent<engine::Image>(), first);
    EXPECT_EQ(go->GetComponent<engine::Text>(), nullptr) << "another final class of the same base";
    World().Destroy(first);
    EXPECT_EQ(go->GetComponent<engine::Image>(), second);
    // Asking for the base class must pass over the destroyed image too, and find the live one.
    EXPECT_EQ(go->GetComponent<engine::Graphic>(), second);
}

// The list of active children is kept between asks: every way a child comes, goes, moves or changes its
// active state must show in the next ask, in sibling order.
TEST_F(ObjectModel, TheActiveChildrenFollowEveryChangeOfTheChildren) {
    GameObject* shelf = World().CreateObject("Shelf");
    GameObject* elsewhere = World().CreateObject("Elsewhere");
    std::vector<GameObject*> cups;
    for (const char* name : {"A", "B", "C", "D"})
        cups.push_back(World().CreateObject(name, shelf->GetTransform()));
    cups[0]->AddChild("Inner");  // its copy's subtree comes along
    // Works the answer out anew from the full child list, using nothing kept. A destroyed child
    // can stay in that list until it is freed, hence the IsAlive test.
    auto expected = [&] {
        std::vector<GameObject*> active;
        for (const auto& child : shelf->Children())
            if (child->IsAlive() && child->ActiveInHierarchy()) active.push_back(child.get());
        return active;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The rows build on each other: the active children go from A B C D to A C D, to A C, to A B
    // C, then to B C A. A is copied before it is destroyed, and an inactive shelf gives an empty
    // list because none of its children is active in the hierarchy.
    const std::vector<Case> cases = {
        {"one in the middle deactivated", [&] { cups[1]->SetActive(false); }},
        {"the last one deactivated", [&] { cups[3]->SetActive(false); }},
        {"one activated again", [&] { cups[1]->SetActive(true); }},
        {"the first moved to the end", [&] { cups[0]->GetTransform()->SetAsLastSibling(); }},
        {"one moved to another parent",
         [&] { cups[2]->GetTransform()->SetParent(elsewhere->GetTransform()); }},
        {"it came back", [&] { cups[2]->GetTransform()->SetParent(shelf->GetTransform()); }},
        {"one made a scene root", [&] { cups[1]->GetTransform()->SetParent(nullptr); }},
        {"a child added", [&] { shelf->AddChild("E"); }},
        {"a copy made under it", [&] { World().Instantiate(*cups[0], shelf->GetTransform()); }},
        {"one destroyed", [&] { World().Destroy(cups[0]); }},
        {"the destroyed one freed", [&] { Frames(1); }},
        {"the shelf itself deactivated", [&] { shelf->SetActive(false); }},
        {"the shelf activated again", [&] { shelf->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)
            shelf->ActiveChildren();  // asked before each change, so that the change must undo the kept list
        c.change();
        EXPECT_EQ(shelf->ActiveChildren(), expected());
    }
}
