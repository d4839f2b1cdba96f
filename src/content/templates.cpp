/*
 * Builds the pooled play objects as detached trees in code and registers each under a folder path.
 * RegisterTemplates makes one basket, then one template per piece of tableware, reading meshes,
 * textures and icons from the same Kit. A piece carries its normal and gold looks together; a
 * basket carries a pile for each kind of tableware, each pile in four looks. The alternatives are
 * built up front and the unwanted ones hidden, so changing a look is a matter of switching
 * children on and off. In the basket's own frame X is its depth, with the front at +X, and Z its
 * length.
 */
#include "content/templates.h"

#include <string>

#include "content/basket_tint.h"
#include "content/build_util.h"
#include "content/face_camera.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/lock_feel_build.h"
#include "content/piece_builder.h"
#include "content/press_punch.h"
#include "platform/resources.h"
#include "platform/tween_animation.h"
#include "play/basket_item.h"
#include "play/dish_item.h"
#include "play/pile_item.h"
#include "tables/basket_data_item.h"

namespace content {

namespace {

using build::MeshChild;
using build::Node;
using glm::vec3;
using glm::vec4;

// A bob up and down that runs by itself, for markers that say "this one is ready".
void AddBob(engine::GameObject* object, float height, float seconds) {
    auto* bob = object->AddComponent<engine::TweenAnimation>();
    bob->type = engine::TweenAnimation::Type::LocalMove;
    // The end value is an offset from wherever the object stands, so the same helper serves at any
    // height. Yoyo plays each loop back the other way: with 0.5 seconds a full rise and fall takes
    // one second.
    bob->relative = true;
    bob->endValue = vec3(0.0f, height, 0.0f);
    bob->duration = seconds;
    bob->loops = -1;
    bob->loopType = engine::LoopType::Yoyo;
    bob->ease = engine::Ease::InOutSine;
}

// A flash of light that pulses while shown, turned to the camera (the piece under it may lie any way).
void AddFlash(engine::GameObject* parent, const Kit& kit, vec3 position, float size) {
    engine::GameObject* flash = Node(parent, "FlashEffect", position);
    MeshChild(flash, "Star", kit.star, build::Unlit(vec4(1.0f, 0.96f, 0.55f, 0.95f)), vec3(0.0f), vec3(0.0f),
              vec3(size));
    // The small gap in Z keeps the two stars out of one plane, where they would flicker through
    // each other.
    MeshChild(flash, "Star2", kit.star, build::Unlit(vec4(1.0f, 1.0f, 0.9f, 0.8f)), vec3(0.0f, 0.0f, -0.01f),
              vec3(0.0f, 0.0f, 36.0f), vec3(size * 0.6f));
    flash->AddComponent<FaceCamera>();
    auto* pulse = flash->AddComponent<engine::TweenAnimation>();
    pulse->type = engine::TweenAnimation::Type::Scale;
    // The pulse scales the parent while the size sits on the stars, so the two multiply: a star of
    // 0.7 peaks at 0.7 * 1.35 = 0.945.
    pulse->endValue = vec3(1.35f);
    pulse->duration = 0.35f;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    flash->SetActive(false);
}

std::unique_ptr<engine::GameObject> PieceTemplate(const Kit& kit, const TablewareModel& model) {
    auto root = engine::GameObject::Make(std::string(model.name));
    root->AddComponent<DishItem>();
    AddPiece(root.get(), "wareObj", model, PieceLook::Normal, kit.textures.clean);
    // Both looks stand in the same place, so one of them has to be off.
    AddPiece(root.get(), "goldObj", model, PieceLook::Gold, kit.textures.gold)->SetActive(false);
    // The flash faces the disinfection camera, which looks down at the ports.
    AddFlash(root.get(), kit, vec3(0.0f, 0.45f, 0.0f), 0.7f);
    const glm::vec3 extent = model.mesh->GetBounds().Extents();
    // The shadow is sized from the mesh's own X and Z, so a long piece casts a long shadow. It
    // lies 0.005 above the base the piece rests on, to avoid fighting with the surface below.
    build::BlobShadow(root.get(), kit.quad, kit.shadow, glm::vec2(extent.x, extent.z) * 2.6f,
                      vec3(0.0f, 0.005f, 0.0f), 0.35f);
    return root;
}

// The crate: a floor and four walls (lower at the front so the load shows), and a trim with handles.
std::shared_ptr<engine::Mesh> CrateMesh(const Kit& kit) {
    // The parts are merged into one mesh, so the crate is a single child with one material. The
    // sums take the kit's box as a unit cube centred on its origin: a wall of height h has its
    // centre at h * 0.5 to stand on y = 0.
    auto mesh = std::make_shared<engine::Mesh>();
    auto part = [&](vec3 size, vec3 at) {
        mesh->Append(*kit.box, glm::scale(glm::translate(glm::mat4(1.0f), at), size));
    };
    const float d = layout::kBasketDepth, l = layout::kBasketLength, h = layout::kBasketHeight;
    part({d, 0.06f, l}, {0.0f, 0.03f, 0.0f});
    // Walls are 0.06 thick, and moving them in by half of that, 0.03, keeps their outer faces
    // flush with the basket's depth and length.
    part({0.06f, h * 0.65f, l}, {d * 0.5f - 0.03f, h * 0.325f, 0.0f});  // front, towards the camera
    part({0.06f, h, l}, {-d * 0.5f + 0.03f, h * 0.5f, 0.0f});
    part({d, h, 0.06f}, {0.0f, h * 0.5f, l * 0.5f - 0.03f});
    part({d, h, 0.06f}, {0.0f, h * 0.5f, -l * 0.5f + 0.03f});
    mesh->RecalculateBounds();
    return mesh;
}

// Kept apart from the crate's mesh because the trim is drawn in a colour of its own.
std::shared_ptr<engine::Mesh> TrimMesh(const Kit& kit) {
    auto mesh = std::make_shared<engine::Mesh>();
    auto part = [&](vec3 size, vec3 at) {
        mesh->Append(*kit.softBox, glm::scale(glm::translate(glm::mat4(1.0f), at), size));
    };
    const float d = layout::kBasketDepth, l = layout::kBasketLength, h = layout::kBasketHeight;
    // Slats across the front and the back, and a handle on each end.
    for (int i = 0; i < 2; ++i) {
        // Gives 0.2 h and 0.45 h, so the front slats lie on the low front wall, which ends at 0.65
        // h. The back wall is full height and its slats sit 0.15 higher.
        const float y = h * (0.2f + 0.25f * i);
        part({0.08f, 0.06f, l + 0.02f}, {d * 0.5f, y, 0.0f});
        part({0.08f, 0.06f, l + 0.02f}, {-d * 0.5f, y + 0.15f, 0.0f});
    }
    // The handle is 0.1 thick and its centre is 0.05 beyond the end, so its inner face just
    // touches the wall.
    part({0.5f, 0.1f, 0.1f}, {0.0f, h - 0.1f, l * 0.5f + 0.05f});
    part({0.5f, 0.1f, 0.1f}, {0.0f, h - 0.1f, -l * 0.5f - 0.05f});
    mesh->RecalculateBounds();
    return mesh;
}

void AddPile(engine::GameObject* basket, const Kit& kit, const TablewareModel& model) {
    // 0.06 is the top of the crate's floor, so the pile rests on it instead of sinking in.
    engine::GameObject* pile = Node(basket, std::string(model.name) + "堆叠", vec3(0.0f, 0.06f, 0.0f));
    pile->AddComponent<PileItem>()->m_type = model.kind;
    struct Display {
        const char* name;
        PieceLook look;
        const std::shared_ptr<engine::Texture>* texture;
    };
    const Display displays[] = {{"DirtyObj", PieceLook::Normal, &kit.textures.dirty},
                                {"ClearObj", PieceLook::Normal, &kit.textures.clean},
                                {"GoldDirtyObj", PieceLook::Gold, &kit.textures.goldDirty},
                                {"GoldClearObj", PieceLook::Gold, &kit.textures.gold}};
    for (const Display& d : displays) {
        engine::GameObject* display = Node(pile, d.name);
        for (int k = 0; k < layout::kPilePieces; ++k) {
            vec3 position, euler;
            // The pose depends on the model and the index k, not on the look, so a piece keeps its
            // place in the pile when the display changes.
            PilePose(model, k, position, euler);
            AddPiece(display, std::to_string(k), model, d.look, *d.texture, position, euler);
        }
        // Exactly one display starts shown, the dirty one. The string_view makes this a comparison
        // of text; two plain char pointers would compare addresses.
        display->SetActive(std::string_view(d.name) == "DirtyObj");
    }
}

std::unique_ptr<engine::GameObject> BasketTemplate(const Kit& kit) {
    auto root = engine::GameObject::Make(std::string(kBasketTemplate));
    engine::GameObject* self = root.get();
    const float d = layout::kBasketDepth, l = layout::kBasketLength, h = layout::kBasketHeight;
    // The box starts at y = 0 and reaches 0.3 above the rim, so a press on the heaped load counts
    // as a press on the basket.
    build::AddBox(self, vec3(d + 0.1f, h + 0.3f, l + 0.1f), vec3(0.0f, (h + 0.3f) * 0.5f, 0.0f));

    MeshChild(self, "body", CrateMesh(kit), build::Outline(vec4(97, 140, 232, 255) / 255.0f));
    MeshChild(self, "body2", TrimMesh(kit), build::Outline(vec4(0.93f, 0.95f, 1.0f, 1.0f)));

    // The selection contour is part of the look the game switches off; it stays hidden.
    engine::GameObject* contour =
        MeshChild(self, "OuterContour", kit.box, build::Unlit(vec4(1.0f, 0.9f, 0.3f, 0.35f)),
                  vec3(0.0f, h * 0.5f, 0.0f), vec3(0.0f), vec3(d + 0.2f, h + 0.1f, l + 0.2f));
    contour->SetActive(false);

    // Children that face the camera are turned back by the rail's quarter turn (yaw -90).
    const vec3 facing(0.0f, -90.0f, 0.0f);
    engine::GameObject* fly = Node(self, "FlyEffect", vec3(0.0f, h + 0.55f, 0.0f), facing);
    MeshChild(fly, "Arrow", kit.arrow, build::Unlit(vec4(0.35f, 1.0f, 0.55f, 1.0f)), vec3(0.0f),
              vec3(0.0f, 0.0f, -90.0f), vec3(0.55f));
    // The bob goes on the parent node, leaving the arrow's own turn and scale alone.
    AddBob(fly, 0.18f, 0.5f);

    engine::GameObject* ring = build::RingChild(self, "useBar", kit.quad, 0.85f, build::colors::LockRing,
                                                360.0f, vec3(d * 0.5f + 0.1f, h + 0.45f, 0.0f), facing);
    // After the quarter turn the ring's local -Z points along the basket's +X, so -0.05 brings the
    // padlock out in front of the ring.
    MeshChild(ring, "Padlock", kit.padlock, build::Lit(vec4(0.95f, 0.75f, 0.2f, 1.0f)),
              vec3(0.0f, 0.0f, -0.05f), vec3(0.0f), vec3(0.32f));
    engine::GameObject* price = build::LabelChild(self, "m_GoldTxt", "", 0.42f, build::colors::Gold,
                                                  vec3(d * 0.5f + 0.12f, 0.22f, 0.0f), facing);
    build::LabelPlate(price, kit.quad, kit.plate, 4);
    build::BlobShadow(self, kit.quad, kit.shadow, glm::vec2(d + 0.45f, l + 0.45f), vec3(0.0f, 0.005f, 0.0f),
                      0.45f);

    // An empty icon map gives a null sprite; otherwise the map's first entry is used.
    auto sprite = kit.icons.empty() ? nullptr : kit.icons.begin()->second;
    engine::GameObject* icon = build::SpriteChild(self, "wareIcon", sprite, glm::vec2(0.7f), vec4(1.0f),
                                                  vec3(d * 0.5f + 0.12f, h + 0.45f, 0.0f), facing);
    // The icon shares the ring's spot, only 0.02 further forward, so showing both would overlap
    // them.
    icon->SetActive(false);

    // Eleven kinds in four looks make 44 displays per basket, so raising kPilePieces by one adds
    // 44 pieces to each basket.
    for (const TablewareModel& model : kit.tableware.All())
        AddPile(self, kit, model);
    self->AddComponent<BasketItem>();
    self->AddComponent<BasketTint>();
    self->AddComponent<PressPunch>();
    // The price label is passed by name, so this string must stay the same as the one given to
    // LabelChild above.
    LockFeel* feel =
        build::AddLockFeel(self, kit, "m_GoldTxt", &BasketItem::m_Islock, &BasketItem::m_basketData);
    // A basket is small on screen: its price flies further to be seen.
    feel->burstRise = vec3(0.0f, 1.4f, 0.0f);
    return root;
}

}  // namespace

void RegisterTemplates(engine::ResourceStore& resources, const Kit& kit) {
    const std::string folder(kSpawnFolder);
    // The path is the folder, a slash and the template's name, so the names in the tableware list
    // must stay distinct from each other and from the basket's.
    resources.RegisterTemplate(folder + "/" + std::string(kBasketTemplate), BasketTemplate(kit));
    for (const TablewareModel& model : kit.tableware.All())
        resources.RegisterTemplate(folder + "/" + std::string(model.name), PieceTemplate(kit, model));
}

}  // namespace content
