/*
 * Hands the world a builder that makes a camera, a light, a floor, three boxes and a canvas from
 * nothing but engine parts. A tap on a box and a click on the canvas button both end in the same
 * reaction, which starts a tween on the box and does nothing while one is running. The boxes must
 * exist before the button is wired up, because its listener keeps its own list of them.
 */
#include "content/demo_scene.h"

#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/mesh.h"
#include "platform/pointer.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

// A tap makes the box hop in place, or pulse when it is a pulsing box. A tap while it moves is ignored,
// so taps never stack tweens on one box.
class DemoTapReaction : public engine::Cloneable<DemoTapReaction>, public engine::IPointerClickHandler {
public:
    bool pulse = false;
    int taps = 0;

    void OnPointerClick(engine::PointerEventData&) override { React(); }

    // Both tweens end where they began, so a box can be tapped again and again without drifting.
    // That holds only from rest: a hop started in mid-air would take the raised position as its
    // landing place, and a pulse would take the swollen scale as its base.
    void React() {
        engine::Transform* t = GetTransform();
        // Comes before the count, so an ignored tap leaves taps unchanged.
        if (engine::Engine::Get().Tweens().IsTweening(GetGameObject())) return;
        ++taps;
        // Two yoyo loops grow the box to 1.3 and bring it back, 0.2 s each way; a single loop
        // would leave it swollen.
        if (pulse)
            engine::DoScale(t, 1.3f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
        else
            engine::DoLocalJump(t, t->LocalPosition(), 1.0f, 1, 0.5f);
    }
};

std::shared_ptr<engine::Material> Lit(glm::vec4 color) {
    return std::make_shared<engine::Material>("lit", color);
}

engine::GameObject* Box(engine::World& world, const char* name, glm::vec3 at, glm::vec4 color, bool pulse) {
    engine::GameObject* go = world.CreateObject(name);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<engine::MeshRenderer>(engine::meshes::Box(glm::vec3(1.0f)), Lit(color));
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<DemoTapReaction>()->pulse = pulse;
    return go;
}

engine::RectTransform* UiNode(engine::GameObject* parent, const char* name) {
    return parent->AddChild(name)->AddComponent<engine::RectTransform>();
}

void BuildDemoScene(engine::World& world) {
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Back far enough that the three boxes stand inside a portrait window, where a finger can reach them.
    cameraObject->GetTransform()->SetPosition({0.0f, 8.0f, -16.0f});
    // The direction is the origin minus the camera's position, which aims it at the middle box. If
    // the camera moves, this must change with it.
    cameraObject->GetTransform()->SetRotation(engine::LookRotation(glm::vec3(0.0f, -8.0f, 16.0f)));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->fieldOfView = 50.0f;

    engine::GameObject* light = world.CreateObject("Light");
    light->GetTransform()->SetRotation(engine::LookRotation(glm::vec3(0.4f, -1.0f, 0.6f)));
    light->AddComponent<engine::DirectionalLight>();

    engine::GameObject* floor = world.CreateObject("Floor");
    // The floor is 0.2 thick, so its top lies at -0.5, just where the unit boxes centred on height
    // 0 have their undersides.
    floor->GetTransform()->SetPosition({0.0f, -0.6f, 0.0f});
    floor->AddComponent<engine::MeshRenderer>(engine::meshes::Box({8.0f, 0.2f, 8.0f}),
                                              Lit({0.55f, 0.57f, 0.6f, 1.0f}));

    std::vector<engine::Ref<engine::GameObject>> boxes = {
        Box(world, "Red", {-2.0f, 0.0f, 0.0f}, {0.85f, 0.25f, 0.2f, 1.0f}, false),
        Box(world, "Green", {0.0f, 0.0f, 0.0f}, {0.3f, 0.75f, 0.35f, 1.0f}, true),
        Box(world, "Blue", {2.0f, 0.0f, 0.0f}, {0.25f, 0.45f, 0.9f, 1.0f}, false),
    };

    engine::GameObject* ui = world.CreateObject("UIRoot");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>()->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    ui->AddComponent<engine::RectTransform>();

    engine::RectTransform* title = UiNode(ui, "Title");
    title->anchorMin = {0.0f, 1.0f};
    title->anchorMax = {1.0f, 1.0f};
    title->pivot = {0.5f, 1.0f};
    // The anchors span the full width, so the negative x is an inset: on a canvas 1080 wide the
    // title is 1000 wide, with 40 free on either side.
    title->sizeDelta = {-80.0f, 160.0f};
    title->SetAnchoredPosition({0.0f, -120.0f});
    auto* titleText = title->GetGameObject()->AddComponent<engine::Text>();
    titleText->text = "Scullery engine demo\nTap a box";
    titleText->fontSize = 64;
    titleText->alignment = engine::TextAnchor::MiddleCenter;
    titleText->color = {1.0f, 1.0f, 1.0f, 1.0f};
    titleText->raycastTarget = false;

    engine::RectTransform* button = UiNode(ui, "JumpButton");
    button->pivot = {0.5f, 0.0f};
    button->Place({0.5f, 0.0f}, {520.0f, 160.0f}, {0.0f, 160.0f});
    button->GetGameObject()->AddComponent<engine::Image>()->color = {0.95f, 0.7f, 0.2f, 1.0f};
    auto* jump = button->GetGameObject()->AddComponent<engine::Button>();
    engine::RectTransform* label = UiNode(button->GetGameObject(), "Label");
    label->Stretch();
    auto* labelText = label->GetGameObject()->AddComponent<engine::Text>();
    labelText->text = "Jump all";
    labelText->fontSize = 56;
    labelText->alignment = engine::TextAnchor::MiddleCenter;
    // The label covers the whole button, so it must let presses through to the image and button
    // beneath it.
    labelText->raycastTarget = false;

    // The list is captured by value because the local one is gone by the time of a click. Each box
    // decides for itself: those at rest react, those still moving are skipped, and the green one
    // pulses instead of jumping.
    jump->onClick.AddListener([boxes] {
        for (const auto& box : boxes)
            if (box)
                if (auto* reaction = box->GetComponent<DemoTapReaction>()) reaction->React();
    });
}

}  // namespace

void RegisterDemoScene(engine::World& world, const std::string& sceneName) {
    world.RegisterScene(sceneName, [](engine::World& w) { BuildDemoScene(w); });
}
