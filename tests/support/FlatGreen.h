#pragma once

#include <vector>

#include "ball/Ball.h"
#include "club/Club.h"
#include "course/Polygon.h"
#include "support/OwnedFaces.h"

// A level green at OwnedFaces::kGreenHeight from (xMin, zMin) to (xMax, zMax),
// two faces with their fronts up, and a ball of the default radius resting on
// it at the reset position. One of the family of test courses described with
// OwnedFaces.
struct FlatGreen {
    static constexpr float kHeight = OwnedFaces::kGreenHeight;

    FlatGreen(float xMin = -2, float zMin = -2, float xMax = 12, float zMax = 26);
    FlatGreen(const FlatGreen&) = delete;
    FlatGreen& operator=(const FlatGreen&) = delete;

    OwnedFaces owned;
    // The green's faces as the game's classes take them.
    std::vector<Polygon*>& faces = owned.list();
    Ball ball;
    Club club;
};
