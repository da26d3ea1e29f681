/*
 * Runs a binary as a child process with its streams sent to files in a temporary folder, and
 * returns both texts with the exit status.
 */
#include "support/CourseCommandRun.h"

#include <stdexcept>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

CourseCommandRun runCourseCommand(const std::string& binary, const std::vector<std::string>& arguments,
                                  std::chrono::milliseconds timeout)
{
    const TempDir scratch;
    ChildOptions options;
    options.outputFile = scratch.path() / "output";
    options.errorFile = scratch.path() / "errors";
    std::vector<std::string> command{binary};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Declared after scratch, so that when the timeout throws, the child is destroyed, and thereby
    // killed, before scratch is.
    ChildProcess child(command, options);
    const std::optional<int> status = child.wait(timeout);
    if (!status) {
        throw std::runtime_error(binary + " did not finish in time");
    }
    return CourseCommandRun{*status, readFile(options.outputFile), readFile(options.errorFile)};
}
