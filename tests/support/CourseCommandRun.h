#pragma once

#include <chrono>
#include <string>
#include <vector>

// What the course command did when run to its end as a child process.
struct CourseCommandRun {
    int status;
    std::string output;
    std::string errors;
};

// Runs the built `minigolf-course` (whose path the tests get at build time)
// with the arguments; fails with an exception when it outlives timeout.
CourseCommandRun runCourseCommand(const std::string& binary, const std::vector<std::string>& arguments,
                                  std::chrono::milliseconds timeout);
