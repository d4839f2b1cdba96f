#pragma once
// GPU copies of meshes and textures, made on first draw and refreshed when their version changes. Entries
// are keyed by address and hold a weak reference, so a freed mesh's buffers are dropped and a new mesh at
// the same address is not mistaken for it.
//
// Textures are stored with sides of a power of two: Mesa's software renderer compiles a program again for
// a texture whose sides are not, which costs a first frame tens of milliseconds. A smaller image fills the
// bottom-left of its texture, its last row and column repeated into the rest (so filtering at its edges
// sees what clamping would), and draws scale their uvs by uvScale.
#include "platform/gl/gl_api.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh.h"
#include "platform/texture.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    GLuint id = 0;
    glm::vec2 uvScale{1.0f};  // the image's share of the texture
};

class GlCache {
public:
    GlCache();
    ~GlCache();
    GlCache(const GlCache&) = delete;
    GlCache& operator=(const GlCache&) = delete;

    const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    // The white texture when there is none (or it holds no pixels).
    const GpuTexture& Texture(const std::shared_ptr<engine::Texture>& texture);
    const GpuTexture& White() const { return m_white; }  // 1x1, for what has no texture
    // The sampling every texture here has (linear, clamped), for textures made elsewhere.
    static void SetSampling();

    // Frees the GPU copies of meshes and textures that no longer exist (once a frame).
    void Collect();

private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> source;
        uint64_t version = 0;
        GpuTexture gpu;
    };
    std::unordered_map<const engine::Mesh*, MeshEntry> m_meshes;
    std::unordered_map<const engine::Texture*, TextureEntry> m_textures;
    GpuTexture m_white;
    std::vector<uint8_t> m_padded;  // reused for uploads that need padding
};

}  // namespace engine::gl
