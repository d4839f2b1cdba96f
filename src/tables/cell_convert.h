#pragma once
// Conversion of one table cell by the declared type of its field. Each returns nullopt when the text
// cannot be converted; the parser turns that into a failure naming the cell.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string_view TrimBlanks(std::string_view text);

// An optionally signed decimal integer, blanks around it allowed.
std::optional<int> ParseInt32Strict(std::string_view text);
// As above, or else a decimal number whose value is whole (3.0, 1e3).
std::optional<int> ParseInt32Cell(std::string_view text);
// An unsigned decimal integer 0-255.
std::optional<uint8_t> ParseByteCell(std::string_view text);
// '.' as the decimal point, optional sign and exponent, blanks around it allowed.
std::optional<float> ParseSingleCell(std::string_view text);
std::optional<double> ParseDoubleCell(std::string_view text);
// Doubled double quotes become one; then one pair of enclosing quotes is removed (text of 3 or more).
std::string ParseStringCell(std::string_view text);

// The name a failure message gives the type: "Int32", "Single", "Double", "Byte", "String".
template <class M>
constexpr std::string_view CellTypeName();
template <>
constexpr std::string_view CellTypeName<int>() {
    return "Int32";
}
template <>
constexpr std::string_view CellTypeName<float>() {
    return "Single";
}
template <>
constexpr std::string_view CellTypeName<double>() {
    return "Double";
}
template <>
constexpr std::string_view CellTypeName<uint8_t>() {
    return "Byte";
}
template <>
constexpr std::string_view CellTypeName<std::string>() {
    return "String";
}

template <class M>
std::optional<M> ConvertCell(std::string_view text);
template <>
inline std::optional<int> ConvertCell<int>(std::string_view text) {
    return ParseInt32Cell(text);
}
template <>
inline std::optional<float> ConvertCell<float>(std::string_view text) {
    return ParseSingleCell(text);
}
template <>
inline std::optional<double> ConvertCell<double>(std::string_view text) {
    return ParseDoubleCell(text);
}
template <>
inline std::optional<uint8_t> ConvertCell<uint8_t>(std::string_view text) {
    return ParseByteCell(text);
}
template <>
inline std::optional<std::string> ConvertCell<std::string>(std::string_view text) {
    return ParseStringCell(text);
}
