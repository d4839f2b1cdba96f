#pragma once
// A tween authored on an object (an attention pulse on a button, say): it plays when the object first
// updates if autoPlay is set, and code restarts or stops it.
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/tween.h"

namespace engine {

class TweenAnimation : public Cloneable<TweenAnimation> {
public:
    enum class Type { LocalMove, Move, Scale };

    TweenAnimation() = default;
    TweenAnimation(const TweenAnimation& other);  // the authored values; a copy has no tween yet

    // Authored values.
    Type type = Type::Scale;
    glm::vec3 endValue{1.0f};
    bool relative = false;  // endValue is added to the start value
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;

    // Back to the pose it had when created, then plays from the beginning (the delay included).
    void Restart();
    // Ends the tween where it is; nothing is restored.
    void Stop();
    bool IsPlaying() const { return m_tween.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    glm::vec3 StartValue() const;
    void Play();

    glm::vec3 m_start{0.0f};
    bool m_captured = false;
    Tween m_tween;
};

}  // namespace engine
