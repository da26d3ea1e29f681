#include "platform/ElapsedTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPause{150};

long long millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<milliseconds>(to - from).count();
}

// How long ago the process started, as the system counts it: its start in
// clock ticks since boot against the time since boot. A tick's worth is added
// for the start's rounding.
long long millisecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    std::getline(stat, field, ')');            // the process's id and name, which may hold spaces
    constexpr int kFieldsBeforeStartTime = 19; // from the state to itrealvalue
    for (int i = 0; i < kFieldsBeforeStartTime; ++i) {
        stat >> field;
    }
    unsigned long long startTicks = 0;
    stat >> startTicks;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec sinceBoot{};
    clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    constexpr long long kMillisecondsPerSecond = 1000;
    constexpr long long kNanosecondsPerMillisecond = 1000000;
    const long long bootMilliseconds =
        sinceBoot.tv_sec * kMillisecondsPerSecond + sinceBoot.tv_nsec / kNanosecondsPerMillisecond;
    const long long startMilliseconds = static_cast<long long>(startTicks) * kMillisecondsPerSecond / ticksPerSecond;
    return bootMilliseconds - startMilliseconds + kMillisecondsPerSecond / ticksPerSecond;
}

// However long a loaded machine took to reach the first test, the reading is
// no more than the time since the process started.
TEST(ElapsedTime, CountsFromProcessStartNotFromTheFirstReading)
{
    std::this_thread::sleep_for(kPause);
    const long long first = elapsedMilliseconds();
    EXPECT_GE(first, kPause.count());
    EXPECT_LE(first, millisecondsSinceProcessStart());
}

TEST(ElapsedTime, FollowsWallTimeWhileTheProcessSleeps)
{
    // Sleeping uses no processor time, so a processor-time clock would stand still.
    const Clock::time_point before = Clock::now();
    const long long start = elapsedMilliseconds();
    std::this_thread::sleep_for(kPause);
    const long long end = elapsedMilliseconds();
    const Clock::time_point after = Clock::now();

    // One millisecond either way for the truncation of each reading.
    EXPECT_GE(end - start, kPause.count() - 1);
    EXPECT_LE(end - start, millisecondsBetween(before, after) + 1);
}

TEST(ElapsedTime, NeverRunsBackwards)
{
    long long previous = elapsedMilliseconds();
    const Clock::time_point until = Clock::now() + milliseconds(20);
    while (Clock::now() < until) {
        const long long now = elapsedMilliseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
