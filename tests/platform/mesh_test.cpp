/*
 * Checks the geometry of the built-in mesh builders, the upkeep of a mesh after edits and appends,
 * and what a renderer shares with its template. ExpectWellFormed is the common yardstick: it ties
 * each triangle's winding to the normals of its corners, and is applied to the builders' results
 * as well as to an appended, mirrored mesh. The renderer test needs a running engine, as it
 * instantiates an object and reads the log; the others work on plain meshes.
 */
#include "platform/mesh.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render.h"
#include "support/engine_fixture.h"

namespace {

using engine::Mesh;
namespace meshes = engine::meshes;

// Every triangle faces the way its corners' normals say (the renderer's culling relies on it), indices are
// in range and normals have unit length.
void ExpectWellFormed(const Mesh& m, const std::string& name) {
    // The fatal checks come first because the loop below indexes the arrays without testing
    // bounds. They leave just this helper, not the calling test.
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << name;
    int faced = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        ASSERT_LT(std::max({a, b, c}), m.positions.size()) << name;
        // The cross product points to the side from which a, b, c wind as a front face, and its
        // length is twice the triangle's area.
        const glm::vec3 cross = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(cross) < 1e-7f) continue;  // collapsed at a pole or the axis
        // The sum needs no normalizing, since only the sign of the dot product is used.
        const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        EXPECT_GT(glm::dot(cross, n), 0.0f) << name << " triangle " << i / 3;
        ++faced;
    }
    // Without this, an empty mesh or one made of collapsed triangles would pass.
    EXPECT_GT(faced, 0) << name;
    for (const glm::vec3& n : m.normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
}

TEST(MeshTest, EveryBuilderMakesTrianglesFacingTheirNormals) {
    // The profile leaves the axis, climbs the outside, crosses the lip and comes down the inside
    // back to the axis, so the walls have thickness.
    const std::vector<glm::vec2> cup = {{0, 0}, {0.4f, 0}, {0.5f, 1}, {0.45f, 1}, {0.36f, 0.1f}, {0, 0.1f}};
    const std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> built = {
        {"box", meshes::Box({1, 2, 3})},
        {"rounded box", meshes::RoundedBox({1, 2, 3}, 0.2f)},
        {"rounded box, all round", meshes::RoundedBox({1, 1, 1}, 0.5f)},
        {"cylinder", meshes::Cylinder(0.5f, 2.0f, 12)},
        {"lathe cup", meshes::Lathe(cup, 16)},
        {"torus", meshes::Torus(1.0f, 0.25f)},
        {"quad", meshes::Quad({2, 1})},
        {"sphere", meshes::Sphere(1.0f)},
    };
    for (const auto& [name, mesh] : built)
        ExpectWellFormed(*mesh, name);
}

TEST(MeshTest, ClosedShapesFaceOutwardsAndTheQuadFacesMinusZ) {
    // Comparing normal with position works because these shapes are convex and centred on the
    // origin; it would not hold for the cup or the torus.
    for (const auto& mesh : {meshes::Box({1, 1, 1}), meshes::RoundedBox({2, 1, 1}, 0.3f),
                             meshes::Sphere(1.0f), meshes::Cylinder(1.0f, 1.0f)})
        for (size_t i = 0; i < mesh->positions.size(); ++i)
            EXPECT_GT(glm::dot(mesh->normals[i], mesh->positions[i]), 0.0f) << mesh->name << " vertex " << i;
    const auto quad = meshes::Quad();
    for (const glm::vec3& n : quad->normals)
        EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(MeshTest, ALatheProfileWalkedDownInsideFacesTheAxis) {
    // A cup's wall: up the outside at radius 1, down the inside at radius 0.9.
    const auto cup = meshes::Lathe({{1.0f, 0.0f}, {1.0f, 1.0f}, {0.9f, 1.0f}, {0.9f, 0.1f}}, 8);
    for (size_t i = 0; i < cup->positions.size(); ++i) {
        const glm::vec3 p = cup->positions[i];
        const glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0, p.z));
        const float r = glm::length(glm::vec2(p.x, p.z));
        if (p.y > 0.95f) continue;  // the lip
        // 0.95 lies midway between the outer radius 1 and the inner 0.9, so it tells the two walls
        // apart.
        if (r < 0.95f) {
            EXPECT_LT(glm::dot(cup->normals[i], radial), -0.9f) << i;
        } else {
            EXPECT_GT(glm::dot(cup->normals[i], radial), 0.9f) << i;
        }
    }
}

TEST(MeshTest, BoundsFollowEditsOnceTouched) {
    auto box = meshes::Box({2, 4, 6});
    EXPECT_EQ(box->GetBounds().min, glm::vec3(-1, -2, -3));
    EXPECT_EQ(box->GetBounds().max, glm::vec3(1, 2, 3));
    const uint64_t before = box->Version();
    // The positions are a public array, so the mesh cannot notice this write. Touch raises the
    // version and lets the bounds be worked out anew.
    box->positions[0] = glm::vec3(10, 0, 0);
    box->Touch();
    EXPECT_GT(box->Version(), before);
    EXPECT_EQ(box->GetBounds().max.x, 10.0f);
}

TEST(MeshTest, AppendingAMirroredCopyKeepsItFacingOutAsASubMesh) {
    Mesh m;
    m.Append(*meshes::Box({1, 1, 1}));
    // The box is mirrored in x first, then moved to x = 3. A mirror turns the winding round, so
    // Append has to reverse the triangles or they would face inwards.
    m.Append(*meshes::Box({1, 1, 1}), glm::scale(glm::translate(glm::mat4(1.0f), {3, 0, 0}), {-1, 1, 1}),
             true);
    ExpectWellFormed(m, "appended");
    ASSERT_EQ(m.SubMeshCount(), 2);
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(m.GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(m.GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(m.GetSubMesh(7).indexCount, m.indices.size()) << "out of range: the whole mesh";
    // The second box is centred at 3 with a half width of 0.5.
    EXPECT_EQ(m.GetBounds().max.x, 3.5f);
}

class MeshRendererTest : public testing_support::EngineFixture {};

TEST_F(MeshRendererTest, AnInstanceOwnsItsMaterialsAndSharesItsMesh) {
    auto tmpl = engine::GameObject::Make("Basket");
    auto ring = std::make_shared<engine::Material>("ring");
    ring->SetFloat("_Angle", 360.0f);
    auto* authored = tmpl->AddComponent<engine::MeshRenderer>(meshes::Quad(), ring);
    engine::GameObject* copy = World().Instantiate(*tmpl);
    auto* renderer = copy->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Written on the copy, read back on the template: 360 there shows that the material was
    // cloned, while the mesh pointer below is the same for both.
    renderer->GetMaterial(0)->SetFloat("_Angle", 90.0f);
    EXPECT_EQ(authored->GetMaterial(0)->GetFloat("_Angle"), 360.0f);
    EXPECT_EQ(renderer->mesh, authored->mesh);

    // An index past the end gives null and logs an error instead of failing.
    EXPECT_EQ(renderer->GetMaterial(3), nullptr);
    EXPECT_TRUE(Engine().LogLines().ContainsError("has no material 3"));
    EXPECT_TRUE(renderer->IsVisible());
    copy->SetActive(false);
    EXPECT_FALSE(renderer->IsVisible());
}

}  // namespace
