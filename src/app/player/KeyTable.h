#pragma once

#include <string>
#include <vector>

// The keys of the player's game, as "h" (or F1) shows them in the window and
// the terminal's guide lists them at the start of each course.
class KeyTable {
public:
    static std::vector<std::string> lines(bool replaying);
    // The keys of the menu that comes first when no course is named.
    static std::vector<std::string> menuLines();
};
