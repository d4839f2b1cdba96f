/*
 * Checks a small text file that remembers shader cache keys, and the environment rules that say
 * where it and Mesa's own cache live. Three tests write keys with Remember and ask for them with
 * Knows or ProgramsCached, on paths inside a temporary folder; the fourth works on environment
 * variables alone. The two halves meet in the key, which carries the path of Mesa's cache folder,
 * and in ProgramsCached, which wants both a noted key and a cache folder that exists.
 */
#include "platform/gl/shader_cache_note.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using engine::gl::MesaShaderCacheFolder;
using engine::gl::ProgramsCached;
using engine::gl::ShaderCacheKey;
using engine::gl::ShaderCacheNote;
using testing_support::ScopedEnv;
using testing_support::TempDir;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShaderCacheNoteTest, RemembersKeysNewestFirstAndForgetsTheOldestBeyondItsRoom) {
    const TempDir dir;
    const ShaderCacheNote note(dir.Path() / "cache" / "scullery" / "compiled-programs");
    EXPECT_FALSE(note.Knows("a")) << "no file yet";
    note.Remember("a");
    note.Remember("b");
    note.Remember("a");  // seen again: moves to the front, not written twice
    EXPECT_TRUE(note.Knows("a"));
    EXPECT_TRUE(note.Knows("b"));
    EXPECT_EQ(ReadText(dir.Path() / "cache" / "scullery" / "compiled-programs"), "a\nb\n");

    // Exactly kKeptKeys new keys follow, so they take up the whole room: one slot more would still
    // hold "a", one slot fewer would have lost "key 0", and either way a check below fails.
    for (size_t i = 0; i < ShaderCacheNote::kKeptKeys; ++i)
        note.Remember("key " + std::to_string(i));
    EXPECT_FALSE(note.Knows("a")) << "the oldest keys make room";
    EXPECT_TRUE(note.Knows("key 0"));
    EXPECT_TRUE(note.Knows("key " + std::to_string(ShaderCacheNote::kKeptKeys - 1)));

    // Written as it is, the newline would make two lines in the file, and "two" would then pass
    // for a key of its own.
    note.Remember("two\nlines");
    EXPECT_TRUE(note.Knows("two\nlines")) << "a key is kept on one line";
    EXPECT_FALSE(note.Knows("two"));
    EXPECT_FALSE(note.Knows("")) << "an empty key is never known";
}

// Whatever is wrong with the note, the start goes on as a first start would: nothing is known, nothing
// throws.
TEST(ShaderCacheNoteTest, ANoteThatCannotBeReadOrWrittenKnowsNothing) {
    const TempDir dir;
    fs::create_directories(dir.Path() / "a folder");
    const ShaderCacheNote folder(dir.Path() / "a folder");
    folder.Remember("k");
    EXPECT_FALSE(folder.Knows("k"));

    std::ofstream(dir.Path() / "blocker") << "a file where the folder should be";
    const ShaderCacheNote underAFile(dir.Path() / "blocker" / "compiled-programs");
    underAFile.Remember("k");
    EXPECT_FALSE(underAFile.Knows("k"));

    // Braces, since round brackets would declare a function here. The empty path is what
    // DefaultFile gives when neither a cache home nor a home is set.
    const ShaderCacheNote nowhere{fs::path()};
    nowhere.Remember("k");
    EXPECT_FALSE(nowhere.Knows("k"));
}

TEST(ShaderCacheNoteTest, FoldersFollowTheXdgRulesAndMesasOwn) {
    const ScopedEnv xdg("XDG_CACHE_HOME", "/x/cache"), home("HOME", "/home/p");
    const ScopedEnv dir("MESA_SHADER_CACHE_DIR", nullptr), glslDir("MESA_GLSL_CACHE_DIR", nullptr);
    const ScopedEnv off("MESA_SHADER_CACHE_DISABLE", nullptr), glslOff("MESA_GLSL_CACHE_DISABLE", nullptr);
    EXPECT_EQ(ShaderCacheNote::DefaultFile(), fs::path("/x/cache/scullery/compiled-programs"));
    EXPECT_EQ(MesaShaderCacheFolder(), fs::path("/x/cache/mesa_shader_cache"));
    {
        // The XDG rules count a relative path as invalid, so both folders fall back to .cache
        // under HOME.
        const ScopedEnv relative("XDG_CACHE_HOME", "relative");
        EXPECT_EQ(ShaderCacheNote::DefaultFile(), fs::path("/home/p/.cache/scullery/compiled-programs"));
        EXPECT_EQ(MesaShaderCacheFolder(), fs::path("/home/p/.cache/mesa_shader_cache"));
    }
    {
        const ScopedEnv none("XDG_CACHE_HOME", nullptr), noHome("HOME", nullptr);
        EXPECT_EQ(ShaderCacheNote::DefaultFile(), fs::path());
    }
    const ScopedEnv own("MESA_SHADER_CACHE_DIR", "/tmp/shaders");
    EXPECT_EQ(MesaShaderCacheFolder(), fs::path("/tmp/shaders"));
    const std::string key = ShaderCacheKey("llvmpipe", "4.5 Mesa", 42);
    EXPECT_NE(key.find("/tmp/shaders"), std::string::npos) << key;
    EXPECT_NE(key, ShaderCacheKey("llvmpipe", "4.5 Mesa", 43)) << "other sources, another key";
    // Disabling wins over the folder still set above, and the key turns empty, which Knows never
    // accepts.
    for (const char* value : {"1", "true"}) {
        const ScopedEnv disabled("MESA_SHADER_CACHE_DISABLE", value);
        EXPECT_EQ(MesaShaderCacheFolder(), fs::path()) << value;
        EXPECT_EQ(ShaderCacheKey("llvmpipe", "4.5 Mesa", 42), "") << "no cache: nothing to remember";
    }
}

TEST(ShaderCacheNoteTest, ANotedKeyCountsOnlyWhileMesasCacheFolderIsThere) {
    const TempDir dir;
    const fs::path mesa = dir.Path() / "mesa";
    const ScopedEnv cache("MESA_SHADER_CACHE_DIR", mesa.c_str()), off("MESA_SHADER_CACHE_DISABLE", nullptr);
    const ShaderCacheNote note(dir.Path() / "note");
    // The key is made before the folder exists and serves unchanged after it does, so the checks
    // below differ only in whether the folder is there.
    const std::string key = ShaderCacheKey("llvmpipe", "4.5 Mesa", 7);
    note.Remember(key);
    EXPECT_FALSE(ProgramsCached(note, key)) << "no cache folder yet";
    fs::create_directories(mesa);
    EXPECT_TRUE(ProgramsCached(note, key));
    EXPECT_FALSE(ProgramsCached(note, ShaderCacheKey("llvmpipe", "4.5 Mesa", 8)));
    fs::remove_all(mesa);
    EXPECT_FALSE(ProgramsCached(note, key)) << "the cache was emptied";
}

}  // namespace
