#pragma once
// One frame's picture as plain data: what to clear, which views to draw through, and in each view the meshes,
// quads and text runs in the order they are to be drawn, after culling. The engine builds it (see
// DrawListBuilder); a backend only consumes it, so a desktop and a browser renderer draw the same frame and
// the headless tests can read what would be drawn. Nothing here names a graphics API: textures and meshes
// are the engine's own, and the quad shapes are described, not coded as shader variants.
//
// Every vector is cleared and refilled each frame, never shrunk, so a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/text_engine.h"

namespace engine {

class Material;
class Mesh;
struct Texture;

// How a quad's pixels are coloured.
enum class QuadShape : uint8_t {
    Textured,  // the texture times the colour
    Solid,     // the colour alone
    Ring,      // a disc or ring cut to an angle: params = extent in degrees, inner radius, start angle
    Mask,      // the colour with a soft hole cut by the quad's mask (the tutorial's guide mask)
    Rounded,   // a rounded rectangle in the colour: params = corner radius, edge softness, inset (pixels)
};

// The guide mask's hole, in canvas units from the canvas's centre (see DrawListBuilder).
struct DrawMask {
    glm::vec2 center{0.0f};
    glm::vec3 shape{0.0f};              // x 0: circle of radius y; x 1: rectangle y wide and z high
    glm::vec3 scale{1.0f, 0.0f, 0.0f};  // pixels per canvas unit, then the canvas centre in pixels
    bool operator==(const DrawMask&) const = default;
};

struct DrawQuad {
    // Bottom-left, bottom-right, top-right, top-left, in the view's space, with their texture coordinates.
    std::array<glm::vec3, 4> corners{};
    std::array<glm::vec2, 4> uvs{};
    glm::vec4 color{1.0f};
    uint32_t texture = 0;  // index into DrawList::textures; 0 is a white texel
    QuadShape shape = QuadShape::Textured;
    int32_t mask = -1;  // index into DrawList::masks (Mask quads)
    glm::vec3 params{0.0f};
};

// A mesh with what its material says about drawing it, read once when the list is built: the renderer
// looks nothing up by name.
struct DrawMesh {
    std::shared_ptr<Mesh> mesh;
    // The material the fields below were read from, for a reader of the list to tell items apart (the
    // renderer never reads it). Lives at least until the frame is drawn.
    const Material* material = nullptr;
    int submesh = 0;
    glm::mat4 model{1.0f};
    bool transparent = false;                        // drawn blended without writing depth
    bool lit = true;                                 // false for the unlit and guide-mask shaders
    bool cull = true;                                // back faces culled ("_Cull" not 0)
    glm::vec4 color{1.0f};                           // "_Color"
    uint32_t texture = 0;                            // index into DrawList::textures; 0 is a white texel
    float outline = 0.0f;                            // "_Outline": how far the outline is pushed out; 0: none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};  // "_OutlineColor"
};

// Glyph quads (DrawList::glyphs) placed by `place`: layout coordinates (x, y, 0, 1) to the view's space.
struct DrawTextRun {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    glm::mat4 place{1.0f};
};

// A stretch of one kind of thing, in draw order: `first`..`first + count` of that kind's vector.
struct DrawCommand {
    enum class Kind : uint8_t { Mesh, Quads, Text };
    Kind kind = Kind::Quads;
    uint32_t first = 0;
    uint32_t count = 0;
};

// A view: the 3D scene through a camera, or the interface in screen pixels.
struct DrawCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::ivec4 viewport{0};  // pixels: x, y from the bottom, width, height
    bool depthTest = false;
    bool mirrored = false;  // the view turns the world's triangles over on screen
    uint32_t firstCommand = 0;
    uint32_t commandCount = 0;
};

struct DrawLight {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{0.75f};
    glm::vec3 ambient{0.45f};
};

struct DrawStats {
    int objectsVisited = 0;  // renderers and lights of the 3D pass looked at
    int culled = 0;          // meshes wholly outside the view
};

struct DrawList {
    glm::ivec2 screen{1};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};  // the whole screen, before any view
    DrawLight light;
    std::vector<DrawCamera> cameras;  // in draw order
    std::vector<DrawCommand> commands;
    std::vector<DrawMesh> meshes;
    std::vector<DrawQuad> quads;
    std::vector<DrawTextRun> texts;
    std::vector<TextQuad> glyphs;
    std::vector<DrawMask> masks;
    // Index 0 is null: the white texel.
    std::vector<std::shared_ptr<Texture>> textures;
    GlyphAtlas* atlas = nullptr;  // the glyphs' texture
    DrawStats stats;

    void Clear();
};

}  // namespace engine
