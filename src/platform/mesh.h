#pragma once
// Triangle meshes made in code, and the builders the scenes use for tableware and furniture.
// A mesh is shared (std::shared_ptr) between the renderers that show it; whoever edits its arrays calls
// Touch() so the renderer uploads it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A range of the index array drawn with one material (MeshRenderer's material i draws submesh i).
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position (may be empty: the renderer uses +Y)
    std::vector<glm::vec2> uvs;      // one per position (may be empty: zero)
    // Triangles a, b, c with cross(b - a, c - a) pointing out of the surface (the renderer works out how
    // that shows on screen).
    std::vector<uint32_t> indices;
    std::vector<SubMesh> submeshes;  // empty: one submesh of every index

    uint64_t Version() const { return m_version; }
    void Touch() { ++m_version; }     // after editing the arrays
    void RecalculateBounds() const;   // bounds are a cache of the positions
    const Bounds& GetBounds() const;  // recomputed when the mesh was touched since
    int SubMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    SubMesh GetSubMesh(int index) const;  // out of range: the whole mesh

    // Appends another mesh's triangles (as a new submesh when asSubMesh), transformed by `transform`.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f), bool asSubMesh = false);

private:
    uint64_t m_version = 1;
    mutable uint64_t m_boundsVersion = 0;
    mutable Bounds m_bounds;
};

// Builders. Every mesh is centred on its local origin unless said otherwise; Y is up; uvs run 0..1.
namespace meshes {

std::shared_ptr<Mesh> Box(glm::vec3 size);
// A box whose edges are rounded with `radius` (clamped to half the smallest side), `segments` per quarter.
std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments = 3);
// Axis along Y, from -height/2 to +height/2, with both caps.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
// A solid of revolution about Y. Each profile point is (radius, height), walked in order; a point with radius
// 0 closes the surface there. Normals face away from the axis for a profile walked upwards on its outside
// (walk it downwards on the inside for a hollow shape like a cup). Plates, bowls, cups and goblets.
std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments = 32);
// In the XZ plane around Y: ring radius `major`, tube radius `minor`.
std::shared_ptr<Mesh> Torus(float major, float minor, int segments = 32, int sides = 12);
// In the XY plane facing -Z (towards a camera at negative Z looking along +Z), uv (0,0) bottom-left.
std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);

}  // namespace meshes

}  // namespace engine
