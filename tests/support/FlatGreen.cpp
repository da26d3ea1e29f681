/*
 * Builds a level rectangle from two triangles and places a motionless ball at the reset position.
 */
#include "support/FlatGreen.h"

#include "ball/Movement.h"
#include "play/CourseRules.h"
#include "play/StartSettings.h"

namespace {
const Color kBallColor(1, 0, 0);
}

FlatGreen::FlatGreen(float xMin, float zMin, float xMax, float zMax)
    : ball(Sphere(CourseRules::kDefaultResetPosition, StartSettings::kDefaultRadius, kBallColor),
           new Movement(Triple(), Triple()))
{
    const Triple a(xMin, kHeight, zMin);
    const Triple b(xMax, kHeight, zMin);
    const Triple c(xMax, kHeight, zMax);
    const Triple d(xMin, kHeight, zMax);
    // Seen from above, a, c, b and a, d, c both run counter-clockwise; a, b, c would face down.
    owned.addTriangle(a, c, b);
    owned.addTriangle(a, d, c);
}
