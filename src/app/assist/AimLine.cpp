/*
 * Draws the predicted roll of a stroke over the course: its path, a line in the stroke's direction
 * and a mark at the end. The roll itself is computed by the path object, which must have been
 * given a stroke through aim before anything shows. Ball centres are lowered by the radius to put
 * the lines on the ground, and the course's lowest corner decides where a falling ball's path is
 * cut off.
 */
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
// The ring's points lie 15 degrees apart, 360 / 24.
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

// Without any corners this returns the largest float, and a path would then be cut at its first
// point.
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

} // namespace

// The faces are read here once for the floor, so the pointer must not be null and later changes to
// the corners would leave m_floor as it is.
AimLine::AimLine(std::vector<Polygon*>* faces, double radius, const CourseRules& rules, Reach reach)
    : m_roll(faces, radius, rules, reach), m_radius(radius), m_floor(lowestCorner(*faces))
{
}

// The point of the course under a ball centre, where a line on the ground shows.
Triple AimLine::ground(const Triple& center) const
{
    return Triple(center.getX(), static_cast<float>(center.getY() - m_radius), center.getZ());
}

void AimLine::draw() const
{
    // There is no ball centre until a stroke has been aimed, and the dereference below depends on
    // this check.
    if (!m_roll.getBallCenter()) {
        return;
    }
    const SavedGlState saved;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(kLineWidth);
    // With the depth test off, later lines cover earlier ones, so the direction line and the mark
    // come after the path.
    drawPath();
    const Triple start = ground(*m_roll.getBallCenter());
    const Triple velocity = m_roll.getVelocity();
    // The vertical part is dropped so that the line stays level and its length does not depend on
    // the stroke's strength.
    const Triple across(velocity.getX(), 0.0f, velocity.getZ());
    setColor(kDirectionColor);
    glBegin(GL_LINES);
    vertex(start);
    vertex(start + across.normalize() * kDirectionLength);
    glEnd();
    if (m_roll.getReach() == Reach::Whole) {
        drawMark();
    }
}

// A ball that falls off is followed down only to the course's lowest corner.
void AimLine::drawPath() const
{
    setColor(kPathColor);
    glBegin(GL_LINE_STRIP);
    for (const Triple& center : m_roll.getPath()) {
        // The centre is compared, not the ground point under it, which is already a radius lower.
        if (center.getY() < m_floor) {
            break;
        }
        vertex(ground(center));
    }
    glEnd();
}

void AimLine::drawMark() const
{
    const StrokeResult& result = m_roll.getResult();
    const std::vector<Triple>& path = m_roll.getPath();
    Triple end = ground(result.position);
    if (result.ending == StrokeEnding::Fell) {
        // The search runs backwards for the last centre still at or above the floor, so the cross
        // sits where the visible path stops and not far below the course. If no centre qualifies,
        // the path's first point is used.
        const auto last =
            std::find_if(path.rbegin(), path.rend(), [this](const Triple& center) { return center.getY() >= m_floor; });
        end = ground(last == path.rend() ? path.front() : *last);
        setColor(kFellColor);
        glBegin(GL_LINES);
        vertex(end + Triple(-kMarkRadius, 0.0f, -kMarkRadius));
        vertex(end + Triple(kMarkRadius, 0.0f, kMarkRadius));
        vertex(end + Triple(-kMarkRadius, 0.0f, kMarkRadius));
        vertex(end + Triple(kMarkRadius, 0.0f, -kMarkRadius));
        glEnd();
        return;
    }
    setColor(result.ending == StrokeEnding::Holed  ? kHoledColor
             : result.ending == StrokeEnding::Rest ? kRestColor
                                                   : kMovingColor);
    // The loop primitive joins the last point to the first, so i stops before a full turn.
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < kRingSegments; ++i) {
        const double angle = Angles::kFullTurn * i / kRingSegments;
        vertex(end + Triple(static_cast<float>(kMarkRadius * std::cos(angle)), 0.0f,
                            static_cast<float>(kMarkRadius * std::sin(angle))));
    }
    glEnd();
}
