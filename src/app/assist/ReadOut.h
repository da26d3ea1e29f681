#pragma once

#include <string>
#include <vector>

// The numbers a player aims by, written in the window's top left corner with
// GLUT's bitmap fonts over the finished frame: the strokes of this attempt, the
// club's aim in degrees and its power, and once the ball has dropped in,
// "HOLED in N" until the report.
class ReadOut {
public:
    // The lines shown: strokes, aim (the club's angle as a direction from 0 to
    // 359 degrees) and power with two decimals, a negative power with its sign.
    static std::vector<std::string> describe(int strokes, int angle, double power);
    static std::string holed(int strokes);

    // Draws over whatever the frame holds and leaves every piece of OpenGL state as it found it.
    static void draw(int strokes, int angle, double power, bool holed);
    // The same corner with any lines, and a highlighted line below them unless it is empty.
    static void drawLines(const std::vector<std::string>& lines, const std::string& highlight);
};
