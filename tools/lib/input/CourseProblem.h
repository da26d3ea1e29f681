#pragma once

#include <stdexcept>
#include <string>

// A course the command cannot work on: a file that is missing or malformed, an
// output that cannot be written. The message names the file, the place and the
// problem; the command prints it as one line and exits with status 1.
class CourseProblem : public std::runtime_error {
public:
    explicit CourseProblem(const std::string& message) : std::runtime_error(message) {}
};
