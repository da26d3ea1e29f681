#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/Triple.h"
#include "play/Stroke.h"
#include "solve/CourseSolver.h"
#include "solve/StrokeFan.h"
#include "solve/StrokeGrid.h"
#include "solve/StrokePool.h"

class ProgressBar;

// Searches for the fair par: the fewest strokes of a sequence in which every
// stroke is forgiving, so that a person can make it. A stroke is forgiving
// when it works and so do at least `forgiveness` of its eight neighbours (one
// degree and/or one press away). The last stroke works when it goes in; an
// earlier one when the ball comes to rest (or falls off and is reset) where
// the hole can still be reached with forgiving strokes in the strokes that
// remain.
//
// Places are tried nearest the cup first, like the fewest strokes' search:
// from each place the fan of strokes the solver plays, its forgiving strokes
// into the hole first, then the strokes to the places it reaches whose own
// fair strokes are found the same way. A fair stroke found from one place is
// tried first from places near it, which settles most of the neighbours'
// places at the cost of nine strokes. Every choice depends on the strokes'
// outcomes alone, so the answer does not depend on the number of threads.
class FairParSolver {
public:
    static constexpr int kNeighbours = 8;
    static constexpr int kDefaultForgiveness = 6;
    // A fair stroke found from one place is tried from places this near it first (world units).
    static constexpr float kHintReach = 1.0f;
    // At most this many of those, nearest first.
    static constexpr std::size_t kMostHints = 4;
    // From each place, at most this many of the places it reaches are searched.
    static constexpr std::size_t kMostPlaces = 6;
    // ... and at most this many strokes are weighed for forgiveness.
    static constexpr std::size_t kMostCandidates = 8;

    FairParSolver(StrokePool& pool, const SolverLimits& limits, int forgiveness, ProgressBar* progress);

    // The fair par's sequence, each stroke with how many of its neighbours work.
    Solution solve(const Triple& start, const Triple& startVelocity);

private:
    using PointKey = std::tuple<float, float, float>;

    struct Hint {
        Triple place;
        Stroke stroke;
        int strokes;
    };

    Solution search(const Triple& start, const Triple& startVelocity);
    // The fair strokes from start one after another, as found for depth strokes.
    void writeSequence(const Triple& start, int depth, Solution& solution);
    // A forgiving stroke from `from` that leads into the hole within `strokes` strokes.
    std::optional<Stroke> fairStroke(const Triple& from, int strokes);
    std::optional<Stroke> fromHints(const Triple& from, int strokes);
    // Explores the place: forgiving strokes into the hole for one stroke,
    // else forgiving strokes to the places it reaches.
    std::optional<Stroke> fromFan(const Triple& from, int strokes);
    std::optional<Stroke> throughPlaces(StrokeFan& fan, int strokes);
    std::optional<Stroke> firstForgiving(const Triple& from, const std::vector<Stroke>& candidates, int strokes);
    // The places the fan's strokes reach, nearest the cup first: their
    // positions and, for each, the grid indices of the strokes that reach it.
    std::vector<int> placesReached(const StrokeFan& fan, std::vector<std::vector<int>>& strokesTo,
                                   std::vector<Triple>& positions) const;

    // Whether the stroke works, and at least the forgiveness of its neighbours do.
    bool isForgiving(const Triple& from, const Stroke& stroke, int strokes);
    bool works(const Triple& from, const Stroke& stroke, int strokes);
    int neighboursThatWork(const Triple& from, const Stroke& stroke, int strokes);
    // Plays the neighbours of the strokes that went in; whether one has enough going in too.
    bool hasForgivingHoler(StrokeFan& fan);
    int holingNeighbours(const StrokeFan& fan, const Stroke& stroke) const;
    // Plays the stroke when it has not been played yet; null when the time
    // limit kept it from being played, which counts as a stroke that fails.
    const StrokeOutcome* outcomeOf(const Triple& from, const Stroke& stroke);
    static bool holes(const StrokeOutcome* outcome);
    StrokeFan& fanAt(const Triple& from);
    StrokeFan& exploredFanAt(const Triple& from);
    static PointKey keyOf(const Triple& point);

    StrokePool& m_pool;
    SolverLimits m_limits;
    int m_forgiveness;
    StrokeGrid m_grid;
    ProgressBar* m_progress;
    std::map<PointKey, std::unique_ptr<StrokeFan>> m_fans;
    std::map<PointKey, bool> m_explored;
    std::map<std::pair<PointKey, int>, std::optional<Stroke>> m_known;
    std::vector<Hint> m_hints;
    int m_placesSearched = 0;
};
