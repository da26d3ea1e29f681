#pragma once

#include <utility>
#include <vector>

#include "layout/LayoutPiece.h"

// Which parts of a green's sides are open: no other green, patch, triangle
// or cup tile of the layout goes on from them at about their height, and no
// wall stands along them higher than a ball's radius above them. A ball that
// rolls past an open part falls, so a green asked to bevel itself gets a
// bevel there.
class OpenEdges {
public:
    // Sides are looked at in steps this long (world units) ...
    static constexpr double kStep = 0.05;
    // ... just this far beyond the side.
    static constexpr double kBeyond = 0.01;
    // A surface this near in height goes on from the side.
    static constexpr double kSameHeight = 0.1;
    // A wall closes a side when its top stands this far above it: a ball's radius.
    static constexpr double kRailAbove = 0.05;

    explicit OpenEdges(const std::vector<LayoutPiece>& pieces) : m_pieces(pieces) {}

    // The open stretches of the side from a to b (at height y, looking
    // outward), as fractions of its length from a, in order; self is the
    // green whose side it is.
    std::vector<std::pair<double, double>> openParts(LayoutPoint a, LayoutPoint b, LayoutPoint outward,
                                                     const LayoutPiece* self) const;

    // Whether a green, patch, triangle or cup tile other than self goes on
    // at the point at about its height.
    bool isSurface(LayoutPoint point, const LayoutPiece* self) const;

private:
    bool isClosed(LayoutPoint point, const LayoutPiece* self) const;

    const std::vector<LayoutPiece>& m_pieces;
};
