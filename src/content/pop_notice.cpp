/*
 * Builds an object of words, with an optional plate behind them, hangs it under a given parent and
 * animates it until it destroys itself. Show sets the object up completely before the world adopts
 * it. Update then works out scale, position and opacity afresh from m_age and values fixed at
 * creation, so setting the age to zero replays the notice and moving it forward hurries it out.
 * ShowOnce puts a stored flag in front of Show.
 */
#include "content/pop_notice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/build_util.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/world.h"
#include "state/game_data_manager.h"

namespace content {

// Two straight ramps that meet at 1.08 when u is 0.6, which is 0.15 s in. The clamp holds the
// scale at 1 from 0.25 s on, so callers can go on passing a growing age.
float PopScale(float age) {
    const float u = std::clamp(age / kPopSeconds, 0.0f, 1.0f);
    return u < 0.6f ? 0.6f + 0.48f * (u / 0.6f) : 1.08f - 0.08f * ((u - 0.6f) / 0.4f);
}

engine::GameObject* PopNotice::Show(engine::Transform& parent, const std::string& name,
                                    const std::string& text, glm::vec3 position, glm::quat turn,
                                    const Look& look) {
    // The name is the identity under this parent: a notice found here keeps its old text, place
    // and look, and the new arguments are dropped.
    if (engine::Transform* shown = parent.Find(name)) {
        if (auto* notice = shown->Owner()->GetComponent<PopNotice>()) {
            notice->Restart();
            return shown->Owner();
        }
    }
    auto object = engine::GameObject::Make(name);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalRotation(turn);
    engine::GameObject* words =
        build::LabelChild(object.get(), "Text", text, look.size, build::colors::White, glm::vec3(0.0f));
    // Over the station's own labels, whatever their order.
    words->GetComponent<engine::TextLabel>()->sortingOrder += 2;
    if (look.quad && look.plate) {
        engine::GameObject* back = build::LabelPlate(words, look.quad, look.plate, look.chars, look.color);
        // One line's height more for each line after the first.
        const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n'));
        glm::vec3 scale = back->GetTransform()->LocalScale();
        // Two lines at size 0.3 hold one line break, so the plate grows by 0.3.
        scale.y += lines * look.size;
        back->GetTransform()->SetLocalScale(scale);
    }
    auto* notice = object->AddComponent<PopNotice>();
    notice->m_home = position;
    notice->m_turn = turn;
    notice->m_seconds = look.seconds;
    notice->m_pressDismisses = look.pressDismisses;
    return engine::Engine::Get().GetWorld().Adopt(std::move(object), &parent);
}

PopNotice::Look TipLook(std::shared_ptr<engine::Mesh> quad, std::shared_ptr<engine::Texture> plate,
                        float size) {
    PopNotice::Look look;
    look.quad = std::move(quad);
    look.plate = std::move(plate);
    look.color = build::colors::Ink;
    look.size = size;
    look.chars = 22;
    look.seconds = 8.0f;
    look.pressDismisses = true;
    return look;
}

bool PopNotice::ShowOnce(std::string_view key, engine::Transform& parent, const std::string& text,
                         glm::vec3 position, glm::quat turn, const Look& look) {
    if (GameDataManager::GetBool(key, false)) return false;
    // The flag is stored before the notice is made, and the key also serves as the object's name.
    GameDataManager::SetBool(key, true);
    Show(parent, std::string(key), text, position, turn, look);
    return true;
}

void PopNotice::Update() {
    m_age += engine::DeltaTime();
    // The press that made it cannot dismiss it: it has had its pop first.
    const float fadeTime = std::min(0.25f * m_seconds, 0.4f);
    // A press jumps to the start of the fade: 7.6 s for an 8 s tip. The upper bound keeps a press
    // during the fade from winding it back to full opacity.
    if (m_pressDismisses && m_age > kPopSeconds && m_age < m_seconds - fadeTime) {
        const engine::Input& in = engine::Engine::Get().GetInput();
        const bool touched = in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began;
        if (in.GetMouseButtonDown(0) || touched) m_age = m_seconds - fadeTime;
    }
    if (m_age >= m_seconds) {
        engine::Engine::Get().GetWorld().Destroy(GetGameObject());
        return;
    }
    // The pop, a small drift up, a short fade at the end.
    const float pop = PopScale(m_age);
    const float t = m_age / m_seconds;
    engine::Transform* self = GetTransform();
    self->SetLocalScale(glm::vec3(pop));
    // Measured from m_home, so the drift cannot build up from frame to frame; m_turn makes it
    // follow the notice's own up.
    self->SetLocalPosition(m_home + m_turn * glm::vec3(0.0f, 0.12f * t, 0.0f));
    // Stays at 1 until the last fadeTime seconds: a 1.4 s notice starts to fade at 1.05 s.
    const float fade = std::clamp((m_seconds - m_age) / fadeTime, 0.0f, 1.0f);
    if (engine::GameObject* words = GetGameObject()->Find("Text")) {
        words->GetComponent<engine::TextLabel>()->color.a = fade;
        if (engine::Material* plate = build::FirstMaterial(words->Find("Plate"))) {
            glm::vec4 c = plate->GetColor("_Color");
            c.a = 0.92f * fade;
            plate->SetColor("_Color", c);
        }
    }
}

}  // namespace content
