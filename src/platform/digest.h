#pragma once
// FNV-1a over bytes: a cheap digest for telling whether two texts are the same (shader sources against a
// note of compiled ones, a save file against the one a save replaced). Not for anything an attacker chooses.
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint64_t kFnv1aStart = 14695981039346656037ull;

// `bytes` folded into `digest`, so that several texts can be digested as one.
constexpr uint64_t Fnv1a(std::string_view bytes, uint64_t digest = kFnv1aStart) {
    for (const char c : bytes)
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return digest;
}

}  // namespace engine
