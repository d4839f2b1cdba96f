/*
 * Keeps one GL object set per mesh or texture address and hands out references to it. Each lookup
 * compares the entry's weak reference and version with the caller's object; a mismatch leads to a
 * fresh upload into the same GL names, a match costs only the map lookup. Mesh data is interleaved
 * on the way, and texture images are padded where their sides need it. Collect walks both maps and
 * deletes what belongs to expired sources, so references handed out earlier hold only until then.
 * Construction, lookups, Collect and destruction all call GL and need the context current.
 */
#include "platform/gl/gl_cache.h"

#include <algorithm>
#include <vector>

namespace engine::gl {

namespace {

// Names are generated on the first call only; a later one replaces the buffers' storage under the
// same names. The vertex count comes from positions alone, so shorter normals or uvs are filled up
// with defaults.
void Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // Interleaved position, normal, uv: one buffer, one bind per draw.
    const size_t n = mesh.positions.size();
    std::vector<float> data;
    data.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh.positions[i];
        // The default normal has length one, since the mesh shader normalizes it and a zero vector
        // has no direction.
        const glm::vec3 nr = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so it is made while the array is
    // bound; a draw then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    // The attribute numbers match the layout locations in the mesh vertex shader. Within each
    // 32-byte vertex the position starts at byte 0, the normal at 12 and the uv at 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

// Doubles from 1: 5 gives 8, 8 stays 8, and zero or less gives 1.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

}  // namespace

// Acts on whatever texture is bound to the active unit. The filter must be set even for a 1x1
// image: GL's default minifying filter reads mipmaps, and a texture with level 0 alone would count
// as incomplete.
void GlCache::SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

namespace {

void Release(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteVertexArrays(1, &gpu.vao);
    gpu = GpuMesh{};
}

}  // namespace

GlCache::GlCache() {
    glGenTextures(1, &m_white.id);
    glBindTexture(GL_TEXTURE_2D, m_white.id);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Sampled like every other texture, so that it needs no shader variant of its own (Mesa's software
    // renderer compiles one per sampler state).
    SetSampling();
}

GlCache::~GlCache() {
    for (auto& [key, e] : m_meshes)
        Release(e.gpu);
    for (auto& [key, e] : m_textures)
        glDeleteTextures(1, &e.gpu.id);
    glDeleteTextures(1, &m_white.id);
}

const GpuMesh& GlCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    MeshEntry& e = m_meshes[mesh.get()];
    // Version 0 marks an entry with no current upload, as a new one has, so a source needs a
    // version other than 0 to be uploaded.
    if (e.source.lock() != mesh) e.version = 0;  // a different mesh now lives at this address
    if (e.version != mesh->Version()) {
        e.source = mesh;
        e.version = mesh->Version();
        Upload(*mesh, e.gpu);
    }
    return e.gpu;
}

const GpuTexture& GlCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
    // Unusable images return before the map is touched and leave no entry. The cast makes the byte
    // count a size_t product, not an int one.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * 4)
        return m_white;
    TextureEntry& e = m_textures[texture.get()];
    if (e.source.lock() != texture) e.version = 0;
    if (e.version != texture->version) {
        e.source = texture;
        e.version = texture->version;
        if (!e.gpu.id) glGenTextures(1, &e.gpu.id);
        glBindTexture(GL_TEXTURE_2D, e.gpu.id);
        const int w = texture->width, h = texture->height;
        // A 300x200 image is stored as 512x256, and its uvScale becomes about (0.586, 0.781).
        const int pw = PowerOfTwoAtLeast(w), ph = PowerOfTwoAtLeast(h);
        const uint8_t* pixels = texture->rgba.data();
        if (pw != w || ph != h) {
            const size_t row = static_cast<size_t>(pw) * 4;
            // The buffer keeps bytes from earlier uploads, but the loop below overwrites every
            // pixel. With w = 3 and pw = 4, each row gets its three pixels and then pixel 2 again
            // at x = 3.
            m_padded.resize(row * static_cast<size_t>(ph));
            for (int y = 0; y < ph; ++y) {
                const uint8_t* from = pixels + static_cast<size_t>(std::min(y, h - 1)) * w * 4;
                uint8_t* to = m_padded.data() + row * static_cast<size_t>(y);
                std::copy_n(from, static_cast<size_t>(w) * 4, to);
                for (int x = w; x < pw; ++x)
                    std::copy_n(from + static_cast<size_t>(w - 1) * 4, 4, to + static_cast<size_t>(x) * 4);
            }
            pixels = m_padded.data();
        }
        // GL copies the pixels before this returns, so m_padded is free for the next texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        SetSampling();
        e.gpu.uvScale = glm::vec2(static_cast<float>(w) / static_cast<float>(pw),
                                  static_cast<float>(h) / static_cast<float>(ph));
    }
    return e.gpu;
}

void GlCache::Collect() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.source.expired()) {
            Release(it->second.gpu);
            // Erasing gives the next iterator, and references to other entries stay valid.
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.gpu.id);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
