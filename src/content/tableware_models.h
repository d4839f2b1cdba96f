#pragma once
// The eleven pieces of tableware as meshes made in code, in the piece's own frame: Y up, resting on y = 0,
// centred on the vertical axis; a dinner plate is 0.8 across, long pieces (cutlery, pans, spatulas) lie
// along Z. Each piece is one mesh, so a pile of ten is ten renderers.
#include <array>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/mesh.h"
#include "tables/game_types.h"

namespace content {

struct TablewareModel {
    std::string_view name;  // the tableware Name, also the piece template's name
    Tableware kind = Tableware::none;
    std::shared_ptr<engine::Mesh> mesh;
    glm::vec4 tint{1.0f};  // the normal look's colour under the clean or dirty texture
};

class TablewareModels {
public:
    static constexpr std::array<std::string_view, 11> Names = {
        "刀", "勺", "叉", "圆盘子", "大盆", "平底锅", "方盘子", "碗", "锅铲", "杯子", "高脚杯"};

    TablewareModels();  // builds every mesh (a few milliseconds at most)

    // nullptr for a name that is not one of the eleven.
    const TablewareModel* Find(std::string_view name) const;
    const std::array<TablewareModel, 11>& All() const { return m_models; }

private:
    std::array<TablewareModel, 11> m_models;
};

}  // namespace content
