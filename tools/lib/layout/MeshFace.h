#pragma once

#include <string>

#include "layout/FaceSource.h"
#include "layout/LayoutPoint.h"

// A triangle of a built course, its front where (b - a) x (c - b) points, and
// its colour as the course file writes it ("r g b"), and the layout line and
// piece that made it.
struct MeshFace {
    LayoutPoint corners[3];
    std::string colour;
    FaceSource source;
};
