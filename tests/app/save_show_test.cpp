/*
 * Checks printing a save file to the console: bytes made by the game's own encoder must come out
 * as one JSON line with status 0, while input that cannot be read must give status 2 and a reason
 * on stderr.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/save_show.h"
#include "state/configer_manager.h"
#include "state/nrbf_string.h"
#include "support/engine_fixture.h"

namespace {

TEST(SaveShow, PrintsTheJsonOrRefusesWithStatusTwo) {
    testing_support::TempDir dir;
    std::filesystem::path good = dir.Path() / "Inventory.txt";
    PlayerData data;
    // The three values are wareID, num and wareType, as the expected JSON names them; `Cabint`
    // stays empty and must still print as [].
    data.CabintBasket.push_back({105, 3, 1});
    std::ofstream(good, std::ios::binary) << ConfigerManager::Encode(data);

    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSaveShow(good), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{\"Cabint\":[],\"CabintBasket\":[{\"wareID\":105,\"num\":3,\"wareType\":1}]}\n");

    // The first fails at the header; the second is properly encoded, so it gets past that and
    // fails on the JSON's shape.
    const std::pair<std::string, const char*> bad[] = {
        {"plain text", "not a cabinet save file: no serialization header"},
        {NrbfString::Encode("{\"Cabint\":5}"), "not a cabinet save file: Cabint is not an array"},
    };
    for (const auto& [bytes, message] : bad) {
        std::filesystem::path file = dir.Path() / "bad.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunSaveShow(file), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunSaveShow(dir.Path() / "missing.txt"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the file"), std::string::npos);
}

}  // namespace
