#pragma once
// Cameras. The world is laid out with +x right, +y up and +z forward: an object's forward is its +z axis,
// and a camera looks along its forward. Screen points are pixels with the origin at the bottom-left;
// viewport points run 0..1 across the camera's pixel rectangle (the whole screen unless maxAspect
// pillar-boxes it); the z of either is the depth in front of the camera along its forward, in world units.
//
// For the renderer: ViewMatrix() maps the world to OpenGL eye space (looking down -z), which mirrors the
// world's z axis; ProjectionMatrix() is the usual OpenGL clip transform for the screen's aspect. Because of
// the mirror, a triangle whose right-hand-rule normal points at the viewer shows clockwise on screen
// (glFrontFace(GL_CW) when culling). The scene is drawn with the main camera only (CameraSystem::Main()).
//
// Virtual cameras carry a pose (their own transform) and a priority. The live one, of the highest priority
// (the most recently raised wins a tie), drives the main camera: a change of live camera blends the main
// camera from its current pose to the new one with ease-in-out over CameraSystem::BlendDuration() seconds
// (2 unless the content sets another); with no blend running the main camera follows the live one exactly.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ray.h"
#include "platform/world.h"

namespace engine {

class Engine;

// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

class Camera : public Cloneable<Camera> {
public:
    // The main camera: the first enabled camera marked isMain, else the first tagged "MainCamera".
    static Camera* Main();

    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
    bool isMain = false;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // what the renderer clears to

    // When set, a screen wider than this (width / height) shows the camera in a centred column of this
    // aspect and full height, and the strips beside it are not part of its view (pillar-boxing).
    std::optional<float> maxAspect;

    // The part of the screen this camera draws to, in pixels: x, y of the bottom-left corner, then width
    // and height. The screen is the engine's (1080x2340 without an engine).
    glm::vec4 PixelRect() const;
    glm::vec2 PixelSize() const;                       // the pixel rectangle's width and height
    float Aspect() const;                              // of the pixel rectangle: width / height
    bool ContainsScreenPoint(glm::vec2 screen) const;  // inside the pixel rectangle

    glm::mat4 ViewMatrix() const;        // world -> OpenGL eye space (see the note at the top)
    glm::mat4 ProjectionMatrix() const;  // eye space -> clip space

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;  // z: depth in front of the camera
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToWorldPoint(float x, float y, float depth) const {
        return ScreenToWorldPoint({x, y, depth});
    }
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through the screen point, direction of unit length.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

class VirtualCamera : public Cloneable<VirtualCamera> {
public:
    int Priority() const { return m_priority; }
    // A change of value counts as raising it: among equal priorities the one raised last is live.
    void SetPriority(int priority);

    // When set, the main camera takes this vertical field of view while this camera is live.
    std::optional<float> fieldOfView;

    uint64_t RaisedStamp() const { return m_raised; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    uint64_t m_raised = 0;
};

class CameraSystem : public FrameSystem {
public:
    explicit CameraSystem(Engine& engine);
    ~CameraSystem() override;
    void OnFramePhase(FramePhase phase) override;

    Camera* Main() const;                     // nullptr when the scene has none
    VirtualCamera* Live() const;              // nullptr when no virtual camera is enabled
    std::vector<Camera*> AllCameras() const;  // enabled cameras, in the order they were enabled

    float BlendDuration() const { return m_blendDuration; }
    void SetBlendDuration(float seconds) { m_blendDuration = seconds < 0.0f ? 0.0f : seconds; }
    bool IsBlending() const { return m_blending; }

    // Applies the live virtual camera to the main camera now (normally done once a frame in the Late phase).
    void UpdateBlend(float deltaTime);

    // Registration, called by the components as they are enabled and disabled.
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);
    uint64_t NextStamp() { return ++m_stamp; }

private:
    Engine& m_engine;
    std::vector<Ref<Camera>> m_cameras;
    std::vector<Ref<VirtualCamera>> m_virtual;
    Ref<VirtualCamera> m_live;
    Ref<Camera> m_driven;  // the main camera the live one last drove
    float m_blendDuration = 2.0f;
    bool m_blending = false;
    float m_blendElapsed = 0.0f;
    glm::vec3 m_fromPosition{0.0f};
    glm::quat m_fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_fromFov = 60.0f;
    uint64_t m_stamp = 0;
};

}  // namespace engine
