#pragma once

#include <string>
#include <vector>

// A command-line program run to its end by a test, never through a shell:
// its exit status and everything it wrote to each stream. A run that outlives
// its deadline fails with an exception.
struct CommandRun {
    int status = -1;
    std::string output;
    std::string errors;

    // arguments[0] is the program.
    static CommandRun of(const std::vector<std::string>& arguments);
    // The course command run inside the test's own process, arguments[0]
    // being its name: a fault shows in the test's own stack.
    static CommandRun ofCourseCommand(const std::vector<std::string>& arguments);
};
