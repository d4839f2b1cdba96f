/*
 * Turns the text of one table cell into a number or a string. The numeric parsers trim blanks,
 * drop one leading plus sign and then insist that the whole remainder is consumed, so 12abc yields
 * nullopt and not 12. Int32 cells try the exact integer parser first and fall back to the decimal
 * parser that the float and double cells use.
 */
#include "tables/cell_convert.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/float_text.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// from_chars takes no '+' and accepts "inf"/"nan"; the table format has a plain decimal number only.
template <class F>
std::optional<F> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    // "-.5" gets through, while "-inf", "nan" and a lone minus stop here.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    F value{};
    auto [end, ec] =
        engine::FloatFromChars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInt32Strict(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<int> ParseInt32Cell(std::string_view text) {
    if (auto exact = ParseInt32Strict(text)) return exact;
    auto x = ParseDecimal<double>(text);
    if (!x || !std::isfinite(*x)) return std::nullopt;
    double n = std::trunc(*x);
    // Checked before the cast, because converting a double outside the range of int is undefined
    // behaviour.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    // The tolerance is relative: 3.000001 truncates to 3 and differs by about 0.000001 against a
    // limit of about 0.000003, so it passes; 2.9999999 truncates to 2 and fails. The tiny floor
    // keeps the limit above zero, without which "0.0" would be refused by 0 >= 0.
    double tolerance = std::max(0.000001 * std::max(std::abs(*x), std::abs(n)),
                                8.0 * static_cast<double>(std::numeric_limits<float>::denorm_min()));
    if (std::abs(*x - n) >= tolerance) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<uint8_t> ParseByteCell(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading into unsigned lets 256 be seen and refused; the cast alone would wrap it to 0.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::optional<float> ParseSingleCell(std::string_view text) {
    auto v = ParseDecimal<float>(text);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<double> ParseDoubleCell(std::string_view text) {
    auto v = ParseDecimal<double>(text);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Blanks are kept, unlike in the numeric parsers. The text "a""b" with its quotes first collapses
// to "a"b", then loses the outer pair and ends as a"b.
std::string ParseStringCell(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    if (out.size() >= 3 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
    return out;
}
