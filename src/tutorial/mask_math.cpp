/*
 * Moves a value towards a goal in damped steps, the caller passing the result and velocity back
 * in, and tells when two values count as equal.
 */
#include "tutorial/mask_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace guide_mask {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), which keeps the factor between 0 and 1 on long frames.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the goal.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

bool Approximately(float a, float b) {
    // The denormal floor keeps the tolerance above zero, so 0 equals 0.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(a - b) < tolerance;
}

}  // namespace guide_mask
