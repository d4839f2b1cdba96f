#pragma once
// The private storage directory and the raw files packaged with the game.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
public:
    // dataDir: the player's private folder (created on demand). assetsDir: the folder holding raw/ and
    // resources/.
    Storage(std::filesystem::path dataDir, std::filesystem::path assetsDir);

    const std::filesystem::path& DataDir() const { return m_dataDir; }
    const std::filesystem::path& AssetsDir() const { return m_assetsDir; }

    // The whole text of assets/raw/<name>; nullopt when it is missing, unreadable, or the name leaves raw/
    // (an error line is logged for a refused name).
    std::optional<std::string> ReadRawFile(std::string_view name) const;

    // $XDG_DATA_HOME/scullery, or ~/.local/share/scullery.
    static std::filesystem::path DefaultDataDir();
    // The assets/ folder next to the executable, or one level up (a build folder inside the source tree),
    // when it holds raw/ConfigMap.txt; else fallback (the caller passes the source tree's, compiled in).
    // An empty executable means this process's own (/proc/self/exe).
    static std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executable,
                                                  const std::filesystem::path& fallback);

private:
    std::filesystem::path m_dataDir;
    std::filesystem::path m_assetsDir;
};

// Joins a relative resource path under root. Refuses (nullopt) an absolute path, a path with a ".." part
// or an empty path: outside input never reaches a file outside the root.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root, std::string_view relative);

// Writes text to file through a temporary sibling, synced and renamed over the target, then syncs the
// folder, so a crash or a power cut in the middle leaves the old file intact, and success means the new
// one is on the disk. Returns an error text, or empty on success (a folder that cannot be synced is only
// logged: the new file is in place).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporaries WriteFileAtomically left beside file ("<file>.tmp-<pid>") when their process is
// gone: a run killed in the middle of a save. A live process's temporary is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// A free name beside file for keeping it aside: "<file>.<tag>-<timestamp>", with "-<n>" if that is taken.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);

}  // namespace engine
