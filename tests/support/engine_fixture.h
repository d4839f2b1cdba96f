#pragma once
// A fresh engine on a temporary data folder for each test, with the real packaged assets.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/world.h"

namespace testing_support {

// Makes and removes a unique temporary folder.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::filesystem::path SourceAssets();

// The fonts the tests lay text out with: the files the program reads on this machine (the game's typeface
// where it is installed, DejaVu Sans behind it), so a measured line is the line the player sees.
engine::TextFonts TestFonts();

// What the fixtures give EngineOptions::onWorldFault: a fault in the world's tree after a frame fails the
// running test, naming the object.
std::function<void(const std::string&)> FailOnWorldFault();

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeEngine(); }
    void TearDown() override { m_engine.reset(); }

    // Replaces the engine (a restart of the program on the same data folder).
    void MakeEngine(engine::EngineOptions options = {});
    engine::Engine& Engine() { return *m_engine; }
    engine::World& World() { return m_engine->GetWorld(); }
    // Runs n frames of 1/60 s with no input.
    void Frames(int n, float dt = 1.0f / 60.0f);

    TempDir m_dir;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testing_support
