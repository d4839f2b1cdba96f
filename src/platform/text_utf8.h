#pragma once
// UTF-8 decoding for the text engine. Text comes from our own tables and the player's saves, so a bad byte
// must never stop a line from showing: it reads as U+FFFD and decoding goes on at the next byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xfffd;

// The code point starting at s[i]; i moves past it. Needs i < s.size(). A malformed sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a value past U+10FFFF) gives
// U+FFFD and consumes only the bytes that belonged to it.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace engine
