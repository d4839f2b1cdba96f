#pragma once
// Floating-point numbers to and from text with std::from_chars / std::to_chars semantics (no locale, no
// leading '+', "inf" and "nan" read), on standard libraries that lack their floating-point forms too (the
// browser build's libc++).
#include <charconv>

namespace engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
// The shortest text that reads back as the same float.
std::to_chars_result FloatToChars(char* first, char* last, float value);

// The same, made without the standard library's floating-point conversions (fast_float for reading,
// printf's digits for writing): what the functions above use where those are missing. Declared here so
// that tests can hold them to the standard library's results where it has them.
namespace portable {
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::to_chars_result FloatToChars(char* first, char* last, float value);
}  // namespace portable

}  // namespace engine
