/*
 * Decides which faces hold a ball, in two ways that can disagree. One looks straight down from the
 * ball's centre for a face within its outline, the other asks whether the ball stands on a face's
 * plane near enough to its bounding sphere, whatever the outline. Both pass over faces that are
 * upright or look down, and both go through the whole list.
 */
#include "explore/FaceSupport.h"

#include <cmath>

#include "course/Polygon.h"

namespace {

// Faces that look up have a normal with some height, give or take rounding.
constexpr float kUpward = 0.001f;

} // namespace

// Each side value tells on which side of an edge the point lies. All three agreeing in sign means
// inside, whichever way round the corners run, and a zero puts the point on an edge, which counts
// as inside.
bool FaceSupport::coversFromAbove(const Polygon& face, float x, float z)
{
    const Polygon::Corners& c = face.getVertices();
    const auto side = [x, z](const Triple& a, const Triple& b) {
        return (b.getX() - a.getX()) * (z - a.getZ()) - (b.getZ() - a.getZ()) * (x - a.getX());
    };
    const float s0 = side(c[0], c[1]);
    const float s1 = side(c[1], c[2]);
    const float s2 = side(c[2], c[0]);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// Solves the plane's equation for y, so the normal's height must not be zero. With a corner at the
// origin and the normal (0.6, 0.8, 0), x = 4 gives 0 - 2.4 / 0.8 = -3.
float FaceSupport::heightAt(const Polygon& face, float x, float z)
{
    const Triple n = face.getNormal();
    const Triple p = face.getVertices()[0];
    return p.getY() - (n.getX() * (x - p.getX()) + n.getZ() * (z - p.getZ())) / n.getY();
}

bool FaceSupport::touches(const Polygon& face, const Triple& center, double radius)
{
    const Triple normal = face.getNormal();
    const float above = normal.dot(center - face.getVertices()[0]);
    return normal.getY() > kUpward && std::fabs(above - static_cast<float>(radius)) < kRestingGap;
}

bool FaceSupport::isUnder(const Triple& center, double radius) const
{
    // A ball resting in a crease or against a slope stands a little above the
    // face under it; one lying a whole radius below its lowest point holds nothing.
    const float lowest = center.getY() - static_cast<float>(radius);
    for (const Polygon* face : m_faces) {
        if (face->getNormal().getY() <= kUpward || !coversFromAbove(*face, center.getX(), center.getZ())) {
            continue;
        }
        const float height = heightAt(*face, center.getX(), center.getZ());
        // With radius 1 and the centre at height 3, a face counts when its height is above 1 and
        // at most 3.
        if (height <= center.getY() && lowest - height < static_cast<float>(radius)) {
            return true;
        }
    }
    return false;
}

std::optional<int> FaceSupport::footing(const Triple& center, double radius) const
{
    std::optional<int> nearest;
    float nearestDistance = 0.0f;
    for (int index = 0; index < static_cast<int>(m_faces.size()); ++index) {
        const Polygon& face = *m_faces[static_cast<std::size_t>(index)];
        const Sphere* sphere = face.getBoundingSphere();
        const float distance = center.distance(sphere->getCenter());
        // The strict comparison of distances keeps the face listed first when two are equally
        // near.
        if (touches(face, center, radius) && distance <= static_cast<float>(sphere->getRadius() + radius) &&
            (!nearest || distance < nearestDistance)) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    return nearest;
}
