/*
 * Takes the regular font from the flag, unchecked, or by an existence test; the error_code
 * overload makes a failed lookup count as absent instead of throwing.
 */
#include "app/fonts.h"

#include <filesystem>
#include <system_error>

namespace scullery {

engine::TextFonts ChooseFonts(const std::string& fontFlag) {
    engine::TextFonts fonts;
    fonts.fallback = kFallbackFont;
    std::error_code ec;
    if (!fontFlag.empty())
        fonts.regular = fontFlag;
    else if (std::filesystem::exists(kGameFont, ec))
        fonts.regular = kGameFont;
    else
        fonts.regular = kFallbackFont;
    return fonts;
}

}  // namespace scullery
