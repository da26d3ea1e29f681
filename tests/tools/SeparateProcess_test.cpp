/*
 * Runs small jobs through SeparateProcess and checks what reaches the caller: the returned string,
 * a CourseProblem with its own text, or the given failure text with the way the child ended in
 * brackets.
 */
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "CourseProblem.h"
#include "SeparateProcess.h"

namespace {

std::string problemOf(const std::function<std::string()>& work)
{
    try {
        SeparateProcess::run(work, "model.obj: cannot be read");
    } catch (const CourseProblem& problem) {
        return problem.what();
    }
    // Matches none of the expected messages, so a job that wrongly succeeds fails its test.
    return "no problem";
}

TEST(SeparateProcess, HandsBackTheWholeAnswerHoweverLong)
{
    // Far more than a pipe holds at once.
    const std::string answer(3'000'000, 'x');
    EXPECT_EQ(SeparateProcess::run([&answer] { return answer + "end"; }, "failed"), answer + "end");
    EXPECT_EQ(SeparateProcess::run([] { return std::string(); }, "failed"), "");
}

TEST(SeparateProcess, ACourseProblemComesBackAsItWas)
{
    // The return type is spelled out because a lambda that only throws would deduce void, which
    // does not convert to the function type problemOf takes.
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

}  // namespace
