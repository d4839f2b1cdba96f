// The window backend end to end: SDL's offscreen driver (EGL and Mesa's software renderer, no display), a
// small scene, a few frames, a screenshot read back from the PNG file.
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/cores.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/sdl/sdl_parallel_prewarm.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "support/png_reader.h"
#include "support/scoped_env.h"

namespace {

using testing_support::Png;
using testing_support::ReadPng;

class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::sdl::SdlBackendOptions options;
        options.width = 270;
        options.height = 585;
        options.audio = false;
        std::string error;
        m_backend = engine::sdl::CreateSdlBackend(options, error);
        if (!m_backend) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        engine::EngineOptions eo;
        eo.seeded = true;
        eo.screenSize = m_backend->ScreenSize();
        eo.onWorldFault = testing_support::FailOnWorldFault();
        eo.fonts = testing_support::TestFonts();
        m_engine = std::make_unique<engine::Engine>(eo);
    }
    void TearDown() override {
        m_engine.reset();
        m_backend.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            std::vector<engine::InputEvent> events;
            const float dt = m_backend->BeginFrame(events);
            m_engine->RunFrame(dt, events, [&] { m_backend->Render(*m_engine); });
            m_backend->EndFrame();
        }
    }

    // The screenshot `name` of the cube scene, of the window's size, shows the cube (ExpectCubeScene).
    void ExpectTheScreenshotShowsTheCube(const std::string& name);
    // A new window and engine, as a new start of the program makes them.
    void Restart() {
        TearDown();
        SetUp();
    }

    std::unique_ptr<engine::Backend> m_backend;
    std::unique_ptr<engine::Engine> m_engine;
    testing_support::TempDir m_dir;
};

// A lit cube behind a see-through blue pane, before a dark blue background, a green square and a white
// caption: each of the renderer's main programs (opaque and see-through mesh, plain quad, text) in one
// picture.
void BuildCubeScene(engine::World& world) {
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->backgroundColor = glm::vec4(0.1f, 0.1f, 0.3f, 1.0f);
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});

    engine::GameObject* cube = world.CreateObject("Cube");
    cube->AddComponent<engine::MeshRenderer>(
        engine::meshes::Box(glm::vec3(1.5f)),
        std::make_shared<engine::Material>("lit", glm::vec4(0.9f, 0.1f, 0.1f, 1)));
    cube->GetTransform()->SetLocalEulerAngles({20.0f, 30.0f, 0.0f});
    engine::GameObject* pane = world.CreateObject("Pane");
    pane->AddComponent<engine::MeshRenderer>(
        engine::meshes::Box(glm::vec3(0.5f, 3.0f, 0.05f)),
        std::make_shared<engine::Material>("unlit", glm::vec4(0.1f, 0.3f, 1.0f, 0.5f)));
    pane->GetTransform()->SetPosition({0.6f, 0.0f, -1.5f});

    // A green square in the bottom-left corner of the interface, and a caption at the top.
    engine::GameObject* ui = world.CreateObject("UIRoot");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();
    ui->AddComponent<engine::RectTransform>();
    engine::GameObject* square = ui->AddChild("Square");
    square->AddComponent<engine::RectTransform>()->Place({0, 0}, {300, 300}, {200, 200});
    square->AddComponent<engine::Image>()->color = glm::vec4(0.1f, 0.9f, 0.1f, 1.0f);
    engine::GameObject* caption = ui->AddChild("Caption");
    caption->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {1000, 200}, {0, -150});
    auto* text = caption->AddComponent<engine::Text>();
    text->text = "Scullery 123";
    text->fontSize = 120;
    text->color = glm::vec4(1.0f);
    text->alignment = engine::TextAnchor::MiddleCenter;
}

void ExpectCubeScene(const Png& png) {
    const glm::ivec4 centre = png.At(png.width / 2, png.height / 2);
    EXPECT_GT(centre.r, 60) << "the cube is lit";
    EXPECT_GT(centre.r, centre.g * 3) << "and red";
    EXPECT_GT(centre.r, centre.b * 3);
    // The square spans 50..350 reference units at 0.25 pixels per unit.
    const glm::ivec4 square_ = png.At(50, 50);
    EXPECT_GT(square_.g, 200);
    EXPECT_LT(square_.r, 60);
    // The pane is blended over what lies behind it: the cube's side, and below the cube the background.
    const glm::ivec4 overCube = png.At(png.width * 3 / 4, png.height / 2);
    EXPECT_GT(overCube.r, 40) << "the cube shows through the pane";
    EXPECT_GT(overCube.b, 100) << "tinted blue";
    const glm::ivec4 overBackground = png.At(png.width * 4 / 5, png.height / 4);
    EXPECT_LT(overBackground.r, 40);
    EXPECT_GT(overBackground.b, 150);
    const glm::ivec4 corner = png.At(png.width - 3, 3);
    EXPECT_NEAR(corner.r, 26, 3) << "the camera's background";
    EXPECT_NEAR(corner.b, 77, 3);
    // The caption: some white pixels in its band, and some background between the letters.
    int white = 0, dark = 0;
    for (int y = png.height - 60; y < png.height - 15; ++y)
        for (int x = 20; x < png.width - 20; ++x) {
            const glm::ivec4 p = png.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            if (p.b > p.r + 30) ++dark;
        }
    EXPECT_GT(white, 100) << "the caption's glyphs";
    EXPECT_GT(dark, 1000);
}

void WindowSmokeTest::ExpectTheScreenshotShowsTheCube(const std::string& name) {
    const std::filesystem::path file = m_dir.Path() / name;
    ASSERT_EQ(m_backend->Screenshot(file), "");
    const Png png = ReadPng(file);
    ASSERT_EQ(glm::ivec2(png.width, png.height), m_backend->ScreenSize());
    ExpectCubeScene(png);
}

TEST_F(WindowSmokeTest, TheScreenshotShowsTheLitCubeTheInterfaceAndTheBackground) {
    BuildCubeScene(m_engine->GetWorld());
    Frames(3);
    ExpectTheScreenshotShowsTheCube("shot.png");
}

// The splash lends the context to the start-up compile, whose helpers (on the software renderer) each make
// a window and a context of their own; on an empty shader cache they are still at it when the scene is
// built. The first frame takes the context back and draws the same picture.
TEST_F(WindowSmokeTest, AFirstStartOnAnEmptyShaderCacheDrawsTheFirstFrameWhileTheCompileIsShared) {
    // Both for the whole start: the splash reads them to decide on helpers.
    const testing_support::ScopedEnv cache("MESA_SHADER_CACHE_DIR", (m_dir.Path() / "shader-cache").c_str());
    const testing_support::ScopedEnv xdg("XDG_CACHE_HOME", (m_dir.Path() / "xdg").c_str());
    Restart();
    if (!m_backend) GTEST_SKIP();
    m_backend->PresentSplash();
    BuildCubeScene(m_engine->GetWorld());
    Frames(1);
    ExpectTheScreenshotShowsTheCube("shot.png");
}

// Once the helpers have compiled everything, the game notes that the driver's cache holds its programs; a
// start that finds the note compiles alone, with one mesh program for opaque and see-through meshes where
// the first start had two, and draws the same picture, pixel for pixel.
TEST_F(WindowSmokeTest, AStartOnACacheTheNoteKnowsDrawsTheSamePicture) {
    const testing_support::ScopedEnv cache("MESA_SHADER_CACHE_DIR", (m_dir.Path() / "shader-cache").c_str());
    const testing_support::ScopedEnv xdg("XDG_CACHE_HOME", (m_dir.Path() / "xdg").c_str());
    const std::filesystem::path note = m_dir.Path() / "xdg" / "scullery" / "compiled-programs";
    for (int start = 0; start < 2; ++start) {
        Restart();
        if (!m_backend) GTEST_SKIP();
        m_backend->PresentSplash();
        BuildCubeScene(m_engine->GetWorld());
        Frames(1);
        ExpectTheScreenshotShowsTheCube("shot" + std::to_string(start) + ".png");
        if (start == 1) break;
        // The helpers finish in a few hundred milliseconds; quiet frames wait out their frame period.
        for (int frame = 0; frame < 600 && !std::filesystem::exists(note); ++frame)
            Frames(1);
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const auto* renderer = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
        if (engine::sdl::ParallelPrewarmHelpers(renderer, engine::UsableCores()) > 0) {
            EXPECT_TRUE(std::filesystem::exists(note)) << "a first start with helpers notes the compile";
        }
    }
    EXPECT_TRUE(ReadPng(m_dir.Path() / "shot0.png").rgba == ReadPng(m_dir.Path() / "shot1.png").rgba);
}

// What the render benchmark times: the scene drawn again, again and again, with no frame in between. Before
// any frame there is nothing to draw (the splash has lent the context away), and the drawings leave the
// renderer able to draw the same picture after them.
TEST_F(WindowSmokeTest, DrawingAgainWaitsForAFrameAndLeavesThePictureAsItWas) {
    m_backend->PresentSplash();
    BuildCubeScene(m_engine->GetWorld());
    EXPECT_FALSE(m_backend->DrawAgain(*m_engine));
    Frames(1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_backend->DrawAgain(*m_engine));
    const std::filesystem::path file = m_dir.Path() / "shot.png";
    ASSERT_EQ(m_backend->Screenshot(file), "");
    ExpectCubeScene(ReadPng(file));
}

TEST_F(WindowSmokeTest, AWindowResizedWideDrawsAPillarBoxedViewInItsMiddle) {
    engine::World& world = m_engine->GetWorld();
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->maxAspect = 9.0f / 16.0f;
    camera->backgroundColor = glm::vec4(0.1f, 0.1f, 0.3f, 1.0f);
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});
    // A red wall far wider than any view: wherever the scene is drawn, it is red.
    engine::GameObject* wall = world.CreateObject("Wall");
    wall->AddComponent<engine::MeshRenderer>(
        engine::meshes::Box(glm::vec3(200.0f, 200.0f, 1.0f)),
        std::make_shared<engine::Material>("unlit", glm::vec4(0.9f, 0.1f, 0.1f, 1)));
    wall->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});

    Frames(2);
    // Smaller than the window was made: the offscreen driver keeps the surface it started with, so a
    // window grown past it would be drawn cut off (a real window's surface follows its size).
    const glm::ivec2 wide(256, 144);
    m_backend->Resize(wide);
    Frames(3);
    ASSERT_EQ(m_backend->ScreenSize(), wide);
    EXPECT_EQ(m_engine->GetInput().ScreenSize(), wide) << "the resize reached the engine";
    const std::filesystem::path file = m_dir.Path() / "wide.png";
    ASSERT_EQ(m_backend->Screenshot(file), "");
    const Png png = ReadPng(file);
    ASSERT_EQ(glm::ivec2(png.width, png.height), wide);
    const glm::ivec4 column(camera->PixelRect());
    EXPECT_EQ(column, glm::ivec4(87, 0, 81, 144));
    for (int y : {2, 72, 141}) {
        SCOPED_TRACE("row " + std::to_string(y));
        for (int x : {column.x + 2, 128, column.x + column.z - 3})
            EXPECT_GT(png.At(x, y).r, 150) << "the scene at " << x;
        for (int x : {2, column.x - 3, column.x + column.z + 2, wide.x - 3}) {
            EXPECT_NEAR(png.At(x, y).r, 26, 3) << "the background at " << x;
            EXPECT_NEAR(png.At(x, y).b, 77, 3) << "the background at " << x;
        }
    }
}

TEST_F(WindowSmokeTest, ParticlesSpritesAndTheRingShowWhereTheCameraProjectsThem) {
    engine::World& world = m_engine->GetWorld();
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});

    // A yellow half ring on the left (its right half: the arc runs clockwise from the top) and a blue sprite
    // on the right.
    engine::GameObject* ring = world.CreateObject("Ring");
    auto ringMaterial = std::make_shared<engine::Material>("ring", glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    ringMaterial->SetFloat("_Angle", 180.0f);
    ring->AddComponent<engine::MeshRenderer>(engine::meshes::Quad(glm::vec2(1.2f)), ringMaterial);
    ring->GetTransform()->SetPosition({-0.65f, 1.5f, 0.0f});
    engine::GameObject* sprite = world.CreateObject("Sprite");
    sprite->AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(1.0f))->color =
        glm::vec4(0.2f, 0.4f, 1.0f, 1);
    sprite->GetTransform()->SetPosition({1.0f, 1.5f, 0.0f});

    engine::GameObject* sparks = world.CreateObject("Sparks");
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->startColor = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
    ps->startSize = {0.8f, 0.8f};
    ps->startLifetime = {10.0f, 10.0f};
    ps->startSpeed = {0.0f, 0.0f};
    ps->shape = engine::ParticleSystem::Shape::Point;
    sparks->GetTransform()->SetPosition({0.0f, -1.5f, 0.0f});
    ps->Emit(1);

    Frames(2);

    const std::filesystem::path file = m_dir.Path() / "shot.png";
    ASSERT_EQ(m_backend->Screenshot(file), "");
    const Png png = ReadPng(file);
    auto project = [&](glm::vec3 world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < png.width && y < png.height) << "off screen: " << x << "," << y;
        return png.At(std::clamp(x, 0, png.width - 1), std::clamp(y, 0, png.height - 1));
    };
    const glm::ivec4 particle = project({0.0f, -1.5f, 0.0f});
    EXPECT_GT(particle.r, 200);
    EXPECT_NEAR(particle.g, 128, 10);
    EXPECT_LT(particle.b, 30);
    const glm::ivec4 blue = project({0.8f, 1.5f, 0.0f});
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 80);
    // The ring's right half shows, its left half does not; its centre is a hole.
    const glm::ivec4 ringRight = project({-0.65f + 0.53f, 1.5f, 0.0f});
    const glm::ivec4 ringLeft = project({-0.65f - 0.53f, 1.5f, 0.0f});
    const glm::ivec4 ringHole = project({-0.65f, 1.5f, 0.0f});
    EXPECT_GT(ringRight.r, 200);
    EXPECT_GT(ringRight.g, 200);
    EXPECT_LT(ringLeft.r + ringLeft.g, 20);
    EXPECT_LT(ringHole.r + ringHole.g, 20);
}

TEST_F(WindowSmokeTest, RadialFillsAndRingImagesCoverTheirShareOfTheSquare) {
    // Each case draws a white square image on a black screen and reads probes around its centre, in pixels
    // (the square is 200 pixels wide): 1 lit, 0 dark, -1 not looked at.
    const glm::ivec2 probes[] = {
        {50, 50}, {50, -50}, {-50, -50}, {-50, 50},  // the quarters: top-right, bottom-right, ...
        {95, 95},                                    // the top-right corner
        {97, 30},                                    // by the right edge, above the middle
        {0, 0},                                      // the centre
    };
    struct Case {
        const char* name;
        float amount;
        int origin;  // 0 bottom, 1 right, 2 top, 3 left
        bool clockwise;
        bool ring;  // a ring material instead of a fill
        std::vector<int> lit;
    };
    const std::vector<Case> cases = {
        {"a quarter from the top, clockwise", 0.25f, 2, true, false, {1, 0, 0, 0, 1, 1, -1}},
        {"three quarters from the top, anticlockwise", 0.75f, 2, false, false, {0, 1, 1, 1, 0, 0, -1}},
        {"half from the left, clockwise", 0.5f, 3, true, false, {1, 0, 0, 1, 1, 1, -1}},
        {"a ring keeps neither its corners nor its middle", 1.0f, 2, true, true, {1, 1, 1, 1, 0, 0, 0}},
    };
    engine::World& world = m_engine->GetWorld();
    engine::GameObject* ui = world.CreateObject("UIRoot");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();
    ui->AddComponent<engine::RectTransform>();
    engine::GameObject* node = ui->AddChild("Fill");
    node->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {800, 800});
    auto* image = node->AddComponent<engine::Image>();
    image->color = glm::vec4(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->type = c.ring ? engine::Image::Type::Simple : engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->fillAmount = c.amount;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->material = nullptr;
        if (c.ring) {
            image->material = std::make_shared<engine::Material>("ring", glm::vec4(1.0f));
            image->material->SetFloat("_Inner", 0.3f);
        }
        Frames(2);
        const std::filesystem::path file = m_dir.Path() / "fill.png";
        ASSERT_EQ(m_backend->Screenshot(file), "");
        const Png png = ReadPng(file);
        const glm::ivec2 centre(png.width / 2, png.height / 2);
        for (size_t i = 0; i < c.lit.size(); ++i) {
            if (c.lit[i] < 0) continue;
            const glm::ivec4 p = png.At(centre.x + probes[i].x, centre.y + probes[i].y);
            EXPECT_EQ(p.r > 128, c.lit[i] == 1) << "probe " << i << " reads " << p.r;
        }
    }
}

}  // namespace
