#pragma once

#include "geometry/Triple.h"

// The fixed values of every course: where the cup is, when a ball counts as
// holed, where an attempt starts again and how far a ball may fall. None is
// read from a course file. Lengths are world units (those of scene.txt).
namespace CourseRules {

// The centre of the cup, on the ground plane y = 0 (world units).
inline const Triple kHoleCenter(7.0f, 0.0f, 23.5f);
// The radius of the cup's black disk (world units).
constexpr double kCupRadius = 0.12;
// A ball is holed when its centre is strictly closer than this to the hole centre
// (world units, straight-line distance, so height counts like distance across).
constexpr double kCaptureDistance = kCupRadius;
// Where a reset puts the ball's centre (world units); it starts again at rest.
inline const Triple kResetPosition(1.0f, 0.07f, 1.0f);
// A ball whose centre is below this height has fallen off the course (world units).
constexpr double kFallHeight = -5.0;

inline bool isCaptured(const Triple& ballCenter)
{
    return static_cast<double>((ballCenter - kHoleCenter).length()) < kCaptureDistance;
}

inline bool hasFallen(const Triple& ballCenter)
{
    return static_cast<double>(ballCenter.getY()) < kFallHeight;
}

}
