#pragma once

#include <string>

#include <CLI/CLI.hpp>

// Checks of the course command's numeric options. CLI11's own ranges let a
// value that is not a number through (every comparison with NaN is false);
// these take only finite numbers within their bounds.
class NumberRange {
public:
    // A number from lowest to highest, both included.
    static CLI::Validator between(double lowest, double highest);
    // A number above 0, at most highest.
    static CLI::Validator positiveUpTo(double highest);

private:
    static CLI::Validator check(double lowest, bool lowestIncluded, double highest);
};
