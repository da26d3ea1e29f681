#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "geometry/Triple.h"
#include "play/Stroke.h"
#include "solve/StrokeGrid.h"
#include "solve/StrokePool.h"

class ProgressBar;

// The strokes played from one place and how each turned out. Strokes of the
// grid are kept by their index, in the order they were played; strokes off it
// (a neighbour one press below the start or above the top) beside them.
class StrokeFan {
public:
    StrokeFan(StrokePool& pool, const StrokeGrid& grid, const Triple& from);

    // A ball closer than this to the cup's centre, plus the spread of strokes
    // a lattice step apart over the way it travelled, makes a near pass (world units).
    static constexpr float kNearPass = 0.5f;

    // Plays every angleStep-th degree with every powerStep-th rung; then every
    // stroke in the lattice cells around the near passes, and outwards from
    // there one degree and one press at a time while new near passes turn up
    // and done says the fan is not yet enough. False when the deadline cut in.
    bool explore(int angleStep, int powerStep, ProgressBar* progress,
                 const std::function<bool(const StrokeFan&)>& done);

    // Plays those of strokes (on the grid or off it) not played yet, in one
    // batch. False when the deadline cut in; those cut short end as Moving.
    bool playMissing(const std::vector<Stroke>& strokes, ProgressBar* progress);

    const Triple& getFrom() const { return m_from; }
    // Grid indices in the order played, and their outcomes in the same order.
    const std::vector<int>& getPlayed() const { return m_played; }
    const std::vector<StrokeOutcome>& getOutcomes() const { return m_outcomes; }
    const StrokeOutcome* outcomeOf(int index) const;
    const StrokeOutcome* outcomeOf(const Stroke& stroke) const;
    bool holes() const;
    // The grid indices of the strokes that went in, in grid order.
    std::vector<int> holers() const;

private:
    static constexpr int kNotPlayed = -1;
    using Key = std::pair<int, int>;

    bool playBatch(const std::vector<int>& indices);
    std::vector<int> nearPasses(std::size_t firstSlot, int angleStep) const;
    std::vector<int> unplayedAround(const std::vector<int>& indices, int angleReach, int powerReach) const;

    StrokePool& m_pool;
    const StrokeGrid& m_grid;
    Triple m_from;
    std::vector<int> m_played;
    std::vector<StrokeOutcome> m_outcomes;
    std::vector<int> m_slotOf;
    std::map<Key, StrokeOutcome> m_offGrid;
};
