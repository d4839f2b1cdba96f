/*
 * Holds the renderers' constructors, their visibility test, access to a mesh's materials by index,
 * and the cached world sphere that culling uses. The cache is checked against its inputs at each
 * request, so nobody has to invalidate it.
 */
#include "platform/render.h"

#include "platform/frustum.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

bool Renderer::IsVisible() const {
    const GameObject* go = GetGameObject();
    return enabled && IsAlive() && go && go->ActiveInHierarchy();
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)) {
    if (material) materials.push_back(std::move(material));
}

// The copy shares the mesh but gets its own materials, so recolouring a clone leaves the source
// alone. Null entries are kept, so indices still match.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer, Renderer>(other), mesh(other.mesh) {
    materials.reserve(other.materials.size());
    for (const auto& m : other.materials)
        materials.push_back(m ? std::make_shared<Material>(*m) : nullptr);
}

void MeshRenderer::WorldSphere(const glm::mat4& model, glm::vec3& centre, float& radius) const {
    const uint64_t world = GetTransform()->WorldVersion();
    const Material* first = materials.empty() ? nullptr : materials[0].get();
    const uint64_t digest = first ? first->Digest() : 0;
    SphereCache& c = m_sphere;
    // A negative radius marks a cache not yet filled. The key holds the transform's version, not
    // `model`, so callers must pass that transform's current matrix, and `mesh` must not be null.
    if (c.radius < 0.0f || c.world != world || c.mesh != mesh.get() || c.meshVersion != mesh->Version() ||
        c.material != first || c.materialDigest != digest) {
        BoundingSphere(mesh->GetBounds(), first ? first->GetFloat("_Outline") : 0.0f, model, c.centre,
                       c.radius);
        c = {world, mesh.get(), mesh->Version(), first, digest, c.centre, c.radius};
    }
    centre = c.centre;
    radius = c.radius;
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
    // Setting index 3 on a list of one grows it to four; slots 1 and 2 stay null, and GetMaterial
    // reports them as missing.
    if (index >= static_cast<int>(materials.size())) materials.resize(index + 1);
    materials[index] = std::move(material);
}

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite, glm::vec2 size)
    : sprite(std::move(sprite)), size(size) {}

TextLabel::TextLabel(std::string text, float size, glm::vec4 color)
    : text(std::move(text)), size(size), color(color) {}

}  // namespace engine
