#pragma once

#include <string>
#include <vector>

// The keys of the player's game, as "h" (or F1) shows them in the window.
class KeyTable {
public:
    static std::vector<std::string> lines(bool replaying);
    // Draws the table in a shaded panel in the middle of the window.
    static void draw(bool replaying);
    // Any lines in the same kind of panel: the round's scorecard uses it too.
    static void drawPanel(const std::vector<std::string>& lines);
};
