#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The names of the players who take turns on one machine, as the command
// line, a menu or a recording gives them: 2 to 4 names, each shown whole in
// the read-out and as a scorecard's column heading.
struct PlayerNames {
    static constexpr std::size_t kFewest = 2;
    static constexpr std::size_t kMost = 4;
    // The longest name the scorecard's column and the read-out show whole, in characters.
    static constexpr std::size_t kLongest = 12;

    // What is wrong with names, in one phrase ("2 to 4 names, not 1"); nothing when they will do.
    // A name is printable ASCII (the window's font has nothing else) without a
    // comma (which separates names) or a space at either end; two names that
    // differ only in case are the same name.
    static std::optional<std::string> problem(const std::vector<std::string>& names);
    // What is wrong with one name, in one phrase ("an empty name"); nothing when it will do.
    static std::optional<std::string> nameProblem(const std::string& name);
};
