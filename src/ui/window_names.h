#pragma once
// Every window the game opens or addresses, by the name its template is catalogued and loaded under.
#include <array>

namespace window_names {

inline constexpr const char* kMainWindow = "MainWindow";
inline constexpr const char* kShootTextWindow = "ShootTextWindow";
inline constexpr const char* kGuideWindow = "GuideWindow";
inline constexpr const char* kAwardWindow = "AwardWindow";
inline constexpr const char* kSettingWindow = "SettingWindow";

// The catalogue must name each of them.
inline constexpr std::array<const char*, 5> kAll = {kMainWindow, kShootTextWindow, kGuideWindow, kAwardWindow,
                                                    kSettingWindow};

}  // namespace window_names
