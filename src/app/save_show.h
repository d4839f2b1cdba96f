#pragma once
// `scullery save-show FILE`: prints the JSON text inside a cabinet save file.
#include <filesystem>

// 0 and the JSON on stdout; 2 and a message on stderr for a file that is not a save file.
int RunSaveShow(const std::filesystem::path& file);
