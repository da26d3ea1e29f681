#include "support/FlatGreen.h"

#include "play/CourseRules.h"

namespace {
constexpr double kBallRadius = 0.05;
const Color kGreen(0.0, 0.6, 0.0);
}

FlatGreen::FlatGreen(float xMin, float zMin, float xMax, float zMax)
    : ball(Sphere(CourseRules::kDefaultResetPosition, kBallRadius, Color(1, 0, 0)), new Movement(Triple(), Triple()))
{
    const Triple a(xMin, kHeight, zMin);
    const Triple b(xMax, kHeight, zMin);
    const Triple c(xMax, kHeight, zMax);
    const Triple d(xMin, kHeight, zMax);
    faces.push_back(new Polygon(3, {a, c, b}, kGreen));
    faces.push_back(new Polygon(3, {a, d, c}, kGreen));
}

FlatGreen::~FlatGreen()
{
    for (Polygon* face : faces) {
        delete face;
    }
}
