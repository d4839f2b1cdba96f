#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/build_util.h"
#include "content/clips.h"
#include "content/drawer_reason.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/lock_feel_build.h"
#include "content/piece_builder.h"
#include "content/press_punch.h"
#include "content/scene_parts.h"
#include "platform/animation.h"
#include "play/station_services.h"
#include "state/station_layout.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/drawer_item.h"
#include "stations/station_button.h"
#include "tables/cabinet_data.h"
#include "tables/cabinet_item.h"
#include "tables/tableware_data.h"
#include "tables/tableware_kinds.h"

namespace content {

namespace {

using build::MeshChild;
using build::Node;
using glm::vec3;
using glm::vec4;
namespace colors = build::colors;

constexpr Tableware kDrawerKinds[station_layout::kDrawers] = {
    Tableware::disc, Tableware::square,  Tableware::bowl, Tableware::compote,
    Tableware::cup,  Tableware::cutlery, Tableware::pan,  Tableware::spatula};

int SlotCount(Tableware kind) {
    switch (kind) {
        case Tableware::compote:
        case Tableware::pan:
            return 6;
        case Tableware::spatula:
            return 8;
        case Tableware::cutlery:
            return 12;
        default:
            return 10;
    }
}

// The pieces a slot of this kind can show, in child order: for cups and cutlery one variant per child,
// placed where the table's identifiers send them.
std::vector<const TablewareModel*> SlotModels(const Kit& kit, Tableware kind) {
    std::vector<const TablewareModel*> models;
    if (kind != Tableware::cup && kind != Tableware::cutlery) {
        for (const TablewareModel& m : kit.tableware.All())
            if (m.kind == kind) {
                models.push_back(&m);
                break;
            }
        return models;
    }
    const int children = kind == Tableware::cup ? 2 : 3;
    models.assign(children, nullptr);
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem()) {
        if (TablewareKindOfName(row.Name) != kind) continue;
        const int v = RestoredVariant(kind, row.DirtyID);
        if (v >= 0 && v < children && !models[v]) models[v] = kit.tableware.Find(row.Name);
    }
    // Without the table, the usual order of the pieces.
    const char* fallback[3] = {"刀", "勺", "叉"};
    const char* cups[2] = {"杯子", "高脚杯"};
    for (int i = 0; i < children; ++i)
        if (!models[i]) models[i] = kit.tableware.Find(kind == Tableware::cup ? cups[i] : fallback[i]);
    return models;
}

// The piece object of a slot: one renderer, or a node whose children are the variants.
engine::GameObject* SlotPiece(engine::GameObject* slot, const Kit& kit,
                              const std::vector<const TablewareModel*>& models, Tableware kind,
                              PieceLook look, float scale) {
    const std::string base =
        models.size() == 1 ? std::string(models[0]->name) : std::string(TablewareName(kind));
    const std::string name = look == PieceLook::Gold ? "金" + base : base;
    const auto& texture = look == PieceLook::Gold ? kit.textures.gold : kit.textures.clean;
    engine::GameObject* piece;
    if (models.size() == 1) {
        piece = AddPiece(slot, name, *models[0], look, texture, vec3(0.0f), vec3(0.0f), vec3(scale));
    } else {
        piece = Node(slot, name, vec3(0.0f), vec3(0.0f), vec3(scale));
        for (size_t i = 0; i < models.size(); ++i)
            AddPiece(piece, std::string(models[i]->name), *models[i], look, texture)->SetActive(i == 0);
    }
    piece->SetActive(false);
    return piece;
}

// As large as the cell lets the widest of the slot's pieces be, seen from above: a cup fills its cell and
// a knife runs the length of its own, so a player sees what was filed.
float SlotScale(const std::vector<const TablewareModel*>& models, float cellW, float cellD) {
    glm::vec2 footprint(0.1f);
    for (const TablewareModel* m : models)
        if (m) {
            const glm::vec3 e = m->mesh->GetBounds().Extents() * 2.0f;
            footprint = glm::max(footprint, glm::vec2(e.x, e.z));
        }
    return std::min(cellW * 0.9f / footprint.x, cellD * 0.9f / footprint.y);
}

std::shared_ptr<engine::Sprite> BarSprite() {
    auto tex = std::make_shared<engine::Texture>();
    tex->name = "FillBar";
    tex->width = tex->height = 2;
    tex->rgba.assign(16, 255);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "FillBar";
    sprite->texture = tex;
    sprite->rect = vec4(0, 0, 2, 2);
    sprite->pivot = glm::vec2(0.0f, 0.5f);  // grows to the right
    return sprite;
}

struct DrawerPlace {
    vec3 closed;
    vec3 open;
};

DrawerItem* BuildDrawer(const Kit& kit, engine::GameObject* drawers, int index, Tableware kind,
                        const DrawerPlace& place, const CabinetItem* row,
                        const std::shared_ptr<engine::Sprite>& bar, Cabint* cabinet) {
    const float w = layout::kDrawerWidth, h = layout::kDrawerHeight, d = layout::kDrawerDepth;
    engine::GameObject* drawer = Node(drawers, "Drawer" + std::to_string(index + 1), place.closed);
    // Presses and taps on the front panel belong to the drawer.
    build::AddBox(drawer, vec3(w, h, 0.3f), vec3(0.0f, 0.0f, -0.05f));
    const vec4 wood(0.8f, 0.6f, 0.38f, 1.0f);
    MeshChild(drawer, "Front", kit.softBox, build::Lit(wood), vec3(0.0f), vec3(0.0f), vec3(w, h, 0.12f));
    MeshChild(drawer, "Handle", kit.softBox, build::Lit(vec4(0.45f, 0.32f, 0.2f, 1.0f)),
              vec3(0.0f, h * 0.28f, -0.1f), vec3(0.0f), vec3(0.7f, 0.1f, 0.08f));
    // The tray behind the front: floor and walls, open at the top.
    engine::GameObject* tray = Node(drawer, "Tray", vec3(0.0f, -h * 0.35f, d * 0.5f));
    const vec4 inside(0.93f, 0.86f, 0.74f, 1.0f);
    MeshChild(tray, "Floor", kit.box, build::Lit(inside), vec3(0.0f), vec3(0.0f), vec3(w - 0.1f, 0.06f, d));
    MeshChild(tray, "Back", kit.box, build::Lit(wood * 0.9f), vec3(0.0f, 0.2f, d * 0.5f), vec3(0.0f),
              vec3(w - 0.1f, 0.4f, 0.06f));
    for (float s : {-1.0f, 1.0f})
        MeshChild(tray, s < 0 ? "SideL" : "SideR", kit.box, build::Lit(wood * 0.9f),
                  vec3(s * (w * 0.5f - 0.08f), 0.2f, 0.0f), vec3(0.0f), vec3(0.06f, 0.4f, d));
    // A small picture of the kind on the front.
    const std::vector<const TablewareModel*> models = SlotModels(kit, kind);
    if (!models.empty() && models[0]) {
        auto it = kit.icons.find(models[0]->name);
        if (it != kit.icons.end())
            build::SpriteChild(drawer, "KindIcon", it->second, glm::vec2(0.5f), vec4(1.0f),
                               vec3(-w * 0.38f, h * 0.18f, -0.08f));
    }

    auto* item = drawer->AddComponent<DrawerItem>();
    // Slots in rows across the tray, chained for cups and cutlery.
    const int count = SlotCount(kind);
    const int columns = (count + 1) / 2;
    const float cellW = (w - 0.3f) / columns, cellD = (d - 0.3f) / 2.0f;
    const float pieceScale = SlotScale(models, cellW, cellD);
    engine::GameObject* slots = Node(tray, "Slots", vec3(0.0f, 0.04f, 0.0f));
    std::vector<CabintItem*> made;
    for (int k = 0; k < count; ++k) {
        const int c = k % columns, r = k / columns;
        const vec3 at((c - (columns - 1) * 0.5f) * cellW, 0.0f, (r - 0.5f) * cellD);
        engine::GameObject* slot = Node(slots, "Slot" + std::to_string(k + 1), at);
        engine::GameObject* target = Node(slot, "m_collider");
        build::AddBox(target, vec3(cellW * 0.95f, 0.5f, cellD * 0.95f), vec3(0.0f, 0.2f, 0.0f));
        MeshChild(target, "Mark", kit.quad, build::Unlit(vec4(0.55f, 0.75f, 1.0f, 0.45f)),
                  vec3(0.0f, 0.01f, 0.0f), vec3(90.0f, 0.0f, 0.0f), vec3(cellW * 0.8f, cellD * 0.8f, 1.0f));
        engine::GameObject* normal = SlotPiece(slot, kit, models, kind, PieceLook::Normal, pieceScale);
        engine::GameObject* gold = SlotPiece(slot, kit, models, kind, PieceLook::Gold, pieceScale);
        auto* cell = slot->AddComponent<CabintItem>();
        cell->m_type = kind;
        cell->m_collider = target;
        cell->m_tableware = normal;
        cell->GoldWare = gold;
        cell->m_Drawer = item;
        made.push_back(cell);
    }
    if (kind == Tableware::cup || kind == Tableware::cutlery)
        for (size_t k = 0; k + 1 < made.size(); ++k)
            made[k]->m_NextItem = made[k + 1];
    for (CabintItem* cell : made)
        item->FirstObj.emplace_back(cell);

    // The lock: a ring with a padlock and the price under it.
    engine::GameObject* lock = Node(drawer, "lockObj", vec3(0.0f, 0.0f, -0.2f));
    MeshChild(lock, "Veil", kit.quad, build::Unlit(vec4(0.1f, 0.1f, 0.15f, 0.5f)), vec3(0.0f, 0.0f, 0.05f),
              vec3(0.0f), vec3(w, h, 1.0f));
    engine::GameObject* ring =
        build::RingChild(lock, "lockBar", kit.quad, 0.75f, colors::LockRing, 360.0f, vec3(0.35f, 0.1f, 0.0f));
    MeshChild(ring, "Padlock", kit.padlock, build::Lit(vec4(0.95f, 0.75f, 0.2f, 1.0f)),
              vec3(0.0f, 0.0f, -0.05f), vec3(0.0f), vec3(0.3f));
    const std::string price = row ? stations::ShortAmount(row->UnlockGold) : std::string();
    engine::GameObject* priceLabel =
        build::LabelChild(lock, "Price", price, 0.34f, colors::Gold, vec3(-0.45f, -0.2f, -0.04f));
    build::LabelPlate(priceLabel, kit.quad, kit.plate, 4);
    // Where the price stands once the drawer is for sale, until then what must come first: two lines on
    // a plate that stays inside the drawer's front, left of the lock ring.
    constexpr float kReasonWidth = 1.5f;
    engine::GameObject* reason =
        build::LabelChild(lock, "Reason", "", 0.18f, colors::White,
                          vec3(-w * 0.5f + 0.03f + kReasonWidth * 0.5f, -0.05f, -0.04f));
    build::LabelPlate(reason, kit.quad, kit.plate, 12)
        ->GetTransform()
        ->SetLocalScale(vec3(kReasonWidth, 0.42f, 1.0f));
    reason->SetActive(false);
    auto* words = drawer->AddComponent<DrawerReason>();
    words->quad = kit.quad;
    words->plate = kit.plate;
    drawer->AddComponent<PressPunch>();
    build::AddLockFeel(drawer, kit, "lockObj/Price", &DrawerItem::islock, &DrawerItem::m_itemData);

    // Fill bar and text along the bottom of the front; the text keeps left of the sell button, which
    // stands on the right when the drawer is full enough to sell.
    engine::GameObject* barRoot =
        Node(drawer, "SpaceBar", vec3(-layout::kFillBarWidth * 0.5f, -h * 0.33f, -0.1f));
    build::SpriteChild(barRoot, "Back", bar, glm::vec2(layout::kFillBarWidth, 0.14f),
                       vec4(0.25f, 0.2f, 0.15f, 0.8f), vec3(0.0f, 0.0f, 0.01f));
    engine::GameObject* fill =
        build::SpriteChild(barRoot, "spaceBar", bar, glm::vec2(0.0f, 0.14f), vec4(0.35f, 0.85f, 0.4f, 1.0f));
    // Ink, not white: an open drawer's front is light wood, on which white read at 2.3:1.
    engine::GameObject* text =
        build::LabelChild(drawer, "spaceText", "", 0.3f, colors::Ink, vec3(-w * 0.2f, -h * 0.12f, -0.1f));

    // The sell button: a green pill with "SELL" in white, pulsing for attention when shown, on the right
    // of the front. Its press area is taller than the pill, a finger's size (60 px in a 540-wide window),
    // and stops short of the drawer's centre, where a press opens the drawer.
    engine::GameObject* sell = Node(drawer, "SellBtn", vec3(w * 0.5f - 0.56f, 0.0f, -0.2f));
    MeshChild(sell, "Pill", kit.softBox, build::Lit(ui::colors::Green), vec3(0.0f, 0.14f, 0.0f), vec3(0.0f),
              vec3(1.0f, 0.56f, 0.12f));
    build::LabelChild(sell, "Text", "SELL", 0.34f, colors::White, vec3(0.0f, 0.14f, -0.08f));
    build::AddBox(sell, vec3(1.04f, h * 0.92f, 0.1f));
    auto* attention = sell->AddComponent<engine::Animator>();
    attention->AddState("Attention", clips::Attention(vec3(1.0f)));
    engine::Ref<DrawerItem> owner(item);
    sell->AddComponent<StationButton>([owner] {
        if (owner) owner->Sell();
    });
    sell->SetActive(false);

    item->ani = drawers;
    item->m_cabint = cabinet;
    item->SellBtn = sell;
    item->m_type = kind;
    item->lockBar = ring;
    item->lockObj = lock;
    item->spaceBar = fill;
    item->spaceText = text;
    return item;
}

}  // namespace

CabinetArea BuildCabinetArea(const Kit& kit) {
    CabinetArea area;
    area.root = MakeRoom("CabinetStation", kit,
                         {layout::kCabinetStation, vec4(0.78f, 0.72f, 0.66f, 1.0f), vec3(0.0f, -2.2f, 6.0f),
                          vec3(30.0f, 0.2f, 30.0f), vec4(0.93f, 0.89f, 0.82f, 1.0f), vec3(0.0f, 6.0f, 9.0f),
                          vec3(30.0f, 18.0f, 0.2f)});
    engine::GameObject* root = area.root.get();

    engine::GameObject* cabinetObj = Node(root, "Cabinet");
    auto* cabinet = cabinetObj->AddComponent<Cabint>();
    area.cabinet = cabinet;
    const float colW = layout::kDrawerColumn, rowH = layout::kDrawerRow, front = layout::kCabinetFront;
    const float width = 2.0f * colW + 0.3f, height = 4.0f * rowH + 0.3f;
    const float bottom = layout::kDrawerBottom - rowH * 0.5f - 0.15f;
    // The cabinet stands on a plinth down to the floor, with its shadow round the foot.
    constexpr float kFloorTop = -2.1f;
    const float frameZ = front + 0.08f + (layout::kDrawerDepth + 0.3f) * 0.5f;
    MeshChild(cabinetObj, "Plinth", kit.softBox, build::Lit(vec4(0.45f, 0.3f, 0.18f, 1.0f)),
              vec3(0.0f, (bottom + kFloorTop) * 0.5f, frameZ), vec3(0.0f),
              vec3(width - 0.3f, bottom - kFloorTop, layout::kDrawerDepth));
    build::BlobShadow(cabinetObj, kit.quad, kit.shadow, glm::vec2(width * 1.2f, layout::kDrawerDepth + 1.4f),
                      vec3(0.0f, kFloorTop + 0.01f, frameZ), 0.5f);
    MeshChild(cabinetObj, "Frame", kit.softBox, build::Lit(vec4(0.6f, 0.42f, 0.26f, 1.0f)),
              vec3(0.0f, bottom + height * 0.5f, front + 0.08f + (layout::kDrawerDepth + 0.3f) * 0.5f),
              vec3(0.0f), vec3(width, height, layout::kDrawerDepth + 0.3f));
    // Two doors hinged on the outer edges; they swing open when the scene starts.
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        engine::GameObject* hinge = Node(cabinetObj, s == 0 ? "DoorL" : "DoorR",
                                         vec3(side * width * 0.5f, bottom + height * 0.5f, front - 0.2f));
        MeshChild(hinge, "Panel", kit.softBox, build::Lit(vec4(0.7f, 0.5f, 0.32f, 1.0f)),
                  vec3(-side * width * 0.25f, 0.0f, 0.0f), vec3(0.0f), vec3(width * 0.5f, height, 0.1f));
    }
    auto* doors = cabinetObj->AddComponent<engine::Animator>();
    doors->AddState("柜子开门", clips::CabinetDoorsOpen());

    engine::GameObject* drawers = Node(cabinetObj, "Drawers");
    auto* drawerAni = drawers->AddComponent<engine::Animator>();
    const auto bar = BarSprite();
    // Every open drawer comes forwards to the middle of the view, tipped up so its tray faces the camera.
    const vec3 openAt(0.0f, layout::kDrawerBottom + 0.55f * rowH, front - 4.5f);
    // While a drawer is out, a veil with a collider of its own (and no handler) lies over the closed ones:
    // they do nothing then, and a press on them is caught by the veil instead of going through to them.
    // Nearer to the camera than the frame, it is a little smaller to lie within the frame's face.
    const float veil = 0.92f;
    engine::GameObject* shade =
        MeshChild(drawers, "Shade", kit.quad, build::Unlit(vec4(0.1f, 0.08f, 0.06f, 0.3f)),
                  vec3(0.0f, bottom + height * 0.5f, front - 0.6f), vec3(0.0f),
                  vec3(width * veil, height * veil, 1.0f));
    build::AddBox(shade, vec3(1.0f, 1.0f, 0.05f));
    shade->SetActive(false);
    const std::vector<CabinetItem>& rows = CabinetData::Instance().GetAllItem();
    for (int i = 0; i < station_layout::kDrawers; ++i) {
        const int column = i % 2, rowIndex = 3 - i / 2;  // the first drawers at the top
        const vec3 closed((column - 0.5f) * colW, layout::kDrawerBottom + rowIndex * rowH, front);
        const CabinetItem* row = nullptr;
        for (const CabinetItem& r : rows)
            if (r.Type == TablewareName(kDrawerKinds[i])) row = &r;
        DrawerItem* drawer =
            BuildDrawer(kit, drawers, i, kDrawerKinds[i], {closed, openAt}, row, bar, cabinet);
        const std::string name = drawer->GetGameObject()->Name();
        drawerAni->AddState(name, clips::DrawerOpen(name, closed, openAt, -80.0f, {shade->Name()}));
        cabinet->Drawers.emplace_back(drawer);
    }
    cabinet->m_CabintAni = cabinetObj;
    cabinet->DrawerAni = drawers;
    return area;
}

}  // namespace content
