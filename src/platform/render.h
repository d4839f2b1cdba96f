#pragma once
// What the window backend draws in the 3D scene: meshes with materials, sprites and world-space text.
// Renderers are plain components (no callbacks); the backend finds them each frame in the engine's
// RenderList and draws those on active objects, so enabling, disabling or destroying one takes effect on the
// next drawn frame.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/render_list.h"
#include "platform/texture.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Component(other), enabled(other.enabled), sortingOrder(other.sortingOrder) {}

    bool enabled = true;
    // Among see-through things (sprites, text, blended materials): lower draws first. Opaque meshes are
    // sorted by the renderer itself.
    int sortingOrder = 0;

    // Enabled, alive and on an object active in the hierarchy: what the backend draws.
    bool IsVisible() const;

private:
    RenderListEntry m_listed{this};
};

class MeshRenderer final : public Cloneable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    // The copy gets its own materials, so an instance can change "_Angle" or "_Color" on itself alone.
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Mesh> mesh;                        // shared: meshes are not edited per instance
    std::vector<std::shared_ptr<Material>> materials;  // material i draws submesh i

    // The i-th material, or nullptr when there is none (logged, so a scene with a missing slot shows up).
    Material* GetMaterial(int index = 0) const;
    void SetMaterial(std::shared_ptr<Material> material, int index = 0);  // grows the list as needed

    // The sphere round the mesh's bounds and the first material's outline, placed in the world: what the
    // renderer and the redraw check test against the view. Call it with the object's LocalToWorld (a mesh
    // is needed); it is kept until the pose, the mesh or the material changes.
    void WorldSphere(const glm::mat4& model, glm::vec3& centre, float& radius) const;

private:
    struct SphereCache {
        uint64_t world = 0;  // the transform's WorldVersion
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        const Material* material = nullptr;
        uint64_t materialDigest = 0;
        glm::vec3 centre{0.0f};
        float radius = -1.0f;  // none yet
    };
    mutable SphereCache m_sphere;
};

class SpriteRenderer final : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite, glm::vec2 size = glm::vec2(1.0f));

    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // world units of the object's local X and Y; the sprite's pivot sits at the origin
    bool flipX = false;
    bool flipY = false;
};

// Text in the 3D scene, in the object's local XY plane, read from the -Z side like a quad.
class TextLabel final : public Cloneable<TextLabel, Renderer> {
public:
    enum class Align { Left, Center, Right };

    TextLabel() = default;
    explicit TextLabel(std::string text, float size = 0.5f, glm::vec4 color = glm::vec4(1.0f));

    std::string text;   // UTF-8; '\n' breaks lines
    float size = 0.5f;  // world units from one line to the next
    glm::vec4 color{1.0f};
    Align alignment = Align::Center;  // horizontal; lines are centred vertically on the origin
};

// The scene's one light: it shines along its object's forward (+Z) axis. Without one the renderer uses a
// light from above, behind the viewer's left shoulder.
class DirectionalLight final : public Cloneable<DirectionalLight, Component> {
public:
    DirectionalLight() = default;
    DirectionalLight(const DirectionalLight& other)
        : Cloneable(other), color(other.color), intensity(other.intensity), ambient(other.ambient) {}

    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.45f};  // added to every lit surface, facing the light or not

private:
    RenderListEntry m_listed{this};
};

}  // namespace engine
