#pragma once
// A frame with one draw of every kind the renderer has a program for, each of no area: drawn before the
// game's first frame, it makes the renderer finish all its programs while nothing else waits in the GPU
// process's queue. In a browser every "did it link?" is a round trip to that process, and one asked in the
// middle of a frame waits until every draw before it has been carried out (with SwiftShader, tens of
// milliseconds each), so the game's first frame would pay for its own draws several times over.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/draw_list.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/text_atlas.h"
#include "platform/texture.h"

namespace engine::web {

class WarmUpList {
public:
    explicit WarmUpList(glm::ivec2 screen);
    WarmUpList(const WarmUpList&) = delete;
    WarmUpList& operator=(const WarmUpList&) = delete;

    // Refers to the mesh, materials and atlas held here.
    const DrawList& List() const { return m_list; }

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Texture> m_texture;
    std::array<Material, 3> m_materials;  // plain, textured, ring: the mesh programs
    GlyphAtlas m_atlas;                   // the text program's; the smallest there is
    DrawList m_list;
};

}  // namespace engine::web
