// The layers kept by a reading of the sources, where the compile alone lets a break through.
#include "layers/include_scan.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using layers_test::Finding;

// Turns the order that the build passes in as one string into the list the scan works with.
// Extraction with >> splits at whitespace of whatever length, so the folder names must hold no
// spaces, and an empty string gives an empty order.
layers_test::Layers BuildLayers() {
    layers_test::Layers layers;
    std::istringstream order(SCULLERY_LAYER_ORDER);
    for (std::string folder; order >> folder;)
        layers.order.push_back(folder);
    // Puts the border for backends at app: below, framework/pool.h may not include
    // platform/gl/gl_api.h, while app/app_backend.cpp may include platform/sdl/sdl_backend.h.
    layers.firstBackendUser = "app";
    return layers;
}

// One described finding per line. The text serves as failure output, and the stray file check
// below searches it, so the format of Describe matters here too.
std::string All(const std::vector<Finding>& found) {
    std::string text;
    for (const Finding& f : found)
        text += layers_test::Describe(f) + "\n";
    return text;
}

// Runs the scan over the program's real sources, so a new include that breaks the order fails here
// with its file and line.
TEST(Layers, EveryIncludeOfTheSourcesStaysInItsLayerOrBelow) {
    const layers_test::Layers layers = BuildLayers();
    // Stops the test before front() is called on an empty list, which would be undefined. With a
    // single folder nothing could lie above anything, and the scan would have no order to check.
    ASSERT_GE(layers.order.size(), 2u) << SCULLERY_LAYER_ORDER;
    // Pins the direction of the list: bottom first. Reversed, every allowed downward include would
    // count as upward.
    EXPECT_EQ(layers.order.front(), "platform");
    const std::vector<Finding> found = layers_test::ScanIncludes(SCULLERY_SOURCES, layers);
    EXPECT_TRUE(found.empty()) << All(found);
}

// A small tree with one file of each kind of break, beside files that are sound, each include on line 2.
TEST(Layers, TheScanNamesEachKindOfBreakAndPassesWhatIsSound) {
    // One file to write, the include as spelled with its quotes or brackets, and a part of the
    // message expected for it. The included headers themselves are mostly never created, so a
    // verdict has to come from the spelling alone.
    struct Case {
        const char* file;
        const char* include;
        const char* finding;  // empty: sound
    } cases[] = {
        {"state/game_data.h", "\"ui/window_manager.h\"", "ui lies above state"},
        {"play/basket_item.cpp", "\"../ui/main_window.h\"", "a relative path gets round"},
        {"stations/cabinet.h", "\"./cabinet_item.h\"", "a relative path gets round"},
        {"platform/render.cpp", "<epoxy/gl.h>", "only platform/gl, platform/sdl, platform/web may"},
        {"platform/input.h", "<SDL.h>", "only platform/sdl may"},
        {"platform/mesh.h", "<GLES3/gl3.h>", "only platform/gl, platform/sdl, platform/web may"},
        {"framework/gl_pool.cpp", "<GL/gl.h>", "only platform/gl, platform/sdl, platform/web may"},
        {"app/app_window.cpp", "<SDL.h>", "only platform/sdl may"},
        {"platform/headless/headless_gl.cpp", "<epoxy/gl.h>",
         "only platform/gl, platform/sdl, platform/web may"},
        {"platform/gl/gl_window.cpp", "<SDL.h>", "only platform/sdl may"},
        {"platform/gl/gl_page.cpp", "<emscripten/html5.h>", "only platform/web may"},
        {"platform/gl/gl_frame.cpp", "\"platform/sdl/sdl_backend.h\"",
         "the shared renderer platform/gl names no backend"},
        {"platform/gl/gl_cache.cpp", "\"platform/gl/gl_api.h\"", ""},
        {"platform/gl/gl_api.h", "<GLES3/gl3.h>", ""},
        {"platform/sdl/sdl_backend.cpp", "\"platform/gl/gl_renderer.h\"", ""},
        {"platform/sdl/sdl_audio.cpp", "<SDL.h>", ""},
        {"platform/web/web_backend.h", "<emscripten/html5.h>", ""},
        {"framework/pool.h", "\"platform/gl/gl_api.h\"", "the backend platform/gl is for app and above"},
        {"platform/world.cpp", "\"platform/headless/headless_backend.h\"", "is for app and above"},
        {"app/app.cpp", "\"app/web/web_things.h\"", "the backend app/web is for app and above"},
        {"bot/bot_finger.h", "\"main/entry.h\"", "main lies above bot"},
        {"ui/window_base.h", "\"window_names.h\"", "it names no layer"},
        {"ui/window_list.h", "\"gui/window_names.h\"", "it names no layer"},
        {"state/prefs_mirror.h", "\"platform/log.h\"", ""},
        {"state/station_layout.h", "\"state/game_data.h\"", ""},
        {"app/app_backend.cpp", "\"platform/sdl/sdl_backend.h\"", ""},
        {"platform/web/web_backend.cpp", "<epoxy/gl.h>", ""},
        {"platform/web/web_backend.cpp", "\"platform/gl/gl_renderer.h\"", ""},
        {"app/web/web_main.cpp", "\"platform/web/web_backend.h\"", ""},
        {"main/main.cpp", "\"bot/bot_command.h\"", ""},
        {"platform/text_font.cpp", "<vector>", ""},
    };
    // Several checkouts share the machine's temporary folder: the tree is this process's own.
    const std::filesystem::path tree =
        std::filesystem::path(testing::TempDir()) / ("layers_scan_tree_" + std::to_string(::getpid()));
    // A process id can come round again, and files left by an earlier run would add findings to
    // the exact count below.
    std::filesystem::remove_all(tree);
    for (const Case& c : cases) {
        std::filesystem::create_directories((tree / c.file).parent_path());
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the scan reads it.
        std::ofstream(tree / c.file) << "#pragma once\n#include " << c.include << "\n";
    }
    const std::vector<Finding> found = layers_test::ScanIncludes(tree, BuildLayers());
    size_t breaks = 0;
    for (const Case& c : cases) {
        const std::string finding = c.finding;
        // Adds 1 for a case that expects a message and 0 for a sound one, 18 in all.
        breaks += !finding.empty();
        bool named = false;
        for (const Finding& f : found)
            named =
                named || (f.file == c.file && f.line == 2 && f.message.find(finding) != std::string::npos);
        EXPECT_EQ(named, !finding.empty()) << c.file << " " << c.include << "\n" << All(found);
    }
    // Catches what the loop cannot see: a second finding for the same include, or one on a line
    // other than 2.
    EXPECT_EQ(found.size(), breaks) << "only the breaks are named, each once:\n" << All(found);

    // A file outside every layer's folder is named too: its includes answer to no order.
    std::ofstream(tree / "stray.cpp") << "int x;\n";
    EXPECT_NE(
        All(layers_test::ScanIncludes(tree, BuildLayers())).find("stray.cpp:0: lies in no layer's folder"),
        std::string::npos);
    std::filesystem::remove_all(tree);
}

}  // namespace
