// Implements: the vertex and index buffers of a stream of quads, and their colour packing.
// Leaves out: persistent mapping or orphaning rings (the drivers we run on handle a fresh store per draw).
#include "platform/gl/quad_stream.h"

#include <algorithm>

namespace engine::gl {

QuadStream::~QuadStream() {
    if (!m_vao) return;
    glDeleteBuffers(1, &m_vbo);
    glDeleteBuffers(1, &m_ibo);
    glDeleteVertexArrays(1, &m_vao);
}

void QuadStream::Create(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    if (m_vao) return;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    GLuint location = 0;
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.size, a.type, a.normalized, stride,
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBindVertexArray(0);
}

void QuadStream::DrawBytes(const void* vertices, size_t bytes, size_t quads, GLuint texture) {
    if (!m_vao || quads == 0) return;
    glBindVertexArray(m_vao);
    if (quads > m_indexCapacity) {
        m_indexCapacity = std::max<size_t>(quads, std::max<size_t>(m_indexCapacity * 2, 256));
        std::vector<uint32_t> indices;
        indices.reserve(m_indexCapacity * 6);
        for (uint32_t q = 0; q < m_indexCapacity; ++q)
            indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // A fresh store each time: the driver need not wait for the previous draw to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

uint32_t PackColor(glm::vec4 color) {
    const glm::vec4 v = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint32_t>(v.r) | static_cast<uint32_t>(v.g) << 8 | static_cast<uint32_t>(v.b) << 16 |
           static_cast<uint32_t>(v.a) << 24;
}

}  // namespace engine::gl
