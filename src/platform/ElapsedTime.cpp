#include "platform/ElapsedTime.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// A function-local static so that a reading taken during another file's static
// initialisation still finds the start point set.
Clock::time_point processStart()
{
    static const Clock::time_point start = Clock::now();
    return start;
}

// Fixes the start point during static initialisation, before main, so the count
// runs from process start rather than from the first reading.
[[maybe_unused]] const Clock::time_point g_processStart = processStart();

} // namespace

long long elapsedMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart()).count();
}
