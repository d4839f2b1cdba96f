#pragma once
// The place in the code of a call, taken by the compiler (std::source_location), under one name. The
// browser build's standard library (clang 14's libc++) has no <source_location> yet; the compiler's own
// builtins give the same four facts there.
#if __has_include(<source_location>)
#include <source_location>
namespace engine {
using SourceLocation = std::source_location;
}  // namespace engine
#else
#include <cstdint>
namespace engine {
class SourceLocation {
public:
    // As a default argument, the builtins take the place of the outermost call, as std's current() does.
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            uint_least32_t line = __builtin_LINE(),
                                            uint_least32_t column = __builtin_COLUMN()) noexcept {
        SourceLocation at;
        at.m_file = file;
        at.m_function = function;
        at.m_line = line;
        at.m_column = column;
        return at;
    }
    constexpr SourceLocation() noexcept = default;
    constexpr const char* file_name() const noexcept { return m_file; }
    constexpr const char* function_name() const noexcept { return m_function; }
    constexpr uint_least32_t line() const noexcept { return m_line; }
    constexpr uint_least32_t column() const noexcept { return m_column; }

private:
    const char* m_file = "";
    const char* m_function = "";
    uint_least32_t m_line = 0;
    uint_least32_t m_column = 0;
};
}  // namespace engine
#endif
