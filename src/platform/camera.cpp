/*
 * Converts between world, viewport and screen space for cameras, and drives the main camera from
 * the live virtual camera. Conversions pass through the viewport, which runs 0..1 across
 * PixelRect, with z carrying the distance ahead of the camera. Both kinds of camera register with
 * CameraSystem while enabled. In the Late phase UpdateBlend picks the live virtual camera and
 * either copies its pose to the main camera or eases towards it.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

namespace {

CameraSystem* Cameras() {
    Engine* e = Engine::TryGet();
    return e ? &e->Cameras() : nullptr;
}

// Leaves scale out, so a scaled camera object or parent does not stretch the view.
glm::mat4 RigidPose(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

// Ease-in-out with level tangents at both ends: slow start, slow arrival, half-way at half time.
float EaseInOut(float u) {
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

// Builds the rotation that turns +Z to forward, keeping +Y as near to up as it can. Forward need
// not be of unit length; one close to zero gives the identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-8f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // Up parallel to forward leaves no sideways direction, so another axis stands in: looking
    // straight up or down uses X, other directions use Y.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u already has unit length. This order of the
    // cross product makes the matrix a pure rotation, as quat_cast requires.
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// ------------------------------------------------------------------------------------------------- Camera

Camera* Camera::Main() {
    CameraSystem* system = Cameras();
    return system ? system->Main() : nullptr;
}

// The part of the screen the camera draws to: all of it, or a centred column when the screen is
// wider than maxAspect allows. A 1920x1080 screen with maxAspect 0.5 gives a column 540 wide
// starting at x 690.
glm::vec4 Camera::PixelRect() const {
    Engine* e = Engine::TryGet();
    const glm::ivec2 size = e ? e->GetInput().ScreenSize() : glm::ivec2(1080, 2340);
    // At least one pixel each way, so Aspect and the screen conversions never divide by zero.
    const glm::vec2 screen(std::max(size.x, 1), std::max(size.y, 1));
    if (!maxAspect || *maxAspect <= 0.0f || screen.x <= screen.y * *maxAspect)
        return glm::vec4(0.0f, 0.0f, screen);
    // Whole pixels, so that the column's edges fall on pixel boundaries where the renderer cuts them.
    const float width = std::max(std::round(screen.y * *maxAspect), 1.0f);
    // With an odd number of spare pixels, the extra one falls on the right.
    return glm::vec4(std::floor((screen.x - width) * 0.5f), 0.0f, width, screen.y);
}

glm::vec2 Camera::PixelSize() const {
    const glm::vec4 rect = PixelRect();
    return glm::vec2(rect.z, rect.w);
}

bool Camera::ContainsScreenPoint(glm::vec2 screen) const {
    const glm::vec4 r = PixelRect();
    return screen.x >= r.x && screen.x <= r.x + r.z && screen.y >= r.y && screen.y <= r.y + r.w;
}

float Camera::Aspect() const {
    const glm::vec2 size = PixelSize();
    return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera looks along its own +Z, while the projections expect to look along -Z, so z is
    // flipped after the inverse pose. A point 5 units ahead gets eye z -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
           glm::inverse(RigidPose(*GetTransform()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

// The returned z is the distance ahead of the camera, not a depth-buffer value. It is negative
// behind a perspective camera, where x and y come out mirrored, so callers need to check it.
glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * eye;
    float w = clip.w;
    // In perspective, w is zero in the plane through the camera. A tiny value of the same sign
    // keeps the division finite.
    if (std::abs(w) < 1e-12f) w = w < 0.0f ? -1e-12f : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3(ndc * 0.5f + 0.5f, -eye.z);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Inverse of WorldToViewportPoint, with viewport.z as the distance ahead. At a 90 degree field of
// view and depth 10 the half height is 10, so viewport y 0.75 lies 5 units above the centre. Depth
// 0 in perspective collapses every point onto the camera.
glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const float depth = viewport.z;
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
    const glm::vec4 eye(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, -depth, 1.0f);
    return glm::vec3(glm::inverse(ViewMatrix()) * eye);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const glm::vec4 r = PixelRect();
    return glm::vec3((screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z);
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    const glm::vec4 r = PixelRect();
    return glm::vec3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    // The z of 0 is dropped again; the ray takes its depth from the near plane.
    const glm::vec3 v = ScreenToViewportPoint(glm::vec3(screen, 0.0f));
    return ViewportPointToRay(glm::vec2(v));
}

// The ray starts on the near plane, not at the camera. In perspective it runs from the camera
// through that point, which needs a near distance above zero; orthographic rays are all parallel.
Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane));
    ray.direction =
        orthographic ? GetTransform()->Forward() : glm::normalize(ray.origin - GetTransform()->Position());
    return ray;
}

void Camera::OnEnable() {
    if (CameraSystem* s = Cameras()) s->Register(this);
}

void Camera::OnDisable() {
    if (CameraSystem* s = Cameras()) s->Unregister(this);
}

// ------------------------------------------------------------------------------------------ VirtualCamera

void VirtualCamera::SetPriority(int priority) {
    // Setting the same priority again does not raise the camera. A real change takes a new stamp,
    // which settles ties: lowering a camera from 10 to 5 and back can put it ahead of another at
    // 10.
    if (priority == m_priority) return;
    m_priority = priority;
    if (CameraSystem* s = Cameras()) m_raised = s->NextStamp();
}

void VirtualCamera::OnEnable() {
    if (CameraSystem* s = Cameras()) {
        // Enabling counts as being raised, so it too takes a new stamp for ties.
        m_raised = s->NextStamp();
        s->Register(this);
    }
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* s = Cameras()) s->Unregister(this);
}

// ------------------------------------------------------------------------------------------ CameraSystem

CameraSystem::CameraSystem(Engine& engine) : m_engine(engine) {
    engine.GetWorld().AddSystem(this);
}

CameraSystem::~CameraSystem() = default;

void CameraSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Late) UpdateBlend(m_engine.GetWorld().Time().deltaTime);
}

void CameraSystem::Register(Camera* camera) {
    // Removing first keeps one entry per camera and sweeps out dead handles. A camera enabled
    // again moves to the end, which matters because Main takes the first match.
    std::erase_if(m_cameras, [&](const Ref<Camera>& r) { return !r || r == camera; });
    m_cameras.emplace_back(camera);
}

void CameraSystem::Unregister(Camera* camera) {
    std::erase_if(m_cameras, [&](const Ref<Camera>& r) { return !r || r == camera; });
}

void CameraSystem::Register(VirtualCamera* camera) {
    std::erase_if(m_virtual, [&](const Ref<VirtualCamera>& r) { return !r || r == camera; });
    m_virtual.emplace_back(camera);
}

void CameraSystem::Unregister(VirtualCamera* camera) {
    std::erase_if(m_virtual, [&](const Ref<VirtualCamera>& r) { return !r || r == camera; });
}

std::vector<Camera*> CameraSystem::AllCameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& r : m_cameras)
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

// The isMain flag on any active camera beats the tag, hence two full passes.
Camera* CameraSystem::Main() const {
    // Asked several times a frame: straight from the handles, without making a list.
    for (const Ref<Camera>& r : m_cameras)
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled() && c->isMain) return c;
    for (const Ref<Camera>& r : m_cameras)
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled() && c->GetGameObject()->Tag() == "MainCamera")
            return c;
    return nullptr;
}

// Highest priority wins, then the higher stamp. Null when no virtual camera is active.
VirtualCamera* CameraSystem::Live() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : m_virtual) {
        VirtualCamera* v = r.Get();
        if (!v || !v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->RaisedStamp() > best->RaisedStamp()))
            best = v;
    }
    return best;
}

void CameraSystem::UpdateBlend(float deltaTime) {
    Camera* main = Main();
    VirtualCamera* live = Live();
    if (!main) {
        m_blending = false;
        m_live = live;
        // Forgetting the driven camera makes the next main camera cut to the live pose instead of
        // blending.
        m_driven.Reset();
        return;
    }
    Transform* cam = main->GetTransform();
    if (live != m_live.Get()) {
        // Blend only from a view the player was looking at: a first camera, one whose predecessor was
        // destroyed (a new scene) or a new main camera cuts straight to the live pose.
        const bool fromLiveView = m_live && m_driven == main;
        // Must follow the test above, which still needs the previous live camera.
        m_live = live;
        m_blending = live && fromLiveView && m_blendDuration > 0.0f;
        if (m_blending) {
            m_blendElapsed = 0.0f;
            // Starts from where the main camera is now, not from the old virtual camera's pose, so
            // a switch in mid-blend carries on without a jump.
            m_fromPosition = cam->Position();
            m_fromRotation = cam->Rotation();
            m_fromFov = main->fieldOfView;
        }
    }
    m_driven = main;
    // With no virtual camera, the main camera stays where it is and other code may move it.
    if (!live) {
        m_blending = false;
        return;
    }
    // Read afresh each frame, so a blend follows a virtual camera that is itself moving.
    const Transform* target = live->GetTransform();
    const glm::vec3 toPosition = target->Position();
    const glm::quat toRotation = target->Rotation();
    if (!m_blending) {
        // Repeated every frame, so anything else written to the main camera's pose is overwritten
        // while a virtual camera is live.
        cam->SetPosition(toPosition);
        cam->SetRotation(toRotation);
        if (live->fieldOfView) main->fieldOfView = *live->fieldOfView;
        return;
    }
    m_blendElapsed += deltaTime;
    // Frame times are single precision: 120 frames of 1/60 s make two seconds, give or take a rounding.
    const float u = m_blendElapsed >= m_blendDuration - 1e-4f
                        ? 1.0f
                        : std::clamp(m_blendElapsed / m_blendDuration, 0.0f, 1.0f);
    // A quarter of the way in time is about 0.156 of the way in space: 0.5 s into a 2 s blend, a
    // field of view going from 60 to 40 stands at 56.875.
    const float e = EaseInOut(u);
    cam->SetPosition(glm::mix(m_fromPosition, toPosition, e));
    cam->SetRotation(glm::slerp(m_fromRotation, toRotation, e));
    if (live->fieldOfView) main->fieldOfView = m_fromFov + (*live->fieldOfView - m_fromFov) * e;
    // Cleared only after the pose is written, so the blend's last frame lands on the target.
    if (u >= 1.0f) m_blending = false;
}

}  // namespace engine
