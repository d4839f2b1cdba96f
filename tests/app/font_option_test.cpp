// The program's --font option: the file reaches the engine's text, and one that is not a usable font is
// named in one error line while the game plays on without text (status 0, as before text moved into the
// engine).
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

TEST(FontOption, AFontThatCannotBeUsedIsNamedOnceAndPlayGoesOn) {
    testing_support::TempDir dir;
    const std::filesystem::path notes = dir.Path() / "notes.ttf";
    std::ofstream(notes) << "not a font\n";
    for (const std::filesystem::path& font : {notes, dir.Path() / "missing.ttf"}) {
        const std::filesystem::path out = dir.Path() / "out.txt";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(SCULLERY_BINARY) +
                                    "' --headless --frames 30 --data-dir '" + (dir.Path() / "data").string() +
                                    "' --font '" + font.string() + "' > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        const size_t first = output.find(font.string());
        ASSERT_NE(first, std::string::npos) << output;
        EXPECT_EQ(output.find(font.string(), first + 1), std::string::npos) << "named once: " << output;
    }
}

}  // namespace
