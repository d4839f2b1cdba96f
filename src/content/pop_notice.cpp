#include "content/pop_notice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/build_util.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"

namespace content {

float PopScale(float age) {
    const float u = std::clamp(age / kPopSeconds, 0.0f, 1.0f);
    return u < 0.6f ? 0.6f + 0.48f * (u / 0.6f) : 1.08f - 0.08f * ((u - 0.6f) / 0.4f);
}

engine::GameObject* PopNotice::Show(engine::Transform& parent, const std::string& name,
                                    const std::string& text, glm::vec3 position, glm::quat turn,
                                    const Look& look) {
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
    if (look.quad && look.plate) build::LabelPlate(words, look.quad, look.plate, look.chars, look.color);
    auto* notice = object->AddComponent<PopNotice>();
    notice->m_home = position;
    notice->m_turn = turn;
    notice->m_seconds = look.seconds;
    return engine::Engine::Get().GetWorld().Adopt(std::move(object), &parent);
}

void PopNotice::Update() {
    m_age += engine::DeltaTime();
    if (m_age >= m_seconds) {
        engine::Engine::Get().GetWorld().Destroy(GetGameObject());
        return;
    }
    // The pop, a small drift up, a fade over the last quarter.
    const float pop = PopScale(m_age);
    const float t = m_age / m_seconds;
    engine::Transform* self = GetTransform();
    self->SetLocalScale(glm::vec3(pop));
    self->SetLocalPosition(m_home + m_turn * glm::vec3(0.0f, 0.12f * t, 0.0f));
    const float fade = std::min(1.0f, 4.0f * (1.0f - t));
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
