#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "play/PlayerNames.h"

// A player's name as the menu takes it, one name at a time, by the rules of
// PlayerNames: each problem a line for the window, and the spaces around a
// name typed left out.
class NameEntry {
public:
    static constexpr std::size_t kMaxPlayers = PlayerNames::kMost;

    // Why the name being typed cannot grow into a name (too long, a character
    // the window cannot write or a comma); nothing when it can.
    static std::optional<std::string> typingProblem(const std::string& typed);
    // Why name cannot join those already taken (too many, the name itself,
    // one of them already), in one line for the window; nothing when it can.
    static std::optional<std::string> problem(const std::string& name, const std::vector<std::string>& taken);
    // The name without the spaces around it.
    static std::string trimmed(const std::string& name);
};
