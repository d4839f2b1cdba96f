/*
 * Builds the dump's "windows" object by walking the window manager's list and writing one entry
 * per live window. Each entry starts with its open flag and path, then a type test picks the Add
 * function that appends what that kind of window shows. The small helpers turn an unset reference
 * into JSON null or false, so the Add functions can read widgets without testing them first.
 * Nothing here changes a window.
 */
#include "app/ui_dump.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/ui_widgets.h"
#include "ui/award_window.h"
#include "ui/main_window.h"
#include "ui/setting_window.h"
#include "ui/shoot_text_window.h"
#include "ui/window_manager.h"

namespace scullery {

namespace {

using nlohmann::ordered_json;

// Passes an unset reference on as a null object, which Shown and PathOrNull both accept.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
    const T* c = ref.Get();
    return c ? c->GetGameObject() : nullptr;
}

// Needs the whole parent chain active, so a button that is itself on but sits in a closed window
// counts as not shown.
bool Shown(const engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

ordered_json PathOrNull(const engine::GameObject* go) {
    return go ? ordered_json(go->Path()) : ordered_json(nullptr);
}

// Null means there is no label; a label with nothing written in it gives an empty string instead.
template <class T>
ordered_json TextOf(const engine::Ref<T>& label) {
    return label ? ordered_json(label->text) : ordered_json(nullptr);
}

ordered_json SpriteName(const engine::Image* image) {
    return image && image->sprite ? ordered_json(image->sprite->name) : ordered_json(nullptr);
}

ordered_json Button(const engine::Ref<engine::Button>& button) {
    const engine::GameObject* go = ObjectOf(button);
    return {{"shown", Shown(go)}, {"path", PathOrNull(go)}};
}

void AddMain(const MainWindow& w, ordered_json& out) {
    out["gold_text"] = TextOf(w.m_GoldTxt);
    out["level_text"] = TextOf(w.m_LevelTxt);
    ordered_json progress = ordered_json::array();
    // A missing slider still adds 0, so each position in the array matches the same position in
    // progressBar.
    for (const auto& slider : w.progressBar)
        progress.push_back(slider ? slider->Value() : 0.0f);
    out["progress"] = progress;
    const engine::GameObject* award = ObjectOf(w.m_AwardImg);
    // The sprite is named only while the icon is visible; a hidden icon gives null even if a
    // sprite is still set on it.
    out["award_icon"] = Shown(award) ? SpriteName(w.m_AwardImg.Get()) : ordered_json(nullptr);
    ordered_json dots = ordered_json::array();
    for (const auto& dot : w.DisinRedDots)
        dots.push_back(Shown(dot.Get()));
    out["red_dots"] = dots;
    out["buttons"] = {{"m_WashBtn", Button(w.m_WashBtn)},
                      {"m_DisinRightBtn", Button(w.m_DisinRightBtn)},
                      {"m_DisinLeftBtn", Button(w.m_DisinLeftBtn)},
                      {"m_CabinetBtn", Button(w.m_CabinetBtn)},
                      {"m_SettingBtn", Button(w.m_SettingBtn)},
                      {"m_CloseCabtinBtn", Button(w.m_CloseCabtinBtn)},
                      {"levelBtn", Button(w.levelBtn)},
                      {"goldBtn", Button(w.goldBtn)}};
    out["text_log"] = TextOf(w.textLogText);
    // Hidden text is left out here too, so a notice that is no longer on display does not appear
    // in the dump.
    out["save_notice"] =
        Shown(ObjectOf(w.m_SaveNoticeTxt)) ? TextOf(w.m_SaveNoticeTxt) : ordered_json(nullptr);
}

void AddAward(const AwardWindow& w, ordered_json& out) {
    out["level_text"] = TextOf(w.m_LevelTxt);
    // The list follows the groups on display: SoleAward alone gives one entry, DoubleAward alone
    // gives two. An image without a sprite still takes its place, as null.
    ordered_json icons = ordered_json::array();
    if (Shown(w.SoleAward.Get())) icons.push_back(SpriteName(w.m_AwardImg1.Get()));
    if (Shown(w.DoubleAward.Get())) {
        icons.push_back(SpriteName(w.m_AwardImg2.Get()));
        icons.push_back(SpriteName(w.m_AwardImg3.Get()));
    }
    out["icons"] = icons;
    out["close_path"] = PathOrNull(ObjectOf(w._closeBtn));
}

void AddSetting(const SettingWindow& w, ordered_json& out) {
    out["sound"] = w._soundToggle ? ordered_json(w._soundToggle->IsOn()) : ordered_json(nullptr);
    out["vibration"] = w._vibrateToggle ? ordered_json(w._vibrateToggle->IsOn()) : ordered_json(nullptr);
    out["sound_toggle"] = PathOrNull(ObjectOf(w._soundToggle));
    out["vibration_toggle"] = PathOrNull(ObjectOf(w._vibrateToggle));
    out["close_path"] = PathOrNull(ObjectOf(w._closeBtn));
}

void AddShootText(const ShootTextWindow& w, ordered_json& out) {
    // Two numbers in braces become an array, so counts of 2 and 0 are written as [2, 0].
    out["waiting"] = {w.waitShootTextGroup.Count(), w.waitShootTextGroup2.Count()};
    out["interval"] = w.intervalTime;
}

}  // namespace

void DumpWindows(ordered_json& dump) {
    ordered_json windows = ordered_json::object();
    for (const auto& ref : WindowManager::Instance().Windows()) {
        const WindowBase* window = ref.Get();
        if (!window) continue;
        ordered_json entry;
        // This is the window's own switch, not the parent chain that Shown tests, so the two can
        // differ under an inactive parent.
        entry["open"] = window->GetGameObject()->ActiveSelf();
        entry["path"] = window->GetGameObject()->Path();
        if (const auto* main = dynamic_cast<const MainWindow*>(window)) AddMain(*main, entry);
        if (const auto* award = dynamic_cast<const AwardWindow*>(window)) AddAward(*award, entry);
        if (const auto* setting = dynamic_cast<const SettingWindow*>(window)) AddSetting(*setting, entry);
        if (const auto* text = dynamic_cast<const ShootTextWindow*>(window)) AddShootText(*text, entry);
        // Entries are keyed by name: if two windows had the same Name, the later one in the list
        // would replace the earlier.
        windows[window->Name] = std::move(entry);
    }
    dump["windows"] = std::move(windows);
}

}  // namespace scullery
