#include "content/build_util.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/scene_parts.h"
#include "play/blank_item.h"

namespace content {

Rail BuildRail(const Kit& kit, std::string name, glm::vec3 baskets, glm::vec4 boardColor) {
    using glm::vec3;
    Rail rail;
    rail.root = engine::GameObject::Make(std::move(name));
    engine::GameObject* root = rail.root.get();
    // The board runs from a little left of slot 0 to well past the last visible slot.
    const vec3 boardCentre = baskets + vec3(layout::kBoardLength * 0.5f - 1.0f, -0.12f, 0.0f);
    engine::GameObject* board =
        build::MeshChild(root, "Board", kit.softBox, build::Lit(boardColor), boardCentre, vec3(0.0f),
                         vec3(layout::kBoardLength, 0.2f, layout::kBoardDepth));
    // Rails on both edges of the belt.
    for (float side : {-1.0f, 1.0f})
        build::MeshChild(board, side < 0 ? "EdgeFront" : "EdgeBack", kit.box, build::Lit(boardColor * 0.7f),
                         vec3(0.0f, 0.6f, side * 0.5f), vec3(0.0f), vec3(1.0f, 0.8f, 0.06f));
    // The collider stands over the whole belt, so a press passed on from a basket finds the board behind.
    build::AddBox(board, vec3(1.0f, 8.0f, 1.0f), vec3(0.0f, 3.5f, 0.0f));
    rail.baskets = build::Node(root, "Baskets", baskets);
    auto* blank = root->AddComponent<BlankItem>();
    blank->Baskets = rail.baskets;
    rail.blank = blank;
    return rail;
}

}  // namespace content
