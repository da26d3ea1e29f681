#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A player's name as the menu takes it, one name at a time: how many, how
// long, which characters, each problem in a line for the window. A name is
// what the window's stroke font can write, short enough for a scorecard's
// column, and never a comma, which separates the names on a command line.
class NameEntry {
public:
    static constexpr std::size_t kMaxPlayers = 4;
    static constexpr std::size_t kMaxLength = 12;
    static constexpr char kSeparator = ',';

    // Whether character may stand in a name.
    static bool takes(char character);
    // Why name cannot be a name at all (empty, too long, a character the
    // window cannot write or a comma), in one line for the window; nothing when it can.
    static std::optional<std::string> spellingProblem(const std::string& name);
    // Why name cannot join those already taken (too many, its spelling, one of
    // them), in one line for the window; nothing when it can. A name is
    // compared without regard to case.
    static std::optional<std::string> problem(const std::string& name, const std::vector<std::string>& taken);
    // The name without the spaces around it.
    static std::string trimmed(const std::string& name);
};
