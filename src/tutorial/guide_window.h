#pragma once
// "GuideWindow": one guide of the tutorial at a time. For a guide id it takes the registered row (text,
// finger, highlight) and its target, and shows a dimmed background or none, a dialogue box that follows
// the target, a pointing finger with its animation, and a circular or rectangular highlight mask or an
// inert copy of the target in front. Showing a guide stores its id as the tutorial's current guide.
//
// Nothing in the window takes a finger: the tutorial moves on through play itself, so every tap must
// reach the station or button under the guide.
#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/object.h"
#include "tables/guide_info.h"
#include "tutorial/guide_views.h"
#include "ui/window_base.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CircleGuidanceController;
class RectGuidanceController;

class GuideWindow : public engine::Cloneable<GuideWindow, WindowBase> {
public:
    // Child names the window binds in its template.
    struct Names {
        static constexpr const char* finger = "Finger";
        static constexpr const char* leftRole = "LeftRole";
        static constexpr const char* rightRole = "RightRole";
        static constexpr const char* dialogBg = "DialogBg";
        static constexpr const char* dialogText = "DialogText";
        static constexpr const char* circleMask = "CircleMask";
        static constexpr const char* rectMask = "RectMask";
        static constexpr const char* maskContainer = "MaskContainer";
        static constexpr const char* bg = "BG";
        static constexpr const char* cloneContainer = "CloneContainer";
        static constexpr const char* clickArea = "ClickArea";
        static constexpr const char* arrow = "Arrow";
    };
    // The finger's animation states, by FingerType.
    static constexpr const char* kFingerStates[3] = {"手指点击", "手指移动", "竖着移动"};
    static constexpr const char* kDelayCall = "DelayCallEvent";

    engine::Ref<engine::GameObject> fingerObj;
    engine::Ref<engine::Image> leftRoleSprite;
    engine::Ref<engine::Image> rightRoleSprite;
    engine::Ref<engine::Image> dialogBgSprite;
    engine::Ref<engine::Text> dialogText;
    engine::Ref<CircleGuidanceController> circleMask;
    engine::Ref<RectGuidanceController> rectMask;
    engine::Ref<engine::GameObject> maskContainer;
    engine::Ref<engine::GameObject> bg;
    bool isInLoading = false;  // a click on the window hides it (set by the template only)
    int curGuideId = 0;
    engine::Ref<engine::GameObject> curCloneGameObj;
    engine::Ref<engine::RectTransform> cloneContainer;
    engine::Ref<engine::RectTransform> clickArea;
    engine::Ref<engine::GameObject> arrow;
    // Which view shows a target and which one the player is in; set on the template with the content,
    // shared by its copies. Without it a guide stays where it was shown.
    std::shared_ptr<GuideViews> views;

    // Opens empty (no background, mask, dialogue or finger) and starts GuideEvent::OpenGuideWnd.
    void Open(CloseCallback onClose, const WindowParams& param) override;
    // ShowGuid shows the guide of the first value. True for every message.
    bool OnMessage(UIMsgID msgID, const WindowParams& param) override;
    void Init(const std::string& windowName, DestroyCallback destroyCallback) override;
    void LateUpdate() override;

    void ShowGuideById(int id) { SetDataById(id); }
    // Shows the guide. An id without a registered row or whose target is gone shows nothing (one error)
    // and still becomes the current guide, so the tutorial goes on.
    void SetDataById(int id);
    // An inert copy of the target under cloneContainer, placed over the target; nullptr without a target.
    engine::GameObject* CloneGameObject(const GuideInfo& info);
    static glm::vec3 GetOffsetPos(DialogDir dialogDir);
    void DelayCallEvent();
    void ClickNext();
    void SetArrowState(bool active);

    // What the window shows now (the dump): "none", "circle", "rect" or "clone".
    std::string ShownHighlight() const;
    // The player is in another view than the shown guide's target: the guide only points the way back.
    bool IsAway() const { return m_away; }

protected:
    void BindTemplate() override;

private:
    void HideGuide();
    void ShowDialogue(const GuideInfo& info, engine::GameObject* target);
    void ShowFinger(const GuideInfo& info, engine::GameObject* target);
    void ShowHighlight(const GuideInfo& info);
    void MeasureHand();
    void KeepFingerOnScreen();
    // The shown guide's registered row while it has its target; nullptr otherwise.
    const GuideInfo* ShownInfo() const;
    bool TargetAway(const GuideInfo& info) const;
    // Leaves the dimming, the highlight and the card to the view the target is in and points the finger
    // at the view button that leads there.
    void ShowWayBack(const GuideInfo& info);
    void FollowPlayer();
    // Gives the card the screen places of the target and of what the text names, to keep off.
    void KeepCardOff(const GuideInfo& info);
    void PlayFinger(int type);
    int m_clickListener = 0;
    float m_handDrop = 0.0f;  // how far the hand at rest reaches below the fingertip, in the finger's units
    float m_bgAlpha = 1.0f;   // the background's dimming as authored
    bool m_away = false;      // IsAway
    float m_sinceKeptOff = 0.0f;  // seconds since KeepCardOff
};
