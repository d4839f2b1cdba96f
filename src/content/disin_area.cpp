#include <string>

#include "content/build_util.h"
#include "content/clips.h"
#include "content/done_badge.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/lock_feel_build.h"
#include "content/port_feel.h"
#include "content/press_punch.h"
#include "content/scene_parts.h"
#include "platform/animation.h"
#include "platform/tween_animation.h"
#include "play/station_services.h"
#include "state/station_layout.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/station_button.h"
#include "stations/sterilizer_item.h"
#include "tables/disin_data.h"

namespace content {

namespace {

using build::MeshChild;
using build::Node;
using glm::vec3;
using glm::vec4;
namespace colors = build::colors;

// Rings and labels on the machines' tops lean back to face the camera above.
constexpr vec3 kFaceUp(70.0f, 0.0f, 0.0f);

SterilizerItem* BuildPort(const Kit& kit, engine::GameObject* machine, int index, float x, float top) {
    engine::GameObject* port =
        Node(machine, "Port" + std::to_string(index + 1), vec3(x, top, 0.0f), vec3(0.0f), vec3(0.62f));
    build::AddBox(port, vec3(0.95f, 0.8f, 1.6f), vec3(0.0f, 0.3f, 0.0f));
    // The ring is the port's first child: its renderer carries "_Angle".
    build::RingChild(port, "Ring", kit.quad, 0.9f, colors::Progress, 0.0f, vec3(0.0f, 0.02f, 0.0f),
                     vec3(90.0f, 0.0f, 0.0f));
    MeshChild(port, "Pad", kit.cylinder, build::Lit(vec4(0.78f, 0.84f, 0.92f, 1.0f)),
              vec3(0.0f, -0.03f, 0.0f), vec3(0.0f), vec3(0.85f, 0.05f, 0.85f));

    engine::GameObject* smoke = Node(port, "SmokeObj", vec3(0.0f, 0.35f, 0.0f));
    build::Puffs(smoke, kit.sphere, vec4(0.92f, 0.96f, 1.0f, 0.55f), 0.35f, 0.28f, 0.2f);
    build::BlobShadow(port, kit.quad, kit.shadow, glm::vec2(0.9f), vec3(0.0f, -0.005f, 0.0f), 0.25f);

    // The breakdown: a big red warning with the countdown, standing up over the port, smoking.
    engine::GameObject* broken =
        Node(port, "BrokenObj", vec3(0.0f, 1.05f, -0.2f), kFaceUp - vec3(50.0f, 0, 0));
    // As wide as a port's pitch, so that the warnings of two broken neighbours stand side by side.
    MeshChild(broken, "Warning", kit.cylinder, build::Unlit(colors::DangerDeep), vec3(0.0f),
              vec3(90.0f, 0.0f, 0.0f), vec3(1.0f, 0.05f, 1.0f));
    MeshChild(broken, "Rim", kit.torus, build::Unlit(colors::White), vec3(0.0f, 0.0f, -0.03f),
              vec3(90.0f, 0.0f, 0.0f), vec3(0.97f));
    build::LabelChild(broken, "Countdown", "10", 0.8f, colors::White, vec3(0.0f, -0.02f, -0.06f));
    engine::GameObject* fumes = Node(broken, "Fumes", vec3(0.0f, 0.55f, 0.2f));
    build::Puffs(fumes, kit.sphere, vec4(0.25f, 0.25f, 0.28f, 0.6f), 0.7f, 0.3f, 0.25f);

    // A finished piece: the tick stands up beside it, leaning to the camera like the warning.
    BuildDoneBadge(port, kit, vec3(0.36f, 0.85f, -0.2f), kFaceUp - vec3(50.0f, 0, 0), 0.75f);

    auto* feel = port->AddComponent<PortFeel>();
    feel->quad = kit.quad;
    feel->plate = kit.plate;
    port->AddComponent<PressPunch>();
    auto* item = port->AddComponent<SterilizerItem>();
    item->SmokeObj = smoke;
    item->BrokenObj = broken;
    return item;
}

DisinfectionItem* BuildMachine(const Kit& kit, engine::GameObject* parent, int index, vec3 at,
                               const DisinItem* row) {
    const float w = layout::kMachineWidth, top = at.y;
    engine::GameObject* machine = Node(parent, "Machine" + std::to_string(index + 1), vec3(at.x, 0.0f, at.z));
    const vec4 steel(0.82f, 0.86f, 0.92f, 1.0f);
    MeshChild(machine, "Body", kit.softBox, build::Lit(steel), vec3(0.0f, top * 0.5f, 0.0f), vec3(0.0f),
              vec3(w, top, 1.8f));
    build::BlobShadow(machine, kit.quad, kit.shadow, glm::vec2(w * 1.25f, 2.4f), vec3(0.0f, -0.89f, 0.0f),
                      0.45f);
    MeshChild(machine, "Stripe", kit.box, build::Lit(vec4(0.45f, 0.4f, 0.85f, 1.0f)),
              vec3(0.0f, top - 0.25f, -0.91f), vec3(0.0f), vec3(w * 0.96f, 0.12f, 0.02f));

    auto* item = machine->AddComponent<DisinfectionItem>();
    for (int p = 0; p < station_layout::kPortsPerMachine; ++p) {
        const float x = (p - (station_layout::kPortsPerMachine - 1) * 0.5f) * layout::kPortSpacing;
        item->Sterilizers.emplace_back(BuildPort(kit, machine, p, x, top + 0.01f));
    }

    // The lock display stands over the ports and catches the presses that buy the machine.
    engine::GameObject* lock =
        Node(machine, "m_Lock", vec3(0.0f, top + 0.55f, -0.3f), kFaceUp - vec3(30.0f, 0, 0));
    // The ring grows to twice its size while held: it stands left of the middle and the price right of
    // it, so the grown ring never covers the number. It and its backing stand clear of the disc's face (at
    // -0.02), which would otherwise break through them in specks.
    constexpr float kRingX = -0.45f;
    build::RingChild(lock, "ProgressBar", kit.quad, 0.8f, colors::LockRing, 360.0f,
                     vec3(kRingX, 0.1f, -0.05f));
    engine::GameObject* base = Node(lock, "锁底", vec3(kRingX, 0.1f, 0.0f));
    MeshChild(base, "Disc", kit.cylinder, build::Lit(vec4(0.25f, 0.28f, 0.35f, 1.0f)), vec3(0.0f),
              vec3(90.0f, 0.0f, 0.0f), vec3(0.72f, 0.04f, 0.72f));
    MeshChild(base, "Padlock", kit.padlock, build::Lit(vec4(0.95f, 0.75f, 0.2f, 1.0f)),
              vec3(0.0f, 0.0f, -0.08f), vec3(0.0f), vec3(0.35f));
    MeshChild(lock, "Veil", kit.quad, build::Unlit(vec4(0.1f, 0.12f, 0.18f, 0.5f)), vec3(0.0f, -0.1f, 0.3f),
              vec3(0.0f), vec3(w, 1.3f, 1.0f));
    build::AddBox(lock, vec3(w, 1.4f, 0.6f), vec3(0.0f, -0.1f, 0.3f));
    const std::string price = row ? stations::ShortAmount(row->UnlockGold) : std::string();
    engine::GameObject* label =
        build::LabelChild(lock, "m_GoldNum", price, 0.38f, colors::Gold, vec3(0.72f, 0.1f, -0.1f));
    build::LabelPlate(label, kit.quad, kit.plate, 4);
    build::AddLockFeel(machine, kit, "m_Lock/m_GoldNum", &DisinfectionItem::m_Islock,
                       &DisinfectionItem::m_ItemData);
    machine->AddComponent<PressPunch>();
    item->m_Lock = lock;
    item->m_GoldNum = label;
    return item;
}

engine::GameObject* ArrowButton(const Kit& kit, engine::GameObject* parent, std::string name, vec3 at,
                                bool right, std::function<void()> action) {
    engine::GameObject* button = Node(parent, std::move(name), at, vec3(-20.0f, 0.0f, 0.0f), vec3(0.8f));
    MeshChild(button, "Disc", kit.cylinder, build::Lit(vec4(0.3f, 0.5f, 0.95f, 1.0f)),
              vec3(0.0f, 0.0f, 0.05f), vec3(90.0f, 0.0f, 0.0f), vec3(0.9f, 0.1f, 0.9f));
    MeshChild(button, "Arrow", kit.arrow, build::Unlit(colors::White), vec3(0.0f, 0.0f, -0.04f),
              vec3(0.0f, 0.0f, right ? 0.0f : 180.0f), vec3(0.6f));
    build::AddBox(button, vec3(1.0f, 1.0f, 0.3f));
    button->AddComponent<StationButton>(std::move(action));
    return button;
}

// The name of each half of the area on its wall, "Room 1" and "Room 2", with two page dots, the one of its
// half in Blue, the other Slate. The signs ride with the machines, so the one in view names the room shown.
// Shown only while the arrows are, that is while there is a second room to go to.
class RoomSign : public engine::Cloneable<RoomSign> {
public:
    engine::Ref<DisinMachine> machines;

    void Update() override {
        const DisinMachine* m = machines.Get();
        const bool shown =
            m && ((m->rightBtn && m->rightBtn->ActiveSelf()) || (m->leftBtn && m->leftBtn->ActiveSelf()));
        for (int i = 0; i < GetGameObject()->ChildCount(); ++i)
            if (GetGameObject()->Child(i)->ActiveSelf() != shown) GetGameObject()->Child(i)->SetActive(shown);
    }
};

void AddRoomSign(const Kit& kit, engine::GameObject* group, DisinMachine* machines, int half) {
    engine::GameObject* sign =
        Node(group, "RoomSign" + std::to_string(half + 1), vec3(half * layout::kSecondHalf, 5.25f, 5.0f));
    engine::GameObject* name = build::LabelChild(sign, "Name", "Room " + std::to_string(half + 1), 0.42f,
                                                 colors::White, vec3(0.0f, 0.12f, 0.0f));
    build::LabelPlate(name, kit.quad, kit.plate, 6);
    for (int dot = 0; dot < 2; ++dot) {
        const vec4 color = dot == half ? ui::colors::Blue : ui::colors::Gray;
        MeshChild(sign, "Dot" + std::to_string(dot + 1), kit.cylinder, build::Unlit(color),
                  vec3((dot - 0.5f) * 0.34f, -0.32f, 0.0f), vec3(90.0f, 0.0f, 0.0f),
                  vec3(0.18f, 0.02f, 0.18f));
    }
    sign->AddComponent<RoomSign>()->machines = engine::Ref<DisinMachine>(machines);
}

}  // namespace

DisinArea BuildDisinArea(const Kit& kit) {
    DisinArea area;
    area.root = MakeRoom("DisinStation", kit,
                         {layout::kDisinStation, vec4(0.7f, 0.74f, 0.86f, 1.0f), vec3(5.0f, -1.0f, 6.0f),
                          vec3(40.0f, 0.2f, 30.0f), vec4(0.84f, 0.86f, 0.95f, 1.0f), vec3(5.0f, 6.0f, 9.0f),
                          vec3(40.0f, 16.0f, 0.2f)});
    engine::GameObject* root = area.root.get();

    engine::GameObject* group = Node(root, "DisinMachine");
    auto* disin = group->AddComponent<DisinMachine>();
    const std::vector<DisinItem>& rows = DisinData::Instance().GetAllItem();
    // Lines of two machines side by side; each half of the area holds a front and a back line.
    for (int i = 0; i < station_layout::kDisinMachines; ++i) {
        const int line = i / 2, half = line / 2;
        const glm::vec2 tier = line % 2 == 0 ? layout::kLineFront : layout::kLineBack;
        const float side = (i % 2 == 0 ? -0.5f : 0.5f) * (layout::kMachineWidth + layout::kMachineGap);
        const vec3 at(half * layout::kSecondHalf + side, tier.x, tier.y);
        const DisinItem* row = i < static_cast<int>(rows.size()) ? &rows[i] : nullptr;
        disin->DisinMachines.emplace_back(BuildMachine(kit, group, i, at, row));
        if (i % 2 == 1) {
            // The line's effect: a violet lamp over its ports.
            engine::GameObject* effect = Node(group, "DisinEffect" + std::to_string(line + 1),
                                              vec3(half * layout::kSecondHalf, tier.x + 1.6f, tier.y + 0.3f));
            MeshChild(effect, "Lamp", kit.softBox, build::Lit(vec4(0.35f, 0.35f, 0.45f, 1.0f)), vec3(0.0f),
                      vec3(0.0f), vec3(2.0f * layout::kMachineWidth, 0.14f, 0.3f));
            MeshChild(effect, "Glow", kit.box, build::Unlit(vec4(0.7f, 0.5f, 1.0f, 0.9f)),
                      vec3(0.0f, -0.09f, 0.0f), vec3(0.0f),
                      vec3(2.0f * layout::kMachineWidth - 0.1f, 0.05f, 0.2f));
            effect->SetActive(false);
            disin->DisinEffect.emplace_back(effect);
        }
    }

    for (int half = 0; half < 2; ++half)
        AddRoomSign(kit, group, disin, half);

    // The arrows stay with the station while the machines slide between the halves. They hang on the wall
    // above the back line, in the upper corners of the view, wholly on screen with their pulse, and clear
    // of every port and lock that takes a press.
    engine::Ref<DisinMachine> machines(disin);
    constexpr vec3 kArrow{1.95f, 5.2f, 5.0f};
    engine::GameObject* right = ArrowButton(kit, root, "rightBtn", kArrow, true, [machines] {
        if (machines) machines->MoveDisinMachine(0);
    });
    auto* attention = right->AddComponent<engine::Animator>();
    attention->AddState("Attention", clips::Attention(right->GetTransform()->LocalScale()));
    engine::GameObject* left =
        ArrowButton(kit, root, "leftBtn", kArrow * vec3(-1.0f, 1.0f, 1.0f), false, [machines] {
            if (machines) machines->MoveDisinMachine(1);
        });
    right->SetActive(false);
    left->SetActive(false);
    disin->rightBtn = right;
    disin->leftBtn = left;
    return area;
}

}  // namespace content
