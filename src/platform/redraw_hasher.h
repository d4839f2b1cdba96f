#pragma once
// A running 64-bit digest of what a picture is drawn from (RedrawCheck, and what keeps a digest of its
// own, like Material); two floats share a 64-bit word. Each word is folded in with one xor, one multiply
// by an odd constant and a rotation: each step is a bijection of the digest so far, so a change of any one
// word always changes the result, and the order of the words counts. The check folds thousands of words a
// frame, one after the other, so the step is kept short (a full mix per word took three times as long).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class RedrawHasher {
public:
    void Add(uint64_t v) {
        const uint64_t z = (m_h ^ v) * 0x9e3779b97f4a7c15ull;
        m_h = (z << 27) | (z >> 37);  // the multiply moves changes only upwards: bring them down again
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(bool b) { Add(static_cast<uint64_t>(b)); }
    void Add(int i) { Add(static_cast<uint64_t>(static_cast<uint32_t>(i))); }
    void Add(float f) { Add(static_cast<uint64_t>(Bits(f))); }
    void Add(float a, float b) { Add(static_cast<uint64_t>(Bits(a)) << 32 | Bits(b)); }
    void Add(glm::vec2 v) { Add(v.x, v.y); }
    void Add(glm::vec3 v) {
        Add(v.x, v.y);
        Add(v.z);
    }
    void Add(glm::vec4 v) {
        Add(v.x, v.y);
        Add(v.z, v.w);
    }
    void Add(const glm::mat4& m) {
        for (int i = 0; i < 4; ++i)
            Add(m[i]);
    }
    void Add(std::string_view s) { Add(static_cast<uint64_t>(std::hash<std::string_view>{}(s))); }
    uint64_t Value() const { return m_h; }

private:
    static uint32_t Bits(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);  // the browser's library has no std::bit_cast
        return bits;
    }

    uint64_t m_h = 0x6a09e667f3bcc909ull;
};

}  // namespace engine
