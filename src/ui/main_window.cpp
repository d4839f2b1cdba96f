/*
 * Runs the main screen's controls: moving between the three stations, the gold, level and award
 * displays, and the answers to game messages. Clicks and desktop keys share the same handlers,
 * which switch the buttons and background and then tell the host to show the station. Changes of
 * gold arrive through a listener that Awake adds and OnDestroy removes, while other events come in
 * through OnMessage. Short effects, such as the gain label and the refusal tip, are started by an
 * event and then aged by Update until they hide themselves.
 */
#include "ui/main_window.h"

#include <algorithm>

#include <any>
#include <charconv>
#include <cmath>
#include <string>

#include "audio/audio_mgr.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/float_text.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "state/game_data.h"
#include "state/game_data_events.h"
#include "tables/level_data.h"
#include "ui/particle_target_move.h"
#include "ui/station_view.h"
#include "ui/ui_pool.h"
#include "ui/ui_settings.h"
#include "ui/ui_sprites.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace {

constexpr const char* kMoneyIcon = "MoneyIcon";
constexpr float kCoinFlightSeconds = 0.5f;
constexpr int kSaleCoins = 10;
// Shared by both shortcut buttons: passed to the host's LevelUp as it is and added to the gold as
// a whole number.
constexpr float kShortcutAmount = 10000.0f;
const glm::vec4 kRefusedGold{0.86f, 0.2f, 0.2f, 1.0f};
constexpr float kRefuseFlash = 0.4f;   // seconds the gold shows red
constexpr float kRefuseLift = 140.0f;  // the tip's place above what was pressed, in the window's units
constexpr float kRefuseRise = 40.0f;

// Every picture and text of `go` at `alpha` times its own.
void SetAlpha(engine::GameObject& go, float alpha) {
    for (engine::Graphic* g : go.GetComponentsInChildren<engine::Graphic>(true))
        g->color.a = alpha;
}

// Passes null through, so an unbound reference can be asked for its object without a check at each
// call.
engine::GameObject* ObjectOf(const engine::Component* c) {
    return c ? c->GetGameObject() : nullptr;
}

template <class T>
void ShowRef(const engine::Ref<T>& ref, bool shown) {
    window_util::Show(ObjectOf(ref.Get()), shown);
}

// Walks the tree depth first and goes on below a match, so nested objects of the same name are
// found too. It only appends; callers clear the list first.
template <class T>
void Collect(engine::GameObject* owner, const std::string& name, std::vector<engine::Ref<T>>& out) {
    if (!owner) return;
    if (owner->Name() == name) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            out.emplace_back(owner);
        else if (T* c = owner->GetComponent<T>())
            out.emplace_back(c);
    }
    for (const auto& child : owner->Children())
        Collect(child.get(), name, out);
}

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

}  // namespace

// Cuts to one decimal instead of rounding, so 1999 reads "1.9K" and not "2K", and the label does
// not promise gold the player lacks. Below 1000 the plain number is shown.
std::string MainWindow::GoldText(int gold) {
    if (gold < 1000) return std::to_string(gold);
    const float thousands = static_cast<float>(gold) / 1000.0f;
    const float tenths = std::floor(thousands * 10.0f) / 10.0f;
    char buffer[32];
    const auto result = engine::FloatToChars(buffer, buffer + sizeof(buffer), tenths);
    // The text ends at result.ptr; the buffer is not relied on to hold a terminating zero.
    return std::string(buffer, result.ptr) + "K";
}

void MainWindow::BindTemplate() {
    WindowBase::BindTemplate();
    engine::GameObject* root = GetGameObject();
    using window_util::FindDeepComponent;
    m_WashBtn = FindDeepComponent<engine::Button>(root, "WashBtn");
    m_DisinRightBtn = FindDeepComponent<engine::Button>(root, "DisinRightBtn");
    m_DisinLeftBtn = FindDeepComponent<engine::Button>(root, "DisinLeftBtn");
    m_CabinetBtn = FindDeepComponent<engine::Button>(root, "CabinetBtn");
    m_SettingBtn = FindDeepComponent<engine::Button>(root, "SettingBtn");
    m_CloseCabtinBtn = FindDeepComponent<engine::Button>(root, "CloseCabtinBtn");
    m_GoldTxt = FindDeepComponent<engine::Text>(root, "GoldTxt");
    m_LevelTxt = FindDeepComponent<engine::Text>(root, "LevelTxt");
    m_AwardImg = FindDeepComponent<engine::Image>(root, "AwardImg");
    m_DollarEffect = FindDeepComponent<ParticleTargetMove>(root, "DollarEffect");
    levelBtn = FindDeepComponent<engine::Button>(root, "LevelBtn");
    goldBtn = FindDeepComponent<engine::Button>(root, "GoldBtn");
    textLogText = FindDeepComponent<engine::Text>(root, "TextLog");
    m_SaveNoticeTxt = FindDeepComponent<engine::Text>(root, "SaveNotice");
    m_GainTxt = FindDeepComponent<engine::Text>(root, "GainTxt");
    m_RefuseTip = window_util::FindDeep(root, "RefuseTip");
    // The authored colour is kept while the label still has it, because a refusal paints the gold
    // red and FadeRefusal needs the colour to go back to.
    if (const engine::Text* gold = m_GoldTxt.Get()) m_goldColor = gold->color;
    DisinRedDots.clear();
    Collect(root, "RedDot", DisinRedDots);
    Backgrounds.clear();
    Collect(root, "Background", Backgrounds);
    progressBar.clear();
    for (int i = 0; i < 3; ++i)
        if (engine::Slider* s = FindDeepComponent<engine::Slider>(root, "ProgressBar" + std::to_string(i)))
            progressBar.emplace_back(s);
}

void MainWindow::Awake() {
    WindowBase::Awake();
    // The callbacks hold a checked reference instead of `this`, so one that runs after the window
    // is gone finds null and leaves it alone.
    engine::Ref<MainWindow> self(this);
    auto on = [self](void (MainWindow::*method)()) {
        return [self, method] {
            if (MainWindow* w = self.Get()) (w->*method)();
        };
    };
    Bind(m_WashBtn, on(&MainWindow::OnClickWash));
    // Disin lies between the other two stations, so it has a button from either side, and both
    // lead to the same handler.
    Bind(m_DisinRightBtn, on(&MainWindow::OnClickDisin));
    Bind(m_DisinLeftBtn, on(&MainWindow::OnClickDisin));
    Bind(m_CabinetBtn, on(&MainWindow::OnClickCabinet));
    Bind(m_SettingBtn, on(&MainWindow::OnClickSetting));
    Bind(levelBtn, [self] {
        if (MainWindow* w = self.Get(); w && w->host) w->host->LevelUp(kShortcutAmount);
    });
    Bind(goldBtn, [self] {
        GameData::AddGold(static_cast<int>(kShortcutAmount));
        if (MainWindow* w = self.Get()) w->RefreshGold();
    });
    // Every change of the gold reaches the window as the message the play would send.
    m_goldListener = GameDataEvents::Instance().GoldChanged.AddListener([self](int gold) {
        // The total is rewritten first, then ShowGain compares the new gold with the last amount
        // it saw to show the difference.
        if (MainWindow* w = self.Get()) {
            w->OnMessage(UIMsgID::UpdateGold, {std::any(gold)});
            w->ShowGain(gold);
        }
    });
    Bind(m_CloseCabtinBtn, [self] {
        MainWindow* w = self.Get();
        if (w && w->host) w->host->CloseDrawer();
        if (w) ShowRef(w->m_CloseCabtinBtn, false);
    });
}

// The event list is reached through a shared instance and is not owned by the window, so the
// listener must be taken off by the handle Awake stored.
void MainWindow::OnDestroy() {
    GameDataEvents::Instance().GoldChanged.RemoveListener(m_goldListener);
}

void MainWindow::Update() {
    RefreshSaveNotice();
    FadeGain();
    FadeRefusal();
    // Desktop shortcuts: the same handlers as the buttons, and only where a button could lead. The cabinet
    // has no button before it opens, and going there early would spend its tutorial on a cabinet that is
    // not there yet.
    const engine::Input& input = engine::Engine::Get().GetInput();
    // Each station's key is a single character, turned into a one-letter key name. Describe must
    // know all three stations, as its result is dereferenced unchecked.
    const auto key = [&](const StationDescription& s) { return input.GetKeyDown(std::string(1, s.key)); };
    // One chain, so at most one shortcut acts in a frame, with Escape ahead of the stations.
    if (input.GetKeyDown("Escape"))
        OnClickSetting();
    else if (key(*Describe(StationView::Wash)))
        OnClickWash();
    else if (key(*Describe(StationView::Disin)))
        OnClickDisin();
    else if (key(*Describe(StationView::Cabinet)) && GameData::UnlockCabinet())
        OnClickCabinet();
}

// Puts the window in its starting state: the wash station, first background colour, no gain label,
// no red dots and no way to the cabinet, whatever the template had shown.
void MainWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    if (host) host->ShowStation(StationView::Wash);
    RefreshLevel();
    UpdateProgressBar();
    RefreshGold();
    // Without this starting amount the first change of gold would be measured from an old value
    // and shown as a far larger gain.
    m_lastGold = GameData::GoldNum();
    ShowRef(m_GainTxt, false);
    ShowRef(m_CabinetBtn, false);
    Recolor(0);
    ShowRef(m_CloseCabtinBtn, false);
    for (const auto& dot : DisinRedDots)
        window_util::Show(dot.Get(), false);
    if (host) host->InitGuideMarkers(ObjectOf(m_CloseCabtinBtn.Get()));
    UpdateAwardIcon();
    const bool cheats = UiSettings::Instance().cheats;
    ShowRef(levelBtn, cheats);
    ShowRef(goldBtn, cheats);
}

// Gives the button for the next step of the way, not for the whole way. Stations count 1 wash, 2
// disin, 3 cabinet: from 3 to 1 the answer is the left disin button, and once at 2 it is the wash
// button. The result is nullptr when already there or when that button is not visible.
engine::Button* MainWindow::ButtonTowards(int from, int to) const {
    const engine::Ref<engine::Button>* way = nullptr;
    if (from == 1 && to > 1) way = &m_DisinRightBtn;
    if (from == 2 && to == 1) way = &m_WashBtn;
    if (from == 2 && to == 3) way = &m_CabinetBtn;
    if (from == 3 && to < 3) way = &m_DisinLeftBtn;
    engine::Button* button = way ? way->Get() : nullptr;
    return button && button->GetGameObject()->ActiveInHierarchy() ? button : nullptr;
}

void MainWindow::RefreshSaveNotice() {
    // Polled: storage recovers (or fills up) on its own, with no message to the window.
    const SaveNotice now = SaveNotice::Current();
    // The label is rewritten only on a change. The flag forces the first write, even when the
    // first notice equals the member's initial value.
    if (m_SaveNoticeShown && now == m_SaveNotice) return;
    m_SaveNotice = now;
    m_SaveNoticeShown = true;
    engine::Text* label = m_SaveNoticeTxt.Get();
    if (!label) return;
    label->text = now.Text();
    // The label sits on its bar: the bar shows with the text.
    window_util::Show(label->GetGameObject()->Parent(), !label->text.empty());
}

void MainWindow::RefreshGold() {
    if (engine::Text* label = m_GoldTxt.Get()) label->text = GoldText(GameData::GoldNum());
}

// Gains that come while the label is still up add together: from 100 to 150 shows "+50", and a
// further rise to 170 turns it into "+70" and restarts its time. Once it has hidden, the next gain
// starts afresh.
void MainWindow::ShowGain(int gold) {
    const int delta = gold - m_lastGold;
    // Updated before the early return, so spending counts too: after 170 drops to 120, a rise to
    // 130 is a gain of 10.
    m_lastGold = gold;
    engine::Text* label = m_GainTxt.Get();
    if (delta <= 0 || !label) return;
    const bool showing = label->GetGameObject()->ActiveSelf();
    m_gain = showing ? m_gain + delta : delta;
    m_gainAge = 0.0f;
    label->text = "+" + std::to_string(m_gain);
    label->color.a = 1.0f;
    window_util::Show(label->GetGameObject(), true);
}

void MainWindow::FadeGain() {
    engine::Text* label = m_GainTxt.Get();
    if (!label || !label->GetGameObject()->ActiveSelf()) return;
    // Held, then faded out over its last third.
    m_gainAge += engine::DeltaTime();
    const float left = kGainSeconds - m_gainAge;
    // The quotient stays at 1 or more until a third of the time is left, and the clamp holds alpha
    // at 1 until then. With a sixth left, alpha is 0.5.
    label->color.a = std::clamp(left / (kGainSeconds / 3.0f), 0.0f, 1.0f);
    if (left <= 0.0f) window_util::Show(label->GetGameObject(), false);
}

// Starts the refusal that FadeRefusal plays out, by setting its age to zero. The red gold and the
// sound come in every case, while the tip needs a pressed object to stand over and is hidden
// without one.
void MainWindow::AnswerRefusal(engine::GameObject* where) {
    m_refuseAge = 0.0f;
    if (engine::Text* gold = m_GoldTxt.Get()) gold->color = kRefusedGold;
    AudioMgr::PlayCue(AudioMgr::SoundIndex::Refusal);
    engine::GameObject* tip = m_RefuseTip.Get();
    if (!tip) return;
    window_util::Show(tip, where != nullptr);
    if (!where) return;
    engine::Transform* t = tip->GetTransform();
    // Placed in world space first, so that the local position read next is in the parent's units,
    // the ones the lift is given in.
    t->SetPosition(WindowManager::Instance().SceneToUiWorld(where->GetTransform()->Position()));
    // Over the thing pressed, whole inside the column the controls stand in.
    glm::vec3 local = t->LocalPosition() + glm::vec3(0.0f, kRefuseLift, 0.0f);
    const auto* own = tip->GetComponent<engine::RectTransform>();
    const auto* area = tip->Parent() ? tip->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (own && area) {
        const engine::UiRect r = area->Rect(), o = own->Rect();
        // The limits are for the tip's pivot. With an area from -200 to 200 and a tip from -50 to
        // 50 round its pivot, x may run from -150 to 150. The max keeps the upper limit from
        // falling below the lower one, which std::clamp does not allow; a tip wider than the area
        // then lines up with its left edge.
        local.x = std::clamp(local.x, r.x - o.x, std::max(r.x - o.x, r.x + r.width - o.x - o.width));
        local.y = std::clamp(local.y, r.y - o.y, std::max(r.y - o.y, r.y + r.height - o.y - o.height));
    }
    local.z = 0.0f;
    t->SetLocalPosition(local);
    // FadeRefusal adds the rise to this fixed start each frame; adding it to the current position
    // would pile up.
    m_refuseFrom = local;
    SetAlpha(*tip, 1.0f);
}

void MainWindow::FadeRefusal() {
    // An age at or past the limit means no refusal is running, so an idle window stops here and
    // leaves the gold's colour alone.
    if (m_refuseAge >= kRefuseSeconds) return;
    m_refuseAge += engine::DeltaTime();
    const bool over = m_refuseAge >= kRefuseSeconds;
    // The gold gets its colour back after the short flash, well before the tip goes if the tip
    // lasts longer. The test for the end covers a refusal time shorter than the flash.
    if (engine::Text* gold = m_GoldTxt.Get(); gold && (over || m_refuseAge >= kRefuseFlash))
        gold->color = m_goldColor;
    engine::GameObject* tip = m_RefuseTip.Get();
    if (!tip || !tip->ActiveSelf()) return;
    if (over) {
        window_util::Show(tip, false);
        return;
    }
    // Held, then risen a little and faded over its last half.
    const float fade = std::clamp((m_refuseAge / kRefuseSeconds - 0.5f) * 2.0f, 0.0f, 1.0f);
    // At three quarters of the time fade is 0.5: the tip stands 20 units higher at half alpha.
    tip->GetTransform()->SetLocalPosition(m_refuseFrom + glm::vec3(0.0f, kRefuseRise * fade, 0.0f));
    SetAlpha(*tip, 1.0f - fade);
}

void MainWindow::RefreshLevel() {
    if (engine::Text* label = m_LevelTxt.Get()) label->text = std::to_string(GameData::GameLevel());
}

// `view` counts from 0 (wash, disin, cabinet), unlike the stations in ButtonTowards. A view with
// no colour leaves the backgrounds as they are.
void MainWindow::Recolor(int view) {
    if (view < 0 || view >= static_cast<int>(colors.size())) return;
    for (const auto& image : Backgrounds)
        if (engine::Image* i = image.Get()) i->color = colors[static_cast<size_t>(view)];
}

void MainWindow::UpdateProgressBar() {
    LevelData& levels = LevelData::Instance();
    const int level = GameData::GameLevel();
    // Past the last level of the table there is no goal to measure against, so the bars keep their
    // values.
    if (levels.GetAllCount() < level) return;
    const LevelItem* row = levels.GetItem(level);
    // A row asking for no experience would make the next line divide by zero.
    if (!row || row->Experience == 0) return;
    // The level's experience is spread over three bars, one unit each. With 150 of 300 the total
    // is 1.5, and the bars are given 1.5, 0.5 and -0.5: the first full, the second half full, the
    // third empty. The values are handed over without limiting them here.
    totalValue = GameData::LevelProgress() / static_cast<float>(row->Experience) * 3.0f;
    for (size_t i = 0; i < progressBar.size(); ++i)
        if (engine::Slider* s = progressBar[i].Get()) s->SetValue(totalValue - static_cast<float>(i));
}

void MainWindow::UpdateAwardIcon() {
    LevelData& levels = LevelData::Instance();
    const int level = GameData::GameLevel();
    // With no level left to earn an award for, the icon is hidden. A missing row or one without
    // icons leaves the last picture standing.
    if (levels.GetAllCount() < level) {
        ShowRef(m_AwardImg, false);
        return;
    }
    const LevelItem* row = levels.GetItem(level);
    if (!row) return;
    const std::vector<std::string> names = row->IconNames();
    if (names.empty()) return;
    // There is room for one picture, so an award with two icons is shown by its second.
    if (engine::Image* image = m_AwardImg.Get())
        image->sprite = ui_sprites::Load(names.size() > 1 ? names[1] : names[0]);
}

void MainWindow::OnClickWash() {
    ShowRef(m_WashBtn, false);
    ShowRef(m_DisinRightBtn, true);
    ShowRef(m_CabinetBtn, false);
    Recolor(0);
    if (host) host->ShowStation(StationView::Wash);
    ShowRef(m_CloseCabtinBtn, false);
    // Called on each visit while the guide is unfinished, after the station has been shown.
    if (!GameData::GuideFinish() && host) host->UnlockWasher();
}

void MainWindow::OnClickDisin() {
    ShowRef(m_WashBtn, true);
    ShowRef(m_DisinRightBtn, false);
    ShowRef(m_DisinLeftBtn, false);
    // The way on to the cabinet shows only once it is unlocked; if that happens while the player
    // stands here, the UnlockCabinet message shows the button instead.
    ShowRef(m_CabinetBtn, GameData::UnlockCabinet());
    Recolor(1);
    if (host) host->ShowStation(StationView::Disin);
    ShowRef(m_CloseCabtinBtn, false);
    // A drawer may still be open when coming back from the cabinet, and its close button has just
    // been hidden, so it is closed here.
    if (host && host->IsDrawerOpen()) host->CloseDrawer();
    if (!GameData::GuideFinish() && host) host->FirstDisin();
}

void MainWindow::OnClickCabinet() {
    ShowRef(m_WashBtn, false);
    ShowRef(m_DisinRightBtn, false);
    ShowRef(m_DisinLeftBtn, true);
    ShowRef(m_CabinetBtn, false);
    Recolor(2);
    if (host) host->ShowStation(StationView::Cabinet);
    // A different question from the UnlockCabinet that decides whether the button shows: as long
    // as this one says no, arriving here calls the host's UnlockCabinet.
    if (!GameData::IsUnlockCabinet() && host) host->UnlockCabinet();
}

void MainWindow::OnClickSetting() {
    // The button lies under the open settings' shelter, so only Escape gets here a second time: a second
    // Escape closes what the first opened, as a desktop player expects.
    WindowManager& windows = WindowManager::Instance();
    if (windows.IsWindowOpen(window_names::kSettingWindow)) {
        windows.CloseWindow(window_names::kSettingWindow);
        return;
    }
    windows.OpenWindow(window_names::kSettingWindow, true, true);
}

// Reports every message as handled, including those that fall to the default. Each case reads its
// own parameters by position, so senders must keep their order.
bool MainWindow::OnMessage(UIMsgID msgID, const WindowParams& param) {
    switch (msgID) {
        case UIMsgID::None:
            if (engine::Text* label = textLogText.Get()) label->text = window_params::Text(param, 0);
            break;
        case UIMsgID::LevelUp:
            RefreshLevel();
            UpdateProgressBar();
            break;
        case UIMsgID::UpdateGold:
            RefreshGold();
            break;
        case UIMsgID::UnlockCabinet:
            // Elsewhere the button would offer a step that does not start from that station;
            // OnClickDisin shows it on the next visit.
            if (host && host->View() == StationView::Disin) ShowRef(m_CabinetBtn, true);
            break;
        case UIMsgID::GoldEffect:
            FlyCoin(window_params::Object(param, 0));
            break;
        case UIMsgID::UpdateAward:
            UpdateAwardIcon();
            break;
        case UIMsgID::ShowCabintBtn:
            ShowRef(m_CloseCabtinBtn, true);
            break;
        case UIMsgID::CabinetSell:
            SellParticles(window_params::Object(param, 0));
            break;
        case UIMsgID::InsufficientFund:
            // The shake moves the gold sideways while AnswerRefusal changes its colour, so the two
            // do not disturb each other.
            if (engine::GameObject* gold = ObjectOf(m_GoldTxt.Get()))
                engine::DoShakePosition(gold->GetTransform(), 1.0f, glm::vec3(2.0f, 0.0f, 0.0f), 10, 90.0f);
            AnswerRefusal(window_params::Object(param, 0));
            break;
        case UIMsgID::DisinRedDot: {
            const bool shown = window_params::Flag(param, 0);
            for (const auto& dot : DisinRedDots)
                window_util::Show(dot.Get(), shown);
            break;
        }
        default:
            break;
    }
    return true;
}

// Two passes of 0.1 s, there and back: the gold swells to 1.2 and returns to the scale it had at
// the start.
void MainWindow::PulseGold() {
    if (engine::GameObject* gold = ObjectOf(m_GoldTxt.Get()))
        engine::DoScale(gold->GetTransform(), 1.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

// Sends one pooled coin from the source's place on screen to the gold text, which pulses as it
// lands. Without a source the flight starts from the scene's origin.
void MainWindow::FlyCoin(engine::GameObject* source) {
    engine::GameObject* gold = ObjectOf(m_GoldTxt.Get());
    engine::GameObject* icon = ui_pool::Spawn(kMoneyIcon);
    if (!icon) return;
    engine::Transform* t = icon->GetTransform();
    const glm::vec3 from = source ? source->GetTransform()->Position() : glm::vec3(0.0f);
    t->SetPosition(WindowManager::Instance().SceneToUiWorld(from));
    // The coin is placed before it changes parent and keeps its world position; its scale is then
    // set to 1, as the move to another parent can alter it.
    t->SetParent(GetTransform(), true);
    t->SetLocalScale(glm::vec3(1.0f));
    // Without a gold text the coin stays where it is, but the tween still runs, so the coin finds
    // its way back to the pool.
    const glm::vec3 to = gold ? gold->GetTransform()->Position() : t->Position();
    engine::Ref<engine::GameObject> iconRef(icon);
    engine::Ref<MainWindow> self(this);
    engine::DoMove(t, to, kCoinFlightSeconds).OnComplete([iconRef, self] {
        MainWindow* w = self.Get();
        // A pulse from an earlier coin is finished first, so the next one starts from the resting
        // scale and not from a swollen one.
        if (engine::GameObject* g = w ? ObjectOf(w->m_GoldTxt.Get()) : nullptr) engine::CompleteTweens(g);
        // Outside the window check on purpose: the coin goes back to the pool even if the window
        // went away during the flight.
        ui_pool::Return(iconRef.Get());
        if (w) w->PulseGold();
    });
}

// The sale's version of FlyCoin: a burst of coins from the drawer to the gold text, drawn by one
// effect that the window keeps and moves into place each time.
void MainWindow::SellParticles(engine::GameObject* drawer) {
    ParticleTargetMove* effect = m_DollarEffect.Get();
    if (!effect) return;
    engine::GameObject* effectObject = effect->GetGameObject();
    const glm::vec3 from = drawer ? drawer->GetTransform()->Position() : glm::vec3(0.0f);
    effectObject->GetTransform()->SetPosition(WindowManager::Instance().SceneToUiWorld(from));
    effectObject->SetActive(true);
    engine::GameObject* gold = ObjectOf(m_GoldTxt.Get());
    const glm::vec3 target = gold ? gold->GetTransform()->Position() : glm::vec3(0.0f);
    engine::Ref<MainWindow> self(this);
    effect->Play(target, kSaleCoins, [self] {
        if (MainWindow* w = self.Get()) w->PulseGold();
        // The pulse needs the window, but the vibration depends only on the player's setting.
        if (GameData::Vibration()) engine::Engine::Get().GetHaptics().SuccessPulse();
    });
}
