/*
 * Finds the faces that a moving centre passes through from back to front. path feeds each pair of
 * successive centres to step, which tests the segment against the plane of every face and then
 * against the triangle. The indices gather in one set over all calls, so a face crossed twice is
 * listed once.
 */
#include "BackCrossings.h"

#include "course/Polygon.h"

namespace {

struct Point {
    double x;
    double y;
    double z;
};

Point widen(const Triple& t)
{
    return Point{t.getX(), t.getY(), t.getZ()};
}

Point minus(const Point& a, const Point& b)
{
    return Point{a.x - b.x, a.y - b.y, a.z - b.z};
}

Point cross(const Point& a, const Point& b)
{
    return Point{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Point& a, const Point& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Whether p, a point of the triangle's plane, lies within it: on the inner
// side of all three edges, seen along the normal (in double, so that the
// answer does not hang on the game's roundings).
bool inside(const Point& p, const Point corners[3], const Point& normal)
{
    for (int i = 0; i < 3; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % 3];
        if (dot(cross(minus(b, a), minus(p, a)), normal) < 0.0) {
            return false;
        }
    }
    return true;
}

}

void BackCrossings::step(const Triple& from, const Triple& to)
{
    const Point start = widen(from);
    const Point end = widen(to);
    for (int i = 0; i < static_cast<int>(m_faces.size()); ++i) {
        const std::vector<Triple>& vertices = m_faces[static_cast<std::size_t>(i)]->getVertices();
        const Point corners[3] = {widen(vertices[0]), widen(vertices[1]), widen(vertices[2])};
        // The order of the corners decides which side is the front, so swapping two of them
        // reverses the result.
        const Point normal = cross(minus(corners[1], corners[0]), minus(corners[2], corners[1]));
        const double before = dot(minus(start, corners[0]), normal);
        const double after = dot(minus(end, corners[0]), normal);
        // A start on the plane does not count but an end on it does. A triangle without area gives
        // 0 for both and is skipped.
        if (!(before < 0.0 && after >= 0.0)) {
            continue;
        }
        // The signs tested above keep the divisor below zero. With before = -1 and after = 3, t is
        // 0.25.
        const double t = before / (before - after);
        const Point crossing{start.x + t * (end.x - start.x), start.y + t * (end.y - start.y),
                             start.z + t * (end.z - start.z)};
        if (inside(crossing, corners, normal)) {
            m_crossed.insert(i);
        }
    }
}

void BackCrossings::path(const std::vector<Triple>& centres)
{
    // No centres or a single one make no step.
    for (std::size_t i = 1; i < centres.size(); ++i) {
        step(centres[i - 1], centres[i]);
    }
}
