#pragma once

#include <memory>
#include <vector>

#include "ball/Ball.h"
#include "club/Club.h"
#include "course/Polygon.h"

// A level green at height 0.02 from (xMin, zMin) to (xMax, zMax), two faces with
// their fronts up, and a ball of radius 0.05 resting on it at the reset position.
struct FlatGreen {
    static constexpr float kHeight = 0.02f;

    FlatGreen(float xMin = -2, float zMin = -2, float xMax = 12, float zMax = 26);
    ~FlatGreen();
    FlatGreen(const FlatGreen&) = delete;
    FlatGreen& operator=(const FlatGreen&) = delete;

    std::vector<Polygon*> faces;
    Ball ball;
    Club club;
};
