#include "content/guide_window_template.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/kit.h"
#include "content/pixel_canvas.h"
#include "content/play_scene.h"
#include "content/ui_build.h"
#include "framework/resources_manager.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "play/camera_manager.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/station_guide_targets.h"
#include "tutorial/circle_guidance_controller.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_info_collect.h"
#include "tutorial/guide_window.h"
#include "tutorial/rect_guidance_controller.h"
#include "tutorial/testui.h"
#include "ui/window_names.h"

namespace content {

namespace {

using engine::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace c = ui::colors;
using Names = GuideWindow::Names;

// The hole rectangles, in canvas units: a circle round a station or a button; the box of the ports and
// drawers fits the one thing to press, with a small margin so its edge does not cut into it (the authored
// size serves only a target with no shape to fit).
constexpr vec2 kCircleHole{300.0f, 300.0f};
constexpr vec2 kRectHole{520.0f, 320.0f};
constexpr float kRectHoleMargin = 14.0f;
// The dialogue card, and how much room round the followed point it leaves free: the hole of a circle
// guide, so the card never hides what the guide points at.
constexpr vec2 kDialogSize{940.0f, 280.0f};
constexpr vec2 kDialogClearance{170.0f, 170.0f};
// The card's distance from the screen's edges.
constexpr float kDialogMargin = 40.0f;
constexpr float kHoleSmoothing = 0.12f;
// The fingertip rests just under the finger node, on the point the guide shows, so that it is seen to
// touch the object to press and no neighbour; the hand hangs below it.
constexpr vec3 kHandRest{0.0f, -8.0f, 0.0f};

// A pointing hand, index finger up, its tip at the top centre of the picture.
std::shared_ptr<engine::Sprite> FingerSprite() {
    PixelCanvas p(120, 160);
    const vec4 outline(0.35f, 0.22f, 0.12f, 1.0f), skin(1.0f, 0.84f, 0.68f, 1.0f);
    p.FillCapsule(vec2(46.0f, 150.0f), vec2(46.0f, 80.0f), 17.0f, outline);
    p.FillRect(vec2(22.0f, 8.0f), vec2(104.0f, 92.0f), outline, 26.0f);
    p.FillCapsule(vec2(46.0f, 148.0f), vec2(46.0f, 80.0f), 13.0f, skin);
    p.FillRect(vec2(26.0f, 12.0f), vec2(100.0f, 88.0f), skin, 22.0f);
    for (float x : {62.0f, 78.0f, 94.0f})
        p.FillCapsule(vec2(x, 84.0f), vec2(x, 60.0f), 2.0f, outline);
    p.FillEllipse(vec2(46.0f, 140.0f), vec2(7.0f, 6.0f), vec4(1.0f, 0.94f, 0.88f, 1.0f));
    return p.ToSprite("GuideFinger");
}

// The cook who talks the player through the scullery.
std::shared_ptr<engine::Sprite> CookSprite() {
    PixelCanvas p(128, 128);
    const vec4 skin(1.0f, 0.84f, 0.68f, 1.0f), ink(0.16f, 0.18f, 0.24f, 1.0f), white(1.0f);
    p.FillCircle(vec2(64.0f, 56.0f), 40.0f, skin);
    p.FillCircle(vec2(40.0f, 104.0f), 20.0f, white);
    p.FillCircle(vec2(64.0f, 112.0f), 22.0f, white);
    p.FillCircle(vec2(88.0f, 104.0f), 20.0f, white);
    p.FillRect(vec2(30.0f, 84.0f), vec2(98.0f, 98.0f), white, 4.0f);
    p.FillCircle(vec2(50.0f, 62.0f), 5.0f, ink);
    p.FillCircle(vec2(78.0f, 62.0f), 5.0f, ink);
    p.FillCapsule(vec2(50.0f, 40.0f), vec2(78.0f, 40.0f), 3.0f, vec4(0.8f, 0.3f, 0.3f, 1.0f));
    return p.ToSprite("GuideCook");
}

std::shared_ptr<engine::Sprite> ArrowSprite() {
    PixelCanvas p(96, 96);
    p.FillTriangle(vec2(48.0f, 4.0f), vec2(92.0f, 52.0f), vec2(4.0f, 52.0f), c::Orange);
    p.FillRect(vec2(32.0f, 50.0f), vec2(64.0f, 92.0f), c::Orange, 4.0f);
    return p.ToSprite("GuideArrow");
}

engine::AnimationTrack HandTrack(std::initializer_list<engine::Keyframe> keys,
                                 engine::TrackProperty property = engine::TrackProperty::LocalPosition) {
    engine::AnimationTrack track;
    track.path = "Hand";
    track.property = property;
    track.keys = keys;
    return track;
}

std::shared_ptr<const engine::AnimationClip> Loop(std::string name, float length,
                                                  std::vector<engine::AnimationTrack> tracks) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = true;
    clip->tracks = std::move(tracks);
    return clip;
}

vec4 P(vec3 v) {
    return vec4(v, 0.0f);
}

void AddFingerStates(engine::Animator& animator) {
    const vec3 rest = kHandRest;
    // A tap: the hand presses down and lets go.
    animator.AddState(GuideWindow::kFingerStates[0],
                      Loop(GuideWindow::kFingerStates[0], 0.8f,
                           {HandTrack({{0.0f, P(rest)}, {0.3f, P(rest + vec3(0, -18, 0))}, {0.8f, P(rest)}}),
                            HandTrack({{0.0f, vec4(1.0f)}, {0.3f, vec4(0.9f)}, {0.8f, vec4(1.0f)}},
                                      engine::TrackProperty::LocalScale)}));
    // A slide over a row of ports or slots.
    animator.AddState(GuideWindow::kFingerStates[1], Loop(GuideWindow::kFingerStates[1], 1.4f,
                                                          {HandTrack({{0.0f, P(rest + vec3(-120, 0, 0))},
                                                                      {0.7f, P(rest + vec3(120, 0, 0))},
                                                                      {1.4f, P(rest + vec3(-120, 0, 0))}})}));
    animator.AddState(
        GuideWindow::kFingerStates[2],
        Loop(GuideWindow::kFingerStates[2], 1.4f,
             {HandTrack({{0.0f, P(rest)}, {0.7f, P(rest + vec3(0, -140, 0))}, {1.4f, P(rest)}})}));
}

// The views by the station area a target stands in, and the view the camera manager last chose.
class StationViews : public GuideViews {
public:
    int ViewOf(const GameObject& target) const override {
        const GameObject* root = &target;
        while (root->Parent())
            root = root->Parent();
        const std::string& name = root->Name();
        if (name == kWashArea) return 1;
        if (name == kDisinArea) return 2;
        if (name == kCabinetArea) return 3;
        return 0;
    }
    int CurrentView() const override {
        const GameManager* game = GameManager::Instance();
        return game && game->play ? game->play->InterfaceNum() : 0;
    }
    std::vector<GameObject*> NamedBy(int id, const GameObject& target) const override {
        const GameManager* game = GameManager::Instance();
        engine::World* world = target.GetWorld();
        if (!game || !world) return {};
        auto at = [world](const char* path) { return world->FindByPath(path); };
        GameObject* holder = target.Parent();
        switch (id) {
            case 110:  // "use the arrows"
                return {at("DisinStation/rightBtn"), at("DisinStation/leftBtn")};
            case 111:  // "tap a drawer"
            case 113:  // the full drawer and the close button
                return {at("CabinetStation/Cabinet/Drawers")};
            case 112:  // the open drawer's tray, the drawers behind it and the clean dishes waiting
                return {holder, at("CabinetStation/Cabinet/Drawers"), game->m_CabinetBasketParent.Get()};
            case 114:  // "what the drawer holds"
                return {holder};
            default:
                break;
        }
        // The dishwashers with their prices and the load picked on the rail; the machines with their
        // ports and prices and the dishes waiting for them.
        switch (ViewOf(target)) {
            case 1:
                return {at("WashArea/Washers"), game->m_WashBasketParent.Get()};
            case 2:
                return {at("DisinStation/DisinMachine"), game->m_DisinBasketParent.Get()};
            default:
                return {};
        }
    }

    static constexpr const char* kWashArea = "WashArea";
    static constexpr const char* kDisinArea = "DisinStation";
    static constexpr const char* kCabinetArea = "CabinetStation";
};

GameObject* Mask(GameObject* container, const std::string& name, vec2 hole) {
    GameObject* mask = ui::Fill(container, name);
    engine::Image* image = ui::AddImage(mask, c::Dim);
    image->material = std::make_shared<engine::Material>("mask");
    // The hole rectangle: the controller moves it over each target (and the box's fits it).
    ui::Node(mask, name + "Hole", ui::kCenter, hole);
    return mask;
}

}  // namespace

std::unique_ptr<GameObject> GuideWindowTemplate() {
    std::unique_ptr<GameObject> root = ui::WindowRoot(window_names::kGuideWindow);
    root->SetTag(RectGuidanceController::kCanvasTag);

    // Nothing here takes a finger (raycast targets off): the play under the guide must stay reachable.
    ui::AddImage(ui::Fill(root.get(), Names::bg), c::Dim);
    GameObject* masks = ui::Fill(root.get(), Names::maskContainer);
    // The hole closes on its target within half a second: long enough to be seen, short enough that the
    // player is not kept waiting.
    Mask(masks, Names::circleMask, kCircleHole)->AddComponent<CircleGuidanceController>()->_shrinkTime =
        kHoleSmoothing;
    auto* rect = Mask(masks, Names::rectMask, kRectHole)->AddComponent<RectGuidanceController>();
    rect->_shrinkTime = kHoleSmoothing;
    rect->fitMargin = kRectHoleMargin;

    // On a panel like the main window's column, so a button's local place there is its place here too,
    // and the card keeps to the column the stations are shown in.
    GameObject* panel = ui::Panel(root.get());
    panel->GetComponent<engine::RectTransform>()->maxAspect = CameraManager::kWidestAspect;
    ui::Fill(panel, Names::cloneContainer);
    GameObject* click = ui::Node(panel, Names::clickArea, ui::kCenter, vec2(3000.0f));
    ui::AddImage(click, vec4(1.0f, 1.0f, 1.0f, 0.0f));
    click->AddComponent<engine::Button>();

    GameObject* arrowObj = ui::Node(panel, Names::arrow, ui::kCenter, vec2(96.0f), vec2(0.0f, 200.0f));
    ui::AddImage(arrowObj, c::White, ArrowSprite());
    arrowObj->SetActive(false);

    GameObject* dialog = ui::Node(panel, Names::dialogBg, ui::kCenter, kDialogSize);
    ui::DropShadow(ui::Rounded(ui::AddImage(dialog, c::Card), 40.0f, 6.0f, c::CardShade), vec2(0.0f, -12.0f),
                   32.0f);
    auto* dialogFollower = dialog->AddComponent<testui>();
    dialogFollower->keepInside = true;
    dialogFollower->clearance = kDialogClearance;
    dialogFollower->margin = kDialogMargin;
    dialogFollower->topInset = ui::kTopBar;
    dialogFollower->bottomInset = ui::kBottomBar;
    dialogFollower->hideOffView = true;
    // Where the screen is crowded (an open drawer between the cabinet and the rail on a phone) the card
    // gives up a little size rather than cover what it talks about; its text stays above 15 px at 540 wide.
    dialogFollower->fitScales = {1.0f, 0.85f, 0.7f};
    ui::AddImage(ui::Node(dialog, Names::leftRole, ui::kLeft, vec2(170.0f), vec2(100.0f, 0.0f)), c::White,
                 CookSprite());
    GameObject* right = ui::Node(dialog, Names::rightRole, ui::kRight, vec2(170.0f), vec2(-100.0f, 0.0f));
    ui::AddImage(right, c::White, CookSprite());
    right->SetActive(false);
    engine::Text* text = ui::AddText(
        ui::Node(dialog, Names::dialogText, ui::kRight, vec2(720.0f, 250.0f), vec2(-380.0f, 0.0f)), "", 44,
        c::Ink, engine::TextAnchor::MiddleLeft, false);
    text->wrap = true;

    GameObject* finger = ui::Node(panel, Names::finger, ui::kCenter, vec2(10.0f));
    finger->AddComponent<testui>();
    GameObject* hand = ui::Node(finger, "Hand", ui::kCenter, vec2(120.0f, 160.0f), vec2(kHandRest));
    hand->GetComponent<engine::RectTransform>()->pivot = vec2(0.38f, 1.0f);
    ui::AddImage(hand, c::White, FingerSprite());
    auto* animator = finger->AddComponent<engine::Animator>();
    AddFingerStates(*animator);

    root->AddComponent<GuideWindow>()->views = std::make_shared<StationViews>();
    return root;
}

namespace {

// A marker child "GuideBox" of the object at `path` (from `from`); false when the path names nothing.
bool Mark(GameObject* from, const std::string& path, int guideID, bool isUI) {
    GameObject* target = from ? from->Find(path) : nullptr;
    if (!target) {
        engine::log::Error("No target " + path + " for guide " + std::to_string(guideID));
        return false;
    }
    auto fill = [&](GameObject* box) {
        auto* marker = box->AddComponent<GuideInfoCollect>();
        marker->guideID = guideID;
        marker->isUI = isUI;
    };
    engine::World* world = target->GetWorld();
    if (!world) {
        fill(target->AddChild(GuideInfoCollect::kBoxName));
        return true;
    }
    // Built detached and put in place whole: a marker in the world registers as soon as it is there.
    std::unique_ptr<GameObject> box = GameObject::Make(GuideInfoCollect::kBoxName);
    fill(box.get());
    world->Adopt(std::move(box), target->GetTransform());
    return true;
}

// The main window's buttons that the guides of the disinfection trip and the drawer point at.
void MarkMainWindow(engine::ResourceStore& resources, const std::string& path) {
    const GameObject* tmpl = resources.LoadTemplate(path);
    if (!tmpl) return;
    std::unique_ptr<GameObject> marked = tmpl->CloneTree();
    GameObject* panel = marked->Find("Panel");
    Mark(panel, "DisinRightBtn", 104, true);
    Mark(panel, "WashBtn", 108, true);
    Mark(panel, "CloseCabtinBtn", 113, true);
    resources.RegisterTemplate(path, std::move(marked));
}

}  // namespace

void AddGuideToScene(engine::World& world, std::shared_ptr<PlayState> play) {
    std::unique_ptr<GameObject> registry = GameObject::Make("GuideEvent");
    registry->AddComponent<GuideEvent>()->targets = std::make_shared<StationGuideTargets>(std::move(play));
    world.Adopt(std::move(registry));
    auto mark = [&](const std::string& path, int id) {
        const size_t slash = path.find('/');
        Mark(world.FindByPath(path.substr(0, slash)), path.substr(slash + 1), id, false);
    };
    // Play starts with the first basket already picked, so the first press that does anything is the one
    // on the dishwasher: the first guide rings it, and so do the two that follow the wash.
    for (int id : {101, 102, 103})
        mark("WashArea/Washers/Washer1", id);
    // Any free port takes the first piece: the second one, so that the ring and a slide to either side stay
    // on screen. The two guides after it are moved to the port the player chose.
    mark("DisinStation/DisinMachine/Machine1/Port2", 105);
    for (int id : {106, 107})
        mark("DisinStation/DisinMachine/Machine1/Port1", id);
    mark("WashArea/Washers/Washer2", 109);
    mark("DisinStation/rightBtn", 110);
    // The cabinet guides are moved to the drawer that play calls for before they are shown; these say which
    // part of a drawer each one rings.
    mark("CabinetStation/Cabinet/Drawers/Drawer1", 111);
    mark("CabinetStation/Cabinet/Drawers/Drawer1/Tray/Slots", 112);
    mark("CabinetStation/Cabinet/Drawers/Drawer1/SellBtn", 114);
}

void RegisterGuideContent(engine::Engine& engine, std::shared_ptr<const Kit> kit) {
    engine::ResourceStore& resources = engine.Resources();
    resources.RegisterTemplate(ui::WindowTemplatePath(window_names::kGuideWindow), GuideWindowTemplate());
    MarkMainWindow(resources, ui::WindowTemplatePath(window_names::kMainWindow));
    engine.GetWorld().RegisterScene(kPlaySceneName,
                                    [kit](engine::World& w) { AddGuideToScene(w, BuildPlayScene(w, *kit)); });
}

}  // namespace content
