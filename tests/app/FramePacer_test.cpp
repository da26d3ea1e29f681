#include <chrono>

#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Ticks as GLUT would deliver them, each when the wait asked for is over.
TEST(FramePacer, WholeMillisecondWaitsKeepTheRateOnAverage)
{
    FramePacer pacer(60);
    Clock::time_point now{};
    int frames = 0;
    const Clock::time_point end = now + 10s;
    while (now < end) {
        const int wait = pacer.tick(now);
        frames += pacer.takeFrame() ? 1 : 0;
        EXPECT_FALSE(pacer.takeFrame());
        EXPECT_GE(wait, 15);
        EXPECT_LE(wait, 17);
        now += std::chrono::milliseconds(wait);
    }
    EXPECT_NEAR(frames, 600, 1);
}

// A loop that was held up (a sound, the opening flight) drops what it missed.
TEST(FramePacer, AfterAHoldUpGoesOnWithoutRushing)
{
    FramePacer pacer(50);
    Clock::time_point now{};
    EXPECT_EQ(pacer.tick(now), 20);
    now += 1s;
    EXPECT_EQ(pacer.tick(now), 20);
    now += 20ms;
    EXPECT_EQ(pacer.tick(now), 20);
}

TEST(FramePacer, NoFrameBeforeTheFirstTick)
{
    FramePacer pacer(30);
    EXPECT_FALSE(pacer.takeFrame());
}

} // namespace
