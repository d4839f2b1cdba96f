#include "play/play_fixture.h"

#include <memory>

#include "framework/gameobject_pool.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/camera_manager.h"
#include "play/dish_item.h"
#include "stations/cabint.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/pile_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "tables/tableware_data.h"

namespace play_test {

namespace {

using engine::GameObject;

GameObject* WithMaterial(GameObject* object, const char* shader) {
    object->AddComponent<engine::MeshRenderer>(nullptr, std::make_shared<engine::Material>(shader));
    return object;
}

void AddDisplay(GameObject* pile, const char* name, int pieces) {
    GameObject* display = pile->AddChild(name);
    for (int i = 0; i < pieces; ++i)
        WithMaterial(display->AddChild("piece" + std::to_string(i)), "lit");
}

std::unique_ptr<GameObject> BasketTemplate() {
    auto basket = GameObject::Make("篓子");
    WithMaterial(basket->AddChild("useBar"), "ring");
    basket->AddChild("m_GoldTxt")->AddComponent<engine::TextLabel>("");
    basket->AddChild("FlyEffect");
    basket->AddChild("OuterContour");
    WithMaterial(basket->AddChild("body"), "outline");
    WithMaterial(basket->AddChild("body2"), "outline");
    basket->AddChild("wareIcon")->AddComponent<engine::SpriteRenderer>();
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem()) {
        GameObject* pile = basket->AddChild(row.Name + "堆叠");
        AddDisplay(pile, "DirtyObj", 10);
        AddDisplay(pile, "ClearObj", 10);
        AddDisplay(pile, "GoldDirtyObj", 10);
        AddDisplay(pile, "GoldClearObj", 10);
        pile->AddComponent<PileItem>();
    }
    basket->AddComponent<engine::BoxCollider>();
    basket->AddComponent<BasketItem>();
    basket->SetActive(false);
    return basket;
}

std::unique_ptr<GameObject> PieceTemplate(const std::string& name) {
    auto piece = GameObject::Make(name);
    piece->AddChild("FlashEffect");
    WithMaterial(piece->AddChild("wareObj"), "lit");
    WithMaterial(piece->AddChild("goldObj"), "lit");
    piece->AddComponent<DishItem>();
    piece->SetActive(false);
    return piece;
}

}  // namespace

void PlayFixture::BootPlay(const std::vector<Pref>& prefs, uint64_t seed) {
    Boot(prefs, seed);
    ASSERT_EQ(World().ActiveSceneName(), "GameStart");
    m_standIn = GameManager::Instance() == nullptr;
    if (m_standIn) BuildStandIn();
    ASSERT_NE(GameManager::Instance(), nullptr);
}

void PlayFixture::Run(float seconds) {
    const float dt = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
        Driver().Frames(1);
}

void PlayFixture::BuildStandIn() {
    engine::ResourceStore& resources = Engine().Resources();
    resources.RegisterTemplate("SpawnItem/篓子", BasketTemplate());
    for (const char* name :
         {"刀", "勺", "叉", "圆盘子", "大盆", "平底锅", "方盘子", "碗", "锅铲", "杯子", "高脚杯"})
        resources.RegisterTemplate(std::string("SpawnItem/") + name, PieceTemplate(name));

    auto root = GameObject::Make("Scene");
    root->AddChild("Pool")->AddComponent<GameobjectPool>();

    GameObject* cameras = root->AddChild("Cameras");
    GameObject* mainCamera = cameras->AddChild("Main Camera");
    mainCamera->GetTransform()->SetLocalPosition({0.0f, 6.0f, -10.0f});
    mainCamera->GetTransform()->SetLocalRotation(engine::LookRotation({0.0f, -0.5f, 1.0f}));
    mainCamera->AddComponent<engine::Camera>()->isMain = true;
    auto* washCam = cameras->AddChild("WashCamera")->AddComponent<engine::VirtualCamera>();
    auto* disinCam = cameras->AddChild("DisinCamera")->AddComponent<engine::VirtualCamera>();
    auto* cabinetCam = cameras->AddChild("CabinetCamera")->AddComponent<engine::VirtualCamera>();

    auto rail = [&](const char* board, const char* baskets, float z) {
        GameObject* b = root->AddChild(board);
        b->GetTransform()->SetLocalPosition({0.0f, 0.0f, z});
        b->AddComponent<engine::BoxCollider>();
        GameObject* container = b->AddChild(baskets);
        auto* blank = b->AddComponent<BlankItem>();
        blank->Baskets = container;
        return std::make_pair(blank, container);
    };
    auto [washBlank, washBaskets] = rail("WashRail", "WashBaskets", 0.0f);
    auto [disinBlank, disinBaskets] = rail("DisinRail", "DisinBaskets", 20.0f);
    auto [cabinetBlank, cabinetBaskets] = rail("CabinetRail", "CabinetBaskets", 40.0f);

    GameObject* washers = root->AddChild("Washers");
    auto* machine = washers->AddComponent<WasherMachine>();
    for (int i = 0; i < 3; ++i) {
        GameObject* w = washers->AddChild("Washer");
        w->AddChild("moveTarget");
        w->AddComponent<engine::BoxCollider>();
        auto* item = w->AddComponent<DishwasherItem>();
        item->moveTarget = w->Find("moveTarget");
        machine->Washers.emplace_back(item);
    }

    GameObject* area = root->AddChild("DisinArea");
    auto* disinMachine = area->AddComponent<DisinMachine>();
    GameObject* m = area->AddChild("Machine");
    auto* disinItem = m->AddComponent<DisinfectionItem>();
    for (int i = 0; i < 4; ++i) {
        GameObject* port = m->AddChild("Port");
        WithMaterial(port->AddChild("Ring"), "ring");
        port->AddChild("Smoke");
        port->AddChild("Broken")->AddComponent<engine::TextLabel>("");
        port->AddComponent<engine::BoxCollider>();
        auto* s = port->AddComponent<SterilizerItem>();
        s->SmokeObj = port->Find("Smoke");
        s->BrokenObj = port->Find("Broken");
        disinItem->Sterilizers.emplace_back(s);
    }
    disinMachine->DisinMachines.emplace_back(disinItem);

    auto* cabinet = root->AddChild("Cabinet")->AddComponent<Cabint>();

    GameObject* game = root->AddChild("GameManager");
    auto* gm = game->AddComponent<GameManager>();
    gm->m_WashBasketParent = washBaskets;
    gm->m_DisinBasketParent = disinBaskets;
    gm->m_CabinetBasketParent = cabinetBaskets;
    gm->m_WasherParent = washers;
    gm->m_WashBlank = washBlank;
    gm->m_DisinBlank = disinBlank;
    gm->m_CabinetBlank = cabinetBlank;
    gm->Cabinet = cabinet;
    auto* cm = game->AddComponent<CameraManager>();
    cm->m_WashCamera = washCam;
    cm->m_DisinCamera = disinCam;
    cm->m_CabinetCamera = cabinetCam;

    World().Adopt(std::move(root));
    Driver().Frames(1);
}

}  // namespace play_test
