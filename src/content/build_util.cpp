#include "content/build_util.h"

#include "platform/collider.h"

namespace content::build {

namespace {
// See-through things draw in this order: veils and glows, then rings, then text on top.
constexpr int kRingOrder = 10;
constexpr int kLabelOrder = 20;
}  // namespace

GameObject* Node(GameObject* parent, std::string name, vec3 position, vec3 euler, vec3 scale) {
    GameObject* go = parent->AddChild(std::move(name));
    SetPose(go, position, euler, scale);
    return go;
}

void SetPose(GameObject* object, vec3 position, vec3 euler, vec3 scale) {
    engine::Transform* t = object->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
}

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
    GameObject* ring = MeshChild(parent, std::move(name), quad, Ring(color, angle), position, euler,
                                 vec3(diameter, diameter, 1.0f));
    ring->GetComponent<engine::MeshRenderer>()->sortingOrder = kRingOrder;
    // The backing sits a hair behind the ring, drawn as a full dim ring.
    auto back = Ring(vec4(0.1f, 0.1f, 0.12f, 0.55f), 360.0f);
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
    auto* r = go->AddComponent<engine::SpriteRenderer>(std::move(sprite), size);
    r->color = color;
    return go;
}

void AddBox(GameObject* object, vec3 size, vec3 center) {
    object->AddComponent<engine::BoxCollider>(size, center);
}

}  // namespace content::build
