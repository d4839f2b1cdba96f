/*
 * Works out where a canvas stands among nested canvases and turns the screen size into the scale
 * and pose of the root. Climbing the parents finds the nearest canvas above, and repeating the
 * climb ends at the root, which alone decides the scale for the tree below it. ApplyRootPose
 * writes that scale and the screen centre into the root's Transform. Enabling or disabling a
 * canvas adds it to or takes it from the engine's UI system, if there is an engine.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace engine {

namespace {

Canvas* CanvasAbove(const GameObject* go) {
    for (GameObject* p = go ? go->Parent() : nullptr; p; p = p->Parent())
        if (Canvas* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    return CanvasAbove(GetGameObject()) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* above = CanvasAbove(root->GetGameObject()))
        root = above;
    return root;
}

glm::vec2 Canvas::ScreenSize() const {
    Engine* e = Engine::TryGet();
    const glm::ivec2 size = e ? e->GetInput().ScreenSize() : glm::ivec2(1080, 2340);
    // At least one pixel each way, so the ratios a scaler forms stay above zero and their
    // logarithms finite.
    return glm::vec2(std::max(size.x, 1), std::max(size.y, 1));
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* above = CanvasAbove(root->GetGameObject()))
        root = above;
    // Looked up on the root alone: a scaler on a nested canvas has no say here, and one on the
    // root overrides the root's own scaleFactor.
    if (const CanvasScaler* scaler = root->GetGameObject()->GetComponent<CanvasScaler>())
        return scaler->ScaleFactor(ScreenSize());
    return root->scaleFactor > 0.0f ? root->scaleFactor : 1.0f;
}

UiRect Canvas::RootRect() const {
    const glm::vec2 size = ScreenSize() / ScaleFactor();
    return UiRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::ApplyRootPose() {
    if (!IsRootCanvas()) return;
    Transform* t = GetTransform();
    const float s = ScaleFactor();
    const glm::vec2 screen = ScreenSize();
    t->SetPosition(glm::vec3(screen * 0.5f, 0.0f));
    t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Transform* parent = t->Parent();
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Divides the parent's scale out, so the world scale comes out as wanted: s = 2 under a parent
    // scaled 4 gives a local 0.5. A zero parent axis cannot be divided out and leaves the value as
    // it is.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    t->SetLocalScale(
        glm::vec3(divide(s, parentScale.x), divide(s, parentScale.y), divide(1.0f, parentScale.z)));
}

void Canvas::OnEnable() {
    if (Engine* e = Engine::TryGet()) e->Ui().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::TryGet()) e->Ui().RemoveCanvas(this);
}

float CanvasScaler::ScaleFactor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space: on a screen twice as wide and half as high, a half match keeps the scale at 1.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios of 2 by width and 1 by height with a match of 0.5 give 2^0.5, about 1.41.
    const float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
    return std::exp2(logScale);
}

}  // namespace engine
