#pragma once
// Draws one frame of the engine into the window's back buffer. Needs a current OpenGL 3.3 core context for
// its whole life.
//
// Why no offscreen frame: with Mesa's software renderer the copy to the window costs 3 ms a frame and its
// own shader compile (40 ms) at start-up. A screenshot draws the scene again instead (see SdlBackend).
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sdl/gl_cache.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/text_batch.h"

namespace engine {
class Camera;
class Canvas;
class Component;
class Engine;
class GameObject;
class Image;
class Material;
class ParticleSystem;
class SpriteRenderer;
class Text;
class TextEngine;
class TextLabel;
struct UiDrawItem;
class World;
}  // namespace engine

namespace engine::sdl {

struct FrameStats {
    int meshDraws = 0;
    int quadDraws = 0;
    int culled = 0;
    int objectsVisited = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the scene and the interface at `size` pixels into the back buffer.
    void Render(Engine& engine, glm::ivec2 size);
    // The back buffer as opaque RGBA8 rows from the top (call it after Render, before the swap).
    void ReadBackBuffer(std::vector<uint8_t>& rgba, glm::ivec2 size);

    const FrameStats& Stats() const { return m_stats; }
    // Problems met while drawing (a shader that failed), each reported once.
    std::vector<std::string> TakeErrors();

private:
    enum class Kind { None, Canvas, Mesh, Sprite, Label, Particles, Light };
    // One thing to draw in the 3D pass, found by the walk over the world.
    struct Item {
        Kind kind;
        const Component* component;
        Material* material = nullptr;
        int submesh = 0;
        glm::mat4 model{1.0f};
        float depth = 0.0f;  // along the camera's forward, for back-to-front sorting
        int sortingOrder = 0;
        const void* sortA = nullptr;  // opaque meshes: texture, then mesh
        const void* sortB = nullptr;
    };
    // A particle system under a canvas: drawn in screen pixels over that canvas's graphics.
    struct CanvasParticles {
        const Canvas* canvas;
        const ParticleSystem* system;
    };

    Kind KindOf(const Component& component);
    void Error(std::string text);

    // 3D pass (gl_renderer.cpp)
    void Collect(Engine& engine);
    void CollectRenderer(const Component& component, Kind kind, const GameObject& object);
    const Canvas* OutermostCanvas(const GameObject& object);
    void DrawScene();
    void DrawMeshItem(const Item& item, bool transparent);
    void AddSprite(const SpriteRenderer& sprite, const glm::mat4& model);
    void AddLabel(const TextLabel& label, const glm::mat4& model, float depth);
    void AddParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up);

    // Interface pass (gl_renderer_ui.cpp)
    void DrawCanvases(Engine& engine, glm::ivec2 size);
    void AddImage(const Image& image, const UiDrawItem& item, const MaskUniforms& mask);
    void AddText(const Text& text, const UiDrawItem& item);
    // A plain image's shape (Image::Shape): its shadow, lip, border and face, over origin + ex, ey.
    void AddShape(const Image& image, glm::vec2 origin, glm::vec2 ex, glm::vec2 ey, glm::vec4 color,
                  float pixelScale);
    bool AddMaskAroundHole(glm::vec2 origin, glm::vec2 ex, glm::vec2 ey, glm::vec4 color,
                           const MaskUniforms& mask);

    std::unique_ptr<GlCache> m_cache;
    QuadBatch m_quads;
    TextBatch m_text;  // drawn in turn with m_quads: adding to one flushes the other
    ProgramSet m_programs;
    GLuint m_boundMeshProgram = 0;
    uint64_t m_frame = 0;
    std::array<uint64_t, static_cast<size_t>(MeshVariant::Count)> m_lightFrame{};  // light set for this frame

    std::vector<std::pair<const std::type_info*, Kind>> m_kinds;

    // Per frame.
    const World* m_world = nullptr;
    std::vector<Item> m_opaque, m_transparent;
    std::vector<CanvasParticles> m_canvasParticles;
    bool m_haveLight = false;
    glm::vec3 m_lightDir{0.0f, -1.0f, 0.0f};
    glm::vec3 m_lightColor{1.0f};
    glm::vec3 m_ambient{0.45f};
    glm::mat4 m_viewProjection{1.0f};
    bool m_viewMirrored = false;  // the view turns the world's triangles over on screen
    glm::vec4 m_frustum[6];
    glm::vec3 m_cameraPos{0.0f}, m_cameraForward{0, 0, 1}, m_cameraRight{1, 0, 0}, m_cameraUp{0, 1, 0};
    float m_pixelsPerUnit =
        1.0f;  // world text: screen pixels per world unit at depth 1 (or flat, orthographic)
    bool m_orthographic = false;
    // Text (reused): the frame's text engine, a world label's layout, the quads of one text.
    TextEngine* m_textEngine = nullptr;
    TextLayout m_labelLayout;
    std::vector<TextQuad> m_textQuads;
    FrameStats m_stats;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_reported;
};

}  // namespace engine::sdl
