#include "content/window_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/pixel_canvas.h"
#include "content/sounds.h"
#include "content/ui_art.h"
#include "content/ui_build.h"
#include "framework/resources_manager.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/ui_widgets.h"
#include "play/camera_manager.h"
#include "play/play_window_host.h"
#include "ui/award_window.h"
#include "ui/coin_particle_view.h"
#include "ui/main_window.h"
#include "ui/particle_target_move.h"
#include "ui/setting_window.h"
#include "ui/shoot_text_window.h"
#include "ui/window_names.h"

namespace content {

namespace {

using engine::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace c = ui::colors;

// Rewards (floating texts, coins) draw over the heads-up window and the guide's dimming: earnings shown
// grey under the dimming read as nothing earned. A modal window (the award, the settings) is over them
// all: a coin crossing its card would read as part of it.
constexpr int kRewardsOrder = 10;
constexpr int kModalOrder = 20;

void SortAt(GameObject* node, int order) {
    auto* canvas = node->GetComponent<engine::Canvas>();
    if (!canvas) canvas = node->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}

void AboveTheGuide(GameObject* node) {
    SortAt(node, kRewardsOrder);
}

// Gold rays round a soft glow, behind the award's card.
std::shared_ptr<engine::Sprite> BurstSprite() {
    constexpr float kSize = 512.0f, kRays = 12.0f;
    PixelCanvas p(static_cast<int>(kSize), static_cast<int>(kSize));
    const vec2 centre(kSize * 0.5f);
    const vec4 ray(1.0f, 0.86f, 0.3f, 0.85f), glow(1.0f, 0.95f, 0.7f, 0.9f);
    for (int i = 0; i < static_cast<int>(kRays); ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRays, w = 3.14159265f / kRays * 0.45f;
        const vec2 left(std::cos(a - w), std::sin(a - w)), right(std::cos(a + w), std::sin(a + w));
        p.FillTriangle(centre, centre + left * (kSize * 0.5f), centre + right * (kSize * 0.5f), ray);
    }
    p.FillCircle(centre, kSize * 0.22f, glow);
    return p.ToSprite("AwardBurst");
}

GameObject* RedDot(GameObject* button, const UiArt& art) {
    GameObject* dot = ui::Node(button, "RedDot", ui::kTopRight, vec2(48.0f), vec2(-12.0f, -12.0f));
    ui::AddImage(dot, c::Red, art.dot);
    return dot;
}

// The sale's coins: a burst simulated in the interface's world (screen pixels), drawn by coin images.
GameObject* DollarEffect(GameObject* parent, const UiArt& art) {
    GameObject* effect = ui::Node(parent, "DollarEffect", ui::kCenter, vec2(10.0f));
    AboveTheGuide(effect);
    auto* system = effect->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    system->loop = false;
    system->duration = 0.2f;
    system->maxParticles = 32;
    system->startLifetime = {6.0f, 6.0f};
    system->startSpeed = {500.0f, 900.0f};
    system->drag = 3.0f;
    system->rateOverTime = 0.0f;
    system->bursts = {{0.0f, 10}};
    system->shape = engine::ParticleSystem::Shape::Circle;
    system->shapeRadius = 20.0f;
    // The 3D renderer must not draw these pixel-space particles; CoinParticleView draws them.
    system->startSize = {0.001f, 0.001f};
    system->startColor = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    auto* mover = effect->AddComponent<ParticleTargetMove>();
    mover->oncePar = true;
    mover->delayTime = 0.6f;
    mover->speed = 200.0f;
    mover->speedAddDelta = 5000.0f;
    auto* view = effect->AddComponent<CoinParticleView>();
    for (int i = 0; i < system->maxParticles; ++i) {
        GameObject* coin = ui::Node(effect, "Coin" + std::to_string(i), ui::kCenter, vec2(64.0f));
        ui::AddImage(coin, c::White, art.coin);
        coin->SetActive(false);
    }
    view->coinCount = system->maxParticles;
    effect->SetActive(false);
    return effect;
}

using ui::kBottomBar;
using ui::kTopBar;

// A view-coloured band (one of the window's Backgrounds) spanning the parent along one edge, or beside it.
GameObject* Band(GameObject* parent, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 sizeDelta,
                 vec2 position = vec2(0.0f)) {
    GameObject* band = parent->AddChild("Background");
    auto* rect = band->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = sizeDelta;
    rect->SetAnchoredPosition(position);
    ui::AddImage(band, c::White);
    return band;
}

// The bars run the whole width of the screen, on a layer of their own fitted to the safe area like the
// panel. On a screen wider than 9:16 the scene shows in a centred column (the camera manager's
// pillar-box): the panel narrows to that column, so the controls stand over the play whatever the
// screen's shape, and wings of the bars' colour close the strips beside it, far wider than any screen.
GameObject* BarsAndColumn(GameObject* window) {
    GameObject* bars = ui::Panel(window, "Bars");
    Band(bars, vec2(0.0f, 1.0f), vec2(1.0f, 1.0f), vec2(0.5f, 1.0f), vec2(0.0f, kTopBar));
    Band(bars, vec2(0.0f, 0.0f), vec2(1.0f, 0.0f), vec2(0.5f, 0.0f), vec2(0.0f, kBottomBar));
    GameObject* column = ui::Panel(window);
    column->GetComponent<engine::RectTransform>()->maxAspect = CameraManager::kWidestAspect;
    const float between = kTopBar + kBottomBar, middle = (kBottomBar - kTopBar) * 0.5f;
    constexpr float kWing = 1.0e5f;
    Band(column, vec2(0.0f, 0.0f), vec2(0.0f, 1.0f), vec2(1.0f, 0.5f), vec2(kWing, -between),
         vec2(0.0f, middle));
    Band(column, vec2(1.0f, 0.0f), vec2(1.0f, 1.0f), vec2(0.0f, 0.5f), vec2(kWing, -between),
         vec2(0.0f, middle));
    return column;
}

std::unique_ptr<GameObject> MainWindowTemplate(const UiArt& art) {
    std::unique_ptr<GameObject> root = ui::WindowRoot(window_names::kMainWindow);
    GameObject* panel = BarsAndColumn(root.get());

    // Left to right along the top, each in its own stretch so that none runs into the next: the gold pill
    // (30..370), the level badge, bar and award (390..840), the settings button (920..1050).
    GameObject* goldBar =
        ui::Node(panel, "GoldBar", ui::kTopLeft, vec2(340.0f, 96.0f), vec2(200.0f, -125.0f));
    ui::Rounded(ui::AddImage(goldBar, c::Shade), 48.0f, 4.0f, vec4(vec3(c::Ink), 0.6f));
    ui::AddImage(ui::Node(goldBar, "CoinIcon", ui::kLeft, vec2(104.0f), vec2(40.0f, 0.0f)), c::White,
                 art.coin);
    GameObject* goldNode = ui::Node(goldBar, "GoldTxt", ui::kLeft, vec2(236.0f, 84.0f), vec2(214.0f, 0.0f));
    engine::Text* gold =
        ui::Outlined(ui::AddText(goldNode, "0", 50, c::Gold, engine::TextAnchor::MiddleCenter));
    // A long balance ("999.9K", "1999.9K") shrinks to stay inside the pill instead of running into the
    // level badge.
    gold->resizeTextForBestFit = true;
    gold->resizeTextMinSize = 30;
    // Each earning for a moment, under the pill and inside the top bar.
    GameObject* gainNode =
        ui::Node(panel, "GainTxt", ui::kTopLeft, vec2(300.0f, 64.0f), vec2(214.0f, -210.0f));
    ui::Outlined(ui::AddText(gainNode, "", 44, c::Gold, engine::TextAnchor::MiddleCenter));
    gainNode->SetActive(false);
    // A refused press says why, over what was pressed: white on Red, large.
    GameObject* tip = ui::Node(panel, "RefuseTip", ui::kCenter, vec2(520.0f, 100.0f));
    ui::Rounded(ui::AddImage(tip, c::Red), 50.0f, 4.0f, c::White);
    ui::AddText(ui::Node(tip, "RefuseTxt", ui::kCenter, vec2(480.0f, 84.0f)), "Not enough gold", 48,
                c::White);
    tip->SetActive(false);

    GameObject* levelBar =
        ui::Node(panel, "LevelBar", ui::kTopLeft, vec2(450.0f, 130.0f), vec2(615.0f, -125.0f));
    GameObject* badge = ui::Node(levelBar, "LevelBadge", ui::kLeft, vec2(112.0f), vec2(56.0f, 0.0f));
    ui::DropShadow(ui::Rounded(ui::AddImage(badge, c::Orange), 56.0f, 6.0f, c::White), vec2(0.0f, -4.0f),
                   8.0f);
    engine::Text* level = ui::Outlined(
        ui::AddText(ui::Node(badge, "LevelTxt", ui::kCenter, vec2(90.0f, 80.0f)), "1", 52, c::White));
    level->resizeTextForBestFit = true;
    level->resizeTextMinSize = 28;
    for (int i = 0; i < 3; ++i)
        ui::Bar(levelBar, "ProgressBar" + std::to_string(i), ui::kLeft, vec2(74.0f, 30.0f),
                vec2(161.0f + 82.0f * static_cast<float>(i), 0.0f), c::Shade, c::Green);
    // Past the third segment, never over it.
    ui::AddImage(ui::Node(levelBar, "AwardImg", ui::kRight, vec2(84.0f), vec2(-42.0f, 0.0f)), c::White);

    ui::Button(panel, "SettingBtn", ui::kTopRight, vec2(124.0f), vec2(-95.0f, -125.0f), c::Blue, {}, 48,
               art.gear);

    // The game opens in the wash view: the buttons of the other views start hidden.
    engine::Button* wash = ui::Button(panel, "WashBtn", ui::kBottomLeft, vec2(300.0f, 150.0f),
                                      vec2(190.0f, 120.0f), c::Blue, "◀ Wash");
    wash->GetGameObject()->SetActive(false);
    engine::Button* right = ui::Button(panel, "DisinRightBtn", ui::kBottomRight, vec2(300.0f, 150.0f),
                                       vec2(-190.0f, 120.0f), c::Green, "Disinfect ▶", 44);
    RedDot(right->GetGameObject(), art);
    engine::Button* left = ui::Button(panel, "DisinLeftBtn", ui::kBottomLeft, vec2(300.0f, 150.0f),
                                      vec2(190.0f, 120.0f), c::Green, "◀ Disinfect", 44);
    RedDot(left->GetGameObject(), art);
    left->GetGameObject()->SetActive(false);
    ui::Button(panel, "CabinetBtn", ui::kBottomRight, vec2(300.0f, 150.0f), vec2(-190.0f, 120.0f), c::Orange,
               "Cabinet ▶");
    // 130 units: a finger's 65 px in the 540-wide window, like every other button.
    ui::Button(panel, "CloseCabtinBtn", ui::kTop, vec2(320.0f, 130.0f), vec2(0.0f, -320.0f), c::Red, "Close",
               48);

    ui::Button(panel, "LevelBtn", ui::kLeft, vec2(170.0f, 90.0f), vec2(105.0f, 300.0f), c::Gray, "Level+",
               36);
    ui::Button(panel, "GoldBtn", ui::kLeft, vec2(170.0f, 90.0f), vec2(105.0f, 190.0f), c::Gray, "Gold+", 36);
    ui::AddText(ui::Node(panel, "TextLog", ui::kBottom, vec2(1000.0f, 50.0f), vec2(0.0f, 280.0f)), "", 30,
                c::Ink);

    // Across the top edge, above the gold and level, where it hides none of the play's buttons.
    GameObject* notice = ui::Node(panel, "SaveNoticeBar", ui::kTop, vec2(1080.0f, 60.0f), vec2(0.0f, -30.0f));
    ui::AddImage(notice, c::Red);
    ui::AddText(ui::Node(notice, "SaveNotice", ui::kCenter, vec2(1040.0f, 56.0f)), "", 30, c::White);
    notice->SetActive(false);

    DollarEffect(root.get(), art);

    auto* window = root->AddComponent<MainWindow>();
    window->host = std::make_shared<PlayWindowHost>();
    window->colors = {vec4(0.55f, 0.78f, 0.95f, 0.9f), vec4(0.6f, 0.9f, 0.7f, 0.9f),
                      vec4(0.98f, 0.8f, 0.55f, 0.9f)};
    return root;
}

std::unique_ptr<GameObject> ShootTextWindowTemplate() {
    std::unique_ptr<GameObject> root = ui::WindowRoot(window_names::kShootTextWindow);
    AboveTheGuide(root.get());
    root->AddComponent<ShootTextWindow>();
    return root;
}

// A modal card over a dimmed screen; returns the card.
GameObject* Card(GameObject* panel, vec2 size, const std::string& title) {
    GameObject* dim = ui::Fill(panel, "Dim");
    ui::AddImage(dim, c::Dim, nullptr, true);  // covers the play while the card is up
    GameObject* card = ui::Node(panel, "Card", ui::kCenter, size);
    // Stretched over the whole card: kept square, the rounded picture would leave the title off the card.
    ui::CardLook(ui::AddImage(card, c::Card), 56.0f);
    ui::AddText(ui::Node(card, "Title", ui::kTop, vec2(size.x - 80.0f, 120.0f), vec2(0.0f, -90.0f)), title,
                64, c::Ink);
    return card;
}

std::unique_ptr<GameObject> AwardWindowTemplate() {
    std::unique_ptr<GameObject> root = ui::WindowRoot(window_names::kAwardWindow);
    SortAt(root.get(), kModalOrder);
    GameObject* panel = ui::Panel(root.get());
    GameObject* card = Card(panel, vec2(820.0f, 940.0f), "Level up!");
    // The burst the window opens with, behind the card (a sibling drawn before it).
    GameObject* burst = ui::Node(panel, "Burst", ui::kCenter, vec2(1400.0f));
    ui::AddImage(burst, c::White, BurstSprite());
    burst->GetTransform()->SetSiblingIndex(card->GetTransform()->GetSiblingIndex());
    engine::Text* level =
        ui::AddText(ui::Node(card, "LevelTxt", ui::kTop, vec2(740.0f, 130.0f), vec2(0.0f, -220.0f)),
                    "LEVEL 1", 96, c::Orange);
    level->resizeTextForBestFit = true;
    level->resizeTextMinSize = 48;
    GameObject* sole = ui::Node(card, "SoleAward", ui::kCenter, vec2(260.0f), vec2(0.0f, 10.0f));
    ui::AddImage(ui::Node(sole, "AwardImg1", ui::kCenter, vec2(240.0f)), c::White);
    GameObject* dbl = ui::Node(card, "DoubleAward", ui::kCenter, vec2(600.0f, 260.0f), vec2(0.0f, 10.0f));
    ui::AddImage(ui::Node(dbl, "AwardImg2", ui::kCenter, vec2(230.0f), vec2(-150.0f, 0.0f)), c::White);
    ui::AddImage(ui::Node(dbl, "AwardImg3", ui::kCenter, vec2(230.0f), vec2(150.0f, 0.0f)), c::White);
    // What the level gave, in words under the icons.
    engine::Text* reward = ui::AddText(
        ui::Node(card, "RewardTxt", ui::kBottom, vec2(740.0f, 100.0f), vec2(0.0f, 290.0f)), "", 52, c::Green);
    reward->resizeTextForBestFit = true;
    reward->resizeTextMinSize = 32;
    ui::Button(card, "CloseBtn", ui::kBottom, vec2(380.0f, 130.0f), vec2(0.0f, 120.0f), c::Green, "OK", 56);
    root->AddComponent<AwardWindow>();
    return root;
}

std::unique_ptr<GameObject> SettingWindowTemplate() {
    std::unique_ptr<GameObject> root = ui::WindowRoot(window_names::kSettingWindow);
    SortAt(root.get(), kModalOrder);
    GameObject* card = Card(ui::Panel(root.get()), vec2(820.0f, 760.0f), "Settings");
    auto row = [&](const std::string& label, const std::string& toggle, float y) {
        ui::AddText(ui::Node(card, label + "Label", ui::kTopLeft, vec2(400.0f, 130.0f), vec2(260.0f, y)),
                    label, 56, c::Ink, engine::TextAnchor::MiddleLeft);
        ui::Toggle(card, toggle, ui::kTopRight, vec2(240.0f, 130.0f), vec2(-180.0f, y), c::Gray, c::Green);
    };
    row("Sound", "SoundToggle", -260.0f);
    row("Vibration", "VibrateToggle", -420.0f);
    ui::Button(card, "CloseBtn", ui::kBottom, vec2(380.0f, 130.0f), vec2(0.0f, 110.0f), c::Blue, "Close", 56);
    root->AddComponent<SettingWindow>();
    return root;
}

std::unique_ptr<GameObject> ShootTextItemTemplate() {
    std::unique_ptr<GameObject> item = GameObject::Make(ShootTextWindow::kItemTemplate);
    item->AddComponent<engine::RectTransform>()->Place(ui::kCenter, vec2(500.0f, 110.0f));
    ui::Outlined(ui::AddText(item.get(), "+0", 65, c::White));
    return item;
}

std::unique_ptr<GameObject> MoneyIconTemplate(const UiArt& art) {
    std::unique_ptr<GameObject> icon = GameObject::Make("MoneyIcon");
    icon->AddComponent<engine::RectTransform>()->Place(ui::kCenter, vec2(80.0f));
    AboveTheGuide(icon.get());
    ui::AddImage(icon.get(), c::White, art.coin);
    return icon;
}

}  // namespace

void RegisterWindowTemplates(engine::Engine& engine) {
    engine::ResourceStore& resources = engine.Resources();
    const UiArt art;
    resources.RegisterTemplate(ui::WindowTemplatePath(window_names::kMainWindow), MainWindowTemplate(art));
    resources.RegisterTemplate(ui::WindowTemplatePath(window_names::kShootTextWindow),
                               ShootTextWindowTemplate());
    resources.RegisterTemplate(ui::WindowTemplatePath(window_names::kAwardWindow), AwardWindowTemplate());
    resources.RegisterTemplate(ui::WindowTemplatePath(window_names::kSettingWindow), SettingWindowTemplate());
    resources.RegisterTemplate("SpawnItem/ShootTextItem", ShootTextItemTemplate());
    resources.RegisterTemplate("SpawnItem/MoneyIcon", MoneyIconTemplate(art));
    RegisterSounds(engine);
}

}  // namespace content
