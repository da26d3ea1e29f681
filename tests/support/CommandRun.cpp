/*
 * Runs a command for a test in one of two ways and fills the same record from both: as a child
 * process whose streams go to files in a temporary folder, or as a plain call in this process with
 * gtest capturing the streams.
 */
#include "support/CommandRun.h"

#include <chrono>
#include <stdexcept>

#include <gtest/gtest.h>

#include "command/CourseCommand.h"

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {
// Generous: a check of a bundled course plays thousands of strokes on a shared machine.
constexpr auto kDeadline = std::chrono::minutes(3);
} // namespace

CommandRun CommandRun::of(const std::vector<std::string>& arguments)
{
    const TempDir scratch;
    ChildOptions options;
    options.outputFile = scratch.path() / "output";
    options.errorFile = scratch.path() / "errors";
    CommandRun run;
    {
        // The block destroys the child object before its two files are read.
        ChildProcess child(arguments, options);
        const std::optional<int> status = child.wait(kDeadline);
        if (!status) {
            throw std::runtime_error(arguments.front() + " did not finish in time");
        }
        run.status = *status;
    }
    run.output = readFile(options.outputFile);
    run.errors = readFile(options.errorFile);
    return run;
}

CommandRun CommandRun::ofCourseCommand(const std::vector<std::string>& arguments)
{
    // These pointers borrow the strings of arguments and no null pointer follows them, so only the
    // count bounds the array.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandRun run;
    run.status = runCourseCommand(static_cast<int>(argv.size()), argv.data());
    run.output = testing::internal::GetCapturedStdout();
    run.errors = testing::internal::GetCapturedStderr();
    return run;
}
