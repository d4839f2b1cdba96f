#pragma once
// GPU copies of meshes and textures, made on first draw and refreshed when their version changes. Entries
// are keyed by address and hold a weak reference, so a freed mesh's buffers are dropped and a new mesh at
// the same address is not mistaken for it.
#include "platform/sdl/gl_api.h"

#include <memory>
#include <unordered_map>

#include "platform/mesh.h"
#include "platform/texture.h"

namespace engine::sdl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class GlCache {
public:
    GlCache();
    ~GlCache();
    GlCache(const GlCache&) = delete;
    GlCache& operator=(const GlCache&) = delete;

    const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
    GLuint White() const { return m_white; }  // a 1x1 white texture for untextured quads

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
        GLuint id = 0;
    };
    std::unordered_map<const engine::Mesh*, MeshEntry> m_meshes;
    std::unordered_map<const engine::Texture*, TextureEntry> m_textures;
    GLuint m_white = 0;
};

}  // namespace engine::sdl
