#pragma once

#include "geometry/Triple.h"

// How a stroke ended: in the hole, at rest on the course, off the course (below
// the fall height), or still moving when the frames ran out.
enum class StrokeEnding { Holed, Rest, Fell, Moving };

// Where and when a stroke ended. frames counts the motion steps taken; position
// and velocity are the ball's at the end (for a holed ball, the hole centre; for
// a fallen ball, where it was seen below the course, before the reset).
struct StrokeResult {
    StrokeEnding ending = StrokeEnding::Moving;
    int frames = 0;
    Triple position;
    Triple velocity;
};
