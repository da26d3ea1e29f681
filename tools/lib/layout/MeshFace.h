#pragma once

#include <string>

#include "layout/LayoutPoint.h"

// A triangle of a built course, its front where (b - a) x (c - b) points, and
// its colour as the course file writes it ("r g b").
struct MeshFace {
    LayoutPoint corners[3];
    std::string colour;
};
