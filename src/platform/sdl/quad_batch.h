#pragma once
// Streams textured quads (interface images and text, sprites, world text, particles) to the quad program,
// drawing them in as few calls as the textures and mask settings allow. Order is kept: a quad is drawn
// after every quad added before it.
#include "platform/sdl/gl_api.h"

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sdl/gl_program.h"

namespace engine::sdl {

struct QuadParams {
    QuadMode mode = QuadMode::Textured;
    float a = 0.0f, b = 0.0f, c = 0.0f;  // mode-specific (the ring: extent in degrees, inner radius, origin)
    static QuadParams Ring(float extent, float inner, float origin = 0.0f) {
        return {QuadMode::Ring, extent, inner, origin};
    }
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
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a run of quads seen through viewProjection (the caller sets blend and depth state). Textured
    // quads of `white` are drawn as plain colour.
    void Begin(ProgramSet& programs, const glm::mat4& viewProjection, GLuint white);
    // Corners in order bottom-left, bottom-right, top-right, top-left, with their uvs.
    void Add(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
             QuadParams params, const MaskUniforms* mask = nullptr);
    // What the ring program keeps of the quad (see QuadParams::Ring: extent, inner radius, origin), as plain
    // textured pieces, so that no frame needs that program: an annulus or a disc in `segmentsPerTurn` pieces
    // a whole turn, or, with a negative inner radius, the wedge of the whole square.
    void AddRing(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                 QuadParams ring, int segmentsPerTurn);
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
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    size_t m_indexCapacity = 0;  // in quads
    std::vector<Vertex> m_vertices;
    GLuint m_texture = 0;
    GLuint m_white = 0;
    MaskUniforms m_mask;
    int m_drawCalls = 0;
};

}  // namespace engine::sdl
