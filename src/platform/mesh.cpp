/*
 * Builds triangle meshes in code and merges them. A builder creates a shared Mesh, fills its
 * parallel position, normal and uv arrays through AddVertex or AddGrid, and lets AddTriangle
 * settle the winding from the normals, so corners may be listed in either direction; Finish then
 * names the mesh and fills its bounds. Bounds are a cache tied to the version number, so GetBounds
 * does not notice an edit made without Touch.
 */
#include "platform/mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

void Mesh::RecalculateBounds() const {
    m_boundsVersion = m_version;
    if (positions.empty()) {
        m_bounds = Bounds{};
        return;
    }
    // Starting from a real point rather than zero keeps the origin out of the box: points with x
    // from 2 to 5 give min 2, not 0.
    m_bounds.min = m_bounds.max = positions.front();
    for (const glm::vec3& p : positions) {
        m_bounds.min = glm::min(m_bounds.min, p);
        m_bounds.max = glm::max(m_bounds.max, p);
    }
}

const Bounds& Mesh::GetBounds() const {
    if (m_boundsVersion != m_version) RecalculateBounds();
    return m_bounds;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (index >= 0 && index < static_cast<int>(submeshes.size())) return submeshes[index];
    return SubMesh{0, static_cast<uint32_t>(indices.size())};
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, bool asSubMesh) {
    // An empty list stands for one submesh of everything, which stops holding once an entry is
    // added. The triangles already here get their own range first: 36 old and 12 new indices end
    // as {0, 36} and {36, 12}.
    if (asSubMesh && submeshes.empty() && !indices.empty())
        submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the triangles inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i])
                                                   : glm::vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    }
    const auto first = static_cast<uint32_t>(indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    if (asSubMesh) submeshes.push_back({first, static_cast<uint32_t>(indices.size()) - first});
    Touch();
}

namespace meshes {

namespace {

constexpr float kTau = glm::two_pi<float>();

uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds the triangle so that it faces along `facing` whatever order the corners came in.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
    // The cross product is the triangle's own normal; if it points against `facing`, swapping two
    // corners reverses it.
    const glm::vec3 cross = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(cross, facing) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The quad a-b-c-d (in order around it), split into two triangles facing along the corners' normals.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const glm::vec3 facing = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
    // The length of this cross product of the diagonals is twice the quad's area. A quad with only
    // two corners merged, as at a sphere's pole, still passes, and one of its triangles then has
    // no area.
    const glm::vec3 area = glm::cross(m.positions[c] - m.positions[a], m.positions[d] - m.positions[b]);
    if (glm::dot(area, area) < 1e-14f) return;  // collapsed at the axis: nothing to draw
    AddTriangle(m, a, b, c, facing);
    AddTriangle(m, a, c, d, facing);
}

// A grid of (cols+1) x (rows+1) vertices from `at(u, v)` for u, v in 0..1, joined into quads.
template <class At>
void AddGrid(Mesh& m, int cols, int rows, At at) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            // Needs cols and rows of at least 1, or this divides zero by zero. A shape that closes
            // on itself still gets a separate last column, so u reaches 1 at the seam.
            const glm::vec2 uv(static_cast<float>(i) / cols, static_cast<float>(j) / rows);
            auto [p, n] = at(uv.x, uv.y);
            AddVertex(m, p, n, uv);
        }
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // With 3 columns the stride is 4, so the cell at i = 2, j = 1 has corners 6, 7, 11, 10
            // past base, in order around it as AddQuad needs.
            const uint32_t a = base + j * stride + i;
            AddQuad(m, a, a + 1, a + stride + 1, a + stride);
        }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    // Filled here, the cache matches the current version, so the first GetBounds has nothing to
    // compute and the builder need not call Touch.
    m->RecalculateBounds();
    return m;
}

}  // namespace

// Each face gets four vertices of its own, 24 in all, because a vertex shared between faces could
// hold only one normal and the hard edges would be lost.
std::shared_ptr<Mesh> Box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            glm::vec3 corner[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            uint32_t idx[4];
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = sign * h[axis];
                corner[k][ua] = su[k] * h[ua];
                corner[k][va] = sv[k] * h[va];
                idx[k] = AddVertex(*m, corner[k], n, glm::vec2((su[k] + 1) * 0.5f, (sv[k] + 1) * 0.5f));
            }
            AddQuad(*m, idx[0], idx[1], idx[2], idx[3]);
        }
    return Finish(m, "Box");
}

std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (r <= 0.0f) return Box(size);
    segments = std::max(segments, 1);
    const glm::vec3 inner = h - glm::vec3(r);
    // Grid coordinates along one side of a face: the rounded run at each end spaced by angle, flat between.
    auto coords = [&](float in) {
        // Values rise from -in - r to in + r. With 3 segments that is 8 values, or 7 when `in` is
        // 0.
        std::vector<float> c;
        for (int k = 0; k <= segments; ++k)
            c.push_back(-in - r * std::cos(static_cast<float>(k) / segments * glm::half_pi<float>()));
        // With no flat run the two rounded runs meet at 0: do not repeat that point.
        for (int k = in > 0.0f ? segments : segments - 1; k >= 0; --k)
            c.push_back(in + r * std::cos(static_cast<float>(k) / segments * glm::half_pi<float>()));
        return c;
    };
    auto m = std::make_shared<Mesh>();
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float> cu = coords(inner[ua]), cv = coords(inner[va]);
            const int cols = static_cast<int>(cu.size()) - 1, rows = static_cast<int>(cv.size()) - 1;
            const auto base = static_cast<uint32_t>(m->positions.size());
            for (int j = 0; j <= rows; ++j)
                for (int i = 0; i <= cols; ++i) {
                    glm::vec3 p;
                    p[axis] = sign * h[axis];
                    p[ua] = cu[i];
                    p[va] = cv[j];
                    // The nearest point of the inner box is the centre of the rounding, and the
                    // vertex sits r away from it. In a cube of size 2 with r 0.5, p (1, 1, 0) has
                    // core (0.5, 0.5, 0) and lands near (0.85, 0.85, 0), while points on the flat
                    // part stay where they are.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    const glm::vec3 n = glm::normalize(p - core);
                    AddVertex(*m, core + n * r, n,
                              glm::vec2((cu[i] + h[ua]) / size[ua], (cv[j] + h[va]) / size[va]));
                }
            const auto stride = static_cast<uint32_t>(cols + 1);
            for (int j = 0; j < rows; ++j)
                for (int i = 0; i < cols; ++i) {
                    const uint32_t a = base + j * stride + i;
                    AddQuad(*m, a, a + 1, a + stride + 1, a + stride);
                }
        }
    return Finish(m, "RoundedBox");
}

// Wall and caps have separate rim vertices, one set with sideways normals and one with vertical
// ones, which keeps the rim sharp.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float hh = height * 0.5f;
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, segments, 1, [&](float u, float v) {
        const float a = u * kTau;
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        return std::pair{n * radius + glm::vec3(0, -hh + v * height, 0), n};
    });
    for (float sign : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, sign, 0);
        const uint32_t centre = AddVertex(*m, glm::vec3(0, sign * hh, 0), n, glm::vec2(0.5f));
        const auto first = static_cast<uint32_t>(m->positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / segments * kTau;
            const glm::vec2 c(std::cos(a), std::sin(a));
            AddVertex(*m, glm::vec3(c.x * radius, sign * hh, c.y * radius), n, c * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i)
            AddTriangle(*m, centre, first + i, first + i + 1, n);
    }
    return Finish(m, "Cylinder");
}

// Gives each profile segment its own two rings of vertices, so that neighbours can hold different
// normals at a crease and equal ones at a smooth bend. Fewer than two points give an empty mesh,
// not a null pointer.
std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments) {
    auto m = std::make_shared<Mesh>();
    if (profile.size() < 2) return Finish(m, "Lathe");
    segments = std::max(segments, 3);
    const size_t n = profile.size();
    // Normal of each profile segment in the (radius, height) plane, to the right of the walking direction.
    std::vector<glm::vec2> segNormal(n - 1);
    std::vector<float> length(n, 0.0f);
    for (size_t i = 0; i + 1 < n; ++i) {
        const glm::vec2 t = profile[i + 1] - profile[i];
        const float len = glm::length(t);
        // Straight up, (0, 1), turns into (1, 0), away from the axis. Repeated points have no
        // direction, so they get a fixed normal instead of a division by zero.
        segNormal[i] = len > 0.0f ? glm::vec2(t.y, -t.x) / len : glm::vec2(1, 0);
        length[i + 1] = length[i] + len;
    }
    const float total = std::max(length.back(), 1e-6f);
    // Corners sharper than this keep a crease (a plate's rim, a cup's lip); gentler bends are smoothed.
    const float creaseCos = std::cos(glm::radians(35.0f));
    for (size_t s = 0; s + 1 < n; ++s) {
        glm::vec2 ends[2];
        for (int e = 0; e < 2; ++e) {
            const size_t p = s + e;
            // At s = 0 the subtraction wraps round, but the test below keeps `other` from being
            // used there.
            const size_t other = e == 0 ? s - 1 : s + 1;  // the neighbouring segment at this end
            glm::vec2 nrm = segNormal[s];
            // A bend of 20 degrees has a cosine of about 0.94, above the limit of about 0.82, so
            // both segments arrive at the same averaged normal; a 90 degree corner has 0 and stays
            // split.
            if ((e == 0 && s > 0) || (e == 1 && s + 2 < n))
                if (glm::dot(segNormal[other], segNormal[s]) > creaseCos)
                    nrm = glm::normalize(segNormal[other] + segNormal[s]);
            if (profile[p].x <= 1e-6f) nrm = glm::vec2(0.0f, nrm.y >= 0 ? 1.0f : -1.0f);  // on the axis
            ends[e] = nrm;
        }
        AddGrid(*m, segments, 1, [&](float u, float v) {
            const int e = v < 0.5f ? 0 : 1;
            const glm::vec2 p = profile[s + e];
            const float a = u * kTau;
            const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 normal = glm::normalize(radial * ends[e].x + glm::vec3(0, ends[e].y, 0));
            return std::pair{radial * p.x + glm::vec3(0, p.y, 0), normal};
        });
        // The grid's v runs 0..1 per segment; the texture runs along the whole profile.
        const size_t count = static_cast<size_t>(segments + 1) * 2;
        // Rewrites only the rings just added, while their v is still the 0 or 1 from AddGrid. With
        // segments of length 1 and 3, the second runs from 0.25 to 1.
        for (size_t k = m->uvs.size() - count; k < m->uvs.size(); ++k)
            m->uvs[k].y = (m->uvs[k].y < 0.5f ? length[s] : length[s + 1]) / total;
    }
    return Finish(m, "Lathe");
}

std::shared_ptr<Mesh> Torus(float major, float minor, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, segments, sides, [&](float u, float v) {
        const float a = u * kTau, b = v * kTau;
        const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        // Points from the centre line of the tube to its surface: b = 0 is the outermost circle,
        // at major + minor from the axis, and b = pi the innermost.
        const glm::vec3 n = radial * std::cos(b) + glm::vec3(0, std::sin(b), 0);
        return std::pair{radial * major + n * minor, n};
    });
    return Finish(m, "Torus");
}

std::shared_ptr<Mesh> Quad(glm::vec2 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 n(0, 0, -1);
    const glm::vec2 h = size * 0.5f;
    const uint32_t a = AddVertex(*m, {-h.x, -h.y, 0}, n, {0, 0});
    const uint32_t b = AddVertex(*m, {h.x, -h.y, 0}, n, {1, 0});
    const uint32_t c = AddVertex(*m, {h.x, h.y, 0}, n, {1, 1});
    const uint32_t d = AddVertex(*m, {-h.x, h.y, 0}, n, {0, 1});
    AddQuad(*m, a, b, c, d);
    return Finish(m, "Quad");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, segments, rings, [&](float u, float v) {
        // b is the latitude, from -pi/2 at the bottom pole to pi/2 at the top; the minimum of two
        // rings still leaves an equator between them.
        const float a = u * kTau, b = (v - 0.5f) * glm::pi<float>();
        const glm::vec3 n(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b));
        return std::pair{n * radius, n};
    });
    return Finish(m, "Sphere");
}

}  // namespace meshes

}  // namespace engine
