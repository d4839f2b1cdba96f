#include "content/build_util.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/scene_parts.h"
#include "play/blank_item.h"
#include "state/game_data.h"

namespace content {

namespace {
constexpr float kBoardReach = 2.0f;  // world units the board's collider reaches past each edge of the belt
}  // namespace

Rail BuildRail(const Kit& kit, std::string name, glm::vec3 baskets, glm::vec4 boardColor) {
    using glm::vec3;
    Rail rail;
    rail.root = engine::GameObject::Make(std::move(name));
    engine::GameObject* root = rail.root.get();
    // The board runs from a little left of slot 0 to well past the last visible slot. Its middle, where a
    // press aimed at the board itself lands, is the bare belt halfway between slots 2 and 3.
    const float middle = 2.5f * GameData::BasketSpace;
    const vec3 boardCentre = baskets + vec3(middle, -0.12f, 0.0f);
    engine::GameObject* board =
        build::MeshChild(root, "Board", kit.softBox, build::Lit(boardColor), boardCentre, vec3(0.0f),
                         vec3(layout::kBoardLength, 0.2f, layout::kBoardDepth));
    // Rails on both edges of the belt.
    for (float side : {-1.0f, 1.0f})
        build::MeshChild(board, side < 0 ? "EdgeFront" : "EdgeBack", kit.box, build::Lit(boardColor * 0.7f),
                         vec3(0.0f, 0.6f, side * 0.5f), vec3(0.0f), vec3(1.0f, 0.8f, 0.06f));
    // The collider is the belt's slab, under the baskets: a basket is nearer to the camera than the board
    // wherever it stands, so it takes its own presses, and the bare belt around them is the board's. It
    // reaches on past both edges of the belt, over the floor: the ray of a press that a basket passes on
    // leaves the basket through its back, and must still meet the board to start the drag.
    build::AddBox(board, vec3(1.0f, 1.0f, 1.0f + 2.0f * kBoardReach / layout::kBoardDepth));
    rail.baskets = build::Node(root, "Baskets", baskets);
    auto* blank = root->AddComponent<BlankItem>();
    blank->Baskets = rail.baskets;
    rail.blank = blank;
    return rail;
}

}  // namespace content
