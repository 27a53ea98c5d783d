#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/runtime/SharedStore.h"
#include "engine/text/TextField.h"
#include "guardian/Benchmark.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/VDButton.h"

namespace {

// Frames are handed to the scene with the passed time the test chooses: a device at full rate
// takes 1/60 s a frame, a slow one 1/30 s.
struct BenchmarkTest : app_test::StageFixture {
    std::shared_ptr<scenes::Benchmark> bench;
    void SetUp() override {
        StageFixture::SetUp();
        bench = scenes::Benchmark::create();
        h.stage().addChild(bench);
    }
    void TearDown() override {
        bench->removeFromParent(true);
        bench.reset();
        StageFixture::TearDown();
    }
    void frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            engine::EnterFrameEvent e(seconds);
            bench->dispatchEvent(e);
        }
    }
};

constexpr double kFull = 1.0 / 60, kSlow = 1.0 / 30;

}  // namespace

TEST_F(BenchmarkTest, FullRateAddsTenPicturesEverySecondFrame) {
    EXPECT_EQ(Settings::benchmarkCount(), 1);
    bench->startRun();
    EXPECT_FALSE(bench->startButton()->visible());
    EXPECT_EQ(bench->pictures(), 10);
    frames(2, kFull);
    EXPECT_EQ(bench->pictures(), 20);
    frames(200, kFull);
    EXPECT_EQ(bench->pictures(), 1020);
    EXPECT_TRUE(bench->running());
    // No time passed at all counts as full rate, never as a division by nothing.
    frames(2, 0);
    EXPECT_EQ(bench->pictures(), 1030);
}

TEST_F(BenchmarkTest, FortySlowChecksInARowEndTheRunAndStoreTheCount) {
    bench->startRun();
    frames(20, kFull);  // 110 pictures
    ASSERT_EQ(bench->pictures(), 110);
    // Twenty checks every second frame, then every fifth, then every tenth.
    frames(2 * 20, kSlow);
    EXPECT_EQ(bench->failCount(), 20);
    EXPECT_EQ(bench->waitFrames(), 2);
    frames(2, kSlow);
    EXPECT_EQ(bench->waitFrames(), 5);
    // One check at full rate in between starts the count again.
    frames(5, kFull);
    EXPECT_EQ(bench->failCount(), 0);
    EXPECT_EQ(bench->pictures(), 120);
    frames(5 * 21, kSlow);
    EXPECT_EQ(bench->failCount(), 21);
    frames(5 * 9, kSlow);
    EXPECT_EQ(bench->waitFrames(), 5);
    frames(5, kSlow);  // the 31st
    EXPECT_EQ(bench->waitFrames(), 10);
    frames(10 * 8, kSlow);
    EXPECT_TRUE(bench->running());
    frames(10, kSlow);  // the 40th
    EXPECT_FALSE(bench->running());
    EXPECT_EQ(Settings::benchmark(), 120);
    EXPECT_EQ(bench->pictures(), 0);
    EXPECT_TRUE(bench->startButton()->visible());
    ASSERT_TRUE(bench->resultText());
    EXPECT_EQ(bench->resultText()->text(), "Result:\n120 objects\nwith 60 fps");
    // The result is on disk, whatever happens to the app next.
    engine::SharedStore disk("Settings", dir.path());
    EXPECT_EQ(disk.getNumber(KEY(benchmark)), std::optional<double>(120));
}

TEST_F(BenchmarkTest, ARunThatNeverSlowsDownStopsAtTheCap) {
    bench->startRun();
    frames(2 * scenes::Benchmark::CAP / 10, kFull);
    EXPECT_FALSE(bench->running());
    EXPECT_EQ(Settings::benchmark(), scenes::Benchmark::CAP);
    ASSERT_TRUE(bench->resultText());
    EXPECT_NE(bench->resultText()->text().find("the most it tries"), std::string::npos);
}
