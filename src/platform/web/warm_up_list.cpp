#include "platform/web/warm_up_list.h"

namespace engine::web {

namespace {

void AddCommand(DrawList& list, DrawCommand::Kind kind, size_t first, size_t count) {
    DrawCommand command;
    command.kind = kind;
    command.first = static_cast<uint32_t>(first);
    command.count = static_cast<uint32_t>(count);
    list.commands.push_back(command);
}

}  // namespace

WarmUpList::WarmUpList(glm::ivec2 screen)
    : m_mesh(std::make_shared<Mesh>()),
      m_texture(std::make_shared<Texture>()),
      m_materials{Material("lit"), Material("lit"), Material("ring")},
      m_atlas(0) {
    // One triangle folded onto a point: the mesh is drawn, and covers no pixel.
    m_mesh->positions.assign(3, glm::vec3(0.0f));
    m_mesh->indices = {0, 1, 2};
    m_texture->width = m_texture->height = 1;
    m_texture->rgba.assign(4, 255);
    m_materials[1].SetMainTexture(m_texture);

    m_list.screen = screen;
    m_list.textures.push_back(nullptr);
    m_list.atlas = &m_atlas;
    m_list.masks.emplace_back();

    // Text first: its program is the one still to be compiled, and it is the only wait then.
    m_list.glyphs.emplace_back();
    DrawTextRun run;
    run.glyphCount = 1;
    m_list.texts.push_back(run);
    AddCommand(m_list, DrawCommand::Kind::Text, 0, 1);

    for (QuadShape shape :
         {QuadShape::Textured, QuadShape::Solid, QuadShape::Ring, QuadShape::Mask, QuadShape::Rounded}) {
        DrawQuad quad;  // every corner at the origin
        quad.shape = shape;
        if (shape == QuadShape::Mask) quad.mask = 0;
        m_list.quads.push_back(quad);
    }
    AddCommand(m_list, DrawCommand::Kind::Quads, 0, m_list.quads.size());

    for (const Material& material : m_materials) {
        DrawMesh mesh;
        mesh.mesh = m_mesh;
        mesh.material = &material;
        m_list.meshes.push_back(mesh);
    }
    AddCommand(m_list, DrawCommand::Kind::Mesh, 0, m_list.meshes.size());

    DrawCamera camera;
    camera.viewport = glm::ivec4(0, 0, screen.x, screen.y);
    camera.commandCount = static_cast<uint32_t>(m_list.commands.size());
    m_list.cameras.push_back(camera);
}

}  // namespace engine::web
