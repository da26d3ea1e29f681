#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the player chose in the menu: the course folders to play, whether they
// are played as a round (with its scorecard) or as the one course on its own,
// and the players' names (none when nobody was named: one player, as always).
struct MenuChoice {
    std::vector<std::filesystem::path> folders;
    bool round = false;
    std::vector<std::string> players;

    bool operator==(const MenuChoice& other) const
    {
        return folders == other.folders && round == other.round && players == other.players;
    }
};
