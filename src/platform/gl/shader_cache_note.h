#pragma once
// Whether the driver has compiled this build's programs before, so that its shader cache holds them. Then
// each one loads in a millisecond or two, and helper contexts compiling beside the window's (see
// SdlParallelPrewarm) only hold the window's own start-up back: on Mesa's software renderer a new context
// costs the others several milliseconds. On an empty cache the helpers save a hundred or more.
//
// The note is a small text file in the game's cache folder, one key per line, newest first. Losing it, or
// a stale line after the driver's cache was cleared, costs one slower start and nothing else.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::gl {

class ShaderCacheNote {
public:
    static constexpr size_t kKeptKeys = 16;

    explicit ShaderCacheNote(std::filesystem::path file) : m_file(std::move(file)) {}
    // $XDG_CACHE_HOME/scullery/compiled-programs, else ~/.cache/scullery/compiled-programs; empty when
    // neither folder is known (then nothing is noted).
    static std::filesystem::path DefaultFile();

    bool Knows(const std::string& key) const;
    // Best effort: a note that cannot be written only means that the next start compiles as a first does.
    void Remember(const std::string& key) const;

private:
    std::filesystem::path m_file;
};

// The key of the programs' entries in the driver's cache: the renderer, its version, the folder Mesa keeps
// its cache in, and a digest of the programs' sources. Empty when Mesa keeps no cache (it is switched off),
// as nothing is then kept between starts.
std::string ShaderCacheKey(const std::string& renderer, const std::string& version, uint64_t sourcesDigest);

// Where Mesa keeps its shader cache, by its own rules; empty when the cache is switched off.
std::filesystem::path MesaShaderCacheFolder();

// Whether a start can count on the driver's cache holding the programs: the note knows the key and Mesa's
// cache folder is still there (emptying the cache by hand usually deletes it).
bool ProgramsCached(const ShaderCacheNote& note, const std::string& key);

}  // namespace engine::gl
