#pragma once
// Turns the engine's world into a frame's DrawList: the main camera's 3D pass (mesh renderers, sprites,
// world text and particle systems; opaque meshes front to back, see-through things back to front within
// their sorting order; meshes outside the view culled), then the interface pass (canvases in the UI
// system's order, each graphic in hierarchy order, and the particle systems under a canvas over it).
// Leaves out: shadows, more than one light, several cameras.
//
// Material properties read here: "_Color" (transparency, images and particles), main texture, "_Outline"
// (grows a mesh's bounds for culling), "_Angle" and "_Inner" (ring images), the guide mask's "_Center",
// "_Slider", "_SliderX" and "_SliderY". The mesh shading reads the rest in the backend.
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/draw_kind.h"
#include "platform/draw_list.h"
#include "platform/frustum.h"
#include "platform/text_layout.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class Image;
class Material;
class ParticleSystem;
class SpriteRenderer;
class Text;
class TextLabel;
struct Texture;
class World;
struct UiDrawItem;

class DrawListBuilder {
public:
    // Refills `out` with the frame seen on a screen of `screen` pixels.
    void Build(Engine& engine, glm::ivec2 screen, DrawList& out);

private:
    void BuildOnce(Engine& engine, glm::ivec2 screen, DrawList& out);
    // One thing of the 3D pass before sorting.
    struct Item {
        DrawKind kind;
        const Component* component;
        const Material* material = nullptr;
        int submesh = 0;
        glm::mat4 model{1.0f};
        float depth = 0.0f;  // along the camera's forward, for back-to-front sorting
        int sortingOrder = 0;
    };
    struct CanvasParticles {
        const Canvas* canvas;
        const ParticleSystem* system;
    };

    const Canvas* OutermostCanvas(const GameObject& object);
    uint32_t TextureIndex(const std::shared_ptr<Texture>& texture);
    // Puts element `index` of a kind's vector next in the current view's draw order.
    void Append(DrawCommand::Kind kind, uint32_t index);
    void BeginCamera(const DrawCamera& camera);
    void EndCamera();
    DrawQuad& NewQuad();
    // The glyphs from `firstGlyph` to the end of the list, as one run.
    void AddTextRun(uint32_t firstGlyph, const glm::mat4& place);

    // 3D pass (draw_list_builder.cpp)
    void BeginScene(Engine& engine);
    void Collect(Engine& engine);
    void CollectRenderer(const Component& component, DrawKind kind, const GameObject& object);
    void EmitScene();
    void AddSprite(const SpriteRenderer& sprite, const glm::mat4& model);
    // A mesh of the "ring" material: the ring over the mesh's bounds in its own xy plane (a square's uvs),
    // drawn in plain pieces as the interface's rings are, rather than by a program of its own.
    void AddRingMesh(const Mesh& mesh, const Material& material, const glm::mat4& model);
    void AddLabel(const TextLabel& label, const glm::mat4& model, float depth);
    void AddParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up);

    // Interface pass (draw_list_ui.cpp)
    void EmitCanvases(Engine& engine);
    void AddImage(const Image& image, const UiDrawItem& item, const DrawMask& canvasMask);
    void AddText(const Text& text, const UiDrawItem& item);
    // A plain image's shape (Image::Shape): its shadow, lip, border and face, over origin + ex, ey.
    void AddShape(const Image& image, glm::vec2 origin, glm::vec2 ex, glm::vec2 ey, glm::vec4 color,
                  float pixelScale);
    bool AddMaskAroundHole(glm::vec2 origin, glm::vec2 ex, glm::vec2 ey, glm::vec4 color, int32_t maskIndex);

    DrawKinds m_kinds;

    // Per frame.
    DrawList* m_out = nullptr;
    const World* m_world = nullptr;
    TextEngine* m_textEngine = nullptr;
    std::vector<Item> m_opaque, m_transparent;
    std::vector<CanvasParticles> m_canvasParticles;
    Frustum m_frustum;
    glm::vec3 m_cameraPos{0.0f}, m_cameraForward{0, 0, 1}, m_cameraRight{1, 0, 0}, m_cameraUp{0, 1, 0};
    float m_pixelsPerUnit = 1.0f;  // world text: screen pixels per world unit at depth 1 (or flat)
    bool m_orthographic = false;
    TextLayout m_labelLayout;
};

}  // namespace engine
