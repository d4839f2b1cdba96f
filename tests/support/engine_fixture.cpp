/*
 * Builds the engine that engine tests run on, filling in whatever options a test leaves empty: a
 * data folder inside the test's temporary folder, the packaged assets, a fixed seed, a fault
 * handler and fonts. Frames then steps that engine without input.
 */
#include "support/engine_fixture.h"

#include <atomic>
#include <random>

#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates test programs running side by side, the counter separates folders
    // within one process, and the random part avoids leftovers of an earlier run.
    m_path = std::filesystem::temp_directory_path() /
             ("scullery-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(rd() % 100000));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path SourceAssets() {
    return SCULLERY_SOURCE_ASSETS;
}

engine::TextFonts TestFonts() {
    const std::filesystem::path game = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
    const std::filesystem::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    return {std::filesystem::exists(game, ec) ? game : dejaVu, dejaVu};
}

std::function<void(const std::string&)> FailOnWorldFault() {
    return [](const std::string& fault) {
        ADD_FAILURE() << "after frame " << engine::FrameCount() << ": " << fault;
    };
}

void EngineFixture::MakeEngine(engine::EngineOptions options) {
    // The old engine must be gone before the new one opens the same data folder; assigning alone
    // would build the new one first.
    m_engine.reset();
    if (options.dataDir.empty()) options.dataDir = m_dir.Path() / "data";
    if (options.assetsDir.empty()) options.assetsDir = SourceAssets();
    if (!options.seeded) {
        options.seeded = true;
        options.seed = 1;
    }
    if (!options.onWorldFault) options.onWorldFault = FailOnWorldFault();
    if (options.fonts.regular.empty()) options.fonts = TestFonts();
    m_engine = std::make_unique<engine::Engine>(options);
}

void EngineFixture::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        m_engine->RunFrame(dt, {});
}

}  // namespace testing_support
