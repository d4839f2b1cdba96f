#pragma once
// Helpers for the engine services' tests: a temporary folder and a fixture with a live engine, whose log
// recorder captures the error lines a test expects.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace services_test {

// A fresh folder under the system's temporary one, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("scullery-svc-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// An engine with memory-only preferences and no data folder, so log::Error lines reach Log().
class EngineTest : public testing::Test {
protected:
    EngineTest() {
        engine::EngineOptions options;
        options.prefsInMemory = true;
        options.seeded = true;
        options.onWorldFault = testing_support::FailOnWorldFault();
        options.fonts = testing_support::TestFonts();
        m_engine = std::make_unique<engine::Engine>(options);
    }
    engine::Engine& TheEngine() { return *m_engine; }
    engine::LogRecorder& Log() { return m_engine->LogLines(); }

private:
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace services_test
