#pragma once
// The view volume of a camera as six planes, for skipping what lies wholly outside it: the renderer does not
// draw such things, and the redraw check does not watch them.
#include <array>

#include <glm/glm.hpp>

namespace engine {

struct Bounds;

struct Frustum {
    std::array<glm::vec4, 6> planes{};  // unit normals pointing inwards, w the offset

    // Of a view-projection matrix (OpenGL clip space).
    static Frustum Of(const glm::mat4& viewProjection);
    // A volume that excludes nothing (no camera).
    static Frustum Everything();
    // Whether the sphere lies wholly outside.
    bool Excludes(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
        return false;
    }
};

// The largest of the matrix's axis scales: what a radius given in local units grows by.
float MaxAxisScale(const glm::mat4& model);
// The sphere around local bounds, `pad` local units wider (an outline), as placed by `model`.
void BoundingSphere(const Bounds& bounds, float pad, const glm::mat4& model, glm::vec3& centre,
                    float& radius);

}  // namespace engine
