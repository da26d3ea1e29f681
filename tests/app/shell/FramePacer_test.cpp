#include <chrono>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/FramePacer.h"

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

// Ticks that come while the loop is busy still make one frame: the loop draws
// no backlog.
TEST(FramePacer, TicksBeforeAFrameMakeOneFrame)
{
    FramePacer pacer(50);
    Clock::time_point now{};
    pacer.tick(now);
    pacer.tick(now + 20ms);
    EXPECT_TRUE(pacer.takeFrame());
    EXPECT_FALSE(pacer.takeFrame());
}

// A timeline on a fake clock: each tick comes late by its lateness after the
// wait the one before asked for, and the waits the pacer asks for in turn.
struct Timeline {
    const char* name;
    int framesPerSecond;
    std::vector<int> latenessMs;
    std::vector<int> waitsMs;
};

void PrintTo(const Timeline& timeline, std::ostream* out)
{
    *out << timeline.name;
}

class PacerTimeline : public testing::TestWithParam<Timeline> {};

TEST_P(PacerTimeline, AsksForTheWaitsThatKeepTheRate)
{
    const Timeline& timeline = GetParam();
    FramePacer pacer(timeline.framesPerSecond);
    Clock::time_point now{};
    int wait = 0;
    std::vector<int> waits;
    for (const int late : timeline.latenessMs) {
        now += std::chrono::milliseconds(wait + late);
        wait = pacer.tick(now);
        waits.push_back(wait);
        EXPECT_TRUE(pacer.takeFrame());
    }
    EXPECT_EQ(waits, timeline.waitsMs);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, PacerTimeline,
    testing::Values(Timeline{"OnTime", 50, {0, 0, 0, 0}, {20, 20, 20, 20}},
                    // A sixtieth of a second in whole milliseconds: 16 or 17, as keeps to the timeline.
                    Timeline{"SixtyASecond", 60, {0, 0, 0, 0, 0, 0}, {16, 17, 16, 17, 17, 16}},
                    // A tick a little late shortens the next wait, so the next frame is due on time.
                    Timeline{"ALittleLate", 50, {0, 5, 0, 0}, {20, 15, 20, 20}},
                    Timeline{"LateTwice", 50, {0, 7, 6, 0}, {20, 13, 14, 20}},
                    // A tick later than the next frame's time drops that frame: the timeline
                    // starts again from the late tick, without a burst of short waits.
                    Timeline{"LatePastTheNextFrame", 50, {0, 30, 0, 0}, {20, 20, 20, 20}},
                    Timeline{"HeldUpForSeconds", 50, {0, 3000, 0}, {20, 20, 20}},
                    // Exactly one period late: the missed frame's time is now, so it is drawn at once.
                    Timeline{"LateByOnePeriod", 50, {0, 20, 0}, {20, 0, 20}},
                    Timeline{"OneASecond", 1, {0, 999, 0}, {1000, 1, 1000}},
                    Timeline{"ThousandASecond", 1000, {0, 0, 5, 0}, {1, 1, 1, 1}}),
    [](const testing::TestParamInfo<Timeline>& info) { return info.param.name; });

} // namespace
