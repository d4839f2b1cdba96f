#include <gtest/gtest.h>

#include "platform/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Errors only on the console: a test that expects an error line reads it from the engine's recorder.
    engine::log::Configure(engine::LogLevel::Error, "");
    return RUN_ALL_TESTS();
}
