#pragma once

#include <string>
#include <vector>

#include "app/overlay/TextBox.h"

// Text that grows with the window: GLUT's monospaced stroke font, scaled to a
// line height in pixels, in the pixel projection that WindowText sets up.
// Light text has a dark copy one line width down and right, readable on any course.
class StrokeText {
public:
    struct Colour {
        float red;
        float green;
        float blue;
    };

    // One line with its baseline at y.
    static void write(const std::string& text, double x, double y, double lineHeight, const Colour& colour);
    // The line number index (from 0) of a box whose lines run down from its top, one lineHeight each.
    static void writeLine(const std::string& text, const TextBox& box, std::size_t index, double lineHeight,
                          const Colour& colour);
    // Lines down from the box's top, one lineHeight each.
    static void writeLines(const std::vector<std::string>& lines, const TextBox& box, double lineHeight,
                           const Colour& colour);
    // A dark translucent panel behind text.
    static void shade(const TextBox& box);
};
