#pragma once
// Draws the live particles of the particle system on its object as coin images on the canvas: the
// system simulates in the interface's world (screen pixels), which the 3D renderer does not show. The
// images are the children "Coin0" .. "Coin<coinCount-1>"; extra particles go undrawn.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "ui/particle_target_move.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class CoinParticleView : public engine::Cloneable<CoinParticleView> {
public:
    int coinCount = 0;

    void Awake() override;
    void LateUpdate() override;

private:
    ParticleSystemRef m_system;
    std::vector<engine::Ref<engine::GameObject>> m_coins;
};
