#include "platform/ElapsedTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPause{150};
// Generous: the time from process start to the first test, on a loaded machine.
constexpr long long kStartUpAllowanceMs = 10000;

long long millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<milliseconds>(to - from).count();
}

TEST(ElapsedTime, CountsFromProcessStartNotFromTheFirstReading)
{
    std::this_thread::sleep_for(kPause);
    const long long first = elapsedMilliseconds();
    EXPECT_GE(first, kPause.count());
    EXPECT_LT(first, kPause.count() + kStartUpAllowanceMs);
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
