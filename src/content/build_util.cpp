/*
 * Builds the small object trees that scene code is put together from, from a bare posed node up to
 * finished rings, shadows, puffs and label plates. The larger helpers rest on the smaller ones:
 * MeshChild makes a Node and gives it a renderer, and RingChild, BlobShadow and LabelPlate call
 * MeshChild and then set a sorting order. Those orders keep shadows below rings and rings below
 * labels. Objects join their parent as they are made, and the pointers handed back are raw ones
 * into that tree.
 */
#include "content/build_util.h"

#include <algorithm>

#include "platform/collider.h"
#include "platform/tween_animation.h"

namespace content::build {

namespace {
// See-through things draw in this order: veils and glows, then rings, then text on top.
constexpr int kRingOrder = 10;
// The gap above the rings leaves room for LabelPlate, which draws at 19: over a ring at 10, under
// its own text.
constexpr int kLabelOrder = 20;
constexpr int kShadowOrder = -10;  // first of the see-through things: all else lies on top
}  // namespace

GameObject* Node(GameObject* parent, std::string name, vec3 position, vec3 euler, vec3 scale) {
    GameObject* go = parent->AddChild(std::move(name));
    SetPose(go, position, euler, scale);
    return go;
}

// Overwrites the whole local pose: with the default arguments, passing only a position also resets
// the rotation to zero and the scale to one.
void SetPose(GameObject* object, vec3 position, vec3 euler, vec3 scale) {
    engine::Transform* t = object->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
}

// Each call makes a new material, so SetColor on one object leaves objects built with another call
// unchanged.
std::shared_ptr<engine::Material> Lit(vec4 color, std::shared_ptr<engine::Texture> texture) {
    auto m = std::make_shared<engine::Material>("lit", color);
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

std::shared_ptr<engine::Material> Unlit(vec4 color) {
    return std::make_shared<engine::Material>("unlit", color);
}

std::shared_ptr<engine::Material> Outline(vec4 color) {
    auto m = std::make_shared<engine::Material>("outline", color);
    // Starts at width 0, so no outline shows until "_Outline" is raised; the colour is already in
    // place by then.
    m->SetFloat("_Outline", 0.0f);
    m->SetColor("_OutlineColor", vec4(1.0f, 0.95f, 0.35f, 1.0f));
    return m;
}

std::shared_ptr<engine::Material> Ring(vec4 color, float angle) {
    auto m = std::make_shared<engine::Material>("ring", color);
    m->SetFloat("_Angle", angle);
    return m;
}

engine::MeshRenderer* AddMesh(GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
    return object->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

GameObject* MeshChild(GameObject* parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                      std::shared_ptr<engine::Material> material, vec3 position, vec3 euler, vec3 scale) {
    GameObject* go = Node(parent, std::move(name), position, euler, scale);
    AddMesh(go, std::move(mesh), std::move(material));
    return go;
}

GameObject* RingChild(GameObject* parent, std::string name, const std::shared_ptr<engine::Mesh>& quad,
                      float diameter, vec4 color, float angle, vec3 position, vec3 euler) {
    // The diameter goes into the ring's local scale, so children shrink or grow with it: under a
    // 0.75 ring, a child scaled 0.3 ends up 0.225 in x and y. Z stays at 1, which keeps depth
    // offsets as written.
    GameObject* ring = MeshChild(parent, std::move(name), quad, Ring(color, angle), position, euler,
                                 vec3(diameter, diameter, 1.0f));
    ring->GetComponent<engine::MeshRenderer>()->sortingOrder = kRingOrder;
    // The backing sits a hair behind the ring, drawn as a full dim ring.
    auto back = Ring(vec4(0.1f, 0.1f, 0.12f, 0.55f), 360.0f);
    // As a child of the ring with scale 1, the backing takes the ring's exact size, and it moves
    // and hides with it.
    MeshChild(ring, "RingBack", quad, back, vec3(0.0f, 0.0f, 0.01f))
        ->GetComponent<engine::MeshRenderer>()
        ->sortingOrder = kRingOrder - 1;
    return ring;
}

engine::TextLabel* AddLabel(GameObject* object, std::string text, float size, vec4 color) {
    auto* label = object->AddComponent<engine::TextLabel>(std::move(text), size, color);
    label->sortingOrder = kLabelOrder;
    return label;
}

GameObject* LabelChild(GameObject* parent, std::string name, std::string text, float size, vec4 color,
                       vec3 position, vec3 euler) {
    GameObject* go = Node(parent, std::move(name), position, euler);
    AddLabel(go, std::move(text), size, color);
    return go;
}

GameObject* SpriteChild(GameObject* parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                        glm::vec2 size, vec4 color, vec3 position, vec3 euler) {
    GameObject* go = Node(parent, std::move(name), position, euler);
    // The sorting order is left at the component's own default here, unlike for rings and labels.
    auto* r = go->AddComponent<engine::SpriteRenderer>(std::move(sprite), size);
    r->color = color;
    return go;
}

void AddBox(GameObject* object, vec3 size, vec3 center) {
    object->AddComponent<engine::BoxCollider>(size, center);
}

GameObject* BlobShadow(GameObject* parent, const std::shared_ptr<engine::Mesh>& quad,
                       const std::shared_ptr<engine::Texture>& blob, glm::vec2 size, vec3 position,
                       float strength) {
    auto m = std::make_shared<engine::Material>("unlit", vec4(0.05f, 0.06f, 0.12f, strength));
    m->SetMainTexture(blob);
    m->SetFloat("_Cull", 0.0f);
    // Scale applies before rotation, so size.y, set on the quad's y axis, runs along the parent's
    // z once the quad is tipped by 90 degrees.
    GameObject* shadow = MeshChild(parent, "Shadow", quad, std::move(m), position, vec3(90.0f, 0.0f, 0.0f),
                                   vec3(size.x, size.y, 1.0f));
    shadow->GetComponent<engine::MeshRenderer>()->sortingOrder = kShadowOrder;
    return shadow;
}

// Accepts a null object, a missing renderer or an empty material list, and gives nullptr for each.
// The renderer keeps ownership of the result.
engine::Material* FirstMaterial(GameObject* object) {
    auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && !renderer->materials.empty() ? renderer->materials[0].get() : nullptr;
}

void SetColor(GameObject* object, vec4 color) {
    // This changes the material itself, so every renderer sharing it changes colour too.
    if (engine::Material* m = FirstMaterial(object)) m->SetColor("_Color", color);
}

void Puffs(GameObject* parent, const std::shared_ptr<engine::Mesh>& sphere, vec4 color, float rise,
           float size, float spacing) {
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the x positions are -spacing, 0 and +spacing, and only the middle puff
        // starts 0.1 higher.
        GameObject* puff =
            MeshChild(parent, "Puff" + std::to_string(i + 1), sphere, Unlit(color),
                      vec3(spacing * static_cast<float>(i - 1), 0.1f * static_cast<float>(i % 2), 0.0f),
                      vec3(0.0f), vec3(size));
        auto* motion = puff->AddComponent<engine::TweenAnimation>();
        motion->type = engine::TweenAnimation::Type::LocalMove;
        // Relative, so the rise is added to each puff's own start; as an absolute target it would
        // draw all three to x = 0.
        motion->relative = true;
        motion->endValue = vec3(0.0f, rise, 0.0f);
        // Durations of 0.8, 1.0 and 1.2 keep the puffs from moving in step.
        motion->duration = 0.8f + 0.2f * static_cast<float>(i);
        motion->loops = -1;
        motion->loopType = engine::LoopType::Yoyo;
        motion->ease = engine::Ease::InOutSine;
    }
}

GameObject* LabelPlate(GameObject* label, const std::shared_ptr<engine::Mesh>& quad,
                       const std::shared_ptr<engine::Texture>& plate, int chars, vec4 color) {
    const auto* text = label->GetComponent<engine::TextLabel>();
    // The label object itself must not be null, but one without a TextLabel still gets a plate,
    // sized for 0.3 text.
    const float size = text ? text->size : 0.3f;
    auto m = std::make_shared<engine::Material>("unlit", color);
    m->SetMainTexture(plate);
    // Digits are about 0.6 of the line height wide; the plate adds half a line of margin.
    const float width = size * (0.6f * static_cast<float>(chars) + 0.6f);
    // For size 0.34 and 4 characters the width is 0.34 * (2.4 + 0.6) = 1.02 and the height 0.391.
    // The 1.6 minimum takes effect below two characters, since one gives only 1.2 times the size.
    GameObject* back = MeshChild(label, "Plate", quad, std::move(m), vec3(0.0f, 0.0f, 0.015f), vec3(0.0f),
                                 vec3(std::max(width, size * 1.6f), size * 1.15f, 1.0f));
    // Taken from the label's current order, so changing that order later means moving the plate's
    // as well.
    back->GetComponent<engine::MeshRenderer>()->sortingOrder = (text ? text->sortingOrder : kLabelOrder) - 1;
    return back;
}

}  // namespace content::build
