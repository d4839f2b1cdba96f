/*
 * Turns a guide target's place and shape into the hole of a highlight mask. Points go from the
 * world to the screen and from there into the local units of the hole's parent; PlaceHole only
 * moves the hole, while FitHole also sizes it from ScreenRectOf. The hole's centre reaches the
 * picture through CentreHole, which writes to a material that OwnMaterial has first made private
 * to the image. Nothing is stored here: the results live in the hole's rectangle and the image's
 * material.
 */
#include "tutorial/mask_canvas.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"
#include "tutorial/testui.h"

namespace guide_mask {

// A canvas with a rectangle whose conversion fails gives (0, 0), the same as no canvas, so callers
// cannot tell that from a real centre point.
glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, glm::vec3 world) {
    if (!canvas) return glm::vec2(0.0f);
    const auto* rect = canvas->GetGameObject()->GetComponent<engine::RectTransform>();
    glm::vec2 local(0.0f);
    if (rect && engine::ScreenPointToLocalPointInRectangle(rect, glm::vec2(world), local)) return local;
    if (!rect) {
        // A canvas without a rectangle covers the screen: its units are pixels over the scale factor.
        const glm::vec3 origin = canvas->GetTransform()->Position();
        const float scale = canvas->ScaleFactor();
        // With the canvas at (960, 540) and scale 2, the point (1160, 540) becomes (100, 0). A
        // scale of 0 or less gives (0, 0) instead of a division by zero.
        return scale > 0.0f ? (glm::vec2(world) - glm::vec2(origin)) / scale : glm::vec2(0.0f);
    }
    return glm::vec2(0.0f);
}

void PlaceHole(engine::RectTransform& hole, const engine::GameObject* target) {
    engine::Transform* parent = hole.GetTransform()->Parent();
    const engine::RectTransform* parentRect =
        parent ? parent->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    if (!target || !parentRect) return;
    // Scene targets go through the main camera; an interface target's world position is its screen point
    // already. Either way the point is taken into the hole's parent rectangle.
    const glm::vec3 screen = testui::ScreenPointOf(*target);
    glm::vec2 p(0.0f);
    // When the conversion fails the hole stays where it was, since `p` would not hold a usable
    // point.
    if (!engine::ScreenPointToLocalPointInRectangle(parentRect, glm::vec2(screen), p)) return;
    hole.GetTransform()->SetLocalPosition(glm::vec3(p.x, p.y, 0.0f));
}

namespace {

// The eight corners of a collider's box in world space (a sphere as the box round it).
std::vector<glm::vec3> ColliderCorners(const engine::GameObject& go) {
    // A box is preferred when the object has both colliders. With neither, the empty result tells
    // ScreenRectOf to try the children.
    glm::vec3 centre(0.0f), half(0.0f);
    if (const auto* box = go.GetComponent<engine::BoxCollider>()) {
        centre = box->center;
        half = box->size * 0.5f;
    } else if (const auto* sphere = go.GetComponent<engine::SphereCollider>()) {
        centre = sphere->center;
        half = glm::vec3(sphere->radius);
    } else {
        return {};
    }
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three bits of `i` pick the side on x, y and z: 5 is binary 101 and gives (+1, -1,
        // +1). TransformPoint then applies the object's own rotation and scale.
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners.push_back(go.GetTransform()->TransformPoint(centre + sign * half));
    }
    return corners;
}

// Appends the corners of the object and everything below it; an inactive object ends its whole
// branch.
void CollectShownColliderCorners(const engine::GameObject& go, std::vector<glm::vec3>& out) {
    if (!go.ActiveInHierarchy()) return;
    const std::vector<glm::vec3> own = ColliderCorners(go);
    out.insert(out.end(), own.begin(), own.end());
    for (const auto& child : go.Children())
        CollectShownColliderCorners(*child, out);
}

}  // namespace

std::optional<ScreenRect> ScreenRectOf(const engine::GameObject& target) {
    if (const auto* rect = target.GetComponent<engine::RectTransform>()) {
        // Starts inside out, so that the first corner replaces both limits.
        ScreenRect r{glm::vec2(1.0e9f), glm::vec2(-1.0e9f)};
        for (const glm::vec3& c : rect->GetWorldCorners()) {
            r.min = glm::min(r.min, glm::vec2(c));
            r.max = glm::max(r.max, glm::vec2(c));
        }
        return r;
    }
    std::vector<glm::vec3> corners = ColliderCorners(target);
    if (corners.empty()) CollectShownColliderCorners(target, corners);
    const engine::Camera* camera = engine::Camera::Main();
    if (corners.empty() || !camera) return std::nullopt;
    ScreenRect r{glm::vec2(1.0e9f), glm::vec2(-1.0e9f)};
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = camera->WorldToScreenPoint(corner);
        // A point behind the camera has no meaningful place on the screen, so a single such corner
        // rejects the whole target.
        if (p.z < 0.0f) return std::nullopt;
        r.min = glm::min(r.min, glm::vec2(p));
        r.max = glm::max(r.max, glm::vec2(p));
    }
    return r;
}

bool FitHole(engine::RectTransform& hole, const engine::GameObject* target, float margin) {
    engine::Transform* parent = hole.GetTransform()->Parent();
    const engine::RectTransform* parentRect =
        parent ? parent->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<ScreenRect> screen = target ? ScreenRectOf(*target) : std::nullopt;
    if (!screen || !parentRect) return false;
    glm::vec2 lo(0.0f), hi(0.0f);
    // Both corners are converted before anything is written, so a failure leaves the hole
    // untouched.
    if (!engine::ScreenPointToLocalPointInRectangle(parentRect, screen->min, lo) ||
        !engine::ScreenPointToLocalPointInRectangle(parentRect, screen->max, hi))
        return false;
    // With lo (-50, -20), hi (150, 60) and margin 10 the size is 220 by 100 and the middle is (50,
    // 20). The middle becomes the hole's position, so the hole needs its pivot at its own centre.
    hole.sizeDelta = glm::abs(hi - lo) + glm::vec2(2.0f * margin);
    const glm::vec2 middle = (lo + hi) * 0.5f;
    hole.GetTransform()->SetLocalPosition(glm::vec3(middle.x, middle.y, 0.0f));
    return true;
}

engine::Canvas* OwnCanvas(const engine::GameObject& go) {
    auto* canvas = go.GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->RootCanvas() : nullptr;
}

std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject& go) {
    auto* image = go.GetComponent<engine::Image>();
    if (!image) return nullptr;
    if (!image->material) {
        image->material = std::make_shared<engine::Material>("mask");
    } else if (image->material.use_count() > 1) {
        // More than one owner means that the material is shared, so the image gets a copy. A
        // caller that keeps the returned pointer counts as an owner too and would cause another
        // copy on the next call.
        image->material = std::make_shared<engine::Material>(*image->material);
    }
    return image->material;
}

std::shared_ptr<engine::Material> CentreHole(engine::GameObject& go, glm::vec2 centre) {
    std::shared_ptr<engine::Material> material = OwnMaterial(go);
    const glm::vec4 value(centre.x, centre.y, 0.0f, 0.0f);
    if (material && material->GetVector("_Center") != value) material->SetVector("_Center", value);
    return material;
}

// Takes the width from the two bottom corners and the height from the two left ones, which suits
// only an unrotated rectangle. Corners 0, 1 and 3 at (100, 200), (100, 300) and (400, 200) give
// (250, 250).
glm::vec3 CornersMiddle(const std::array<glm::vec3, 4>& corners) {
    return glm::vec3(corners[0].x + (corners[3].x - corners[0].x) / 2.0f,
                     corners[0].y + (corners[1].y - corners[0].y) / 2.0f, 0.0f);
}

}  // namespace guide_mask
