// The program's --font option: the file reaches the engine's text, and one that is not a usable font is
// named in one error line while the game plays on without text (status 0, as before text moved into the
// engine).
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/program_run.h"
#include "support/engine_fixture.h"

namespace {

using app_test::Quoted;
using app_test::RunProgram;

TEST(FontOption, AFontThatCannotBeUsedIsNamedOnceAndPlayGoesOn) {
    testing_support::TempDir dir;
    const std::filesystem::path notes = dir.Path() / "notes.ttf";
    std::ofstream(notes) << "not a font\n";
    for (const std::filesystem::path& font : {notes, dir.Path() / "missing.ttf"}) {
        const app_test::ProgramRun run = RunProgram(
            "--headless --frames 30 --data-dir " + Quoted(dir.Path() / "data") + " --font " + Quoted(font),
            dir.Path());
        EXPECT_EQ(run.status, 0) << run.output;
        const size_t first = run.output.find(font.string());
        ASSERT_NE(first, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(font.string(), first + 1), std::string::npos)
            << "named once: " << run.output;
    }
}

}  // namespace
