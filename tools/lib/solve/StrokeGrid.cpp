/*
 * Turns strokes into flat indices and back, and lists the strokes of a coarse lattice or those
 * around a given stroke. An index is the angle times the rungs plus the presses, so all powers of
 * one angle lie side by side. The conversions check no range: a stroke that may lie off the grid
 * has to pass contains first.
 */
#include "solve/StrokeGrid.h"

#include <algorithm>
#include <stdexcept>

#include "output/StrokeText.h"

namespace {

int wrapAngle(int angle)
{
    // A C++ remainder keeps the dividend's sign: -1 % 360 is -1, and adding 360 before the second
    // remainder gives 359.
    return ((angle % StrokeGrid::kAngles) + StrokeGrid::kAngles) % StrokeGrid::kAngles;
}

} // namespace

StrokeGrid::StrokeGrid(int topPresses) : m_topPresses(topPresses)
{
    if (topPresses < 0) {
        throw std::invalid_argument("a power ladder needs at least the club's start power");
    }
}

StrokeGrid StrokeGrid::upTo(double maxPower)
{
    return StrokeGrid(StrokeText::fromAnglePower(0, maxPower).powerPresses);
}

bool StrokeGrid::contains(const Stroke& stroke) const
{
    return stroke.angle >= 0 && stroke.angle < kAngles && stroke.powerPresses >= 0 &&
           stroke.powerPresses <= m_topPresses;
}

int StrokeGrid::indexOf(const Stroke& stroke) const
{
    // With 9 top presses there are 10 rungs: angle 2 with 3 presses is index 23, which strokeAt
    // splits into 23 / 10 and 23 % 10.
    return stroke.angle * rungs() + stroke.powerPresses;
}

Stroke StrokeGrid::strokeAt(int index) const
{
    return Stroke{index / rungs(), index % rungs()};
}

std::vector<int> StrokeGrid::lattice(int angleStep, int powerStep) const
{
    std::vector<int> indices;
    // Both steps must be positive, or the loops do not advance.
    for (int angle = 0; angle < kAngles; angle += angleStep) {
        for (int presses = 0; presses <= m_topPresses; presses += powerStep) {
            indices.push_back(indexOf(Stroke{angle, presses}));
        }
    }
    return indices;
}

std::vector<int> StrokeGrid::around(int index, int angleReach, int powerReach) const
{
    const Stroke centre = strokeAt(index);
    // From half a turn on, each angle is met once.
    const int halfTurn = kAngles / 2;
    // A reach of 180 or more gives turns -179 to 180, 360 in all; starting at -180 would list the
    // opposite angle twice.
    const int lowest = angleReach < halfTurn ? -angleReach : 1 - halfTurn;
    const int highest = std::min(angleReach, halfTurn);
    // Presses that stay on the ladder, however far the reach.
    const int fewestPresses = -std::min(powerReach, centre.powerPresses);
    const int mostPresses = std::min(powerReach, m_topPresses - centre.powerPresses);
    std::vector<int> indices;
    for (int turn = lowest; turn <= highest; ++turn) {
        for (int press = fewestPresses; press <= mostPresses; ++press) {
            const Stroke stroke{wrapAngle(centre.angle + turn), centre.powerPresses + press};
            if ((turn != 0 || press != 0) && contains(stroke)) {
                indices.push_back(indexOf(stroke));
            }
        }
    }
    return indices;
}

std::vector<Stroke> StrokeGrid::neighbours(const Stroke& stroke)
{
    std::vector<Stroke> strokes;
    for (int turn = -1; turn <= 1; ++turn) {
        for (int press = -1; press <= 1; ++press) {
            if (turn != 0 || press != 0) {
                strokes.push_back(Stroke{wrapAngle(stroke.angle + turn), stroke.powerPresses + press});
            }
        }
    }
    return strokes;
}
