#include "tutorial/guide_window.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/task.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "state/game_data.h"
#include "tables/guide_data.h"
#include "tutorial/circle_guidance_controller.h"
#include "tutorial/guide_event.h"
#include "tutorial/rect_guidance_controller.h"
#include "tutorial/screen_shape.h"
#include "tutorial/testui.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace {

using window_util::Show;

// Goes from a component reference to its object and passes a missing component on as nullptr, so
// callers need not test the component first.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
    T* c = ref.Get();
    return c ? c->GetGameObject() : nullptr;
}

testui* FollowerOf(engine::GameObject* go) {
    return go ? go->GetComponent<testui>() : nullptr;
}

// The hand under the finger node: the picture whose pivot is the fingertip.
engine::RectTransform* HandOf(const engine::GameObject& finger) {
    // Looks at direct children only and takes the first with a rectangle, so the order of the
    // finger's children decides which one counts as the hand.
    for (const auto& child : finger.Children())
        if (auto* rect = child->GetComponent<engine::RectTransform>()) return rect;
    return nullptr;
}

// The room left between the card and what it keeps off, in the card's units.
constexpr float kCardGap = 16.0f;
constexpr float kKeepOffInterval = 0.1f;  // seconds

}  // namespace

void GuideWindow::BindTemplate() {
    WindowBase::BindTemplate();
    engine::GameObject* root = GetGameObject();
    using window_util::FindDeep;
    using window_util::FindDeepComponent;
    fingerObj = FindDeep(root, Names::finger);
    leftRoleSprite = FindDeepComponent<engine::Image>(root, Names::leftRole);
    rightRoleSprite = FindDeepComponent<engine::Image>(root, Names::rightRole);
    dialogBgSprite = FindDeepComponent<engine::Image>(root, Names::dialogBg);
    dialogText = FindDeepComponent<engine::Text>(root, Names::dialogText);
    circleMask = FindDeepComponent<CircleGuidanceController>(root, Names::circleMask);
    rectMask = FindDeepComponent<RectGuidanceController>(root, Names::rectMask);
    maskContainer = FindDeep(root, Names::maskContainer);
    bg = FindDeep(root, Names::bg);
    // Read here because SetDataById later writes 0 into the same colour under a mask; read after
    // that, the authored dimming would be lost.
    if (const auto* dim = bg ? bg->GetComponent<engine::Image>() : nullptr) m_bgAlpha = dim->color.a;
    cloneContainer = FindDeepComponent<engine::RectTransform>(root, Names::cloneContainer);
    clickArea = FindDeepComponent<engine::RectTransform>(root, Names::clickArea);
    arrow = FindDeep(root, Names::arrow);
    // Needs fingerObj, so it has to come after the finger is bound.
    MeasureHand();
    // The hole rectangles are the masks' only children.
    for (auto* mask : {ObjectOf(circleMask), ObjectOf(rectMask)}) {
        if (!mask || mask->ChildCount() == 0) continue;
        auto* hole = mask->Child(0)->GetComponent<engine::RectTransform>();
        // The loop handles both mask objects alike, so each is asked for either controller and the
        // one it carries gets the hole.
        if (auto* c = mask->GetComponent<CircleGuidanceController>()) c->target = hole;
        if (auto* r = mask->GetComponent<RectGuidanceController>()) {
            r->target = hole;
            // A box hole is as large as what it lights (a drawer's whole tray): the card keeps off all of it.
            if (auto* card =
                    dialogBgSprite ? dialogBgSprite->GetGameObject()->GetComponent<testui>() : nullptr)
                card->keepOff = hole;
        }
    }
}

void GuideWindow::MeasureHand() {
    // Taken from the template's rest pose, before any animation has moved the hand.
    const engine::GameObject* finger = fingerObj.Get();
    const engine::RectTransform* hand = finger ? HandOf(*finger) : nullptr;
    // The rectangle's lower edge is relative to the hand's pivot, so adding the hand's own height
    // gives the lowest point seen from the finger node. The minus makes a reach downwards
    // positive: a hand at y 0 with its lower edge at -120 gives 120.
    m_handDrop = hand ? -(hand->GetTransform()->LocalPosition().y + hand->Rect().y) : 0.0f;
}

void GuideWindow::KeepFingerOnScreen() {
    // The hand hangs below its fingertip; over a target near the bottom edge it would hang off the screen,
    // so there it is turned over and points down at the target from above. The test uses the hand at rest,
    // so that a tap near the edge does not turn it to and fro.
    engine::GameObject* finger = fingerObj.Get();
    if (!finger) return;
    engine::Transform* t = finger->GetTransform();
    const engine::GameObject* parent = finger->Parent();
    const auto* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // Both sides are in the parent's units, hence the finger's scale on the drop. With the
    // parent's lower edge at -960, a drop of 120 and scale 1, a finger at -900 would reach -1020
    // and is turned over; one at -800 reaches -920 and stays upright.
    const bool over = area && t->LocalPosition().y - m_handDrop * t->LocalScale().y < area->Rect().y;
    // The rotation is written in both cases, so a finger turned over for one target comes upright
    // again for the next. The quaternion takes w first: 1, 0, 0, 0 is no rotation.
    t->SetLocalRotation(over ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f))
                             : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GuideWindow::LateUpdate() {
    FollowPlayer();
    // Machines, drawers and baskets move (a blend, a drawer sliding out): the card keeps off them as
    // they are now.
    // Measured a few times a second: the walk over every machine and drawer is not free.
    m_sinceKeptOff += engine::DeltaTime();
    if (engine::GameObject* card = ObjectOf(dialogBgSprite);
        card && card->ActiveSelf() && !m_away && m_sinceKeptOff >= kKeepOffInterval)
        if (const GuideInfo* info = ShownInfo()) {
            KeepCardOff(*info);
            if (testui* follower = FollowerOf(card)) follower->Follow();
        }
    // After the follower has moved the finger this frame.
    if (const engine::GameObject* finger = fingerObj.Get(); finger && finger->ActiveSelf())
        KeepFingerOnScreen();
}

const GuideInfo* GuideWindow::ShownInfo() const {
    const GuideEvent* guide = GuideEvent::Instance();
    if (!guide || curGuideId == 0) return nullptr;
    const auto it = guide->guideInfoDict.find(curGuideId);
    const GuideInfo* info = it != guide->guideInfoDict.end() ? it->second : nullptr;
    return info && info->trans.Get() ? info : nullptr;
}

bool GuideWindow::TargetAway(const GuideInfo& info) const {
    const engine::GameObject* target = info.trans.Get();
    if (!target) return false;
    // A view button is hidden in the views it does not lead from.
    if (!info.noUI) return !target->ActiveInHierarchy();
    if (!views) return false;
    const int view = views->ViewOf(*target), current = views->CurrentView();
    return view != 0 && current != 0 && view != current;
}

void GuideWindow::FollowPlayer() {
    // The player may leave the guide's view at any time (the view buttons stay live under the dimming):
    // the guide goes with them as a pointer back, and comes back whole with them.
    const GuideInfo* info = ShownInfo();
    if (!info) return;
    const bool away = TargetAway(*info);
    if (away == m_away) return;
    if (away)
        ShowWayBack(*info);
    else
        SetDataById(curGuideId);
}

void GuideWindow::ShowWayBack(const GuideInfo& info) {
    m_away = true;
    Show(bg.Get(), false);
    Show(maskContainer.Get(), false);
    Show(ObjectOf(dialogBgSprite), false);
    Show(curCloneGameObj.Get(), false);
    if (engine::RectTransform* area = clickArea.Get()) Show(area->GetGameObject(), false);
    engine::GameObject* finger = fingerObj.Get();
    if (!finger) return;
    const auto* main = WindowManager::Instance().FindWindow<MainWindow>(window_names::kMainWindow);
    const engine::GameObject* target = info.trans.Get();
    const engine::Button* button = main && views && target && info.noUI
                                       ? main->ButtonTowards(views->CurrentView(), views->ViewOf(*target))
                                       : nullptr;
    Show(finger, button != nullptr);
    if (!button) return;
    if (testui* follower = FollowerOf(finger)) follower->obj = nullptr;
    engine::Transform* t = finger->GetTransform();
    const glm::vec3 world = button->GetGameObject()->GetTransform()->Position();
    t->SetLocalPosition(t->Parent() ? t->Parent()->InverseTransformPoint(world) : world);
    KeepFingerOnScreen();
    PlayFinger(0);
}

void GuideWindow::PlayFinger(int type) {
    if (type < 0 || type > 2) return;
    if (engine::GameObject* finger = fingerObj.Get())
        if (auto* animator = finger->GetComponent<engine::Animator>()) animator->Play(kFingerStates[type]);
}

void GuideWindow::Init(const std::string& windowName, DestroyCallback destroyCallback) {
    WindowBase::Init(windowName, std::move(destroyCallback));
    engine::RectTransform* area = clickArea.Get();
    auto* button = area ? area->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // A second Init would otherwise add a second listener and one click would run ClickNext twice;
    // 0 means that none has been added yet.
    if (m_clickListener != 0) button->onClick.RemoveListener(m_clickListener);
    // The listener holds a reference instead of `this`, so a click that comes after the window is
    // gone finds nullptr and does nothing.
    engine::Ref<GuideWindow> self(this);
    m_clickListener = button->onClick.AddListener([self] {
        if (GuideWindow* window = self.Get()) window->ClickNext();
    });
}

void GuideWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    Show(bg.Get(), false);
    Show(maskContainer.Get(), false);
    Show(ObjectOf(dialogBgSprite), false);
    Show(fingerObj.Get(), false);
    // Comes last, so that a guide shown from within this call is not hidden again by the lines
    // above.
    if (GuideEvent* guide = GuideEvent::Instance()) guide->OpenGuideWnd();
}

bool GuideWindow::OnMessage(UIMsgID msgID, const WindowParams& param) {
    // The 0 is the position of the value in the message, not a guide id.
    if (msgID == UIMsgID::ShowGuid) SetDataById(window_params::Int(param, 0));
    return true;
}

// Blanks the window for a guide that cannot be shown. Unlike Open it also hides the click area,
// which an earlier guide may have left on. The copy of the target is not handled here: SetDataById
// has already dropped it.
void GuideWindow::HideGuide() {
    Show(bg.Get(), false);
    Show(maskContainer.Get(), false);
    Show(ObjectOf(dialogBgSprite), false);
    Show(fingerObj.Get(), false);
    if (engine::RectTransform* area = clickArea.Get()) Show(area->GetGameObject(), false);
}

void GuideWindow::SetDataById(int id) {
    if (engine::GameObject* copy = curCloneGameObj.Get()) engine::TheWorld().Destroy(copy);
    curCloneGameObj = nullptr;
    curGuideId = id;
    GuideEvent* guide = GuideEvent::Instance();
    GuideInfo* info = guide ? guide->GetGuideInfo(id) : nullptr;
    GameData::SetGuideId(id);
    engine::GameObject* target = info ? info->trans.Get() : nullptr;
    if (!target) {
        // Bad content must not stop play: nothing is shown, and the tutorial still sits at this guide.
        engine::log::Error("Guide " + std::to_string(id) +
                           (info ? " has lost its target" : " has no registered row and target"));
        HideGuide();
        m_away = false;
        return;
    }

    Show(bg.Get(), GuideData::Instance().GetIsShowBG(id));
    ShowDialogue(*info, target);
    ShowFinger(*info, target);
    ShowHighlight(*info);
    // Under a mask the background would dim the hole as well and grey out the very thing the guide points
    // at: the mask alone dims then.
    if (auto* dim = bg ? bg->GetComponent<engine::Image>() : nullptr) {
        const std::string shown = ShownHighlight();
        dim->color.a = shown == "circle" || shown == "rect" ? 0.0f : m_bgAlpha;
    }

    engine::CancelInvoke(this, kDelayCall);
    engine::Ref<GuideWindow> self(this);
    engine::Invoke(this, kDelayCall, 0.1f, [self] {
        if (GuideWindow* window = self.Get()) window->DelayCallEvent();
    });
    // A guide can come up while the player is elsewhere (a wash ends while they disinfect).
    m_away = false;
    if (TargetAway(*info)) ShowWayBack(*info);
}

void GuideWindow::ShowDialogue(const GuideInfo& info, engine::GameObject* target) {
    engine::GameObject* box = ObjectOf(dialogBgSprite);
    if (info.guideText.empty()) {
        Show(box, false);
        return;
    }
    if (engine::Text* label = dialogText.Get()) {
        Show(label->GetGameObject(), true);
        label->text = info.guideText;
        label->fontSize = info.textSize;
    }
    Show(box, true);
    KeepCardOff(info);
    if (testui* follower = FollowerOf(box)) {
        follower->UI_Camera = WindowManager::Instance().m_UICamera;
        follower->obj = target;
        follower->Offset = glm::vec2(info.TextOffset());
        follower->Follow();
    }
}

void GuideWindow::KeepCardOff(const GuideInfo& info) {
    m_sinceKeptOff = 0.0f;
    engine::GameObject* box = ObjectOf(dialogBgSprite);
    testui* follower = FollowerOf(box);
    engine::GameObject* target = info.trans.Get();
    const engine::Transform* parent = box ? box->GetTransform()->Parent() : nullptr;
    const auto* area = parent ? parent->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    if (!follower || !target || !area) return;
    std::vector<engine::GameObject*> named = {target};
    if (views)
        for (engine::GameObject* go : views->NamedBy(info.guideID, *target))
            if (go) named.push_back(go);
    follower->avoid.clear();
    for (const engine::GameObject* go : named) {
        const ScreenShape shape = ScreenShape::Of(*go);
        glm::vec2 lo, hi;
        if (shape.Empty() || !engine::ScreenPointToLocalPointInRectangle(area, shape.min, lo) ||
            !engine::ScreenPointToLocalPointInRectangle(area, shape.max, hi))
            continue;
        const glm::vec2 a = glm::min(lo, hi) - glm::vec2(kCardGap),
                        b = glm::max(lo, hi) + glm::vec2(kCardGap);
        follower->avoid.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
    }
}

void GuideWindow::ShowFinger(const GuideInfo& info, engine::GameObject* target) {
    engine::GameObject* finger = fingerObj.Get();
    if (!finger) return;
    Show(finger, info.hasFinger == 1);
    testui* follower = FollowerOf(finger);
    if (info.noUI) {
        if (follower) {
            follower->UI_Camera = WindowManager::Instance().m_UICamera;
            follower->obj = target;
            follower->Offset = glm::vec2(info.FingerOffset());
            follower->Follow();
        }
    } else {
        if (follower) follower->obj = nullptr;
        // The target's place in the finger's parent, so that targets in other windows line up too.
        engine::Transform* t = finger->GetTransform();
        const glm::vec3 world = target->GetTransform()->Position();
        const glm::vec3 local = t->Parent() ? t->Parent()->InverseTransformPoint(world) : world;
        t->SetLocalPosition(local + info.FingerOffset());
    }
    KeepFingerOnScreen();
    if (info.hasFinger == 1) PlayFinger(info.fingerType);
}

// Chooses between a copy of the target, one of the two masks, and no highlight with only the click
// area shown. The copy is settled first, so a Clone row never looks at its mask type.
void GuideWindow::ShowHighlight(const GuideInfo& info) {
    engine::RectTransform* area = clickArea.Get();
    engine::GameObject* areaObj = area ? area->GetGameObject() : nullptr;
    if (info.ShowType() == ShowType::Clone) {
        if (engine::GameObject* copy = CloneGameObject(info)) {
            curCloneGameObj = copy;
            Show(copy, true);
        }
        Show(maskContainer.Get(), false);
        Show(areaObj, true);
        // Without a new copy the click area keeps the place and size of the last one.
        const engine::GameObject* copy = curCloneGameObj.Get();
        const auto* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
        if (area && rect) {
            const glm::vec2 size = rect->Rect().Size();
            area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
            area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
            // Placed by world position, because the copy and the click area need not share a
            // parent.
            area->GetTransform()->SetPosition(copy->GetTransform()->Position());
        }
        return;
    }
    switch (info.MaskType()) {
        case MaskType::Rect:
            if (RectGuidanceController* mask = rectMask.Get()) {
                Show(maskContainer.Get(), true);
                // Both masks sit in one container and the previous guide may have used the other,
                // so each case switches its own on and the other off.
                Show(ObjectOf(circleMask), false);
                Show(mask->GetGameObject(), true);
                mask->SetTarget(info);
            }
            break;
        case MaskType::Circle:
            if (CircleGuidanceController* mask = circleMask.Get()) {
                Show(maskContainer.Get(), true);
                Show(mask->GetGameObject(), true);
                Show(ObjectOf(rectMask), false);
                mask->SetTarget(info);
            }
            break;
        default:
            Show(maskContainer.Get(), false);
            Show(areaObj, true);
            if (area) {
                // Overwrites the size and place that an earlier copy gave the click area: 3000 by
                // 3000 units, at its parent's origin.
                area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 3000.0f);
                area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 3000.0f);
                area->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
            }
            break;
    }
}

engine::GameObject* GuideWindow::CloneGameObject(const GuideInfo& info) {
    const engine::GameObject* target = info.trans.Get();
    engine::RectTransform* container = cloneContainer.Get();
    if (!target || !container) return nullptr;
    engine::World& world = engine::TheWorld();
    engine::GameObject* copy = world.Instantiate(*target);
    copy->GetTransform()->SetParent(container->GetTransform(), true);
    const engine::Transform* from = target->GetTransform();
    engine::Transform* to = copy->GetTransform();
    to->SetPosition(from->Position());
    // Position and rotation are copied in world terms but the scale is local, so the copy is as
    // large as the target only where both parents have the same overall scale.
    to->SetLocalScale(from->LocalScale());
    to->SetRotation(from->Rotation());
    for (engine::Button* button : copy->GetComponentsInChildren<engine::Button>())
        world.Destroy(button);
    // The copy is only a picture: the player's tap must reach the real target beneath it.
    for (engine::Graphic* graphic : copy->GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = false;
    return copy;
}

glm::vec3 GuideWindow::GetOffsetPos(DialogDir dialogDir) {
    switch (dialogDir) {
        case DialogDir::Top:
            return {0.0f, 100.0f, 0.0f};
        case DialogDir::Bottom:
            return {0.0f, -100.0f, 0.0f};
        case DialogDir::Left:
            return {-100.0f, 0.0f, 0.0f};
        case DialogDir::Right:
            return {100.0f, 0.0f, 0.0f};
        case DialogDir::Mid:
            // Mid shares the zero offset below with any value outside the enum's names.
            break;
    }
    return glm::vec3(0.0f);
}

void GuideWindow::DelayCallEvent() {
    // A guide could name an event to run once it is up; none of the game's guides does.
    if (const std::string event = GuideData::Instance().GetEvent(curGuideId); !event.empty())
        engine::log::Info("Guide event " + event);
}

void GuideWindow::ClickNext() {
    engine::log::Info("next");
    GuideData& guides = GuideData::Instance();
    const std::string action = guides.GetClickAction(curGuideId);
    const int next = guides.GetNextID(curGuideId);
    // The window hides only when the guide has no click action, its next id is 0 and isInLoading
    // is set. With a next id of 12, for example, a click is logged and nothing else happens.
    if (action.empty() && next == 0 && isInLoading) GetGameObject()->SetActive(false);
}

void GuideWindow::SetArrowState(bool active) {
    Show(arrow.Get(), active);
}

// Tests the copy first, because it lives outside the mask container. Activity is judged through
// all parents, so a hidden window reports "none". SetDataById compares against "circle" and
// "rect", so these words must change in both places together.
std::string GuideWindow::ShownHighlight() const {
    if (const engine::GameObject* copy = curCloneGameObj.Get(); copy && copy->ActiveInHierarchy())
        return "clone";
    const engine::GameObject* container = maskContainer.Get();
    if (!container || !container->ActiveInHierarchy()) return "none";
    auto shown = [](const auto& ref) {
        const auto* c = ref.Get();
        return c && c->GetGameObject()->ActiveInHierarchy();
    };
    if (shown(circleMask)) return "circle";
    if (shown(rectMask)) return "rect";
    return "none";
}
