#pragma once

#include "geometry/Triple.h"

// Marks the player's game draws on the course in world coordinates: the
// flag over the cup, which walls may hide as they hide the cup, and the
// distance cue on the preview, which nothing hides.
class CourseMarks {
public:
    static void drawFlag(const Triple& holeCenter);
    // A bar across the aim, distance along it from ground (the point under the ball).
    static void drawDistanceCue(const Triple& ground, const Triple& direction, double distance);
};
