/*
 * Measures how much of the screen an object takes up by growing one rectangle over projected
 * points. An object with a RectTransform gives its own corners directly, while one without goes
 * through the main camera, where each collider, mesh, sprite and label becomes a local box whose
 * corners are projected. The walk then repeats for the active children, all adding to the same
 * shape. A shape that received no point stays Empty(), which callers have to test before using its
 * min and max.
 */
#include "tutorial/screen_shape.h"

#include <algorithm>
#include <string>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/rect_transform.h"
#include "platform/render.h"

namespace {

// The eight corners of a local box, through the camera; corners behind it are left out.
void AddBox(ScreenShape& shape, const engine::Transform& t, const engine::Camera& camera, glm::vec3 centre,
            glm::vec3 half) {
    // The three low bits of i pick the sign on x, y and z: i = 5 gives (1, -1, 1), so 0 to 7
    // reaches each corner once.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        const glm::vec3 screen = camera.WorldToScreenPoint(t.TransformPoint(centre + sign * half));
        // A point with no positive depth has no usable place on screen, and adding it would
        // stretch the rectangle.
        if (screen.z > 0.0f) shape.Add(glm::vec2(screen));
    }
}

void AddScene(ScreenShape& shape, const engine::GameObject& go, const engine::Camera& camera) {
    const engine::Transform& t = *go.GetTransform();
    if (const auto* box = go.GetComponent<engine::BoxCollider>(); box && box->Enabled())
        AddBox(shape, t, camera, box->center, box->size * 0.5f);
    if (const auto* mesh = go.GetComponent<engine::MeshRenderer>(); mesh && mesh->mesh) {
        const engine::Bounds& b = mesh->mesh->GetBounds();
        AddBox(shape, t, camera, b.Center(), b.Extents());
    }
    if (const auto* sprite = go.GetComponent<engine::SpriteRenderer>())
        AddBox(shape, t, camera, glm::vec3(0.0f), glm::vec3(sprite->size * 0.5f, 0.0f));
    if (const auto* label = go.GetComponent<engine::TextLabel>(); label && !label->text.empty()) {
        // Glyphs are about half as wide as a line is high.
        const float width = label->size * 0.55f * static_cast<float>(label->text.size());
        AddBox(shape, t, camera, glm::vec3(0.0f), glm::vec3(width * 0.5f, label->size * 0.5f, 0.0f));
    }
    // ActiveSelf is enough here: Of has already checked the chain above the first object, and a
    // hidden child ends its whole branch.
    for (const auto& child : go.Children())
        if (child->ActiveSelf()) AddScene(shape, *child, camera);
}

}  // namespace

ScreenShape ScreenShape::Of(const engine::GameObject& go) {
    ScreenShape shape;
    if (!go.ActiveInHierarchy()) return shape;
    if (const auto* rect = go.GetComponent<engine::RectTransform>()) {
        // An interface element's world corners already are screen points.
        for (const glm::vec3& c : rect->GetWorldCorners())
            shape.Add(glm::vec2(c));
        return shape;
    }
    if (const engine::Camera* camera = engine::Camera::Main()) AddScene(shape, go, *camera);
    return shape;
}
