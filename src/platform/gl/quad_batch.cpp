/*
 * Gathers quads as four vertices each and draws them in one call for as long as texture, mode and
 * mask stay the same. Begin comes first: it sets the programs and the matrix that Flush draws
 * with, and until then Flush drops what is pending. AddRing cuts its shape into small quads and
 * sends them through Add, so they batch like the rest. The last run stays pending until the next
 * Flush or Begin.
 */
#include "platform/gl/quad_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

void QuadBatch::EnsureBuffers() {
    m_stream.Create(sizeof(Vertex), {{3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                     {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                                     {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                                     {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, params)},
                                     {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local)}});
}

void QuadBatch::Begin(ProgramSet& programs, const glm::mat4& viewProjection, GLuint white) {
    // Quads still pending were added for the old matrix, so they are drawn before it is replaced.
    Flush();
    EnsureBuffers();
    m_programs = &programs;
    m_viewProjection = viewProjection;
    m_white = white;
}

void QuadBatch::Add(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                    QuadParams params, const MaskUniforms* mask) {
    // Done before the comparison below, so that the run is keyed by the mode it is really drawn
    // in.
    if (params.mode == QuadMode::Textured && texture == m_white) params.mode = QuadMode::Solid;
    // Texture, program and mask uniforms hold for a whole draw call, so a change in one ends the
    // run. A null mask ends none and leaves m_mask as it was.
    if (!m_vertices.empty() &&
        (texture != m_texture || params.mode != m_mode || (mask && !(*mask == m_mask))))
        Flush();
    m_texture = texture;
    m_mode = params.mode;
    if (mask) m_mask = *mask;
    const uint32_t packed = PackColor(color);
    const glm::vec4 p(static_cast<float>(params.mode), params.a, params.b, params.c);
    static const glm::vec2 kLocal[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back({corners[i], uvs[i], packed, p, kLocal[i]});
}

void QuadBatch::AddRing(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                        RingCut ring, int segmentsPerTurn) {
    // A point of the quad's own square (0..1 from its first corner) in the world and in the texture.
    const glm::vec3 o = corners[0], ex = corners[1] - corners[0], ey = corners[3] - corners[0];
    const glm::vec2 uo = uvs[0], uex = uvs[1] - uvs[0], uey = uvs[3] - uvs[0];
    glm::vec3 points[4];
    glm::vec2 pointUvs[4];
    // The corner opposite the first is never read: the quad is taken as a parallelogram, with
    // local (1, 1) at o + ex + ey.
    auto put = [&](int i, glm::vec2 local) {
        points[i] = o + ex * local.x + ey * local.y;
        pointUvs[i] = uo + uex * local.x + uey * local.y;
    };
    // Angles run clockwise from the top of the square, as in the ring program.
    auto toward = [](float degrees) {
        const float a = glm::radians(degrees);
        return glm::vec2(std::sin(a), std::cos(a));
    };
    const float extent = std::clamp(ring.extent, -360.0f, 360.0f);
    // A negative extent becomes the same arc run forwards: origin 90 with extent -90 goes from 0
    // to 90. An extent of 0 draws nothing.
    const float from = extent >= 0.0f ? ring.origin : ring.origin + extent;
    const float to = from + std::abs(extent);
    if (to <= from) return;
    const QuadParams plain;
    const float step = 360.0f / static_cast<float>(std::max(segmentsPerTurn, 4));
    if (ring.inner >= 0.0f) {
        // Rounded up, so that no piece spans more than a step: at 32 a turn the step is 11.25
        // degrees, and an arc of 100 degrees takes 9 pieces.
        const int segments = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
        // The outer radius is 0.5, and a larger inner one would turn the pieces inside out.
        const float inner = std::min(ring.inner, 0.5f);
        for (int i = 0; i < segments; ++i) {
            // Angles are worked out from the index, not summed up, so a piece ends exactly where
            // the next begins and no gap opens.
            const glm::vec2 a =
                toward(from + (to - from) * static_cast<float>(i) / static_cast<float>(segments));
            const glm::vec2 b =
                toward(from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments));
            put(0, glm::vec2(0.5f) + a * inner);
            put(1, glm::vec2(0.5f) + a * 0.5f);
            put(2, glm::vec2(0.5f) + b * 0.5f);
            put(3, glm::vec2(0.5f) + b * inner);
            Add(texture, points, pointUvs, color, plain);
        }
        return;
    }
    // The wedge: a fan from the centre to the square's edge, with a point at every corner it passes, so
    // that each piece's outer side lies on one edge.
    auto onEdge = [&](float degrees) {
        const glm::vec2 d = toward(degrees);
        // At 45 degrees both parts of d are about 0.707, so the factor is 0.707 and the point is
        // the corner (1, 1). The larger part is never near 0.
        return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
    };
    float a = from;
    while (a < to) {
        float b = std::min(to, a + step);
        // From 0 this gives 45, and from 45 it gives 135: a corner already reached is not returned
        // again, so the loop moves on.
        const float corner = std::floor((a - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f;  // the next one after a
        if (corner < b) b = corner;
        put(0, glm::vec2(0.5f));
        put(1, onEdge(a));
        put(2, onEdge(b));
        // The last two points coincide, which leaves the quad's second triangle without area.
        put(3, onEdge(b));
        Add(texture, points, pointUvs, color, plain);
        a = b;
    }
}

void QuadBatch::Flush() {
    const QuadProgram* program = m_programs ? &m_programs->Quad(m_mode) : nullptr;
    if (m_vertices.empty() || !program || !program->id) {
        // Cleared even when the program has no id, or the vertices would pile up from frame to
        // frame.
        m_vertices.clear();
        return;
    }
    glUseProgram(program->id);
    glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(m_viewProjection));
    if (m_mode == QuadMode::Mask) {
        glUniform2fv(program->maskCenter, 1, glm::value_ptr(m_mask.center));
        glUniform3fv(program->maskShape, 1, glm::value_ptr(m_mask.shape));
        glUniform3fv(program->maskScale, 1, glm::value_ptr(m_mask.scale));
    }
    m_stream.Draw(m_vertices, m_texture);
    ++m_drawCalls;
    m_vertices.clear();
}

}  // namespace engine::gl
