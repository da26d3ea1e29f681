#pragma once

#include <string>

#include "layout/LayoutPoint.h"

// Numbers as the course file shows them: at most six decimals, no trailing
// zeros, and no minus zero.
class SceneFormat {
public:
    static std::string number(double value);
    // Three numbers in a row: "x y z" or "r g b".
    static std::string numbers(double a, double b, double c);
    static std::string point(LayoutPoint point) { return numbers(point.x, point.y, point.z); }
    // The point as the course file gives it back.
    static LayoutPoint rounded(LayoutPoint point);
    // Whether the triangle a b c still has an area once the file has rounded
    // its corners: six decimals can bring the corners of a small or thin face
    // onto one line.
    static bool keepsArea(LayoutPoint a, LayoutPoint b, LayoutPoint c);
};
