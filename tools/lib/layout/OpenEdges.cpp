/*
 * Finds where a green's side has nothing beyond it. openParts walks the side in short steps,
 * probes a point just outside the middle of each, and joins neighbouring steps that no other piece
 * closes. The probes go through the Covers visitor, which decides for each kind of piece whether
 * it covers the point at about its height; isSurface asks the same question with walls left out.
 * The pieces are held by reference, so the vector must outlive this object.
 */
#include "layout/OpenEdges.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Whether (x, z) lies within the triangle a b c seen from above, and its height there.
bool overTriangle(LayoutPoint a, LayoutPoint b, LayoutPoint c, LayoutPoint p, double& height)
{
    // Twice the signed area seen from above; zero means the triangle has none there and can hold
    // no point.
    const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (d == 0.0) {
        return false;
    }
    // The weights of a, b and c at p, which add up to 1. Dividing by the signed d makes them come
    // out the same whichever way the corners go round; points on an edge count as inside. height
    // is written only on success.
    const double u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
    const double v = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
    const double w = 1.0 - u - v;
    if (u < 0.0 || v < 0.0 || w < 0.0) {
        return false;
    }
    height = u * a.y + v * b.y + w * c.y;
    return true;
}

bool near(double height, double y)
{
    return std::fabs(height - y) < OpenEdges::kSameHeight;
}

// The distance from p to the segment a b, seen from above.
double distanceAcross(LayoutPoint a, LayoutPoint b, LayoutPoint p)
{
    const double dx = b.x - a.x;
    const double dz = b.z - a.z;
    // The nearest point as a fraction from a to b, clamped so that beyond an end the distance is
    // to that end. The two ends must differ seen from above, which readWall ensures for
    // neighbouring wall points.
    const double t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// Tells whether a piece covers p. With walls false, a wall counts for nothing and only surfaces
// answer.
struct Covers {
    LayoutPoint p;
    bool walls;

    bool operator()(const LayoutPiece::Green& green) const
    {
        return p.x > green.x0 && p.x < green.x1 && p.z > green.z0 && p.z < green.z1 && near(green.y, p.y);
    }
    bool operator()(const LayoutPiece::Patch& patch) const
    {
        double height = 0.0;
        const LayoutPoint(&c)[4] = patch.corners;
        // The patch is taken as two triangles meeting along the line from corner 0 to corner 2,
        // and the height compared is that of the first one holding the point.
        return (overTriangle(c[0], c[1], c[2], p, height) || overTriangle(c[0], c[2], c[3], p, height)) &&
               near(height, p.y);
    }
    bool operator()(const LayoutPiece::Triangle& triangle) const
    {
        double height = 0.0;
        const LayoutPoint(&c)[3] = triangle.corners;
        return overTriangle(c[0], c[1], c[2], p, height) && near(height, p.y);
    }
    bool operator()(const LayoutPiece::Wall& wall) const
    {
        if (!walls) {
            return false;
        }
        // A wall standing along the side, its body behind its line and its top
        // above the side: the face of a step down from the side
        // closes nothing.
        for (std::size_t i = 0; i + 1 < wall.points.size(); ++i) {
            const LayoutPoint& a = wall.points[i];
            const LayoutPoint& b = wall.points[i + 1];
            // The higher foot counts for the whole stretch, even where the wall slopes.
            const double top = std::max(a.y, b.y) + wall.height;
            // The body lies to the right of someone walking from a to b.
            const bool onPlayingSide = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x) < 0.0;
            // With a thickness of 0.2 the wall reaches 0.22 behind its line but only 0.02 in
            // front, twice the probe's distance from the side.
            const double reach = (onPlayingSide ? 0.0 : wall.thickness) + 2.0 * OpenEdges::kBeyond;
            if (distanceAcross(a, b, p) <= reach && top > p.y + OpenEdges::kRailAbove) {
                return true;
            }
        }
        return false;
    }
    bool operator()(const LayoutPiece::Cup& cup) const
    {
        // The whole square counts, its opening included.
        const double half = cup.tile / 2.0;
        return std::fabs(p.x - cup.x) < half && std::fabs(p.z - cup.z) < half && near(cup.y, p.y);
    }
};

} // namespace

bool OpenEdges::isClosed(LayoutPoint point, const LayoutPiece* self) const
{
    return std::any_of(m_pieces.begin(), m_pieces.end(), [&](const LayoutPiece& piece) {
        // self is recognised by address, so it must point into the same vector and not at a copy;
        // otherwise a green could close its own side.
        return &piece != self && std::visit(Covers{point, true}, piece.shape);
    });
}

bool OpenEdges::isSurface(LayoutPoint point, const LayoutPiece* self) const
{
    return std::any_of(m_pieces.begin(), m_pieces.end(), [&](const LayoutPiece& piece) {
        return &piece != self && std::visit(Covers{point, false}, piece.shape);
    });
}

std::vector<std::pair<double, double>> OpenEdges::openParts(LayoutPoint a, LayoutPoint b, LayoutPoint outward,
                                                            const LayoutPiece* self) const
{
    // Rounded up so that no step is longer than kStep: a side of 0.12 gets three steps of 0.04. A
    // side of no length still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(length(b - a) / kStep)));
    std::vector<std::pair<double, double>> parts;
    for (int i = 0; i < steps; ++i) {
        const double from = static_cast<double>(i) / steps;
        const double to = static_cast<double>(i + 1) / steps;
        // outward must have length 1 for the probe to lie kBeyond from the side.
        const LayoutPoint probe = lerp(a, b, (from + to) / 2.0) + outward * kBeyond;
        if (isClosed(probe, self)) {
            continue;
        }
        // Exact equality works because both values come from the same division. With four steps
        // and only the third closed, the result is 0 to 0.5 and 0.75 to 1.
        if (!parts.empty() && parts.back().second == from) {
            parts.back().second = to;
        } else {
            parts.emplace_back(from, to);
        }
    }
    return parts;
}
