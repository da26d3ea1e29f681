#pragma once

#include "geometry/Triple.h"

// A course's rules: where its cup is, when a ball counts as holed, where an
// attempt starts again and how far a ball may fall. The cup and the reset
// position are the course's own when its "course.txt" gives them ("cup X Y Z",
// "tee X Y Z"), and the fixed values below otherwise. Lengths are world units
// (those of scene.txt).
class CourseRules {
public:
    // The centre of the cup of a course that names none, on the ground plane y = 0.
    static inline const Triple kDefaultHoleCenter{7.0f, 0.0f, 23.5f};
    // Where a reset puts the ball's centre on a course that names no tee; it starts again at rest.
    static inline const Triple kDefaultResetPosition{1.0f, 0.07f, 1.0f};
    // The radius of the cup's black disk.
    static constexpr double kCupRadius = 0.12;
    // A ball is holed when its centre is strictly closer than this to the hole centre
    // (straight-line distance, so height counts like distance across).
    static constexpr double kCaptureDistance = kCupRadius;
    // A ball whose centre is below this height has fallen off the course.
    static constexpr double kFallHeight = -5.0;

    CourseRules() = default;
    CourseRules(const Triple& holeCenter, const Triple& resetPosition)
        : m_holeCenter(holeCenter), m_resetPosition(resetPosition)
    {
    }

    Triple getHoleCenter() const { return m_holeCenter; }
    Triple getResetPosition() const { return m_resetPosition; }

    // Straight-line distance from point to the hole centre.
    float distanceToHole(const Triple& point) const { return (point - m_holeCenter).length(); }

    bool isCaptured(const Triple& ballCenter) const
    {
        return static_cast<double>(distanceToHole(ballCenter)) < kCaptureDistance;
    }

    static bool hasFallen(const Triple& ballCenter) { return static_cast<double>(ballCenter.getY()) < kFallHeight; }

private:
    Triple m_holeCenter = kDefaultHoleCenter;
    Triple m_resetPosition = kDefaultResetPosition;
};
