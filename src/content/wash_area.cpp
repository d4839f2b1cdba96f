#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/build_util.h"
#include "content/clips.h"
#include "content/done_badge.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/lock_feel_build.h"
#include "content/piece_builder.h"
#include "content/pixel_canvas.h"
#include "content/press_punch.h"
#include "content/scene_parts.h"
#include "content/wash_feel.h"
#include "content/washer_colors.h"
#include "platform/animation.h"
#include "platform/mesh.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "state/station_layout.h"
#include "stations/dishwasher_item.h"
#include "stations/washer_machine.h"
#include "tables/washer_data.h"
#include "tables/washer_item.h"

namespace content {

namespace {

using build::MeshChild;
using build::Node;
using glm::vec3;
using glm::vec4;
namespace colors = build::colors;

constexpr float kDoorOpenAngle = -85.0f;  // the door falls forwards, towards the camera

// The washer's shell: back, sides, top and bottom, open at the front.
std::shared_ptr<engine::Mesh> ShellMesh(const Kit& kit) {
    const vec3 size = layout::kWasherSize;
    auto mesh = std::make_shared<engine::Mesh>();
    auto part = [&](vec3 extent, vec3 at) {
        mesh->Append(*kit.softBox, glm::scale(glm::translate(glm::mat4(1.0f), at), extent));
    };
    const float t = 0.1f;
    part({size.x, size.y, t}, {0.0f, 0.0f, size.z * 0.5f - t * 0.5f});
    part({t, size.y, size.z}, {-size.x * 0.5f + t * 0.5f, 0.0f, 0.0f});
    part({t, size.y, size.z}, {size.x * 0.5f - t * 0.5f, 0.0f, 0.0f});
    part({size.x, t * 1.5f, size.z}, {0.0f, -size.y * 0.5f + t * 0.75f, 0.0f});
    part({size.x, t, size.z}, {0.0f, size.y * 0.5f - t * 0.5f, 0.0f});
    mesh->RecalculateBounds();
    return mesh;
}

struct WasherClips {
    explicit WasherClips(const Kit& kit) : shell(ShellMesh(kit)) {}
    std::shared_ptr<engine::Mesh> shell;
    clips::ClipPtr open = clips::DoorOpen(kDoorOpenAngle);
    clips::ClipPtr close = clips::DoorClose(kDoorOpenAngle);
    clips::ClipPtr error = clips::WasherError();
    clips::ClipPtr wrench = clips::WrenchSwing();
};

DishwasherItem* BuildWasher(const Kit& kit, const WasherClips& wc, engine::GameObject* parent, int index,
                            const WasherItem* row, engine::GameObject* disinBasketParent) {
    const vec3 size = layout::kWasherSize;
    const int column = station_layout::kWasherCells[index].column;
    const int rowIndex = station_layout::kWasherCells[index].row;
    const vec3 at((column - 1) * layout::kWasherColumn, (rowIndex - 0.5f) * layout::kWasherRow, 0.0f);
    engine::GameObject* washer = Node(parent, "Washer" + std::to_string(index + 1), at);
    build::AddBox(washer, size, vec3(0.0f));
    const vec4 accent = WasherAccent(row ? row->Color() : WasherColor::Ordinary);

    // The cabinet: an open-fronted shell (so a load inside shows when the door is open), a dark back and
    // a control strip on top.
    engine::GameObject* body = Node(washer, "Body");
    MeshChild(body, "Shell", wc.shell, build::Lit(vec4(0.9f, 0.92f, 0.95f, 1.0f)));
    MeshChild(body, "Panel", kit.softBox, build::Lit(accent), vec3(0.0f, size.y * 0.5f - 0.17f, -0.05f),
              vec3(0.0f), vec3(size.x * 0.98f, 0.34f, size.z));
    MeshChild(body, "Interior", kit.box, build::Lit(vec4(0.2f, 0.24f, 0.3f, 1.0f)),
              vec3(0.0f, -0.12f, size.z * 0.5f - 0.1f), vec3(0.0f),
              vec3(size.x * 0.86f, size.y * 0.66f, 0.04f));
    MeshChild(body, "Rack", kit.box, build::Lit(vec4(0.55f, 0.6f, 0.68f, 1.0f)), vec3(0.0f, -0.62f, 0.0f),
              vec3(0.0f), vec3(size.x * 0.8f, 0.04f, size.z * 0.8f));
    engine::GameObject* errorLight = MeshChild(
        body, "ErrorLight", kit.sphere, build::Unlit(colors::Danger),
        vec3(size.x * 0.36f, size.y * 0.5f - 0.17f, -size.z * 0.5f - 0.07f), vec3(0.0f), vec3(0.14f));
    errorLight->SetActive(false);

    // The load lands on the rack, in front of the interior; the pile keeps its basket scale here.
    engine::GameObject* target =
        Node(washer, "moveTarget", vec3(0.0f, -0.6f, -0.35f), vec3(0.0f, 0.0f, 0.0f), vec3(0.55f));
    engine::GameObject* water =
        MeshChild(washer, "Water", kit.box, build::Unlit(vec4(0.45f, 0.7f, 1.0f, 0.35f)),
                  vec3(0.0f, -0.3f, 0.0f), vec3(0.0f), vec3(size.x * 0.8f, 0.6f, 0.8f));

    // The door hinges on the bottom front edge; closed it covers the opening.
    engine::GameObject* door =
        Node(washer, "Door", vec3(0.0f, -size.y * 0.5f + 0.08f, -size.z * 0.5f - 0.02f));
    MeshChild(door, "DoorPanel", kit.softBox, build::Lit(vec4(0.82f, 0.85f, 0.9f, 1.0f)),
              vec3(0.0f, size.y * 0.33f, 0.0f), vec3(0.0f), vec3(size.x * 0.9f, size.y * 0.66f, 0.06f));
    MeshChild(door, "Handle", kit.softBox, build::Lit(accent), vec3(0.0f, size.y * 0.6f, -0.05f), vec3(0.0f),
              vec3(size.x * 0.5f, 0.07f, 0.06f));
    MeshChild(door, "Window", kit.quad, build::Unlit(vec4(0.2f, 0.34f, 0.5f, 1.0f)),
              vec3(0.0f, size.y * 0.33f, -0.035f), vec3(0.0f), vec3(size.x * 0.55f, size.y * 0.3f, 1.0f));
    // Behind the glass while a load washes: water swirling round and bubbles rising.
    engine::GameObject* drum = Node(door, "Drum", vec3(0.0f, size.y * 0.33f, -0.04f));
    MeshChild(drum, "Swirl", kit.star, build::Unlit(vec4(0.55f, 0.85f, 1.0f, 0.75f)), vec3(0.0f), vec3(0.0f),
              vec3(size.y * 0.28f));
    for (int b = 0; b < 6; ++b)
        MeshChild(drum, "Bubble" + std::to_string(b + 1), kit.sphere,
                  build::Unlit(vec4(0.92f, 0.98f, 1.0f, 0.85f)), vec3(0.0f), vec3(0.0f),
                  vec3(0.05f + 0.018f * static_cast<float>(b % 3)));
    drum->SetActive(false);

    const float front = -size.z * 0.5f - 0.12f;
    // The wash's ring stands large on the closed door, round the window, to be read from across the room.
    engine::GameObject* useBar =
        build::RingChild(washer, "useBar", kit.quad, size.x * 0.82f, colors::Progress, 0.0f,
                         vec3(0.0f, -size.y * 0.5f + 0.08f + size.y * 0.33f, front));
    useBar->GetComponent<engine::MeshRenderer>()->materials[0]->SetFloat("_Inner", 0.34f);
    useBar->SetActive(false);
    engine::GameObject* lockObj = Node(washer, "lockObj");
    MeshChild(lockObj, "Veil", kit.quad, build::Unlit(vec4(0.1f, 0.12f, 0.18f, 0.55f)),
              vec3(0.0f, 0.0f, front - 0.02f), vec3(0.0f), vec3(size.x, size.y, 1.0f));
    MeshChild(lockObj, "Padlock", kit.padlock, build::Lit(vec4(0.95f, 0.75f, 0.2f, 1.0f)),
              vec3(0.0f, 0.12f, front - 0.1f), vec3(0.0f), vec3(0.32f));
    engine::GameObject* lockBar = build::RingChild(washer, "lockBar", kit.quad, 0.75f, colors::LockRing,
                                                   360.0f, vec3(0.0f, 0.12f, front - 0.05f));
    const std::string price = row ? stations::ShortAmount(row->UnlockGold) : std::string();
    engine::GameObject* goldTxt =
        build::LabelChild(washer, "m_GoldTxt", price, 0.34f, colors::Gold, vec3(0.0f, -0.45f, front - 0.06f));
    build::LabelPlate(goldTxt, kit.quad, kit.plate, 4);

    // The breakdown sign hangs high on the front, clear of the open door, with the repair price large in
    // white on deep red and smoke rising over the machine.
    engine::GameObject* broken = Node(washer, "BrokenEffect", vec3(0.0f, 0.3f, front - 0.25f));
    MeshChild(broken, "Warning", kit.cylinder, build::Unlit(colors::DangerDeep), vec3(0.0f),
              vec3(90.0f, 0.0f, 0.0f), vec3(1.0f, 0.04f, 1.0f));
    MeshChild(broken, "Rim", kit.torus, build::Unlit(colors::White), vec3(0.0f, 0.0f, -0.03f),
              vec3(90.0f, 0.0f, 0.0f), vec3(0.98f));
    MeshChild(broken, "Wrench", kit.wrench, build::Lit(vec4(0.95f, 0.95f, 1.0f, 1.0f)),
              vec3(0.0f, 0.17f, -0.06f), vec3(0.0f, 0.0f, 45.0f), vec3(0.42f));
    build::LabelChild(broken, "m_BrokenTxt", "", 0.34f, colors::White, vec3(0.0f, -0.2f, -0.07f));
    engine::GameObject* fumes = Node(broken, "Fumes", vec3(0.0f, size.y * 0.5f - 0.1f, 0.6f));
    build::Puffs(fumes, kit.sphere, vec4(0.25f, 0.25f, 0.28f, 0.6f), 0.5f, 0.32f, 0.3f);
    broken->SetActive(false);

    // A finished wash: the tick in the top corner of the opening, over the clean load.
    BuildDoneBadge(washer, kit, vec3(size.x * 0.28f, 0.2f, front - 0.3f), vec3(0.0f), 0.46f);

    engine::GameObject* repair = Node(washer, "RepairEffect", vec3(0.0f, size.y * 0.5f + 0.3f, front));
    MeshChild(repair, "Wrench", kit.wrench, build::Lit(vec4(0.75f, 0.78f, 0.85f, 1.0f)), vec3(0.0f),
              vec3(0.0f), vec3(0.6f));
    auto* wrenchAni = repair->AddComponent<engine::Animator>();
    wrenchAni->AddState("扳手动画", wc.wrench);

    auto* animator = washer->AddComponent<engine::Animator>();
    animator->AddState("新洗碗机开门", wc.open);
    animator->AddState("新洗碗机关门", wc.close);
    animator->AddState("新洗碗机错误", wc.error);

    auto* item = washer->AddComponent<DishwasherItem>();
    item->ani = washer;
    item->lockBar = lockBar;
    item->useBar = useBar;
    item->m_GoldTxt = goldTxt;
    item->lockObj = lockObj;
    item->moveTarget = target;
    item->Water = water;
    item->BrokenEffect = broken;
    item->m_BrokenTxt = broken->Find("m_BrokenTxt");
    item->RepairEffect = repair;
    item->RepairAni = repair;
    item->disinBasketParent = disinBasketParent;
    auto* feel = washer->AddComponent<WashFeel>();
    feel->quad = kit.quad;
    feel->plate = kit.plate;
    washer->AddComponent<PressPunch>();
    build::AddLockFeel(washer, kit, "m_GoldTxt", &DishwasherItem::m_Islock, &DishwasherItem::m_ItemData);
    return item;
}

std::shared_ptr<engine::Texture> TileTexture() {
    constexpr int kTile = 16;
    PixelCanvas canvas(kTile * 16, kTile * 4, vec4(0.84f, 0.86f, 0.88f, 1.0f));  // the grout
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 16; ++tx) {
            // Glazed tiles in two close tones, so the wall has a rhythm without shouting.
            const bool light = (tx + ty) % 2 == 0;
            const vec4 tile = light ? vec4(1.0f, 0.99f, 0.96f, 1.0f) : vec4(0.9f, 0.95f, 1.0f, 1.0f);
            canvas.FillRect(glm::vec2(tx * kTile + 1, ty * kTile + 1),
                            glm::vec2((tx + 1) * kTile - 1, (ty + 1) * kTile - 1), tile, 2.0f);
        }
    return canvas.ToTexture("WallTiles");
}

// The wall behind the washers: a tiled splashback, and a shelf of clean plates and cups under the window,
// so the top of the view is a room and not a blank wall while only the first washers stand.
void AddBacksplash(const Kit& kit, engine::GameObject* root) {
    MeshChild(root, "Tiles", kit.quad, build::Lit(vec4(1.0f), TileTexture()), vec3(-1.1f, 1.4f, 15.88f),
              vec3(0.0f), vec3(16.0f, 4.0f, 1.0f));
    engine::GameObject* shelf = Node(root, "Shelf", vec3(-1.1f, 3.45f, 15.4f));
    MeshChild(shelf, "Board", kit.softBox, build::Lit(vec4(0.7f, 0.52f, 0.34f, 1.0f)), vec3(0.0f), vec3(0.0f),
              vec3(7.0f, 0.16f, 0.9f));
    struct Item {
        const char* name;
        float x;
        int stack;
    };
    const Item items[] = {{"圆盘子", -2.6f, 4}, {"碗", -1.5f, 3},    {"杯子", -0.6f, 1}, {"杯子", 0.0f, 1},
                          {"高脚杯", 0.7f, 1},  {"方盘子", 1.7f, 3}, {"大盆", 2.8f, 2}};
    // One mesh for the whole display: it is scenery, and one draw costs less than twenty on a software
    // renderer.
    auto display = std::make_shared<engine::Mesh>();
    for (const Item& item : items) {
        const TablewareModel* model = kit.tableware.Find(item.name);
        if (!model) continue;
        for (int k = 0; k < item.stack; ++k) {
            vec3 position, euler;
            PilePose(*model, k, position, euler);
            const glm::mat4 at =
                glm::translate(glm::mat4(1.0f), vec3(item.x, 0.08f + position.y * 1.6f, 0.0f));
            display->Append(*model->mesh,
                            glm::scale(glm::rotate(at, glm::radians(euler.y), vec3(0, 1, 0)), vec3(1.6f)));
        }
    }
    display->RecalculateBounds();
    MeshChild(shelf, "Display", display, build::Lit(vec4(1.0f), kit.textures.clean));
}

}  // namespace

WashArea BuildWashArea(const Kit& kit, engine::GameObject* disinBasketParent) {
    WashArea area;
    area.root = MakeRoom(
        "WashArea", kit,
        {vec3(0.0f), vec4(0.72f, 0.78f, 0.84f, 1.0f), vec3(-1.1f, -3.0f, 8.0f), vec3(30.0f, 0.2f, 30.0f),
         vec4(0.86f, 0.9f, 0.94f, 1.0f), vec3(-1.1f, 6.0f, 16.0f), vec3(30.0f, 20.0f, 0.2f)});
    engine::GameObject* root = area.root.get();
    // A window over the washers lets daylight into the scullery.
    engine::GameObject* window = Node(root, "Window", vec3(-1.1f, 5.7f, 15.8f));
    MeshChild(window, "Frame", kit.softBox, build::Lit(vec4(0.95f, 0.96f, 0.98f, 1.0f)), vec3(0.0f),
              vec3(0.0f), vec3(6.4f, 3.4f, 0.2f));
    MeshChild(window, "Sky", kit.quad, build::Unlit(vec4(0.62f, 0.82f, 1.0f, 1.0f)), vec3(0.0f, 0.0f, -0.12f),
              vec3(0.0f), vec3(6.0f, 3.0f, 1.0f));
    MeshChild(window, "Bar", kit.box, build::Lit(vec4(0.95f, 0.96f, 0.98f, 1.0f)), vec3(0.0f, 0.0f, -0.15f),
              vec3(0.0f), vec3(0.2f, 3.0f, 0.1f));
    MeshChild(window, "Sill", kit.softBox, build::Lit(vec4(0.7f, 0.74f, 0.8f, 1.0f)),
              vec3(0.0f, -1.8f, -0.3f), vec3(0.0f), vec3(6.8f, 0.25f, 0.6f));
    AddBacksplash(kit, root);
    MeshChild(root, "Counter", kit.box, build::Lit(vec4(0.55f, 0.62f, 0.7f, 1.0f)), vec3(-1.1f, -2.4f, 0.5f),
              vec3(0.0f), vec3(12.0f, 1.0f, 2.2f));

    // The dishwasher row: GameManager gives this node its scale and position for the number of places.
    const station_layout::RowPose start = station_layout::WasherRowPose(GameData::StartWasherNum);
    engine::GameObject* washers = Node(root, "Washers", start.position, vec3(0.0f), start.scale);
    area.washerParent = washers;
    auto* machine = washers->AddComponent<WasherMachine>();
    const WasherClips wc(kit);
    const std::vector<WasherItem>& rows = WasherData::Instance().GetAllItem();
    for (int i = 0; i < station_layout::kDishwashers; ++i) {
        const WasherItem* row = i < static_cast<int>(rows.size()) ? &rows[i] : nullptr;
        machine->Washers.emplace_back(BuildWasher(kit, wc, washers, i, row, disinBasketParent));
    }
    // The covers of the wash channel between the rows of washers, shown as the rows fill up. The first
    // row has only two washers until the fifth place opens, so the first cover spans two columns and its
    // third-column piece comes with the fifth washer (the first of that column).
    const vec4 lid(0.6f, 0.66f, 0.74f, 1.0f);
    const float thickness = layout::kWasherRow - layout::kWasherSize.y - 0.04f;
    const float depth = layout::kWasherSize.z + 0.1f;
    const float threeColumns = 2.0f * layout::kWasherColumn + layout::kWasherSize.x + 0.1f;
    const float twoColumns = threeColumns - layout::kWasherColumn;
    engine::GameObject* lid0 = MeshChild(washers, "ChannelLid1", kit.softBox, build::Lit(lid),
                                         vec3(-layout::kWasherColumn * 0.5f, 0.0f, 0.0f), vec3(0.0f),
                                         vec3(twoColumns, thickness, depth));
    engine::GameObject* fifth = machine->Washers[4]->GetGameObject();
    const float pieceX = (threeColumns - layout::kWasherColumn) * 0.5f - layout::kWasherColumn;
    MeshChild(fifth, "ChannelLid", kit.softBox, build::Lit(lid),
              vec3(pieceX, layout::kWasherRow * 0.5f, 0.0f), vec3(0.0f),
              vec3(layout::kWasherColumn, thickness, depth));
    engine::GameObject* lid1 =
        MeshChild(washers, "ChannelLid2", kit.softBox, build::Lit(lid), vec3(0.0f, layout::kWasherRow, 0.0f),
                  vec3(0.0f), vec3(threeColumns, thickness, depth));
    machine->ChannelLid = {lid0, lid1};

    area.disinBtn = Node(root, "DisinBtn", layout::kDisinBtn);
    return area;
}

}  // namespace content
