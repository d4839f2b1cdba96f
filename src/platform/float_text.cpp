#include "platform/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fast_float/fast_float.h>

namespace engine {

namespace portable {

namespace {

fast_float::chars_format ToFastFloat(std::chars_format format) {
    switch (format) {
        case std::chars_format::scientific:
            return fast_float::chars_format::scientific;
        case std::chars_format::fixed:
            return fast_float::chars_format::fixed;
        default:
            return fast_float::chars_format::general;
    }
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value, std::chars_format format) {
    F parsed{};
    const auto result = fast_float::from_chars(first, last, parsed, ToFastFloat(format));
    if (result.ec != std::errc()) return {result.ptr, result.ec};
    // fast_float rounds a number past the type's range to infinity; std::from_chars refuses it and leaves
    // the value alone. A written "inf" stays infinity.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool writtenInfinity = p != last && (*p == 'i' || *p == 'I');
    if (std::isinf(parsed) && !writtenInfinity) return {result.ptr, std::errc::result_out_of_range};
    // Likewise a number too small for the type, which fast_float rounds to zero.
    if (parsed == F(0)) {
        for (const char* c = p; c != result.ptr && *c != 'e' && *c != 'E'; ++c)
            if (*c >= '1' && *c <= '9') return {result.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {result.ptr, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return Parse(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return Parse(first, last, value, format);
}

// std::to_chars's shortest form: the fewest significant digits that read back as the same float, written
// in fixed or scientific notation, whichever is shorter (fixed on a tie).
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    std::string text = std::signbit(value) ? "-" : "";
    const float magnitude = std::fabs(value);
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (magnitude == 0.0f) {
        text += "0";
    } else {
        char buffer[32];
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(magnitude));
            if (std::strtof(buffer, nullptr) == magnitude) break;
        }
        // buffer is "d.ddde+XX": the significant digits and the decimal exponent of the first one.
        std::string digits;
        const char* p = buffer;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        const int exponent = std::atoi(p + 1);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const int count = static_cast<int>(digits.size());

        std::string scientific = digits.substr(0, 1);
        if (count > 1) scientific += "." + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        scientific += exponentText;

        std::string fixed;
        if (exponent >= count - 1) {
            // A whole number is written with all its digits, exact rather than shortest.
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
            fixed = whole;
        } else if (exponent < 0)
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        else
            fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<size_t>(exponent + 1));
        text += scientific.size() < fixed.size() ? scientific : fixed;
    }
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace portable

// libc++ (the browser build's) has no floating-point from_chars/to_chars yet.
#if defined(_LIBCPP_VERSION)

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return portable::FloatFromChars(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return portable::FloatFromChars(first, last, value, format);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return portable::FloatToChars(first, last, value);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#endif

}  // namespace engine
