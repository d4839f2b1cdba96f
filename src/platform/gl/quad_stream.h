#pragma once
// What the quad batch and the text batch share: the buffers a run of quads is streamed through (a vertex
// array in the batch's own layout, a vertex buffer refilled for every draw, and one index buffer of two
// triangles a quad that only ever grows), and the colour packing of their vertices. Needs a current
// OpenGL context from Create to destruction.
#include "platform/gl/gl_api.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

// One vertex attribute, at the location of its place in the list given to QuadStream::Create.
struct VertexAttribute {
    GLint size;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};

class QuadStream {
public:
    QuadStream() = default;
    ~QuadStream();
    QuadStream(const QuadStream&) = delete;
    QuadStream& operator=(const QuadStream&) = delete;

    void Create(GLsizei stride, std::initializer_list<VertexAttribute> attributes);
    // Draws the vertices, four a quad in the order bottom-left, bottom-right, top-right, top-left, with
    // `texture` on unit 0 and whatever program the caller has in use.
    template <class Vertex>
    void Draw(const std::vector<Vertex>& vertices, GLuint texture) {
        DrawBytes(vertices.data(), vertices.size() * sizeof(Vertex), vertices.size() / 4, texture);
    }

private:
    void DrawBytes(const void* vertices, size_t bytes, size_t quads, GLuint texture);

    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    size_t m_indexCapacity = 0;  // in quads
};

// RGBA8, red in the lowest byte: what a normalised GL_UNSIGNED_BYTE attribute of four reads back.
uint32_t PackColor(glm::vec4 color);

}  // namespace engine::gl
