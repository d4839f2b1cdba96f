/*
 * Keeps a short list of keys in a file, newest first, to tell whether this machine's shader cache
 * should already hold the programs. ShaderCacheKey builds a key from the driver's strings, the
 * cache folder and the sources' digest; Remember stores it, and ProgramsCached looks it up. File
 * errors are not reported: a note that can't be read knows no keys.
 */
#include "platform/gl/shader_cache_note.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace engine::gl {

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $XDG_CACHE_HOME, else ~/.cache; empty when neither is known. A relative XDG_CACHE_HOME is invalid by the
// XDG rules and is ignored.
fs::path CacheHome() {
    if (const fs::path xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg;
    if (const fs::path home = Env("HOME"); !home.empty()) return home / ".cache";
    return {};
}

bool SwitchedOff(const std::string& value) {
    return value == "1" || value == "true" || value == "yes";
}

// A key is one line of the file.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::vector<std::string> ReadKeys(const fs::path& file) {
    std::vector<std::string> keys;
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return keys;
    std::ifstream in(file);
    std::string line;
    // The count is tested first, so an overlong file is read no further than the limit.
    while (keys.size() < ShaderCacheNote::kKeptKeys && std::getline(in, line))
        if (!line.empty()) keys.push_back(line);
    return keys;
}

}  // namespace

fs::path ShaderCacheNote::DefaultFile() {
    const fs::path cache = CacheHome();
    return cache.empty() ? fs::path() : cache / "scullery" / "compiled-programs";
}

bool ShaderCacheNote::Knows(const std::string& key) const {
    if (key.empty()) return false;
    const std::vector<std::string> keys = ReadKeys(m_file);
    // The key is flattened as Remember does it, or one with a line break would never match.
    return std::find(keys.begin(), keys.end(), OneLine(key)) != keys.end();
}

void ShaderCacheNote::Remember(const std::string& key) const {
    if (key.empty() || m_file.empty()) return;
    std::vector<std::string> keys = ReadKeys(m_file);
    const std::string line = OneLine(key);
    // Taken out before it goes in at the front, so a key is listed once and the oldest drop off
    // the end: remembering C in A, B, C gives C, A, B.
    keys.erase(std::remove(keys.begin(), keys.end(), line), keys.end());
    keys.insert(keys.begin(), line);
    if (keys.size() > kKeptKeys) keys.resize(kKeptKeys);
    std::error_code ec;
    fs::create_directories(m_file.parent_path(), ec);
    // Written aside and renamed over, so that a game starting meanwhile reads the old note or the new one.
    const fs::path temporary = m_file.string() + ".tmp-" + std::to_string(getpid());
    {
        // The process id in the name keeps two games from writing the same temporary file. The
        // block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& k : keys)
            out << k << "\n";
        // Flushing brings out write errors such as a full disk while the old note is still in
        // place; a file that failed to open ends here too.
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, m_file, ec);
    if (ec) fs::remove(temporary, ec);
}

fs::path MesaShaderCacheFolder() {
    if (SwitchedOff(Env("MESA_SHADER_CACHE_DISABLE")) || SwitchedOff(Env("MESA_GLSL_CACHE_DISABLE")))
        return {};
    // The first variable that is set and not empty wins.
    for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"})
        if (const fs::path folder = Env(name); !folder.empty()) return folder;
    const fs::path cache = CacheHome();
    return cache.empty() ? fs::path() : cache / "mesa_shader_cache";
}

bool ProgramsCached(const ShaderCacheNote& note, const std::string& key) {
    std::error_code ec;
    const fs::path folder = MesaShaderCacheFolder();
    // The note outlives a deleted cache, so the folder must still be there for a known key to
    // count.
    return !folder.empty() && fs::is_directory(folder, ec) && note.Knows(key);
}

std::string ShaderCacheKey(const std::string& renderer, const std::string& version, uint64_t sourcesDigest) {
    const fs::path folder = MesaShaderCacheFolder();
    // An empty key is never known and never remembered, so without a cache folder nothing is
    // noted.
    if (folder.empty()) return {};
    std::error_code ec;
    // Made absolute because a relative folder means another place from another working directory;
    // if that fails, the path is used as given.
    const fs::path absolute = fs::absolute(folder, ec);
    return renderer + " | " + version + " | " + (ec ? folder : absolute).string() + " | " +
           std::to_string(sourcesDigest);
}

}  // namespace engine::gl
