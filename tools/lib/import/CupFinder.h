#pragma once

#include <optional>
#include <vector>

#include "geometry/Triple.h"

class Polygon;

// Finds the cup of an imported model: a small ring of faces that look up
// around a gap (a hole cut in the green, or the rim of a modelled pit). The
// faces that look up are taken together; their edges that no second such
// face shares make rings, and the highest ring small enough for a cup and
// wholly surrounded by faces is the rim.
class CupFinder {
public:
    // A ring this wide across at most, and at least a ball's width, is a cup (world units).
    static constexpr float kWidestCup = 2.0f;
    static constexpr float kNarrowestCup = 0.1f;
    // The hole centre lies this far below the rim, as the bundled courses have it.
    static constexpr float kBelowRim = 0.02f;

    // The hole centre of the highest such ring, or nothing.
    static std::optional<Triple> find(const std::vector<Polygon*>& faces);
};
