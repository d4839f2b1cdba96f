/*
 * Gives scene renderers their visibility test, their constructors and checked access to material
 * slots.
 */
#include "platform/render.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

bool Renderer::IsVisible() const {
    const GameObject* go = GetGameObject();
    return enabled && IsAlive() && go && go->ActiveInHierarchy();
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)) {
    // A null material adds no slot, so the list stays empty.
    if (material) materials.push_back(std::move(material));
}

// Empty slots are copied as empty, not dropped, so that material i still belongs to submesh i.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer, Renderer>(other), mesh(other.mesh) {
    materials.reserve(other.materials.size());
    for (const auto& m : other.materials)
        materials.push_back(m ? std::make_shared<Material>(*m) : nullptr);
}

Material* MeshRenderer::GetMaterial(int index) const {
    if (index >= 0 && index < static_cast<int>(materials.size()) && materials[index])
        return materials[index].get();
    const GameObject* go = GetGameObject();
    log::Error("MeshRenderer on " + (go ? go->Path() : std::string("(detached)")) + " has no material " +
               std::to_string(index));
    return nullptr;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material, int index) {
    if (index < 0) return;
    // Slots in between are filled with null: setting index 2 on a list of one leaves slot 1 empty,
    // and GetMaterial(1) then logs an error and returns nullptr.
    if (index >= static_cast<int>(materials.size())) materials.resize(index + 1);
    materials[index] = std::move(material);
}

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite, glm::vec2 size)
    : sprite(std::move(sprite)), size(size) {}

TextLabel::TextLabel(std::string text, float size, glm::vec4 color)
    : text(std::move(text)), size(size), color(color) {}

}  // namespace engine
