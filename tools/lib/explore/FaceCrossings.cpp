#include "explore/FaceCrossings.h"

#include <algorithm>
#include <cmath>

#include "course/Polygon.h"

namespace {
// More than the whole step, which is 1.
constexpr float kBeyondTheStep = 2.0f;
// A centre that crosses a face crosses it inside the face's bounding sphere;
// the sphere looked up around the step is wider by far more than the rounding
// of the crossing point and of the inside test, in units and per unit of the
// largest coordinate.
constexpr double kReachMargin = 0.01;
constexpr double kReachMarginPerUnit = 1e-4;

double largestCoordinate(const Triple& a, const Triple& b)
{
    return std::max({std::fabs(a.getX()), std::fabs(a.getY()), std::fabs(a.getZ()), std::fabs(b.getX()),
                     std::fabs(b.getY()), std::fabs(b.getZ())});
}

}

FaceCrossings::FaceCrossings(const std::vector<Polygon*>& faces) : m_grid(faces)
{
    m_planes.reserve(faces.size());
    for (const Polygon* face : faces) {
        const Triple normal = face->getNormal();
        m_planes.push_back({normal, normal.dot(face->getVertices()[0]), face});
    }
}

std::optional<FaceCrossing> FaceCrossings::first(const Triple& from, const Triple& to, int frame) const
{
    // One list per thread, kept between steps: a step allocates nothing.
    thread_local std::vector<int> candidates;
    const Triple middle = from + (to - from) * 0.5f;
    const double reach = 0.5 * static_cast<double>(from.distance(to)) + kReachMargin +
                         kReachMarginPerUnit * largestCoordinate(from, to);
    if (!m_grid.findCandidates(middle, reach, 0, candidates)) {
        return firstOfAll(from, to, frame);
    }
    std::optional<FaceCrossing> earliest;
    float earliestPart = kBeyondTheStep;
    for (const int index : candidates) {
        compare(index, from, to, frame, earliestPart, earliest);
    }
    return earliest;
}

std::optional<FaceCrossing> FaceCrossings::firstOfAll(const Triple& from, const Triple& to, int frame) const
{
    std::optional<FaceCrossing> earliest;
    float earliestPart = kBeyondTheStep;
    for (int index = 0; index < static_cast<int>(m_planes.size()); ++index) {
        compare(index, from, to, frame, earliestPart, earliest);
    }
    return earliest;
}

void FaceCrossings::compare(int index, const Triple& from, const Triple& to, int frame, float& earliestPart,
                            std::optional<FaceCrossing>& earliest) const
{
    const Plane& plane = m_planes[static_cast<std::size_t>(index)];
    const float before = plane.normal.dot(from) - plane.offset;
    const float after = plane.normal.dot(to) - plane.offset;
    const bool fromBehind = before < 0.0f && after >= 0.0f;
    const bool fromFront = before > 0.0f && after <= 0.0f;
    if (!fromBehind && !fromFront) {
        return;
    }
    // The part of the step done when the centre reaches the plane.
    const float part = before / (before - after);
    const Triple where = from + (to - from) * part;
    if (part < earliestPart && isInside(plane, where)) {
        earliestPart = part;
        earliest = FaceCrossing{index, fromBehind, frame, where};
    }
}

// Each edge, run counter-clockwise as seen from the front, has the point on its left.
bool FaceCrossings::isInside(const Plane& plane, const Triple& point) const
{
    const Polygon::Corners& corners = plane.face->getVertices();
    for (int i = 0; i < Polygon::kCorners; ++i) {
        const Triple& a = corners[i];
        const Triple& b = corners[(i + 1) % Polygon::kCorners];
        if ((b - a).cross(point - a).dot(plane.normal) < 0.0f) {
            return false;
        }
    }
    return true;
}
