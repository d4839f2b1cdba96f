#pragma once
// `scullery save-show FILE`: prints the JSON text inside a cabinet save file.
#include <cstddef>
#include <filesystem>

// Far more than a cabinet can fill (the game itself reads at most ConfigerManager::kMaxSaveBytes), and
// little enough that a stray huge file costs no more memory than this.
inline constexpr size_t kSaveShowMaxBytes = size_t{64} << 20;

// 0 and the JSON on stdout; 2 and a message on stderr for a file that is not a save file, or is larger
// than kSaveShowMaxBytes (refused unread).
int RunSaveShow(const std::filesystem::path& file);
