/*
 * Makes the tableware meshes from lathed profiles, boxes, a torus and a sphere, and stores each
 * with its kind and tint. The constructor walks Names once: Build picks the mesh function by name,
 * bounds are taken from the finished mesh, and Tint chooses a colour from kind and name. Find then
 * hands out pointers into that table, so they are good only as long as the TablewareModels object
 * lives.
 */
#include "content/tableware_models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "tables/tableware_kinds.h"

namespace content {

namespace {

using engine::Mesh;
using glm::vec2;
using glm::vec3;
namespace meshes = engine::meshes;

glm::mat4 At(vec3 offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}
// The rotation reaches the vertices before the offset does, so a part turns about its own origin
// and then moves; the other way round it would swing about the piece's axis.
glm::mat4 Turned(float degrees, vec3 axis, vec3 offset = vec3(0.0f)) {
    return glm::rotate(At(offset), glm::radians(degrees), axis);
}

// Profiles walk the outside upwards and then the inside downwards, closing on the axis at both ends.
std::shared_ptr<Mesh> Plate(int segments, float scale) {
    // Each point is a radius and a height. The widest, 0.41, makes a plate 0.82 across at scale 1,
    // and the well's floor lies 0.045 above the underside.
    std::vector<vec2> p = {{0.0f, 0.0f},    {0.25f, 0.0f},  {0.29f, 0.025f}, {0.39f, 0.065f},
                           {0.41f, 0.085f}, {0.39f, 0.09f}, {0.28f, 0.045f}, {0.0f, 0.045f}};
    for (vec2& v : p)
        v.x *= scale;
    return meshes::Lathe(p, segments);
}

std::shared_ptr<Mesh> SquarePlate() {
    // A four-sided lathe is a square dish; turned 45 degrees its sides face the axes. Its rim stands higher
    // than a round plate's and its well is deeper, so from above it reads as a square dish, not a tile.
    std::vector<vec2> p = {{0.0f, 0.0f},    {0.3f, 0.0f},   {0.34f, 0.03f}, {0.47f, 0.1f},
                           {0.52f, 0.125f}, {0.49f, 0.13f}, {0.33f, 0.07f}, {0.0f, 0.07f}};
    // The radius reaches to the corners, so 0.52 gives sides of about 0.52 * 1.414 = 0.74.
    auto square = meshes::Lathe(p, 4);
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*square, Turned(45.0f, vec3(0, 1, 0)));
    return mesh;
}

std::shared_ptr<Mesh> Bowl() {
    return meshes::Lathe({{0.0f, 0.0f},
                          {0.12f, 0.0f},
                          {0.13f, 0.025f},
                          {0.21f, 0.06f},
                          {0.27f, 0.14f},
                          {0.30f, 0.25f},
                          {0.28f, 0.25f},
                          {0.25f, 0.155f},
                          {0.18f, 0.085f},
                          {0.0f, 0.065f}},
                         28);
}

std::shared_ptr<Mesh> Basin() {
    return meshes::Lathe({{0.0f, 0.0f},
                          {0.2f, 0.0f},
                          {0.31f, 0.06f},
                          {0.41f, 0.15f},
                          {0.47f, 0.21f},
                          {0.45f, 0.22f},
                          {0.39f, 0.165f},
                          {0.29f, 0.08f},
                          {0.0f, 0.055f}},
                         32);
}

std::shared_ptr<Mesh> Cup() {
    auto body = meshes::Lathe({{0.0f, 0.0f},
                               {0.13f, 0.0f},
                               {0.155f, 0.02f},
                               {0.165f, 0.3f},
                               {0.145f, 0.3f},
                               {0.135f, 0.04f},
                               {0.0f, 0.04f}},
                              24);
    auto handle = meshes::Torus(0.075f, 0.022f, 16, 8);
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*body);
    // The ring is stood upright at the cup's side. Its centre at x = 0.2 less its radius of 0.075
    // gives 0.125, inside the outer wall's radius of about 0.16, so the handle meets the body
    // without a gap.
    mesh->Append(*handle, Turned(90.0f, vec3(1, 0, 0), vec3(0.2f, 0.16f, 0.0f)));
    return mesh;
}

std::shared_ptr<Mesh> Goblet() {
    return meshes::Lathe({{0.0f, 0.0f},
                          {0.13f, 0.0f},
                          {0.13f, 0.015f},
                          {0.03f, 0.035f},
                          {0.022f, 0.2f},
                          {0.06f, 0.235f},
                          {0.13f, 0.3f},
                          {0.15f, 0.42f},
                          {0.135f, 0.42f},
                          {0.115f, 0.31f},
                          {0.05f, 0.255f},
                          {0.0f, 0.25f}},
                         24);
}

std::shared_ptr<Mesh> Pan() {
    auto body = meshes::Lathe({{0.0f, 0.0f},
                               {0.29f, 0.0f},
                               {0.33f, 0.02f},
                               {0.36f, 0.11f},
                               {0.34f, 0.11f},
                               {0.31f, 0.035f},
                               {0.0f, 0.03f}},
                              32);
    auto handle = meshes::RoundedBox(vec3(0.075f, 0.045f, 0.42f), 0.02f, 2);
    auto mesh = std::make_shared<Mesh>();
    // Shifted by -0.18, the body of radius 0.36 spans z from -0.54 to 0.18, and the handle runs on
    // to about 0.59, which keeps the whole pan nearly centred on the origin.
    mesh->Append(*body, At(vec3(0.0f, 0.0f, -0.18f)));
    mesh->Append(*handle, Turned(-8.0f, vec3(1, 0, 0), vec3(0.0f, 0.09f, 0.38f)));
    return mesh;
}

std::shared_ptr<Mesh> Spatula() {
    auto mesh = std::make_shared<Mesh>();
    // Along z the grip ends at -0.05, the neck covers -0.12 to -0.04 and the blade starts at
    // -0.11, so the parts overlap by 0.01 at both joints.
    mesh->Append(*meshes::RoundedBox(vec3(0.06f, 0.035f, 0.42f), 0.015f, 2), At(vec3(0.0f, 0.02f, 0.16f)));
    mesh->Append(*meshes::Box(vec3(0.025f, 0.02f, 0.08f)), At(vec3(0.0f, 0.02f, -0.08f)));
    mesh->Append(*meshes::RoundedBox(vec3(0.24f, 0.016f, 0.24f), 0.03f, 2), At(vec3(0.0f, 0.01f, -0.23f)));
    return mesh;
}

std::shared_ptr<Mesh> Knife() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*meshes::RoundedBox(vec3(0.1f, 0.014f, 0.4f), 0.04f, 2), At(vec3(0.0f, 0.008f, -0.11f)));
    mesh->Append(*meshes::RoundedBox(vec3(0.075f, 0.045f, 0.22f), 0.02f, 2), At(vec3(0.0f, 0.02f, 0.2f)));
    return mesh;
}

std::shared_ptr<Mesh> Spoon() {
    auto mesh = std::make_shared<Mesh>();
    auto bowl = meshes::Sphere(1.0f, 16, 10);
    // The unit sphere is flattened to a half-height of 0.025 and raised by as much, which puts its
    // lowest point on y = 0.
    mesh->Append(*bowl, glm::scale(At(vec3(0.0f, 0.025f, -0.17f)), vec3(0.09f, 0.025f, 0.12f)));
    mesh->Append(*meshes::RoundedBox(vec3(0.036f, 0.02f, 0.36f), 0.01f, 2), At(vec3(0.0f, 0.02f, 0.12f)));
    return mesh;
}

std::shared_ptr<Mesh> Fork() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*meshes::RoundedBox(vec3(0.1f, 0.015f, 0.07f), 0.02f, 2), At(vec3(0.0f, 0.01f, -0.1f)));
    // The tines stand at x = -0.039, -0.013, 0.013 and 0.039, even about the middle; at 0.014 wide
    // they leave gaps of 0.012.
    for (int i = 0; i < 4; ++i)
        mesh->Append(*meshes::Box(vec3(0.014f, 0.012f, 0.13f)), At(vec3(-0.039f + 0.026f * i, 0.01f, -0.2f)));
    mesh->Append(*meshes::RoundedBox(vec3(0.036f, 0.02f, 0.36f), 0.01f, 2), At(vec3(0.0f, 0.015f, 0.11f)));
    return mesh;
}

// Cutlery is drawn a third larger than life: at play size a true-to-scale knife is a sliver of a few
// pixels, and the fork's tines and the spoon's bowl must show.
std::shared_ptr<Mesh> Enlarged(const std::shared_ptr<Mesh>& piece) {
    auto mesh = std::make_shared<Mesh>();
    // Scaling about the origin keeps a piece that rests on y = 0 resting there; the knife's length
    // grows from 0.62 to about 0.84.
    mesh->Append(*piece, glm::scale(glm::mat4(1.0f), vec3(1.35f)));
    return mesh;
}

std::shared_ptr<Mesh> Build(std::string_view name) {
    if (name == "刀") return Enlarged(Knife());
    if (name == "勺") return Enlarged(Spoon());
    if (name == "叉") return Enlarged(Fork());
    if (name == "圆盘子") return Plate(32, 1.0f);
    if (name == "大盆") return Basin();
    if (name == "平底锅") return Pan();
    if (name == "方盘子") return SquarePlate();
    if (name == "碗") return Bowl();
    if (name == "锅铲") return Spatula();
    if (name == "杯子") return Cup();
    // Among Names only 高脚杯 gets this far. A name added to that array needs its own line above, or
    // it silently becomes a goblet.
    return Goblet();
}

glm::vec4 Tint(Tableware kind, std::string_view name) {
    switch (kind) {
        case Tableware::cutlery:
            return {0.86f, 0.88f, 0.94f, 1.0f};
        case Tableware::pan:
            // Dark enough to read as cast iron, light enough that the light shapes its bowl and handle.
            return {0.5f, 0.52f, 0.58f, 1.0f};
        case Tableware::spatula:
            return {0.62f, 0.52f, 0.42f, 1.0f};
        // The name matters for this kind alone: the goblet is a pale blue, any other cup plain
        // white.
        case Tableware::cup:
            return name == "高脚杯" ? glm::vec4(0.82f, 0.92f, 1.0f, 1.0f) : glm::vec4(1.0f);
        default:
            return glm::vec4(1.0f);
    }
}

}  // namespace

TablewareModels::TablewareModels() {
    for (size_t i = 0; i < Names.size(); ++i) {
        TablewareModel& m = m_models[i];
        m.name = Names[i];
        m.kind = TablewareKindOfName(m.name).value_or(Tableware::none);
        m.mesh = Build(m.name);
        m.mesh->name = std::string(m.name);
        // Bounds come after Build has joined all parts; the piece template sizes its shadow from
        // them.
        m.mesh->RecalculateBounds();
        m.tint = Tint(m.kind, m.name);
    }
}

const TablewareModel* TablewareModels::Find(std::string_view name) const {
    for (const TablewareModel& m : m_models)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace content
