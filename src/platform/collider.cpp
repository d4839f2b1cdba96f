/*
 * Intersects rays with boxes and spheres and gathers the hits across a world. RaycastColliders
 * walks the hierarchy down from each root, asks the enabled colliders of active objects for a
 * distance and sorts the answers. The sphere's formula needs a ray direction of unit length; the
 * box test works with other lengths too, but its result then counts in multiples of that length.
 */
#include "platform/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Transform* t = GetTransform();
    if (!t) return std::nullopt;
    // Slab test in the box's own space, where it is axis-aligned; the parameter along the local ray is the
    // same as along the world ray because the local direction is not normalised.
    const glm::mat4 toLocal = t->WorldToLocal();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    float tMin = 0.0f;
    float tMax = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to this pair of faces, so it lies between them for its whole
        // length or not at all, and dividing by d would be meaningless.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        // The ray is in the box while it is in all three slabs. Slabs of 2..5 and 4..9 leave 4..5;
        // a third of 6..8 would leave 6..5, which is empty, a miss.
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Transform* t = GetTransform();
    if (!t) return std::nullopt;
    const glm::vec3 scale = glm::abs(t->LossyScale());
    const float r = radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 c = t->TransformPoint(center);
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) return 0.0f;  // the origin is inside
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    // The nearer root of t*t + 2*b*t + cc = 0. From 5 units before the centre with r = 1, b is -5,
    // cc is 24 and disc is 1, so the hit is at 4. A negative root means the sphere lies behind the
    // origin.
    const float hit = -b - std::sqrt(disc);
    if (hit < 0.0f || hit > maxDistance) return std::nullopt;
    return hit;
}

std::vector<ColliderHit> RaycastColliders(const World& world, const Ray& ray, float maxDistance) {
    std::vector<ColliderHit> hits;
    auto visit = [&](const GameObject& go, auto& self) -> void {
        // Returning here leaves out the whole subtree, not just this object.
        if (!go.IsAlive() || !go.ActiveInHierarchy()) return;
        for (const auto& c : go.Components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider || !collider->IsAlive() || !collider->Enabled()) continue;
            if (auto d = collider->Raycast(ray, maxDistance))
                hits.push_back({collider, *d, ray.GetPoint(*d)});
        }
        for (const auto& child : go.Children())
            self(*child, self);
    };
    world.ForEachRoot([&](GameObject* root) { visit(*root, visit); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ColliderHit& a, const ColliderHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
