/*
 * Checks how a queue shares out a set of pieces, kept as bits of a mask, between a window and its
 * helpers. Helpers claim one piece with Take and report it with Done; the window asks Next for the
 * pieces it wants and gets the finished ones together, else one unclaimed piece to do itself, else
 * 0. Next blocks while a wanted piece is still with a helper, and Take blocks while only held
 * pieces are left, until Release or Close.
 */
#include "platform/gl/prewarm_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using engine::gl::PrewarmParts;
using engine::gl::PrewarmQueue;

// One bit each, so a set of pieces is an OR: kA | kC | kD is 13.
constexpr PrewarmParts kA = 1, kB = 2, kC = 4, kD = 8;

TEST(PrewarmQueueTest, WithoutHelpersTheWindowTakesWhatItWantsInOrderAndLeavesTheRest) {
    PrewarmQueue queue(kA | kB | kC | kD);
    const PrewarmParts wanted = kA | kC | kD;
    EXPECT_EQ(queue.Next(wanted), kA);
    EXPECT_EQ(queue.Next(wanted), kC);
    EXPECT_EQ(queue.Next(wanted), kD);
    EXPECT_EQ(queue.Next(wanted), 0u);
    EXPECT_EQ(queue.Take(), kB) << "what the window does not want is still a helper's to do";
    EXPECT_EQ(queue.Take(), 0u);
}

TEST(PrewarmQueueTest, WhatHelpersFinishedComesBeforeAPieceOfItsOwnAndNothingIsDoneTwice) {
    PrewarmQueue queue(kA | kB | kC | kD);
    const PrewarmParts first = queue.Take(), second = queue.Take();
    EXPECT_EQ(first | second, kA | kB);
    queue.Done(first);
    queue.Done(second);
    EXPECT_EQ(queue.Next(kA | kB | kC), kA | kB) << "both from the cache at once";
    EXPECT_EQ(queue.Next(kA | kB | kC), kC) << "then its own";
    EXPECT_EQ(queue.Take(), kD);
    queue.Done(kD);
    queue.Done(kA);  // a piece reported twice is not handed out again
    EXPECT_EQ(queue.Next(kA | kB | kC), 0u);
}

TEST(PrewarmQueueTest, TheWindowWaitsOnlyForWantedPiecesAHelperHas) {
    PrewarmQueue queue(kA | kB);
    ASSERT_EQ(queue.Take(), kA);
    ASSERT_EQ(queue.Take(), kB);
    // Next blocks, so it needs its own thread. The future's destructor waits for that thread, so
    // the test could not end without the Done below.
    auto next = std::async(std::launch::async, [&] { return queue.Next(kA); });
    EXPECT_EQ(next.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the helper still has the piece the window wants";
    queue.Done(kA);
    EXPECT_EQ(next.get(), kA);
    EXPECT_EQ(queue.Next(kA), 0u) << "a helper's unwanted piece (still running) holds nothing up";
}

TEST(PrewarmQueueTest, AfterCloseHelpersStartNothingAndTheWindowIsLeftTheRunningOnes) {
    PrewarmQueue queue(kA | kB | kC);
    ASSERT_EQ(queue.Take(), kA);
    queue.Close();
    EXPECT_EQ(queue.Take(), 0u);
    queue.Done(kA);
    // kB and kC were never started; after Close the window is not given them either.
    EXPECT_EQ(queue.Next(kA | kB | kC), kA);
    EXPECT_EQ(queue.Next(kA | kB | kC), 0u);
}

TEST(PrewarmQueueTest, HeldPiecesWaitForTheReleaseAndACloseWakesTheHelperWaitingForThem) {
    // The second argument names the pieces held back until Release.
    PrewarmQueue queue(kA | kB | kC, kC);
    ASSERT_EQ(queue.Take(), kA);
    ASSERT_EQ(queue.Take(), kB);
    auto held = std::async(std::launch::async, [&] { return queue.Take(); });
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "only a held piece is left";
    queue.Release();
    EXPECT_EQ(held.get(), kC);

    PrewarmQueue closing(kA | kB, kB);
    ASSERT_EQ(closing.Take(), kA);
    auto waiting = std::async(std::launch::async, [&] { return closing.Take(); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    closing.Close();
    EXPECT_EQ(waiting.get(), 0u) << "a closed queue hands out nothing, held or not";
}

}  // namespace
