// The game in a real window (SDL's offscreen driver: EGL and Mesa's software renderer, no display): each
// station's view and a tutorial guide, screenshotted by the program itself and checked for their colours.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/program_run.h"
#include "support/engine_fixture.h"
#include "support/png_reader.h"

namespace {

using testing_support::Png;
using testing_support::ReadPng;
using testing_support::TempDir;

class WindowViews : public ::testing::Test {
protected:
    // Runs the program on a fresh data folder with the script; returns its exit status and keeps its output.
    // options: more of the command line, as it is written.
    int Play(const std::string& script, const std::vector<std::string>& prefs,
             const std::string& options = "", const std::string& dataDir = "data") {
        const std::filesystem::path scriptFile = m_dir.Path() / "views.txt";
        std::ofstream(scriptFile) << script;
        std::string arguments = "--data-dir " + app_test::Quoted(m_dir.Path() / dataDir) + " --script " +
                                app_test::Quoted(scriptFile) + " " + options;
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

    const glm::vec3 wash = TopBar(ReadPng(Shot("wash.png")));
    const glm::vec3 disin = TopBar(ReadPng(Shot("disin.png")));
    const glm::vec3 cabinet = TopBar(ReadPng(Shot("cabinet.png")));
    EXPECT_GT(wash.b, wash.g) << "the wash area is sky blue";
    EXPECT_GT(wash.g, wash.r);
    EXPECT_GT(wash.b, 180.0f);
    EXPECT_GT(disin.g, disin.b + 20.0f) << "the disinfection area is mint green";
    EXPECT_GT(disin.g, disin.r + 40.0f);
    EXPECT_GT(cabinet.r, cabinet.b + 25.0f) << "the cabinet is warm wood";

    // The scene itself changed with the view, not only the bar.
    const glm::vec3 washMiddle = ReadPng(Shot("wash.png")).MeanFromTop(0, 300, 540, 900);
    const glm::vec3 cabinetMiddle = ReadPng(Shot("cabinet.png")).MeanFromTop(0, 300, 540, 900);
    EXPECT_GT(glm::length(washMiddle - cabinetMiddle), 30.0f);
}

TEST_F(WindowViews, TheFirstGuideDimsTheSceneAroundItsTarget) {
    const int status = Play("wait 2\nscreenshot " + Shot("guide.png") + "\n", {});
    if (m_output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << m_output;
    ASSERT_EQ(status, 0) << m_output;
    ASSERT_EQ(Play("wait 2\nscreenshot " + Shot("plain.png") + "\n", kTutorialsDone), 0) << m_output;

    const glm::vec3 dimmed = TopBar(ReadPng(Shot("guide.png")));
    const glm::vec3 plain = TopBar(ReadPng(Shot("plain.png")));
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(dimmed[c], plain[c] * 0.7f) << "channel " << c;
}

// The spotlight: the first guide's hole shows its dishwasher at full brightness while the rest of the
// screen is dimmed. Points are taken from the dump's hole centre (screen pixels, origin bottom-left).
TEST_F(WindowViews, TheGuidesHoleShowsItsTargetUndimmed) {
    const std::string dump = (m_dir.Path() / "guide.json").string();
    const int status = Play("wait 3\nscreenshot " + Shot("guide.png") + "\ndump " + dump + "\n", {});
    if (m_output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << m_output;
    ASSERT_EQ(status, 0) << m_output;
    ASSERT_EQ(Play("wait 3\nscreenshot " + Shot("plain.png") + "\n",
                   {"GuideFinishBool:string=True", "FirstGameBool:string=False"}),
              0)
        << m_output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    ASSERT_TRUE(state["guide"]["hole"].is_array()) << state["guide"].dump();
    // The window is 1080x2340 scaled to the screenshot; the dump is in the same window pixels.
    const Png guide = ReadPng(Shot("guide.png")), plain = ReadPng(Shot("plain.png"));
    const int x = static_cast<int>(state["guide"]["hole"][0].get<float>());
    const int y = guide.height - static_cast<int>(state["guide"]["hole"][1].get<float>());
    auto brightness = [](glm::vec3 c) { return c.r + c.g + c.b; };
    const float inside = brightness(guide.MeanFromTop(x - 30, y - 30, x + 30, y + 30));
    const float insidePlain = brightness(plain.MeanFromTop(x - 30, y - 30, x + 30, y + 30));
    const float outside = brightness(guide.MeanFromTop(20, y - 400, guide.width - 20, y - 300));
    const float outsidePlain = brightness(plain.MeanFromTop(20, y - 400, guide.width - 20, y - 300));
    // The washer's door stands open under the first guide, so the two pictures differ a little there.
    EXPECT_GT(inside, insidePlain * 0.85f) << "the target shows as bright as without the guide";
    EXPECT_LT(outside, outsidePlain * 0.7f) << "the screen round the hole is dimmed";
    EXPECT_GT(inside / insidePlain, 1.3f * outside / outsidePlain);
}

// With a given frame time every frame is the same step of game time, in a window too: the first guide's
// hand and its closing spotlight, caught while they move, come out the same to the byte on every run.
TEST_F(WindowViews, AGivenFrameTimeDrawsTheSameGuideOnEveryRun) {
    std::vector<std::string> shots;
    for (const char* run : {"first", "second"}) {
        shots.push_back(Shot(std::string(run) + ".png"));
        const int status = Play("wait 1\nscreenshot " + shots.back() + "\n", {}, "--dt 0.016 --seed 1", run);
        if (m_output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << m_output;
        ASSERT_EQ(status, 0) << m_output;
    }
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_FALSE(bytes(shots[0]).empty());
    EXPECT_TRUE(bytes(shots[0]) == bytes(shots[1])) << "the two runs drew different frames";
}

}  // namespace
