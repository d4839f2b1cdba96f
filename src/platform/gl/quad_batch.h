#pragma once
// Streams textured quads (interface images and text, sprites, world text, particles) to the quad program,
// drawing them in as few calls as the textures and mask settings allow. Order is kept: a quad is drawn
// after every quad added before it.
#include "platform/gl/gl_api.h"

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/gl_program.h"
#include "platform/gl/quad_stream.h"

namespace engine::gl {

struct QuadParams {
    QuadMode mode = QuadMode::Textured;
    float a = 0.0f, b = 0.0f, c = 0.0f;  // mode-specific (the rounded shape: radius, softness, inset)
};

// What a ring keeps of its quad, around the quad's centre in its own 0..1 square: `extent` degrees from
// `origin` (both clockwise from the top; a negative extent runs anticlockwise), out to the square's inscribed
// circle from `inner` (0 for a disc), or with a negative `inner` the wedge of the whole square.
struct RingCut {
    float extent = 360.0f, inner = 0.0f, origin = 0.0f;
};

// The guide mask's uniforms (see gl_program.cpp); quads of different masks go in different draws.
struct MaskUniforms {
    glm::vec2 center{0.0f};
    glm::vec3 shape{0.0f};
    glm::vec3 scale{1.0f, 0.0f, 0.0f};
    bool operator==(const MaskUniforms&) const = default;
};

class QuadBatch {
public:
    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a run of quads seen through viewProjection (the caller sets blend and depth state). Textured
    // quads of `white` are drawn as plain colour.
    void Begin(ProgramSet& programs, const glm::mat4& viewProjection, GLuint white);
    // Corners in order bottom-left, bottom-right, top-right, top-left, with their uvs.
    void Add(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
             QuadParams params, const MaskUniforms* mask = nullptr);
    // The ring's part of the quad as plain textured pieces (no program of its own to compile, no
    // `discard`): an annulus or a disc in `segmentsPerTurn` pieces a whole turn, a wedge in a fan.
    void AddRing(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                 RingCut ring, int segmentsPerTurn);
    void Flush();  // draws what is pending
    int DrawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        uint32_t color;  // RGBA8
        glm::vec4 params;
        glm::vec2 local;  // the corner's place in the quad, 0..1
    };
    void EnsureBuffers();

    ProgramSet* m_programs = nullptr;
    glm::mat4 m_viewProjection{1.0f};
    QuadMode m_mode = QuadMode::Textured;
    QuadStream m_stream;
    std::vector<Vertex> m_vertices;
    GLuint m_texture = 0;
    GLuint m_white = 0;
    MaskUniforms m_mask;
    int m_drawCalls = 0;
};

}  // namespace engine::gl
