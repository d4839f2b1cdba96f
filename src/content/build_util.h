#pragma once
// Helpers for authoring object trees in code: nodes with a local pose, mesh children with their own
// material, rings, labels, sprites and colliders. Everything is built detached and adopted later.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/ui_build.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/render.h"
#include "platform/texture.h"

namespace content::build {

using engine::GameObject;
using glm::vec3;
using glm::vec4;

// A child with a local position, Euler angles in degrees and scale.
GameObject* Node(GameObject* parent, std::string name, vec3 position = vec3(0.0f), vec3 euler = vec3(0.0f),
                 vec3 scale = vec3(1.0f));
void SetPose(GameObject* object, vec3 position, vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f));

std::shared_ptr<engine::Material> Lit(vec4 color, std::shared_ptr<engine::Texture> texture = nullptr);
std::shared_ptr<engine::Material> Unlit(vec4 color);
// The outline material of the baskets' bodies: "_Outline" is the width (0: none).
std::shared_ptr<engine::Material> Outline(vec4 color);
// A progress or lock ring: "_Angle" degrees of 360 are drawn.
std::shared_ptr<engine::Material> Ring(vec4 color, float angle);

engine::MeshRenderer* AddMesh(GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material);
GameObject* MeshChild(GameObject* parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                      std::shared_ptr<engine::Material> material, vec3 position = vec3(0.0f),
                      vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f));

// A ring of `diameter` world units (before scaling) facing -Z, with a dim backing disc under it so an
// empty ring still shows where it is. The ring's own renderer (the object itself) carries "_Angle".
GameObject* RingChild(GameObject* parent, std::string name, const std::shared_ptr<engine::Mesh>& quad,
                      float diameter, vec4 color, float angle, vec3 position = vec3(0.0f),
                      vec3 euler = vec3(0.0f));

// World-space text facing -Z.
GameObject* LabelChild(GameObject* parent, std::string name, std::string text, float size, vec4 color,
                       vec3 position = vec3(0.0f), vec3 euler = vec3(0.0f));
engine::TextLabel* AddLabel(GameObject* object, std::string text, float size, vec4 color);

GameObject* SpriteChild(GameObject* parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                        glm::vec2 size, vec4 color = vec4(1.0f), vec3 position = vec3(0.0f),
                        vec3 euler = vec3(0.0f));

void AddBox(GameObject* object, vec3 size, vec3 center = vec3(0.0f));

// A soft dark blob lying flat (facing up) at `position`, size.x by size.y (local x and z): what makes an
// object read as standing on the surface under it. Drawn before everything else that is see-through.
GameObject* BlobShadow(GameObject* parent, const std::shared_ptr<engine::Mesh>& quad,
                       const std::shared_ptr<engine::Texture>& blob, glm::vec2 size, vec3 position,
                       float strength = 0.4f);
// Three puffs of `size` side by side, `spacing` apart, each rising by `rise` and settling back at its own
// pace, over and over: steam, or smoke.
void Puffs(GameObject* parent, const std::shared_ptr<engine::Mesh>& sphere, vec4 color, float rise,
           float size, float spacing);
// A dark rounded plate behind a world-space label, wide enough for `chars` characters of its size: pale
// gold and white numbers keep their contrast over any part of the scene.
GameObject* LabelPlate(GameObject* label, const std::shared_ptr<engine::Mesh>& quad,
                       const std::shared_ptr<engine::Texture>& plate, int chars,
                       vec4 color = vec4(0.169f, 0.184f, 0.271f, 0.9f));  // Ink

// The first material of an object's mesh renderer, or nullptr.
engine::Material* FirstMaterial(GameObject* object);
// Sets "_Color" of that material; nothing without one.
void SetColor(GameObject* object, vec4 color);

// Colours used across the scene; the white and the red are those of the palette (ui_build.h).
namespace colors {
inline constexpr vec4 Gold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr vec4 LockRing{1.0f, 0.78f, 0.2f, 1.0f};
inline constexpr vec4 Progress{0.25f, 0.85f, 0.45f, 1.0f};
inline constexpr vec4 White = ui::colors::White;
inline constexpr vec4 Dark{0.12f, 0.13f, 0.16f, 1.0f};
inline constexpr vec4 Ink{0.169f, 0.184f, 0.271f, 1.0f};  // of docs/art.md: on the light wood 5.7:1
inline constexpr vec4 Danger{0.95f, 0.25f, 0.2f, 1.0f};
inline constexpr vec4 DangerDeep = ui::colors::Red;  // white on it 4.4:1
// A breakdown's warning flashing: k 0 is a deep red, 1 the palette's Red; white on either stays legible.
inline vec4 DangerFlash(float k) {
    return glm::mix(vec4(0.55f, 0.1f, 0.08f, 1.0f), DangerDeep, k);
}
}  // namespace colors

}  // namespace content::build
