#pragma once
// The fonts of the game's text. The desktop reads the system's (Debian's fonts-comfortaa and
// fonts-dejavu-core); the browser build packs the same files at the same paths (web/CMakeLists.txt), so one
// choice serves both.
#include <string>

#include "platform/text_font.h"

namespace scullery {

// The game's typeface.
inline constexpr const char* kGameFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
// DejaVu Sans: the font when the game's is missing, and behind any font for the code points it lacks
// (arrows, Chinese).
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font of --font when one is named, else the game's typeface where it is installed, else DejaVu Sans;
// DejaVu Sans behind it.
engine::TextFonts ChooseFonts(const std::string& fontFlag);

}  // namespace scullery
