/*
 * Runs small pieces of work through SeparateProcess::run and checks what reaches the caller: the
 * string the work returned, a CourseProblem with its own message, or the caller's failure text
 * with the cause in brackets. problemOf turns a failure into a string, so a test compares one
 * message.
 */
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "input/CourseProblem.h"
#include "import/SeparateProcess.h"
#include "support/TempDir.h"

namespace {

// CPU seconds, bytes of address space (1 GiB) and wall clock seconds. A test that runs into one
// time limit lowers that one to 1 and keeps the others, so the message can come from no other
// limit.
constexpr SeparateProcess::Limits kLimits{10, 1LL << 30, 60};

// Work that ends normally gives "no problem", which matches none of the expected messages; an
// exception other than CourseProblem goes on to GoogleTest and fails the test.
std::string problemOf(const std::function<std::string()>& work, const SeparateProcess::Limits& limits = kLimits)
{
    try {
        SeparateProcess::run(work, "model.obj: cannot be read", limits);
    } catch (const CourseProblem& problem) {
        return problem.what();
    }
    return "no problem";
}

TEST(SeparateProcess, HandsBackTheWholeAnswerHoweverLong)
{
    // Far more than a pipe holds at once.
    const std::string answer(3'000'000, 'x');
    EXPECT_EQ(SeparateProcess::run([&answer] { return answer + "end"; }, "failed", kLimits), answer + "end");
    EXPECT_EQ(SeparateProcess::run([] { return std::string(); }, "failed", kLimits), "");
}

TEST(SeparateProcess, ACourseProblemComesBackAsItWas)
{
    EXPECT_EQ(problemOf([]() -> std::string { throw CourseProblem("model.obj: holds no triangles"); }),
              "model.obj: holds no triangles");
}

TEST(SeparateProcess, AChildThatFailsGivesTheFailureAndHowItEnded)
{
    EXPECT_EQ(problemOf([]() -> std::string { throw std::runtime_error("out of memory"); }),
              "model.obj: cannot be read (out of memory)");
    EXPECT_EQ(problemOf([]() -> std::string { std::abort(); }), "model.obj: cannot be read (Aborted)");
    EXPECT_EQ(problemOf([]() -> std::string { _exit(3); }), "model.obj: cannot be read (exit status 3)");
}

TEST(SeparateProcess, AChildThatRunsOnIsStoppedAtItsTimeLimit)
{
    const auto endless = []() -> std::string {
        // The volatile counter gives the loop a side effect, without which the compiler may assume
        // that it ends and remove it.
        for (volatile unsigned long turn = 0;; turn = turn + 1) {
        }
    };
    EXPECT_EQ(problemOf(endless, {1, kLimits.addressSpaceBytes, kLimits.wallSeconds}),
              "model.obj: cannot be read (CPU time limit exceeded)");
}

TEST(SeparateProcess, AChildThatWaitsOnANamedPipeIsStoppedAtItsClockLimit)
{
    const TempDir dir;
    const std::string pipe = (dir.path() / "materials.mtl").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading waits for a writer, which never comes.
    const auto waiting = [&pipe]() -> std::string {
        std::ifstream in(pipe);
        return "read";
    };
    // A blocked open uses next to no CPU time, so the 10 CPU seconds would not end it; the clock
    // does.
    EXPECT_EQ(problemOf(waiting, {kLimits.cpuSeconds, kLimits.addressSpaceBytes, 1}),
              "model.obj: cannot be read (no answer within 1 s)");
}

TEST(SeparateProcess, AChildCannotTakeMoreMemoryThanItsLimit)
{
    if (!SeparateProcess::canLimitAddressSpace()) {
        GTEST_SKIP() << "the address space is not limited under AddressSanitizer";
    }
    // The string alone is as long as the whole limit, so it cannot fit beside what the process
    // already has mapped.
    const auto greedy = []() -> std::string { return std::string(kLimits.addressSpaceBytes, 'x'); };
    EXPECT_EQ(problemOf(greedy), "model.obj: cannot be read (std::bad_alloc)");
}

} // namespace
