/*
 * Checks how a camera maps between world, screen and viewport points, which camera counts as the
 * main one, and how virtual cameras steer it. The tests place objects in the fixture's world and
 * query the camera without rendering; the screen is 1080 by 2340 unless a test sets another size
 * on the engine's input. A virtual camera holds a pose, a field of view and a priority. The camera
 * system picks the live one and, as frames run, moves the main camera to it, so the blend tests
 * depend on how many frames pass between two changes.
 */
#include "platform/camera.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::VirtualCamera;

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public testing_support::EngineFixture {
protected:
    Camera* MakeCamera(const char* name, glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
        GameObject* go = World().CreateObject(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalEulerAngles(eulerDegrees);
        return go->AddComponent<Camera>();
    }
    // The priority goes through the setter because raising it also decides ties: of two equal
    // priorities, the one raised last is live.
    VirtualCamera* MakeVirtual(const char* name, glm::vec3 position, int priority) {
        GameObject* go = World().CreateObject(name);
        go->GetTransform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
};

TEST_F(CameraTest, PointsOnTheViewAxisAndEdgesLandWhereTheFieldOfViewSays) {
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    // The field of view is the full vertical angle, so half of it reaches tan(30°) * 10 = 5.77
    // units up at depth 10. The half width is that times the aspect, 1080 / 2340, about 2.66.
    cam->fieldOfView = 60.0f;
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;  // at depth 10
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 1170, 10});
    ExpectNear(cam->WorldToViewportPoint({0, halfHeight, 0}), {0.5f, 1.0f, 10});
    ExpectNear(cam->WorldToViewportPoint({-halfHeight * cam->Aspect(), -halfHeight, 0}), {0, 0, 10});
    // +x is to the right on screen, +y up.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 540.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 1170.0f);
}

TEST_F(CameraTest, WorldScreenAndViewportConversionsRoundTrip) {
    struct Pose {
        glm::vec3 position;
        glm::vec3 euler;
        bool orthographic;
    };
    const std::vector<Pose> poses = {
        {{0, 0, -10}, {0, 0, 0}, false},
        {{3, 8, -6}, {35, -20, 10}, false},
        {{-2, 1, 4}, {0, 180, 0}, true},
    };
    // x and y are pixels, z is the depth along the view axis in world units.
    const std::vector<glm::vec3> screenPoints = {
        {0, 0, 1}, {540, 1170, 12.5f}, {1080, 2340, 3}, {100, 2000, 40}};
    for (const Pose& pose : poses) {
        Camera* cam = MakeCamera("Cam", pose.position, pose.euler);
        cam->orthographic = pose.orthographic;
        for (const glm::vec3& s : screenPoints) {
            const glm::vec3 world = cam->ScreenToWorldPoint(s.x, s.y, s.z);
            // The tolerances follow the units: pixels run up to 2340, viewport coordinates from 0
            // to 1.
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-2f);
            const glm::vec3 v = cam->ScreenToViewportPoint(s);
            ExpectNear(cam->ViewportToWorldPoint(v), world, 1e-3f);
            ExpectNear(cam->WorldToViewportPoint(world), v, 1e-4f);
            // The ray from the screen point passes through the point at that depth.
            const engine::Ray ray = cam->ScreenPointToRay(glm::vec2(s));
            const glm::vec3 toWorld = world - ray.origin;
            // For a direction of unit length, the length of the cross product is the point's
            // distance from the ray's line; the dot product then rules out a point behind the
            // origin.
            EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.0f, 1e-2f);
            EXPECT_GT(glm::dot(toWorld, ray.direction), 0.0f);
        }
    }
}

TEST_F(CameraTest, AScreenWiderThanTheMaximumAspectShowsTheViewInACentredColumn) {
    struct Case {
        glm::ivec2 screen;
        glm::vec4 rect;  // x, y, width, height in pixels
    };
    // At 1920x1080 the column is 1080 * 9 / 16 = 607.5 wide, rounded to 608, and starts at (1920 -
    // 608) / 2 = 656.
    const std::vector<Case> cases = {
        {{1920, 1080}, {656, 0, 608, 1080}},  // landscape: a 9:16 column, whole pixels
        {{1080, 1920}, {0, 0, 1080, 1920}},   // exactly 9:16: the whole screen
        {{1080, 2340}, {0, 0, 1080, 2340}},   // taller: the whole screen
    };
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    cam->maxAspect = 9.0f / 16.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        Engine().GetInput().SetScreenSize(c.screen);
        const glm::vec4 rect = cam->PixelRect();
        EXPECT_EQ(rect, c.rect);
        // The aspect comes from the rounded column, 608 / 1080, not from maxAspect itself;
        // otherwise the picture would be slightly stretched.
        EXPECT_FLOAT_EQ(cam->Aspect(), c.rect.z / c.rect.w);
        // The view's centre and corners land on the column's, and back.
        ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {c.rect.x + c.rect.z * 0.5f, c.rect.w * 0.5f, 10});
        const glm::vec3 corner(c.rect.x + c.rect.z, c.rect.w, 10);
        ExpectNear(cam->WorldToViewportPoint(cam->ScreenToWorldPoint(corner)), {1, 1, 10});
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(corner)), corner, 2e-2f);
        EXPECT_TRUE(cam->ContainsScreenPoint({c.rect.x + 1, 10}));
        EXPECT_FALSE(cam->ContainsScreenPoint({c.rect.x - 1, 10}));  // a strip, or off the screen
    }
    cam->maxAspect.reset();
    Engine().GetInput().SetScreenSize({1920, 1080});
    EXPECT_EQ(cam->PixelRect(), glm::vec4(0, 0, 1920, 1080));
}

TEST_F(CameraTest, TheMainCameraIsTheMarkedOneElseTheTaggedOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* tagged = MakeCamera("Tagged", {0, 0, 0});
    // A camera with neither mark nor tag is not picked, even when it is the only one.
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    Camera* marked = MakeCamera("Marked", {0, 0, 0});
    marked->isMain = true;
    EXPECT_EQ(Camera::Main(), marked);
    // An inactive object takes its camera out of the choice, so the tagged one steps in again
    // although the mark is still set.
    marked->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), tagged);
    World().Destroy(tagged->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TheLiveVirtualCameraHasTheHighestPriorityAndTheLastRaisedWinsATie) {
    engine::CameraSystem& cams = Engine().Cameras();
    VirtualCamera* a = MakeVirtual("A", {}, 10);
    VirtualCamera* b = MakeVirtual("B", {}, 5);
    EXPECT_EQ(cams.Live(), a);
    b->SetPriority(10);  // raised to a tie after A
    EXPECT_EQ(cams.Live(), b);
    // Dropping to 9 and returning to 10 counts as a new raise, which puts A after B.
    a->SetPriority(9);
    a->SetPriority(10);  // raised again: now A is the latest
    EXPECT_EQ(cams.Live(), a);
    a->SetPriority(10);  // the same value is no raise
    EXPECT_EQ(cams.Live(), a);
    a->SetEnabled(false);
    EXPECT_EQ(cams.Live(), b);
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(cams.Live(), nullptr);
}

class CameraBlendTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // Starts far from both virtual cameras, so reaching their positions proves that the system
        // moved it.
        main = MakeCamera("Main", {50, 50, 50});
        main->isMain = true;
        wash = MakeVirtual("Wash", {0, 0, 0}, 1);
        disin = MakeVirtual("Disin", {10, 0, 0}, 0);
        disin->GetTransform()->SetLocalEulerAngles({0, 90, 0});
        // This frame makes Wash the first live camera, taken without a blend. Without it, a test's
        // priority change would itself pick the first live camera and no blend would run.
        Frames(1);
    }
    glm::vec3 MainPosition() const { return main->GetTransform()->Position(); }

    Camera* main = nullptr;
    VirtualCamera* wash = nullptr;
    VirtualCamera* disin = nullptr;
};

TEST_F(CameraBlendTest, TheFirstLiveCameraIsTakenAtOnceAndFollowedExactly) {
    ExpectNear(MainPosition(), {0, 0, 0}, 1e-6f);
    wash->GetTransform()->SetPosition({1, 2, 3});
    Frames(1);
    ExpectNear(MainPosition(), {1, 2, 3}, 1e-6f);
    EXPECT_FALSE(Engine().Cameras().IsBlending());
}

TEST_F(CameraBlendTest, AChangeOfLiveCameraEasesInAndOutOverTwoSeconds) {
    disin->SetPriority(2);
    Frames(30);  // 0.5 s: a quarter of the time, less than a quarter of the way
    // The easing is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the 10 units.
    EXPECT_NEAR(MainPosition().x, 10.0f * 0.15625f, 1e-2f);
    Frames(30);  // 1 s: half-way
    EXPECT_NEAR(MainPosition().x, 5.0f, 1e-2f);
    EXPECT_TRUE(Engine().Cameras().IsBlending());
    Frames(60);  // 2 s: there exactly, turned as the virtual camera is
    ExpectNear(MainPosition(), {10, 0, 0}, 1e-4f);
    EXPECT_FALSE(Engine().Cameras().IsBlending());
    const glm::vec3 forward = main->GetTransform()->Forward();
    ExpectNear(forward, {1, 0, 0}, 1e-4f);
    disin->GetTransform()->SetPosition({10, 5, 0});
    Frames(1);
    ExpectNear(MainPosition(), {10, 5, 0}, 1e-6f);
}

TEST_F(CameraBlendTest, ABlendInterruptedMidWayStartsFromWhereTheCameraIs) {
    disin->SetPriority(2);
    Frames(60);
    const glm::vec3 midway = MainPosition();
    wash->SetPriority(3);
    Frames(1);
    // One frame is t = 1/120, which eases to about 0.0002 of the 5 units left. A linear start
    // would move 0.04 and fail, as would a jump to either virtual camera.
    EXPECT_NEAR(MainPosition().x, midway.x, 0.01f);  // barely moved: the new blend starts slowly
    // With the frame above this makes 120, so the new blend gets its full two seconds counted from
    // the interruption.
    Frames(119);
    ExpectNear(MainPosition(), {0, 0, 0}, 1e-4f);
}

TEST_F(CameraBlendTest, TheContentCanSetTheBlendTimeAndTheFieldOfView) {
    // A duration of zero turns the change into a cut: one frame later the pose and the field of
    // view are both taken over.
    Engine().Cameras().SetBlendDuration(0.0f);
    disin->fieldOfView = 40.0f;
    disin->SetPriority(2);
    Frames(1);
    ExpectNear(MainPosition(), {10, 0, 0}, 1e-6f);
    EXPECT_FLOAT_EQ(main->fieldOfView, 40.0f);

    Engine().Cameras().SetBlendDuration(1.0f);
    wash->fieldOfView = 80.0f;
    wash->SetPriority(3);
    Frames(30);
    // Half of the one-second blend from 40 to 80 degrees.
    EXPECT_NEAR(main->fieldOfView, 60.0f, 0.05f);
    Frames(30);
    EXPECT_FLOAT_EQ(main->fieldOfView, 80.0f);
}

}  // namespace
