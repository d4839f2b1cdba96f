#pragma once
// Opens on every level-up with the new level and the icons of the award earned with the level just left:
// one icon or two, in their own layouts, and in words what that award was. It opens with a burst: gold
// rays spring out behind the card, which pops up, and then turn slowly while it is up. Closed (hidden) by
// its close button.
#include <string>

#include "platform/object.h"
#include "ui/window_base.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelItem;

class AwardWindow : public engine::Cloneable<AwardWindow, WindowBase> {
public:
    engine::Ref<engine::Text> m_LevelTxt;
    engine::Ref<engine::GameObject> SoleAward;    // holds m_AwardImg1
    engine::Ref<engine::GameObject> DoubleAward;  // holds m_AwardImg2 and m_AwardImg3
    engine::Ref<engine::Image> m_AwardImg1;
    engine::Ref<engine::Image> m_AwardImg2;
    engine::Ref<engine::Image> m_AwardImg3;
    engine::Ref<engine::Text> m_RewardTxt;
    engine::Ref<engine::GameObject> m_Burst;  // the rays behind the card; optional
    engine::Ref<engine::GameObject> m_Card;   // popped up on open; optional

    static constexpr float kBurstSeconds = 0.45f;  // the rays' spring and the card's pop

    // What the level's event gives, as the card says it ("+1000 gold"); empty for an event that gives
    // nothing to name.
    static std::string RewardText(const LevelItem& row);

    void Open(CloseCallback onClose, const WindowParams& param) override;
    void Update() override;
    void SetAwardIcon();

protected:
    void BindTemplate() override;

private:
    void AnimateBurst();
    float m_sinceOpen = 0.0f;
};
