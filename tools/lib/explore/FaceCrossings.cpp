#include "explore/FaceCrossings.h"

#include "course/Polygon.h"

namespace {
// More than the whole step, which is 1.
constexpr float kBeyondTheStep = 2.0f;
}

FaceCrossings::FaceCrossings(const std::vector<Polygon*>& faces)
{
    m_planes.reserve(faces.size());
    for (const Polygon* face : faces) {
        const Triple normal = face->getNormal();
        m_planes.push_back({normal, normal.dot(face->getVertices()[0]), face});
    }
}

std::optional<FaceCrossing> FaceCrossings::first(const Triple& from, const Triple& to, int frame) const
{
    std::optional<FaceCrossing> earliest;
    float earliestPart = kBeyondTheStep;
    for (int index = 0; index < static_cast<int>(m_planes.size()); ++index) {
        const Plane& plane = m_planes[index];
        const float before = plane.normal.dot(from) - plane.offset;
        const float after = plane.normal.dot(to) - plane.offset;
        const bool fromBehind = before < 0.0f && after >= 0.0f;
        const bool fromFront = before > 0.0f && after <= 0.0f;
        if (!fromBehind && !fromFront) {
            continue;
        }
        // The part of the step done when the centre reaches the plane.
        const float part = before / (before - after);
        const Triple where = from + (to - from) * part;
        if (part < earliestPart && isInside(plane, where)) {
            earliestPart = part;
            earliest = FaceCrossing{index, fromBehind, frame, where};
        }
    }
    return earliest;
}

// Each edge, run counter-clockwise as seen from the front, has the point on its left.
bool FaceCrossings::isInside(const Plane& plane, const Triple& point) const
{
    const std::vector<Triple>& corners = plane.face->getVertices();
    for (int i = 0; i < Polygon::kCorners; ++i) {
        const Triple& a = corners[i];
        const Triple& b = corners[(i + 1) % Polygon::kCorners];
        if ((b - a).cross(point - a).dot(plane.normal) < 0.0f) {
            return false;
        }
    }
    return true;
}
