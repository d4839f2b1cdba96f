#pragma once
// The arithmetic of the highlight masks' shrink: a critically damped smoothing step without a speed
// limit, and the approximate equality that stops the material writes once the hole has settled.
namespace guide_mask {

// One step from current towards target; velocity is kept by the caller between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
bool Approximately(float a, float b);

}  // namespace guide_mask
