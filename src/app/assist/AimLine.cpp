#include "app/assist/AimLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <GL/gl.h>

#include "app/overlay/SavedGlState.h"
#include "course/Polygon.h"
#include "geometry/Angles.h"
#include "geometry/Color.h"

namespace {
// The direction line's length in world units, and the width of every line in pixels.
constexpr float kDirectionLength = 1.0f;
constexpr float kLineWidth = 2.0f;
// The end mark: a ring or a cross this wide (world units) drawn with this many segments.
constexpr float kMarkRadius = 0.15f;
constexpr int kRingSegments = 24;

constexpr Color kDirectionColor(1.0, 1.0, 1.0);
constexpr Color kPathColor(0.0, 1.0, 1.0);
constexpr Color kRestColor(1.0, 0.0, 1.0);
constexpr Color kHoledColor(1.0, 1.0, 0.0);
constexpr Color kFellColor(1.0, 0.5, 0.0);
constexpr Color kMovingColor(0.5, 0.5, 0.5);

void setColor(const Color& color)
{
    glColor3d(color.getRed(), color.getGreen(), color.getBlue());
}

void vertex(const Triple& point)
{
    glVertex3f(point.getX(), point.getY(), point.getZ());
}

float lowestCorner(const std::vector<Polygon*>& faces)
{
    float lowest = std::numeric_limits<float>::max();
    for (const Polygon* face : faces) {
        for (const Triple& corner : face->getVertices()) {
            lowest = std::min(lowest, corner.getY());
        }
    }
    return lowest;
}

int maxFramesFor(std::size_t faceCount)
{
    const long perFrame = std::max<long>(1, static_cast<long>(faceCount));
    return static_cast<int>(std::clamp<long>(AimLine::kFaceTestBudget / perFrame, 1, AimLine::kMaxFrames));
}
} // namespace

AimLine::AimLine(std::vector<Polygon*>* faces, double radius, const CourseRules& rules, Reach reach)
    : m_simulator(faces, radius, rules), m_radius(radius), m_reach(reach),
      m_maxFrames(reach == Reach::Short ? kShortFrames : maxFramesFor(faces->size())), m_floor(lowestCorner(*faces))
{
}

void AimLine::aim(const Triple& ballCenter, const Triple& velocity)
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
        m_result = m_simulator.roll(ballCenter, velocity, m_maxFrames,
                                    [this](int, const Triple& position, const Triple& after) {
                                        addShortStep(position, after);
                                    });
    } else {
        m_result = m_simulator.roll(ballCenter, velocity, m_maxFrames,
                                    [this](int, const Triple& position, const Triple&) { m_path.push_back(position); });
    }
    ++m_rollsPlayed;
}

// The roll is shown up to the step that turned the ball: that step already
// comes back from the face, so it is left out.
void AimLine::addShortStep(const Triple& position, const Triple& velocity)
{
    if (m_turned) {
        return;
    }
    const double before = m_lastVelocity.length();
    const double after = velocity.length();
    if (before > 0.0 && after > 0.0) {
        const double cosine = static_cast<double>(m_lastVelocity.dot(velocity)) / (before * after);
        m_turned = cosine < std::cos(kContactTurnDegrees * Angles::kPi / Angles::kHalfTurnDegrees);
    }
    if (!m_turned) {
        m_path.push_back(position);
    }
    m_lastVelocity = velocity;
}

// The point of the course under a ball centre, where a line on the ground shows.
Triple AimLine::ground(const Triple& center) const
{
    return Triple(center.getX(), static_cast<float>(center.getY() - m_radius), center.getZ());
}

void AimLine::draw() const
{
    if (!m_ballCenter) {
        return;
    }
    const SavedGlState saved;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(kLineWidth);
    drawPath();
    const Triple start = ground(*m_ballCenter);
    const Triple across(m_velocity.getX(), 0.0f, m_velocity.getZ());
    setColor(kDirectionColor);
    glBegin(GL_LINES);
    vertex(start);
    vertex(start + across.normalize() * kDirectionLength);
    glEnd();
    if (m_reach == Reach::Whole) {
        drawMark();
    }
}

// A ball that falls off is followed down only to the course's lowest corner.
void AimLine::drawPath() const
{
    setColor(kPathColor);
    glBegin(GL_LINE_STRIP);
    for (const Triple& center : m_path) {
        if (center.getY() < m_floor) {
            break;
        }
        vertex(ground(center));
    }
    glEnd();
}

void AimLine::drawMark() const
{
    Triple end = ground(m_result.position);
    if (m_result.ending == StrokeEnding::Fell) {
        const auto last = std::find_if(m_path.rbegin(), m_path.rend(),
                                       [this](const Triple& center) { return center.getY() >= m_floor; });
        end = ground(last == m_path.rend() ? m_path.front() : *last);
        setColor(kFellColor);
        glBegin(GL_LINES);
        vertex(end + Triple(-kMarkRadius, 0.0f, -kMarkRadius));
        vertex(end + Triple(kMarkRadius, 0.0f, kMarkRadius));
        vertex(end + Triple(-kMarkRadius, 0.0f, kMarkRadius));
        vertex(end + Triple(kMarkRadius, 0.0f, -kMarkRadius));
        glEnd();
        return;
    }
    setColor(m_result.ending == StrokeEnding::Holed ? kHoledColor
              : m_result.ending == StrokeEnding::Rest ? kRestColor
                                                      : kMovingColor);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < kRingSegments; ++i) {
        const double angle = Angles::kFullTurn * i / kRingSegments;
        vertex(end + Triple(static_cast<float>(kMarkRadius * std::cos(angle)), 0.0f,
                            static_cast<float>(kMarkRadius * std::sin(angle))));
    }
    glEnd();
}
