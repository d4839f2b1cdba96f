#pragma once
// The one global random generator of the game. `--seed` fixes it so a scripted run repeats exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5c011e7) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine);
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_real_distribution<float> d(minInclusive,
                                                std::nextafter(maxInclusive, maxInclusive + 1.0f));
        return d(m_engine);
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
