#pragma once
// The heads-up window of the whole game: gold, level with a three-segment progress bar and the next
// award's icon, the buttons that switch between the wash, disinfection and cabinet views, settings,
// close-cabinet, and the level and gold shortcuts (shown with --cheats). It reacts to the play's messages
// with text updates, a coin flying to the gold, coin particles after a sale, a shake when gold is short
// and red dots while a sterilizer is broken, and a notice line while progress cannot be saved. On a desktop,
// keys 1, 2 and 3 press the view buttons and Escape opens the settings. What the buttons do beneath the
// interface (cameras, drawers, the tutorial) they ask of the window's host.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object.h"
#include "state/save_notice.h"
#include "ui/main_window_host.h"
#include "ui/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class ParticleTargetMove;

class MainWindow : public engine::Cloneable<MainWindow, WindowBase> {
public:
    engine::Ref<engine::Button> m_WashBtn;
    engine::Ref<engine::Button> m_DisinRightBtn;  // shown in the wash view
    engine::Ref<engine::Button> m_DisinLeftBtn;   // shown in the cabinet view
    engine::Ref<engine::Button> m_CabinetBtn;
    engine::Ref<engine::Button> m_SettingBtn;
    engine::Ref<engine::Button> m_CloseCabtinBtn;
    engine::Ref<engine::Text> m_GoldTxt;
    engine::Ref<engine::Text> m_LevelTxt;
    engine::Ref<engine::Image> m_AwardImg;
    engine::Ref<ParticleTargetMove> m_DollarEffect;
    std::vector<engine::Ref<engine::GameObject>> DisinRedDots;
    std::vector<glm::vec4> colors{glm::vec4(1.0f), glm::vec4(1.0f),
                                  glm::vec4(1.0f)};  // per view: wash, disin, cabinet
    std::vector<engine::Ref<engine::Slider>> progressBar;
    std::vector<engine::Ref<engine::Image>> Backgrounds;
    float totalValue = 0.0f;
    engine::Ref<engine::Button> levelBtn;
    engine::Ref<engine::Button> goldBtn;
    engine::Ref<engine::Text> textLogText;
    // A line at the top, shown while the player's progress cannot be kept (SaveNotice).
    engine::Ref<engine::Text> m_SaveNoticeTxt;
    // Under the gold: each earning for a moment ("+12"), which the counter's "K" form would swallow.
    // Earnings that come while it shows add up.
    engine::Ref<engine::Text> m_GainTxt;
    static constexpr float kGainSeconds = 1.5f;
    // "Not enough gold" over what a refused press was on (the scene object sent with InsufficientFund),
    // while the gold flashes red: a refusal answers in words, where the player looks.
    engine::Ref<engine::GameObject> m_RefuseTip;
    static constexpr float kRefuseSeconds = 1.2f;
    // The game beneath the window; set on the template with the content, shared by its copies.
    std::shared_ptr<MainWindowHost> host;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Open(CloseCallback onClose, const WindowParams& param) override;
    bool OnMessage(UIMsgID msgID, const WindowParams& param) override;

    void UpdateProgressBar();
    void UpdateAwardIcon();
    void OnClickWash();
    void OnClickDisin();
    void OnClickCabinet();
    void OnClickSetting();

    // The shown view button that leads from view `from` towards view `to` (wash 1, disinfection 2 and
    // cabinet 3 follow one another in that order); nullptr when the views are the same or none is shown.
    engine::Button* ButtonTowards(int from, int to) const;

    // "999", "1K", "1.5K", "12.3K": the gold as the window writes it.
    static std::string GoldText(int gold);

protected:
    void BindTemplate() override;

private:
    void RefreshGold();
    void RefreshLevel();
    void Recolor(int view);
    void PulseGold();
    void FlyCoin(engine::GameObject* source);
    void SellParticles(engine::GameObject* drawer);
    void RefreshSaveNotice();
    void ShowGain(int gold);
    void FadeGain();
    void AnswerRefusal(engine::GameObject* where);
    void FadeRefusal();

    int m_goldListener = 0;  // on GameDataEvents::GoldChanged
    SaveNotice m_SaveNotice;
    bool m_SaveNoticeShown = false;      // m_SaveNotice is on the label
    int m_lastGold = 0;                  // the balance the gain was last measured from
    int m_gain = 0;                      // on m_GainTxt
    float m_gainAge = 0.0f;              // seconds m_GainTxt has shown
    float m_refuseAge = kRefuseSeconds;  // seconds since the last refusal
    glm::vec4 m_goldColor{1.0f};         // the gold text's own colour, between flashes
    glm::vec3 m_refuseFrom{0.0f};        // the tip's local place as it appeared
};
