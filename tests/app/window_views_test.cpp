// The game in a real window (SDL's offscreen driver: EGL and Mesa's software renderer, no display): each
// station's view and a tutorial guide, screenshotted by the program itself and checked for their colours.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_run.h"
#include "support/engine_fixture.h"
#include "support/png_reader.h"

namespace {

using testing_support::Png;
using testing_support::ReadStoredPng;
using testing_support::TempDir;

class WindowViews : public ::testing::Test {
protected:
    // Runs the program on a fresh data folder with the script; returns its exit status and keeps its output.
    int Play(const std::string& script, const std::vector<std::string>& prefs) {
        const std::filesystem::path scriptFile = m_dir.Path() / "views.txt";
        std::ofstream(scriptFile) << script;
        std::string arguments = "--data-dir " + app_test::Quoted(m_dir.Path() / "data") + " --script " +
                                app_test::Quoted(scriptFile);
        for (const std::string& p : prefs)
            arguments += " --pref " + p;
        const app_test::ProgramRun run =
            app_test::RunProgram(arguments, m_dir.Path(), "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        m_output = run.output;
        return run.status;
    }
    std::string Shot(const std::string& name) const { return (m_dir.Path() / name).string(); }

    // The main window's top bar, whose colour says which station is in view.
    static glm::vec3 TopBar(const Png& png) { return png.MeanFromTop(150, 5, 190, 30); }

    TempDir m_dir;
    std::string m_output;
};

const std::vector<std::string> kTutorialsDone = {
    "GuideFinishBool:string=True", "NulockCabinetBool:string=True", "IsUnlockCabinetBool:string=True",
    "CabinetGuideFinishBool:string=True", "GameLevel:int=6"};

TEST_F(WindowViews, EachStationShowsItsOwnColours) {
    const std::string script = "wait 2\nscreenshot " + Shot("wash.png") + "\nkey 2\nwait 2.5\nscreenshot " +
                               Shot("disin.png") + "\nkey 3\nwait 2.5\nscreenshot " + Shot("cabinet.png") +
                               "\n";
    const int status = Play(script, kTutorialsDone);
    if (m_output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << m_output;
    ASSERT_EQ(status, 0) << m_output;

    const glm::vec3 wash = TopBar(ReadStoredPng(Shot("wash.png")));
    const glm::vec3 disin = TopBar(ReadStoredPng(Shot("disin.png")));
    const glm::vec3 cabinet = TopBar(ReadStoredPng(Shot("cabinet.png")));
    EXPECT_GT(wash.b, wash.g) << "the wash area is sky blue";
    EXPECT_GT(wash.g, wash.r);
    EXPECT_GT(wash.b, 180.0f);
    EXPECT_GT(disin.g, disin.b + 20.0f) << "the disinfection area is mint green";
    EXPECT_GT(disin.g, disin.r + 40.0f);
    EXPECT_GT(cabinet.r, cabinet.b + 25.0f) << "the cabinet is warm wood";

    // The scene itself changed with the view, not only the bar.
    const glm::vec3 washMiddle = ReadStoredPng(Shot("wash.png")).MeanFromTop(0, 300, 540, 900);
    const glm::vec3 cabinetMiddle = ReadStoredPng(Shot("cabinet.png")).MeanFromTop(0, 300, 540, 900);
    EXPECT_GT(glm::length(washMiddle - cabinetMiddle), 30.0f);
}

TEST_F(WindowViews, TheFirstGuideDimsTheSceneAroundItsTarget) {
    const int status = Play("wait 2\nscreenshot " + Shot("guide.png") + "\n", {});
    if (m_output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << m_output;
    ASSERT_EQ(status, 0) << m_output;
    ASSERT_EQ(Play("wait 2\nscreenshot " + Shot("plain.png") + "\n", kTutorialsDone), 0) << m_output;

    const glm::vec3 dimmed = TopBar(ReadStoredPng(Shot("guide.png")));
    const glm::vec3 plain = TopBar(ReadStoredPng(Shot("plain.png")));
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(dimmed[c], plain[c] * 0.7f) << "channel " << c;
}

}  // namespace
