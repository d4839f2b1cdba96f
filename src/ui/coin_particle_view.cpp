/*
 * Mirrors particles onto a fixed set of child images: Awake looks the children up once, then
 * LateUpdate pairs image i with particle i each frame.
 */
#include "ui/coin_particle_view.h"

#include <string>

#include "platform/game_object.h"
#include "platform/particles.h"

void CoinParticleView::Awake() {
    m_system = GetGameObject()->GetComponent<engine::ParticleSystem>();
    m_coins.clear();
    m_coins.reserve(static_cast<size_t>(coinCount));
    for (int i = 0; i < coinCount; ++i)
        m_coins.emplace_back(GetGameObject()->Find("Coin" + std::to_string(i)));
}

void CoinParticleView::LateUpdate() {
    const engine::ParticleSystem* system = m_system.Get();
    const size_t live = system ? system->Particles().size() : 0;
    for (size_t i = 0; i < m_coins.size(); ++i) {
        engine::GameObject* coin = m_coins[i].Get();
        if (!coin) continue;
        // Without a system live is 0, so the index test fails first and the null pointer is not
        // read.
        const bool shown = i < live && system->Particles()[i].remainingLifetime > 0.0f;
        if (coin->ActiveSelf() != shown) coin->SetActive(shown);
        if (shown) coin->GetTransform()->SetPosition(system->Particles()[i].position);
    }
}
