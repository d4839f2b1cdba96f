#pragma once
// Colliders: the shapes 3D pointer hit tests see. A collider is hit only while it is enabled and its object
// is active in the hierarchy. Shapes are given in the object's local space and follow its transform
// (position, rotation and scale, also of the parents).
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ray.h"

namespace engine {

class World;

class Collider : public Behaviour {
public:
    // Distance along the ray to the first point of the shape from the ray's origin (0 when the origin is
    // inside), or nothing when the ray misses it within maxDistance. Ignores the enabled state.
    virtual std::optional<float> Raycast(const Ray& ray, float maxDistance) const = 0;
    bool CanBeHit() const { return IsActiveAndEnabled(); }
};

// An oriented box: `center` and `size` in local units, turned and scaled with the object.
class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) : center(center), size(size) {}
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// A sphere around `center` (local units); the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, glm::vec3 center = glm::vec3(0.0f))
        : center(center), radius(radius) {}
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;

    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

struct ColliderHit {
    Collider* collider = nullptr;  // borrowed for the current call
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// Every collider of the world that can be hit along the ray within maxDistance, nearest first; hits at the
// same distance keep hierarchy order.
std::vector<ColliderHit> RaycastColliders(const World& world, const Ray& ray, float maxDistance);

}  // namespace engine
