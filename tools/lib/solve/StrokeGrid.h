#pragma once

#include <vector>

#include "play/Stroke.h"

// The strokes a player can make from one place: every whole degree of aim and
// every rung of the power ladder from the club's start up to a top rung. Each
// stroke has an index, angle-major, so that searches can keep per-stroke
// results in flat arrays.
class StrokeGrid {
public:
    static constexpr int kAngles = 360;

    // Rungs 0 (the club's start power) to topPresses.
    explicit StrokeGrid(int topPresses);
    // The grid whose top rung is the ladder's power nearest to maxPower.
    static StrokeGrid upTo(double maxPower);

    int size() const { return kAngles * rungs(); }
    int getTopPresses() const { return m_topPresses; }
    bool contains(const Stroke& stroke) const;
    int indexOf(const Stroke& stroke) const;
    Stroke strokeAt(int index) const;

    // Every angleStep-th angle from 0 with every powerStep-th rung from 0.
    std::vector<int> lattice(int angleStep, int powerStep) const;
    // The grid's strokes at most angleReach degrees (turning through 0) and
    // powerReach presses from the stroke at index, without that stroke itself.
    std::vector<int> around(int index, int angleReach, int powerReach) const;
    // The eight strokes one degree and one press away, whether on the grid or
    // not (power may go below the start or above the top).
    static std::vector<Stroke> neighbours(const Stroke& stroke);

private:
    int rungs() const { return m_topPresses + 1; }

    int m_topPresses;
};
