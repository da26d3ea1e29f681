#pragma once

#include <string>

#include "support/OwnedFaces.h"

// The course of the whole-program tests, as the text of a "scene.txt": a level
// green of 1 x 1 tiles at height 0.02 from (-0.5, 0) to (8.5, 25) in x and z,
// with a cup one tile wide cut around the hole at (7, 0, 23.5) and its floor
// below the hole's disk. The tiles are small because a rolling ball is held by a
// face's plane as far as the face's bounding sphere reaches: with large faces a
// ball would roll on past an edge instead of falling. Written with TestCourse,
// one of the family of test courses described with OwnedFaces.
struct PuttingGreen {
    static constexpr float kGreenHeight = OwnedFaces::kGreenHeight;
    static constexpr float kCupFloorHeight = -0.05f;
    static constexpr float kMinX = -0.5f;
    static constexpr float kMaxX = 8.5f;
    static constexpr float kMinZ = 0.0f;
    static constexpr float kMaxZ = 25.0f;

    static std::string scene();
};
