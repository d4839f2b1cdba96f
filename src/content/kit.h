#pragma once
// What the content builders share for a run: the tableware models, the textures, the icon sprites and the
// plain meshes that furniture is scaled from. Made once by RegisterAll and kept by the scene builders.
#include <map>
#include <memory>
#include <string>

#include "content/tableware_models.h"
#include "content/textures.h"
#include "platform/mesh.h"
#include "platform/texture.h"

namespace content {

struct Kit {
    Kit();

    TablewareModels tableware;
    TablewareTextures textures;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> icons;  // by tableware Name

    std::shared_ptr<engine::Mesh> quad;      // 1 x 1, facing -Z
    std::shared_ptr<engine::Mesh> box;       // 1 x 1 x 1
    std::shared_ptr<engine::Mesh> softBox;   // 1 x 1 x 1 with rounded edges
    std::shared_ptr<engine::Mesh> cylinder;  // diameter 1, height 1
    std::shared_ptr<engine::Mesh> sphere;    // diameter 1
    std::shared_ptr<engine::Mesh> torus;     // ring diameter 1, thin tube
    std::shared_ptr<engine::Mesh> padlock;   // a padlock about 1 tall, facing -Z
    std::shared_ptr<engine::Mesh> wrench;    // about 1 long along X
    std::shared_ptr<engine::Mesh> arrow;     // pointing +X, 1 long, flat in XY
    std::shared_ptr<engine::Mesh> star;      // flat in XY, diameter 1

    std::shared_ptr<engine::Texture> shadow;  // a soft round blob, opaque in the middle, clear at the edge
    std::shared_ptr<engine::Texture> plate;   // a rounded plate (a pill at 2:1), for the backs of prices
};

}  // namespace content
