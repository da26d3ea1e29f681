/*
 * Plays a stroke through the simulator and collects the ball's centres into a path. Calling aim
 * resets the path to the start point, then the callback given to the simulator extends it,
 * directly or through addShortStep for the short reach. An unchanged stroke returns early and
 * keeps the last path and result.
 */
#include "play/AimPath.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"

namespace {
int maxFramesFor(std::size_t faceCount)
{
    // 10,000 faces allow 4000000 / 10000 = 400 frames, before the cap; an empty course counts as
    // one face, which avoids dividing by zero.
    const long perFrame = std::max<long>(1, static_cast<long>(faceCount));
    return static_cast<int>(std::clamp<long>(AimPath::kFaceTestBudget / perFrame, 1, AimPath::kMaxFrames));
}
} // namespace

AimPath::AimPath(std::vector<Polygon*>* faces, double radius, const CourseRules& rules, Reach reach)
    : m_simulator(faces, radius, rules), m_reach(reach),
      m_maxFrames(reach == Reach::Short ? kShortFrames : maxFramesFor(faces->size()))
{
}

void AimPath::aim(const Triple& ballCenter, const Triple& velocity)
{
    if (m_ballCenter && *m_ballCenter == ballCenter && m_velocity == velocity) {
        return;
    }
    m_ballCenter = ballCenter;
    m_velocity = velocity;
    m_path.assign(1, ballCenter);
    if (m_reach == Reach::Short) {
        m_lastVelocity = velocity;
        m_turned = false;
        m_result = m_simulator.roll(
            ballCenter, velocity, m_maxFrames,
            [this](int, const Triple& position, const Triple& after) { addShortStep(position, after); });
    } else {
        m_result = m_simulator.roll(ballCenter, velocity, m_maxFrames,
                                    [this](int, const Triple& position, const Triple&) { m_path.push_back(position); });
    }
    ++m_rollsPlayed;
}

// The roll is shown up to the step that turned the ball: that step already
// comes back from the face, so it is left out.
void AimPath::addShortStep(const Triple& position, const Triple& velocity)
{
    if (m_turned) {
        return;
    }
    const double before = m_lastVelocity.length();
    const double after = velocity.length();
    // A ball at rest has no direction, so a step from or to zero speed does not count as a turn.
    if (before > 0.0 && after > 0.0) {
        const double cosine = static_cast<double>(m_lastVelocity.dot(velocity)) / (before * after);
        // A smaller cosine is a wider angle: a turn of 3 degrees gives 0.9986, below the limit's
        // 0.9994.
        m_turned = cosine < std::cos(kContactTurnDegrees * Angles::kPi / Angles::kHalfTurnDegrees);
    }
    if (!m_turned) {
        m_path.push_back(position);
    }
    m_lastVelocity = velocity;
}
