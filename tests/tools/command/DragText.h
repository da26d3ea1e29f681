#pragma once

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

// The right drag that a stroke's "how to make" text names, as a player reads
// it: "right-drag 16 pixels down" is a press, the mouse moving 16 pixels down
// and a release.
class DragText {
public:
    // Pixels down (negative: up) the text names; 0 when it names no drag.
    static int pixelsDown(const std::string& howToMake)
    {
        static const std::regex kDrag("right-drag ([0-9]+) pixels? (up|down)");
        std::smatch drag;
        if (!std::regex_search(howToMake, drag, kDrag)) {
            if (howToMake.find("right-drag") != std::string::npos) {
                throw std::invalid_argument("a right drag not understood: " + howToMake);
            }
            return 0;
        }
        const int pixels = std::stoi(drag[1]);
        return drag[2] == "down" ? pixels : -pixels;
    }

    // The rows the mouse is at from pressed to released on a drag of
    // pixelsDown from startRow: it moves one pixel, as a hand does, and then
    // the rest of the way.
    static std::vector<int> rows(int startRow, int pixelsDown)
    {
        const int step = pixelsDown < 0 ? -1 : 1;
        return {startRow, startRow + step, startRow + pixelsDown};
    }
};
