/*
 * Helpers without state of their own, whose lookups and conversions answer missing or bad input
 * with a fallback: null, an empty sprite, 0, false or a zero vector. Str2Int, Str2Float and
 * WorldToUI also log some of these cases, so a fallback alone does not tell the caller whether the
 * input was bad. WorldToUI relies on FindRecursively to locate the UI root.
 */
#include "framework/tools.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/float_text.h"
#include "platform/world.h"

// The first match ends the search, so a deep node in an earlier branch wins over a shallow one in
// a later branch.
engine::Transform* Tools::FindRecursively(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->Owner()->Name() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (engine::Transform* found = FindRecursively(root->GetChild(i), name)) return found;
    return nullptr;
}

std::shared_ptr<engine::Sprite> Tools::ToSprite(const std::shared_ptr<engine::Texture>& self) {
    auto sprite = std::make_shared<engine::Sprite>();
    // A missing texture gives a sprite without a texture, not a null pointer, so callers can use
    // the result without a null check.
    if (!self) return sprite;
    sprite->name = self->name;
    sprite->texture = self;
    sprite->rect = glm::vec4(0.0f, 0.0f, static_cast<float>(self->width), static_cast<float>(self->height));
    sprite->pivot = glm::vec2(0.5f, 0.5f);
    return sprite;
}

bool Tools::IsNumber(std::string_view str) {
    // The pattern's "$" also matches just before a final "\n".
    if (!str.empty() && str.back() == '\n') str.remove_suffix(1);
    return !str.empty() && std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Tools::Str2Int(std::optional<std::string_view> str) {
    // Text that is not all digits, such as "-5" or " 7", gives 0 without a log line; only digits
    // beyond the integer range are logged.
    if (!str || str->empty() || !IsNumber(*str)) return 0;
    std::string_view digits = *str;
    if (digits.back() == '\n') digits.remove_suffix(1);
    int value = 0;
    // "2147483647" converts, while "2147483648" sets ec and ends in the error branch.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        engine::log::Error("\"" + std::string(digits) + "\" is beyond the range of a 32-bit integer");
        return 0;
    }
    return value;
}

float Tools::Str2Float(std::optional<std::string_view> str) {
    if (!str || str->empty()) return 0.0f;
    // Surrounding white space and a leading plus sign are accepted, as number parsing does elsewhere.
    std::string_view text = *str;
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // can hold.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    std::string_view number = text;
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    float value = 0.0f;
    const auto [end, ec] = engine::FloatFromChars(number.data(), number.data() + number.size(), value);
    // The end check refuses trailing text, so "1.5x" gives 0. Text made only of white space is
    // empty by now and is refused as well.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
        engine::log::Error("\"" + std::string(*str) + "\" is not a number");
        return 0.0f;
    }
    return value;
}

// Accepts "1", and "true" or "yes" in any letter case. White space is not trimmed, so " true"
// gives false.
bool Tools::Str2Boolean(std::optional<std::string_view> str) {
    if (!str) return false;
    if (*str == "1") return true;
    std::string lower(*str);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower == "true" || lower == "yes";
}

float Tools::angle_360(glm::vec3 from_, glm::vec3 to_) {
    const float dx = from_.x - to_.x;
    const float dy = from_.y - to_.y;
    // The arc cosine covers only 0 to 180 degrees, so the sign of dy picks the half plane. From
    // (0, 0) to (1, 1), dx and dy are both -1, the arc cosine gives 135 and the result is -135.
    const float a = std::acos(dx / std::sqrt(dx * dx + dy * dy)) * 180.0f / 3.1415927f;
    if (dy < 0.0f) return -a;
    if (dy == 0.0f && dx < 0.0f) return 180.0f;
    return a;
}

glm::vec3 Tools::WorldToUI(const engine::Camera* camera, glm::vec3 pos) {
    engine::Engine* e = engine::Engine::TryGet();
    const engine::CanvasScaler* scaler = nullptr;
    if (e) {
        for (engine::GameObject* root : e->GetWorld().Roots()) {
            if (!root->ActiveInHierarchy()) continue;
            engine::Transform* node = FindRecursively(root->GetTransform(), "UIRoot");
            if (node && node->Owner()->ActiveInHierarchy()) {
                // The search stops at this node even if it has no CanvasScaler; scaler is then
                // null and the error below is logged.
                scaler = node->Owner()->GetComponent<engine::CanvasScaler>();
                break;
            }
        }
    }
    if (!camera || !scaler) {
        engine::log::Error("Needs a camera and a CanvasScaler on the object named UIRoot");
        return glm::vec3(0.0f);
    }
    const glm::vec2 r = scaler->referenceResolution;
    const glm::vec3 v = camera->WorldToViewportPoint(pos);
    // Viewport coordinates put the centre at 0.5, so half the resolution is subtracted: with a
    // reference width of 1920, a v.x of 0.75 gives 1440 - 960 = 480.
    return glm::vec3(r.x * v.x - r.x * 0.5f, r.y * v.y - r.y * 0.5f, 0.0f);
}
