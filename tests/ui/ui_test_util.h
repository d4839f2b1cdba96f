#pragma once
// Shared by the interface tests: finding window parts and pressing them through the real event system.
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "app/automation.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "ui/window_base.h"
#include "ui/window_manager.h"

namespace ui_test {

inline engine::GameObject* Part(std::string_view window, const std::string& child) {
    WindowBase* w = WindowManager::Instance().FindWindow(window);
    return w ? window_util::FindDeep(w->GetGameObject(), child) : nullptr;
}

// The centre of a UI node's rectangle on screen (its world corners are screen pixels).
inline glm::vec2 CentreOf(const engine::GameObject* node) {
    const auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return glm::vec2(-1.0f);
    const auto corners = rect->GetWorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// A finger's tap on the node, as a player would make it: press, one frame, release.
inline void Tap(scullery::AutomationDriver& driver, const engine::GameObject* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(driver.Frames(1));  // a window opened this frame is laid out in the next one
    ASSERT_TRUE(driver.DownAt(CentreOf(node))) << driver.LastError();
    ASSERT_TRUE(driver.Up()) << driver.LastError();
}

}  // namespace ui_test
