#include "play/LevelRoll.h"

#include <algorithm>

#include "club/Club.h"
#include "play/CourseRules.h"

namespace {
// Half the side of the green, far beyond the longest roll of the meter's range.
constexpr float kHalfSide = 5000.0f;
constexpr float kGreenHeight = 0.0f;
// A cup no ball on the green can reach.
const Triple kUnreachableCup{0.0f, 1000.0f, 0.0f};
// The aim of the cue's stroke: any aim rolls as far on a level green.
constexpr int kAim = 0;
constexpr int kMaxFrames = 20000;
const Color kGreen{0.0, 0.6, 0.0};
} // namespace

LevelRoll::LevelRoll(double ballRadius) : m_ballRadius(ballRadius)
{
    const Triple a(-kHalfSide, kGreenHeight, -kHalfSide);
    const Triple b(-kHalfSide, kGreenHeight, kHalfSide);
    const Triple c(kHalfSide, kGreenHeight, kHalfSide);
    const Triple d(kHalfSide, kGreenHeight, -kHalfSide);
    // Fronts up: the corners run counter-clockwise seen from above.
    m_owned.push_back(std::make_unique<Polygon>(Polygon::kCorners, Polygon::Corners{a, b, c}, kGreen));
    m_owned.push_back(std::make_unique<Polygon>(Polygon::kCorners, Polygon::Corners{a, c, d}, kGreen));
    for (const auto& face : m_owned) {
        m_faces.push_back(face.get());
    }
    m_simulator = std::make_unique<StrokeSimulator>(&m_faces, ballRadius, CourseRules(kUnreachableCup, Triple()));
}

double LevelRoll::distance(double power)
{
    if (m_power && *m_power == power) {
        return m_distance;
    }
    const Triple from(0.0f, kGreenHeight + static_cast<float>(m_ballRadius), 0.0f);
    Club club;
    club.reset(from);
    club.hold(kAim, power);
    const StrokeResult result = m_simulator->roll(from, StrokeSimulator::clubStroke(club, from), kMaxFrames);
    const Triple moved = result.position - from;
    m_power = power;
    m_distance = static_cast<double>(Triple(moved.getX(), 0.0f, moved.getZ()).length());
    return m_distance;
}

double LevelRoll::meterFill(double power)
{
    return std::clamp((power - kLowestPower) / (kHighestPower - kLowestPower), 0.0, 1.0);
}
