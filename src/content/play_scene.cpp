#include "content/play_scene.h"

#include "content/build_util.h"
#include "content/kit.h"
#include "content/layout.h"
#include "content/scene_parts.h"
#include "content/sounds.h"
#include "framework/gameobject_pool.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/world.h"
#include "play/blank_item.h"
#include "play/camera_manager.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"

namespace content {

namespace {

using glm::vec3;

std::unique_ptr<engine::GameObject> VirtualCameraAt(const char* name, vec3 position, vec3 look, int priority,
                                                    engine::VirtualCamera*& out) {
    auto go = engine::GameObject::Make(name);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalRotation(engine::LookRotation(look - position));
    out = go->AddComponent<engine::VirtualCamera>();
    out->SetPriority(priority);
    return go;
}

// The whole scene stands turned half round the vertical axis through the origin, cameras and light with
// it, so every view shows the same picture as if it were authored unturned. What the turn changes is how
// a rail's local x relates to the screen: a rail moves its container by the world x under its screen point
// less the finger's movement, and that only follows the finger when the rail's x and the world's x run
// opposite ways across the screen.
template <class... Parts>
void GiveState(engine::GameObject& root, const std::shared_ptr<PlayState>& play) {
    (
        [&] {
            for (Parts* part : root.GetComponentsInChildren<Parts>(true))
                part->play = play;
        }(),
        ...);
}

const glm::quat kHalfTurn = glm::angleAxis(glm::pi<float>(), vec3(0.0f, 1.0f, 0.0f));

void TurnHalfRound(engine::GameObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetLocalPosition(kHalfTurn * t->LocalPosition());
    t->SetLocalRotation(kHalfTurn * t->LocalRotation());
}

// A warm key light from the upper left, over the player's shoulder, with a cool fill as the ambient: lit
// faces read warm and the sides turned away stay blue-grey instead of black.
std::unique_ptr<engine::GameObject> KeyLight() {
    auto go = engine::GameObject::Make("KeyLight");
    go->GetTransform()->SetLocalRotation(engine::LookRotation(vec3(0.35f, -0.6f, 0.72f)));
    auto* light = go->AddComponent<engine::DirectionalLight>();
    light->color = vec3(1.0f, 0.9f, 0.76f);
    light->intensity = 0.78f;
    light->ambient = vec3(0.4f, 0.43f, 0.5f);
    return go;
}

// A quick move between stations, as casual games make it: long enough to see where the view went.
constexpr float kCameraBlendSeconds = 0.6f;

}  // namespace

void GivePlayState(engine::GameObject& root, const std::shared_ptr<PlayState>& play) {
    GiveState<BlankItem, DishwasherItem, WasherMachine, SterilizerItem, DisinfectionItem, DisinMachine,
              Cabint, DrawerItem, CabintItem>(root, play);
}

std::shared_ptr<PlayState> BuildPlayScene(engine::World& world, const Kit& kit) {
    // The main camera first: the camera manager widens its field of view when it is created.
    auto mainCamera = engine::GameObject::Make("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->GetTransform()->SetLocalPosition(layout::kWashCameraPos);
    mainCamera->GetTransform()->SetLocalRotation(
        engine::LookRotation(layout::kWashCameraLook - layout::kWashCameraPos));
    auto* camera = mainCamera->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->fieldOfView = layout::kFieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200.0f;
    camera->backgroundColor = glm::vec4(0.62f, 0.74f, 0.88f, 1.0f);

    engine::VirtualCamera *wash = nullptr, *disin = nullptr, *cabinet = nullptr;
    auto cameras = engine::GameObject::Make("Cameras");
    cameras->GetTransform()->SetLocalPosition(vec3(0.0f));
    auto washCam = VirtualCameraAt("WashCamera", layout::kWashCameraPos, layout::kWashCameraLook, 1, wash);
    auto disinCam =
        VirtualCameraAt("DisinCamera", layout::kDisinCameraPos, layout::kDisinCameraLook, 0, disin);
    auto cabinetCam =
        VirtualCameraAt("CabinetCamera", layout::kCabinetCameraPos, layout::kCabinetCameraLook, 0, cabinet);

    auto pool = engine::GameObject::Make("GameobjectPool");
    pool->AddComponent<GameobjectPool>();

    Rail washRail = BuildRail(kit, "WashRail", layout::kWashBaskets, glm::vec4(0.36f, 0.4f, 0.48f, 1.0f));
    Rail disinRail = BuildRail(kit, "DisinRail", layout::kDisinBaskets, glm::vec4(0.38f, 0.36f, 0.55f, 1.0f));
    Rail cabinetRail =
        BuildRail(kit, "CabinetRail", layout::kCabinetBaskets, glm::vec4(0.5f, 0.38f, 0.3f, 1.0f));
    WashArea washArea = BuildWashArea(kit, disinRail.baskets);
    DisinArea disinArea = BuildDisinArea(kit);
    CabinetArea cabinetArea = BuildCabinetArea(kit);

    // The play state of this scene: made here, held by its driver, shared with every part that changes it.
    auto play = std::make_shared<PlayState>();
    for (engine::GameObject* root : {washRail.root.get(), disinRail.root.get(), cabinetRail.root.get(),
                                     washArea.root.get(), disinArea.root.get(), cabinetArea.root.get()})
        GivePlayState(*root, play);

    auto managers = engine::GameObject::Make("CameraManager");
    auto* cm = managers->AddComponent<CameraManager>();
    cm->m_WashCamera = wash;
    cm->m_DisinCamera = disin;
    cm->m_CabinetCamera = cabinet;
    cm->play = play;

    auto driver = engine::GameObject::Make("GameManager");
    auto* gm = driver->AddComponent<GameManager>();
    gm->play = play;
    gm->m_DisinBasketParent = disinRail.baskets;
    gm->m_WashBasketParent = washRail.baskets;
    gm->m_CabinetBasketParent = cabinetRail.baskets;
    gm->m_WasherParent = washArea.washerParent;
    gm->m_WashBlank = washRail.blank;
    gm->m_DisinBlank = disinRail.blank;
    gm->m_CabinetBlank = cabinetRail.blank;
    gm->Cabinet = cabinetArea.cabinet;
    gm->DisinBtn = washArea.disinBtn;
    gm->clearTex = kit.textures.clean;
    gm->dirtyTex = kit.textures.dirty;
    gm->goldTex = kit.textures.gold;
    gm->goldDirtyTex = kit.textures.goldDirty;

    auto light = KeyLight();
    for (engine::GameObject* root :
         {mainCamera.get(), washCam.get(), disinCam.get(), cabinetCam.get(), light.get(), washArea.root.get(),
          washRail.root.get(), disinArea.root.get(), disinRail.root.get(), cabinetArea.root.get(),
          cabinetRail.root.get()})
        TurnHalfRound(*root);
    engine::Engine::Get().Cameras().SetBlendDuration(kCameraBlendSeconds);

    world.Adopt(std::move(mainCamera));
    world.Adopt(std::move(light));
    engine::GameObject* camerasRoot = world.Adopt(std::move(cameras));
    world.Adopt(std::move(washCam), camerasRoot->GetTransform());
    world.Adopt(std::move(disinCam), camerasRoot->GetTransform());
    world.Adopt(std::move(cabinetCam), camerasRoot->GetTransform());
    world.Adopt(std::move(pool));
    world.Adopt(std::move(washArea.root));
    world.Adopt(std::move(washRail.root));
    world.Adopt(std::move(disinArea.root));
    world.Adopt(std::move(disinRail.root));
    world.Adopt(std::move(cabinetArea.root));
    world.Adopt(std::move(cabinetRail.root));
    world.Adopt(std::move(managers));
    world.Adopt(MakeAudioManager(engine::Engine::Get()));
    // Last: its creation step lays out the opening baskets with everything above in place.
    world.Adopt(std::move(driver));
    return play;
}

void RegisterPlayScene(engine::World& world, std::shared_ptr<const Kit> kit) {
    world.RegisterScene(kPlaySceneName, [kit](engine::World& w) { BuildPlayScene(w, *kit); });
}

}  // namespace content
