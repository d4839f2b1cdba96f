#pragma once
// The place in the code of a call, taken by the compiler (std::source_location), under one name. Some
// standard libraries lack it (clang 14's libc++ in the browser build), and some declare it only for the
// compiler they ship with (libstdc++ 12's header exists for clang 14 too, but is empty there): the feature
// macro, not the header's presence, says whether it works. The compiler's own builtins give the same four
// facts otherwise.
#include <version>
#if defined(__cpp_lib_source_location)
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
