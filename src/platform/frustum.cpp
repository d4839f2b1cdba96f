/*
 * Turns a view-projection matrix into six planes and local bounds into a placed sphere, the two
 * sides of the test in Frustum::Excludes().
 */
#include "platform/frustum.h"

#include <algorithm>

#include "platform/mesh.h"

namespace engine {

// Transposed, m[i] is a row, and -w <= x becomes m[3] + m[0]. Dividing by the normal's length
// makes plane distances comparable with a radius.
Frustum Frustum::Of(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    Frustum f;
    for (int i = 0; i < 6; ++i)
        f.planes[i] = rows[i] / glm::length(glm::vec3(rows[i]));
    return f;
}

Frustum Frustum::Everything() {
    Frustum f;
    // A zero normal gives every centre the distance 1, never below a negated radius.
    f.planes.fill(glm::vec4(0, 0, 0, 1));
    return f;
}

float MaxAxisScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

void BoundingSphere(const Bounds& bounds, float pad, const glm::mat4& model, glm::vec3& centre,
                    float& radius) {
    centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
    radius = (glm::length(bounds.Extents()) + pad) * MaxAxisScale(model);
}

}  // namespace engine
