#pragma once

namespace CLI {
class App;
}

// One verb of the course command ("check", "trace", ...): it adds its
// subcommand with its arguments and options, and runs when that was given.
class CourseVerb {
public:
    virtual ~CourseVerb() = default;

    // Adds the verb's subcommand to command and returns it.
    virtual CLI::App* addTo(CLI::App& command) = 0;
    // The exit status: 0 done, 1 a course problem found or met (the verb may
    // also throw CourseProblem for the latter).
    virtual int run() = 0;
};
