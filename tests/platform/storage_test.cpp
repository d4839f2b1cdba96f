/*
 * Exercises the storage layer against real temporary folders: joining names under a root,
 * replacing whole files, reading raw assets and choosing the default folders. The join and write
 * tests call free functions. The raw-file test builds a Storage over a small tree and then counts
 * log lines, so its reads must stay in order. The defaults tests steer static functions through
 * environment variables and through which files exist on disk.
 */
#include "platform/storage.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "services_test_util.h"
#include "support/scoped_env.h"

namespace fs = std::filesystem;
using services_test::EngineTest;
using services_test::TempDir;

namespace {

// Makes the parent folders first, because opening an ofstream does not create them; tests can then
// name a nested file in a fresh folder. Binary mode keeps the bytes as given, and an existing file
// is overwritten.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Copies the whole stream buffer at once. A file that cannot be opened gives an empty string, the
// same result as an empty file.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using testing_support::ScopedEnv;

// Adds nothing to its base; TEST_F takes the suite name from the class, so the subclass supplies
// one.
class StorageRaw : public EngineTest {};

}  // namespace

TEST(SafeJoin, KeepsEveryPathInsideTheRoot) {
    struct Case {
        const char* relative;
        const char* expected;  // nullptr: refused
    };
    // Paths compare element by element without being normalised, so "./a/b" must come back with
    // its "." part still in place.
    const Case cases[] = {
        {"ConfigMap.txt", "/root/ConfigMap.txt"},
        {"Tables/LevelData.txt", "/root/Tables/LevelData.txt"},
        {"./a/b", "/root/./a/b"},
        {"a..b/c...", "/root/a..b/c..."},  // dots inside a name are only a name
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"..", nullptr},
        {"../secret", nullptr},
        {"a/../../secret", nullptr},
        {"a/..", nullptr},
        {"a/b/../c", nullptr},  // stays inside, but a ".." part is refused outright
        {"//server/share", nullptr},
    };
    for (const Case& c : cases) {
        const auto joined = engine::SafeJoin("/root", c.relative);
        if (c.expected) {
            // Fatal, because the next line dereferences the optional.
            ASSERT_TRUE(joined.has_value()) << c.relative;
            EXPECT_EQ(*joined, fs::path(c.expected)) << c.relative;
        } else {
            EXPECT_FALSE(joined.has_value()) << c.relative;
        }
    }
    // The length 7 counts a, NUL, /, ., ., / and x. Without it the view would stop at the NUL and
    // hold only "a", an ordinary name.
    EXPECT_FALSE(engine::SafeJoin("/root", std::string_view("a\0/../x", 7)).has_value()) << "embedded NUL";
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    // Nothing here makes the game_SaveGame folder, so the first write has to. An empty result
    // string means success.
    const fs::path file = dir.Path() / "game_SaveGame" / "Inventory.txt";
    EXPECT_EQ(engine::WriteFileAtomically(file, "first"), "");
    EXPECT_EQ(ReadText(file), "first");
    EXPECT_EQ(engine::WriteFileAtomically(file, std::string(100000, 'x')), "");
    EXPECT_EQ(ReadText(file), std::string(100000, 'x'));

    // A temporary left beside the target would make this count 2.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "only the target remains";
}

TEST(WriteFileAtomically, ReportsAFailureAndKeepsTheOldFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "Inventory.txt";
    WriteText(file, "old");
    fs::create_directories(dir.Path() / "blocked");
    // A folder in the target's place cannot be replaced by a file.
    const std::string error = engine::WriteFileAtomically(dir.Path() / "blocked", "new");
    EXPECT_NE(error.find((dir.Path() / "blocked").string()), std::string::npos) << error;
    EXPECT_EQ(ReadText(file), "old");

    // The parent of this target is a regular file, so no folder can be made there. Only the
    // presence of an error is checked, not its wording.
    const std::string parentIsFile = engine::WriteFileAtomically(file / "child.txt", "new");
    EXPECT_FALSE(parentIsFile.empty());
    EXPECT_EQ(ReadText(file), "old");
}

TEST_F(StorageRaw, ReadsRawFilesAndRefusesNamesOutsideRaw) {
    TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    WriteText(assets / "raw" / "ConfigMap.txt", "WasherData=Tables/WasherData\n");
    // This file exists exactly where "../secret.txt" leads from raw, so a failed read below is a
    // refusal and not a missing file.
    WriteText(assets / "secret.txt", "outside raw");
    const engine::Storage storage(dir.Path() / "data" / "deep", assets);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "data" / "deep")) << "the data folder is made";

    EXPECT_EQ(storage.ReadRawFile("ConfigMap.txt"), "WasherData=Tables/WasherData\n");
    EXPECT_EQ(storage.ReadRawFile("Missing.txt"), std::nullopt);
    // Must come before the refused names, which do log errors.
    EXPECT_TRUE(Log().Errors().empty()) << "a missing file is the caller's to report";

    EXPECT_EQ(storage.ReadRawFile("../secret.txt"), std::nullopt);
    EXPECT_TRUE(Log().ContainsError("../secret.txt"));
    EXPECT_EQ(storage.ReadRawFile((assets / "secret.txt").string()), std::nullopt);
    // One error for each refused name, and none for the missing file.
    EXPECT_EQ(Log().Errors().size(), 2u);
}

TEST(StorageDefaults, DataDirFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/cook");
        EXPECT_EQ(engine::Storage::DefaultDataDir(), fs::path("/xdg/data/scullery"));
    }
    // The cast gives the braced list a single element type, which a bare nullptr beside string
    // literals would not. Null means unset; unset, empty and relative values all fall through to
    // HOME.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        ScopedEnv home("HOME", "/home/cook");
        EXPECT_EQ(engine::Storage::DefaultDataDir(), fs::path("/home/cook/.local/share/scullery"))
            << (ignored ? ignored : "unset");
    }
}

TEST(StorageDefaults, AssetsDirIsFoundNextToTheExecutableOrOneUp) {
    TempDir dir;
    const fs::path fallback = "/compiled/in/assets";
    const fs::path exe = dir.Path() / "install" / "bin" / "scullery";
    WriteText(exe, "");
    EXPECT_EQ(engine::Storage::DefaultAssetsDir(exe, fallback), fallback);

    // An assets folder without the catalogue is not ours.
    fs::create_directories(dir.Path() / "install" / "bin" / "assets" / "raw");
    EXPECT_EQ(engine::Storage::DefaultAssetsDir(exe, fallback), fallback);

    // An empty file is enough, since its presence is what marks the folder. The nearer bin/assets
    // still lacks it and is passed over.
    WriteText(dir.Path() / "install" / "assets" / "raw" / "ConfigMap.txt", "");
    EXPECT_EQ(engine::Storage::DefaultAssetsDir(exe, fallback), dir.Path() / "install" / "assets");

    WriteText(dir.Path() / "install" / "bin" / "assets" / "raw" / "ConfigMap.txt", "");
    EXPECT_EQ(engine::Storage::DefaultAssetsDir(exe, fallback), dir.Path() / "install" / "bin" / "assets")
        << "next to the executable wins";
}
