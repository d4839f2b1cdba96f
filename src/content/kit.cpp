/*
 * Builds the meshes, textures and icons that the content builders share. The local functions put
 * together the shapes that no single primitive gives, by appending transformed primitives or
 * writing vertices directly, and the constructor stores each result in a shared pointer. The icons
 * come last, one for each tableware model.
 */
#include "content/kit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/icons.h"
#include "content/pixel_canvas.h"

namespace content {

namespace {

namespace meshes = engine::meshes;
using glm::vec3;

std::shared_ptr<engine::Mesh> Padlock() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*meshes::RoundedBox(vec3(0.8f, 0.6f, 0.3f), 0.08f, 2),
                 glm::translate(glm::mat4(1.0f), vec3(0, -0.2f, 0)));
    // The shackle: half a torus standing up.
    auto shackle = meshes::Torus(0.25f, 0.07f, 20, 8);
    // The whole ring is appended. Its centre at y 0.12 lies just above the body's top at 0.1, so
    // the lower half is sunk in the body and only the arch shows. The ring is turned upright first
    // and moved afterwards.
    mesh->Append(*shackle, glm::rotate(glm::translate(glm::mat4(1.0f), vec3(0, 0.12f, 0)),
                                       glm::radians(90.0f), vec3(1, 0, 0)));
    return mesh;
}

std::shared_ptr<engine::Mesh> Wrench() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*meshes::RoundedBox(vec3(0.7f, 0.12f, 0.06f), 0.03f, 2));
    auto head = meshes::Torus(0.11f, 0.05f, 16, 8);
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), vec3(1, 0, 0));
    // The ring's centre line reaches in to x 0.31, overlapping the bar that ends at 0.35, so no
    // gap shows at either end.
    mesh->Append(*head, glm::translate(glm::mat4(1.0f), vec3(0.42f, 0, 0)) * upright);
    mesh->Append(*head, glm::translate(glm::mat4(1.0f), vec3(-0.42f, 0, 0)) * upright);
    return mesh;
}

std::shared_ptr<engine::Mesh> Arrow() {
    auto mesh = std::make_shared<engine::Mesh>();
    // The shaft runs from x -0.5 to 0.1, so its front end lies inside the head.
    mesh->Append(*meshes::Box(vec3(0.6f, 0.22f, 0.08f)), glm::translate(glm::mat4(1.0f), vec3(-0.2f, 0, 0)));
    // The head: a flat three-sided prism made from a thin cylinder with three segments.
    auto head = meshes::Cylinder(0.35f, 0.08f, 3);
    mesh->Append(*head, glm::rotate(glm::translate(glm::mat4(1.0f), vec3(0.22f, 0, 0)), glm::radians(-90.0f),
                                    vec3(1, 0, 0)));
    return mesh;
}

// A fan around vertex 0 at the centre, with ten rim vertices that alternate between the outer
// radius 0.5 and the inner 0.22, starting with a tip straight up.
std::shared_ptr<engine::Mesh> Star() {
    auto mesh = std::make_shared<engine::Mesh>();
    const int points = 5;
    mesh->positions.push_back(vec3(0.0f));
    mesh->normals.push_back(vec3(0, 0, -1));
    mesh->uvs.push_back(glm::vec2(0.5f));
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? 0.5f : 0.22f;
        const float a = glm::radians(90.0f) + float(i) * glm::pi<float>() / points;
        mesh->positions.push_back(vec3(std::cos(a) * r, std::sin(a) * r, 0.0f));
        mesh->normals.push_back(vec3(0, 0, -1));
        mesh->uvs.push_back(glm::vec2(0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r));
    }
    for (int i = 0; i < points * 2; ++i) {
        // Rim vertices are numbered 1 to 10, and the modulo closes the fan: i = 9 joins 10 back to
        // 1.
        const uint32_t a = 1 + i, b = 1 + (i + 1) % (points * 2);
        // Both windings, so the star shows from either side.
        mesh->indices.insert(mesh->indices.end(), {0u, a, b, 0u, b, a});
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Texture> ShadowBlob() {
    constexpr int kSize = 32;
    PixelCanvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the centre in half widths, taken at the pixel's middle: about 0.04
            // next to the centre and 1.37 in a corner. From 1 on the alpha is set to 0, which also
            // keeps pow away from a negative base.
            const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / float(kSize) - 0.5f) * 2.0f;
            // Dense under the object and fading smoothly out, as the light of a bright room does.
            const float a = r >= 1.0f ? 0.0f : std::pow(1.0f - r * r, 1.6f);
            canvas.Blend(x, y, glm::vec4(1.0f), a);
        }
    return canvas.ToTexture("ShadowBlob");
}

std::shared_ptr<engine::Texture> Plate() {
    PixelCanvas canvas(64, 32);
    // The rectangle is 30 high, so a corner radius of 15 makes both ends half circles.
    canvas.FillRect(glm::vec2(1.0f), glm::vec2(63.0f, 31.0f), glm::vec4(1.0f), 15.0f);
    return canvas.ToTexture("PricePlate");
}

}  // namespace

Kit::Kit() : textures(GetTablewareTextures()) {
    quad = meshes::Quad(glm::vec2(1.0f));
    box = meshes::Box(vec3(1.0f));
    softBox = meshes::RoundedBox(vec3(1.0f), 0.08f, 2);
    cylinder = meshes::Cylinder(0.5f, 1.0f, 24);
    sphere = meshes::Sphere(0.5f, 16, 10);
    torus = meshes::Torus(0.5f, 0.06f, 28, 8);
    padlock = Padlock();
    wrench = Wrench();
    arrow = Arrow();
    star = Star();
    shadow = ShadowBlob();
    plate = Plate();
    // Relies on tableware being complete, which holds because members are constructed before this
    // body runs. The key is the same name that picks the drawing.
    for (const TablewareModel& m : tableware.All())
        icons[std::string(m.name)] = MakeTablewareIcon(m.name);
}

}  // namespace content
