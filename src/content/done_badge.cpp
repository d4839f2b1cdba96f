/*
 * Builds the green tick that marks a finished piece and gives its scale over time. The builder
 * hangs it, hidden, under a parent; the scale function keeps no state, so its caller supplies the
 * age.
 */
#include "content/done_badge.h"

#include <cmath>

#include "content/build_util.h"
#include "content/kit.h"
#include "content/pop_notice.h"
#include "content/ui_build.h"
#include "platform/game_object.h"

namespace content {

engine::GameObject* BuildDoneBadge(engine::GameObject* parent, const Kit& kit, glm::vec3 position,
                                   glm::vec3 euler, float diameter) {
    using build::MeshChild;
    using glm::vec3;
    // The badge itself keeps a unit scale for the animation; its face carries the size.
    engine::GameObject* badge = build::Node(parent, "DoneBadge", position, euler);
    engine::GameObject* face = build::Node(badge, "Face", vec3(0.0f), vec3(0.0f), vec3(diameter));
    MeshChild(face, "Disc", kit.cylinder, build::Unlit(ui::colors::Green), vec3(0.0f),
              vec3(90.0f, 0.0f, 0.0f), vec3(1.0f, 0.08f, 1.0f));
    // Smaller z is nearer the viewer: the disc's front lies at -0.04, so the rim at -0.06 and the
    // strokes at -0.08 stay visible.
    MeshChild(face, "Rim", kit.torus, build::Unlit(ui::colors::White), vec3(0.0f, 0.0f, -0.06f),
              vec3(90.0f, 0.0f, 0.0f), vec3(1.0f));
    // The tick's two strokes meet low and left of the centre.
    MeshChild(face, "TickShort", kit.box, build::Unlit(ui::colors::White), vec3(-0.15f, -0.1f, -0.08f),
              vec3(0.0f, 0.0f, -42.0f), vec3(0.29f, 0.11f, 0.04f));
    // At 48 degrees against -42, the strokes form a right angle.
    MeshChild(face, "TickLong", kit.box, build::Unlit(ui::colors::White), vec3(0.13f, 0.0f, -0.08f),
              vec3(0.0f, 0.0f, 48.0f), vec3(0.54f, 0.11f, 0.04f));
    badge->SetActive(false);
    return badge;
}

// After the pop the scale swings between 0.94 and 1.06, 1.2 times a second, starting from exactly
// 1 since the sine begins at zero.
float DoneBadgeScale(float age) {
    constexpr float kPi = 3.14159265f;
    if (age < kPopSeconds) return PopScale(age);
    return 1.0f + 0.06f * std::sin((age - kPopSeconds) * 2.0f * kPi * 1.2f);
}

}  // namespace content
