/*
 * Runs the cabinet save printer on real files in a temporary folder and checks its two outcomes:
 * status 0 with the JSON on stdout, or status 2 with the reason on stderr. The inputs come from
 * the game's own encoders, so each refusal is met at a chosen stage: opening, size, header or
 * content.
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
    data.CabintBasket.push_back({105, 3, 1});
    // The unnamed stream closes at the end of this statement, so the bytes are on file before the
    // printer opens it.
    std::ofstream(good, std::ios::binary) << ConfigerManager::Encode(data);

    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSaveShow(good), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{\"Cabint\":[],\"CabintBasket\":[{\"wareID\":105,\"num\":3,\"wareType\":1}]}\n");

    // The second entry is properly encoded, so it gets past the header check and fails only on the
    // type of Cabint.
    const std::pair<std::string, const char*> bad[] = {
        {"plain text", "not a cabinet save file: no serialization header"},
        {NrbfString::Encode("{\"Cabint\":5}"), "not a cabinet save file: Cabint is not an array"},
    };
    for (const auto& [bytes, message] : bad) {
        std::filesystem::path file = dir.Path() / "bad.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // GoogleTest allows one stderr capture at a time, so each round must collect its own
        // before the next begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunSaveShow(file), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunSaveShow(dir.Path() / "missing.txt"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the file"), std::string::npos);
}

TEST(SaveShow, AFilePastTheCapIsRefusedUnread) {
    // A real save followed by a hole that takes the file one byte past the cap (sparse: no disk used).
    testing_support::TempDir dir;
    std::filesystem::path big = dir.Path() / "Inventory.txt";
    std::ofstream(big, std::ios::binary) << ConfigerManager::Encode(PlayerData());
    // 64 * 1024 * 1024 is 67108864, so one more gives the 67108865 in the message.
    std::filesystem::resize_file(big, kSaveShowMaxBytes + 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunSaveShow(big), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(err.find("Inventory.txt: not read: it holds 67108865 bytes, more than the 64 MiB"),
              std::string::npos)
        << err;

    // At the cap it is read (and then is simply not a save file).
    std::filesystem::resize_file(big, kSaveShowMaxBytes);
    // Both refusals return 2; only the message shows that the limit itself is allowed and the
    // content was judged.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunSaveShow(big), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a cabinet save file"), std::string::npos);
}

}  // namespace
