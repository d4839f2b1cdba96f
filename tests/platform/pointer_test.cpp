/*
 * Drives pointer input through whole engine frames and checks which objects hear of it, and in
 * what order. The fixture sets up a camera and three cubes, each with a recorder that appends to
 * one shared log, so the order across objects can be compared as a list of strings. Pointer state
 * such as the pressed and the entered object carries over from frame to frame; tests therefore
 * clear the log between phases and move the pointer away before they start another case. Other
 * tests ask the event system directly what lies under a point or what a pointer holds, with the
 * mouse under id -1 and a touch under its finger id.
 */
#include "platform/pointer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::PointerEventData;

// Writes "<object>:<event>" for every pointer event its object gets.
class Recorder : public engine::Cloneable<Recorder>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    // The log is borrowed, not owned: every recorder of a test writes to the same vector, which is
    // what keeps events of different objects in one order.
    explicit Recorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { m_log->push_back(GetGameObject()->Name() + ":" + what); }
    std::vector<std::string>* m_log;
};

// Only takes clicks: a press on it still makes it the pressed object.
class ClickOnly : public engine::Cloneable<ClickOnly>, public engine::IPointerClickHandler {
public:
    explicit ClickOnly(int* clicks) : m_clicks(clicks) {}
    void OnPointerClick(PointerEventData&) override { ++*m_clicks; }

private:
    int* m_clicks;
};

// Destroys its own object from inside the press handler. The count of releases lives in the test,
// because the component cannot be asked once it is gone.
class DestroyOnDown : public engine::Cloneable<DestroyOnDown>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    explicit DestroyOnDown(int* ups) : m_ups(ups) {}
    void OnPointerDown(PointerEventData&) override { GetWorld()->Destroy(GetGameObject()); }
    void OnPointerUp(PointerEventData&) override { ++*m_ups; }

private:
    int* m_ups;
};

// The finger matters for touches only. The mouse helpers below leave it at 0, yet the tests find
// the mouse under id -1, so it does not mix with touch 0.
InputEvent Ev(InputEvent::Type type, glm::vec2 p, int finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.fingerId = finger;
    return e;
}
InputEvent Down(glm::vec2 p) {
    return Ev(InputEvent::Type::PointerDown, p);
}
InputEvent Move(glm::vec2 p) {
    return Ev(InputEvent::Type::PointerMove, p);
}
InputEvent Up(glm::vec2 p) {
    return Ev(InputEvent::Type::PointerUp, p);
}

// A camera at z = -10 looking down +z at two unit cubes side by side and a far one behind the left cube.
class PointerTest : public testing_support::EngineFixture {
protected:
    // The base set-up has to run first, since the world the objects go into belongs to it. Left
    // spans x from -0.5 to 0.5 and Right from 1 to 2, so the centre of one never falls on the
    // other.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = World().CreateObject("Camera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->isMain = true;
        left = Cube("Left", {0, 0, 0});
        right = Cube("Right", {1.5f, 0, 0});
        back = Cube("Back", {0, 0, 5});
    }

    GameObject* Cube(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject* go = parent ? parent->AddChild(name) : World().CreateObject(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<Recorder>(&log);
        return go;
    }

    // Projects the object's centre to screen pixels at the moment of the call. After an object or
    // the camera has moved, the same call gives another point, so tests that need the old one keep
    // it in a variable.
    glm::vec2 On(const GameObject* go) const {
        return glm::vec2(camera->WorldToScreenPoint(go->GetTransform()->Position()));
    }
    // A point near a screen corner, clear of the cubes and of the centre image.
    glm::vec2 Nowhere() const { return {30.0f, 30.0f}; }
    // Runs one frame with the events in the order given. An empty list still runs the frame, which
    // is how the tests see what happens without input.
    void Frame(std::vector<InputEvent> events) { Engine().RunFrame(1.0f / 60.0f, events); }

    // A full-screen canvas with one 200x200 image at the screen centre.
    GameObject* CentreImage() {
        GameObject* root = World().CreateObject("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::RectTransform>();
        // Left is straight ahead of the camera and so projects to the screen centre, under this
        // image; the centre of Right falls outside its 200 pixels.
        GameObject* img = root->AddChild("Panel");
        img->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 200});
        img->AddComponent<engine::Image>();
        return img;
    }

    std::vector<std::string> log;
    engine::Camera* camera = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* back = nullptr;
};

TEST_F(PointerTest, ClickFiresOnlyWhenPressAndReleaseFindTheSameObject) {
    struct Case {
        const char* name;
        int releaseOn;  // 0 the pressed cube, 1 the other cube, 2 empty space
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"same object", 0, {"Left:enter", "Left:down", "Left:up", "Left:click"}},
        {"other object", 1, {"Left:enter", "Left:down", "Left:exit", "Right:enter", "Left:up"}},
        {"empty space", 2, {"Left:enter", "Left:down", "Left:exit", "Left:up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const glm::vec2 release = c.releaseOn == 0 ? On(left) : c.releaseOn == 1 ? On(right) : Nowhere();
        Frame({Down(On(left))});
        // The move comes before the release, so exit and enter are logged ahead of the up. In the
        // second case the pointer is over Right by then, yet Left, the pressed object, gets the up
        // and neither gets a click.
        Frame({Move(release), Up(release)});
        EXPECT_EQ(log, c.expected);
        Frame({Move(Nowhere())});  // leave everything for the next case
    }
}

TEST_F(PointerTest, ReleaseGoesToThePressedObjectAndClickIsOnce) {
    // Press and release in one frame are both handled. The enter comes from the press itself, as
    // no move brought the pointer here.
    Frame({Down(On(left)), Up(On(left))});
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click"}));
    log.clear();
    Frame({Up(On(left))});  // a second release without a press reaches no one
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, EnterFiresWhenThePointerMovesOntoAnObjectHeldOrNot) {
    Frame({Down(Nowhere())});
    Frame({Move(On(left))});
    Frame({Move(On(left) + glm::vec2(2, 0))});  // still on it: nothing new
    Frame({Move(On(right))});
    // The press began on empty space, so there is no pressed object and Right hears nothing of
    // this release.
    Frame({Up(On(right))});
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:exit", "Right:enter"}));
    log.clear();
    Frame({Move(On(left))});  // no button held
    EXPECT_EQ(log, (std::vector<std::string>{"Right:exit", "Left:enter"}));
}

TEST_F(PointerTest, AnObjectMovingUnderAHeldPointerIsEnteredAndUnderARestingMouseOnItsNextMove) {
    struct Case {
        const char* name;
        bool held;
        std::vector<std::string> still;  // the frame after the object moved under the pointer
        std::vector<std::string> moved;  // the frame after the pointer moved a pixel
    };
    const std::vector<Case> cases = {
        {"held", true, {"Right:exit", "Left:enter"}, {}},
        {"resting", false, {}, {"Right:exit", "Left:enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept so that the second case starts from the same layout as the first.
        const glm::vec3 home = left->GetTransform()->Position();
        Frame({Move(On(right))});
        if (c.held) Frame({Down(On(right))});
        // Drops the enter and press on Right; what follows is caused only by the moving cube.
        log.clear();
        // Puts Left in front of Right on the same line of sight. The ray from (0, 0, -10) to (1.5,
        // 0, 0) meets the front face of Left, at z = -1.5, at x = 1.275, inside its span of 1 to
        // 2.
        left->GetTransform()->SetPosition(right->GetTransform()->Position() + glm::vec3(0, 0, -1));
        Frame({});
        EXPECT_EQ(log, c.still);
        log.clear();
        Frame({Move(On(right) + glm::vec2(1, 0))});
        // In the held case the change was already reported in the frame before, so a further pixel
        // brings nothing new.
        EXPECT_EQ(log, c.moved);
        if (c.held) Frame({Up(Nowhere())});
        left->GetTransform()->SetPosition(home);
        Frame({Move(Nowhere())});
    }
}

TEST_F(PointerTest, RaycastAllListsUiFirstThenCollidersNearestFirst) {
    GameObject* image = CentreImage();
    auto names = [&](glm::vec2 p) {
        std::vector<std::string> out;
        for (GameObject* go : Engine().Events().ObjectsUnder(p))
            out.push_back(go->Name());
        return out;
    };
    EXPECT_EQ(names(On(left)), (std::vector<std::string>{"Panel", "Left", "Back"}));
    EXPECT_EQ(names(On(right)), (std::vector<std::string>{"Right"}));
    EXPECT_TRUE(Engine().Events().IsPointerOverUI(On(left)));
    EXPECT_FALSE(Engine().Events().IsPointerOverUI(On(right)));

    // Nearest first follows the distance, not the creation order.
    back->GetTransform()->SetPosition({0, 0, -5});
    // The front of Back is now at z = -5.5, 4.5 from the camera, against 9.5 for Left. The panel
    // stays first whatever the distances are.
    EXPECT_EQ(names(On(left)), (std::vector<std::string>{"Panel", "Back", "Left"}));

    // Disabled colliders, inactive objects and graphics that take no raycasts are not hit.
    image->GetComponent<engine::Image>()->raycastTarget = false;
    back->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(names(On(left)), (std::vector<std::string>{"Left"}));
    // Left was the last thing still able to take a hit, so the list becomes empty.
    left->SetActive(false);
    EXPECT_TRUE(names(On(left)).empty());
}

TEST_F(PointerTest, BesideAPillarBoxedViewNoObjectIsHit) {
    // The wall is wide enough that a ray a few pixels outside the view would still meet it. An
    // empty result below therefore comes from the edge of the view and not from a lack of things
    // to hit.
    GameObject* wall = Cube("Wall", {0, 0, 20});
    wall->GetTransform()->SetLocalScale({200, 200, 1});
    Engine().GetInput().SetScreenSize({1920, 1080});
    // At a height of 1080 this limits the view to 1080 * 9 / 16 = 607.5 pixels of the 1920. In the
    // rectangle, x is the left edge and z the width.
    camera->maxAspect = 9.0f / 16.0f;
    const glm::vec4 column = camera->PixelRect();
    auto names = [&](glm::vec2 p) {
        std::vector<std::string> out;
        for (GameObject* go : Engine().Events().ObjectsUnder(p))
            out.push_back(go->Name());
        return out;
    };
    EXPECT_EQ(names({column.x + 5, 540}), (std::vector<std::string>{"Wall"}));
    EXPECT_TRUE(names({column.x - 5, 540}).empty());
    EXPECT_TRUE(names({column.x + column.z + 5, 540}).empty());
    // A press there goes nowhere.
    Frame({Down({100, 540}), Up({100, 540})});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, UiCoversTheObjectsBehindIt) {
    // Left lies under the same pixel and has a recorder, so an empty log shows that the hit is not
    // handed on to what is behind the image.
    GameObject* image = CentreImage();
    Frame({Down(On(left)), Up(On(left))});
    EXPECT_TRUE(log.empty()) << "the image has no handler, yet it takes the hit";
    image->AddComponent<Recorder>(&log);
    Frame({Down(On(left)), Up(On(left))});
    // The pointer has been over the panel since the first press: no new enter.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(PointerTest, PressAndClickSearchUpTheParents) {
    GameObject* owner = World().CreateObject("Owner");
    owner->AddComponent<Recorder>(&log);
    // The child has the collider but no handler, the parent the handler but no collider: the hit
    // is found on one and delivered to the other.
    GameObject* part = owner->AddChild("Part");
    part->GetTransform()->SetPosition({-1.5f, 0, 0});
    part->AddComponent<engine::BoxCollider>();
    Frame({Down(On(part)), Up(On(part))});
    EXPECT_EQ(log, (std::vector<std::string>{"Owner:enter", "Owner:down", "Owner:up", "Owner:click"}));
    // The release ends the press, so the pointer no longer names an object.
    EXPECT_EQ(Engine().Events().PressedObject(-1), nullptr);
}

TEST_F(PointerTest, AClickHandlerWithoutAPressHandlerTakesThePress) {
    int clicks = 0;
    GameObject* lone = World().CreateObject("Lone");
    lone->GetTransform()->SetPosition({-1.5f, 0, 0});
    lone->AddComponent<engine::BoxCollider>();
    lone->AddComponent<ClickOnly>(&clicks);
    Frame({Down(On(lone))});
    // The press looks for a press handler first and settles for a click handler. Without that, the
    // release would have no pressed object to compare with and the click would be lost.
    EXPECT_EQ(Engine().Events().PressedObject(-1), lone);
    Frame({Up(On(lone))});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AHandlerMayDestroyThePressedObject) {
    int ups = 0;
    GameObject* fragile = World().CreateObject("Fragile");
    fragile->GetTransform()->SetPosition({-1.5f, 0, 0});
    fragile->AddComponent<engine::BoxCollider>();
    fragile->AddComponent<DestroyOnDown>(&ups);
    // Taken before the press, because there is no object left to project when the release is sent.
    const glm::vec2 at = On(fragile);
    Frame({Down(at)});
    Frame({Up(at)});
    EXPECT_EQ(ups, 0);
    // The pointer must not hold on to the destroyed object, or the release would reach something
    // that is gone.
    EXPECT_EQ(Engine().Events().PressedObject(-1), nullptr);
}

TEST_F(PointerTest, TouchesAreSeparatePointersAndALiftedTouchExits) {
    // Both fingers go down in one frame, and each keeps a pressed object of its own.
    Frame({Ev(InputEvent::Type::TouchDown, On(left), 0), Ev(InputEvent::Type::TouchDown, On(right), 1)});
    EXPECT_EQ(Engine().Events().PressedObject(0), left);
    EXPECT_EQ(Engine().Events().PressedObject(1), right);
    log.clear();
    Frame({Ev(InputEvent::Type::TouchUp, On(right), 1)});
    // A lifted touch is over nothing, so an exit follows the click and the pointer itself is
    // dropped. The mouse stays over its object after a release and gets no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"Right:up", "Right:click", "Right:exit"}));
    EXPECT_EQ(Engine().Events().Pointer(1), nullptr);
    EXPECT_EQ(Engine().Events().PressedObject(0), left);
}

TEST_F(PointerTest, EventsCanBeDeliveredToAGivenObject) {
    GameObject* child = left->AddChild("Child");
    PointerEventData data;
    // The plain call tries the given object only and tells whether a handler ran. The call that
    // searches the parents returns the object that took the event, or null if it was given null.
    EXPECT_FALSE(engine::ExecutePointerClick(child, data));
    EXPECT_EQ(engine::ExecutePointerClickInParents(child, data), left);
    EXPECT_TRUE(engine::ExecutePointerDown(left, data));
    EXPECT_EQ(engine::ExecutePointerUpInParents(nullptr, data), nullptr);
    // A disabled handler counts as none, so the enter is refused and leaves no trace in the log.
    left->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_FALSE(engine::ExecutePointerEnter(left, data));
    EXPECT_EQ(log, (std::vector<std::string>{"Left:click", "Left:down"}));
}

TEST_F(PointerTest, EventDataCarriesPositionsAndTheEnteredObject) {
    Frame({Down(On(left))});
    // The data belongs to the pointer and lives on between frames: the same address is read again
    // after the next move, when the delta is new and the press position is not.
    const PointerEventData* data = Engine().Events().Pointer(-1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pressPosition, On(left));
    EXPECT_EQ(data->pointerEnter.Get(), left);
    Frame({Move(On(left) + glm::vec2(5, -3))});
    EXPECT_EQ(data->delta, glm::vec2(5, -3));
    EXPECT_EQ(data->pressPosition, On(left));
    EXPECT_TRUE(data->pressed);
}

}  // namespace
