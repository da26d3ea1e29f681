#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "solve/StrokeFan.h"
#include "solve/StrokeGrid.h"
#include "solve/StrokePool.h"
#include "geometry/Triple.h"
#include "play/Stroke.h"
#include "play/StrokeResult.h"

class CourseRules;
class PlaceGroups;
class ProgressBar;

// How far a search may go, and how finely it looks at first.
struct SolverLimits {
    // About eleven days: as good as none, and far from where the clock's
    // count of nanoseconds would overflow.
    static constexpr double kLongestTimeLimitSeconds = 1e6;
    // Far beyond any stroke that stays on a course.
    static constexpr double kHighestMaxPower = 100.0;

    int maxStrokes = 4;
    double maxPower = 6.0;
    std::optional<double> timeLimitSeconds;
    // A limit in work rather than time: no stroke is started once this many
    // have been played, and the search ends as at its time limit. It falls
    // at the same point on every machine and under any load.
    std::optional<long long> strokeLimit;
    // The first look from a place plays every angleStep-th degree with every
    // powerStep-th rung of the ladder; 1 and 1 play every stroke.
    int angleStep = 6;
    int powerStep = 6;
};

// One stroke of a solution: where it is played from, how it ends, and how many
// of its eight neighbours (one degree and one press away) still hole out when
// the rest of the solution is played after them as written, in no more strokes.
struct SolvedStroke {
    Stroke stroke;
    Triple from;
    StrokeResult result;
    int neighboursThatWork = 0;
};

// Why a search ended.
enum class SolveEnd { Found, MaxStrokes, TimeLimit, NowhereToGo };

struct Solution {
    // Empty when no way into the hole was found.
    std::vector<SolvedStroke> strokes;
    bool found = false;
    SolveEnd end = SolveEnd::MaxStrokes;
    long long strokesPlayed = 0;
    // Places whose strokes were searched, and every place found resting.
    int placesSearched = 0;
    int placesFound = 0;
    double seconds = 0.0;
    // Processor time spent playing strokes, all threads together.
    double cpuSecondsPlaying = 0.0;
};

// Searches the strokes a player can make for the fewest that put the ball in
// the hole, breadth first: places one stroke from the start, then two, and so
// on. Rest positions closer than kGroupDistance count as one place. A round
// takes the places found by the last one nearest the cup first, and passes
// over a place lying within kRoundSpread of its distance to the cup from one
// already taken: far from the cup, places a little apart play alike. The
// first place with a stroke into the hole ends the search.
//
// From each place a coarse lattice of strokes is played; then every stroke in
// the lattice cells around those whose ball passed near the cup, and outwards
// from there one degree and one press at a time while new near passes turn
// up, until one goes in. Every choice depends on the strokes' outcomes alone,
// so the answer does not depend on how threads share the work; only a time
// limit that cuts in makes it depend on the machine's speed.
class CourseSolver {
public:
    // A ball closer than this to a place's first ball rests in its place (world units).
    static constexpr float kGroupDistance = 0.1f;
    // A round passes over places this fraction of their distance to the cup
    // from one it has taken.
    static constexpr float kRoundSpread = 0.1f;
    CourseSolver(StrokePool& pool, const SolverLimits& limits, ProgressBar* progress);

    // Searches from a ball at start moving with startVelocity (zero for a
    // ball at rest), which is first left to roll to a stop.
    Solution solve(const Triple& start, const Triple& startVelocity);

    // Where a search plays its first stroke from: the ball at start with
    // startVelocity let go to rest. Nothing when the search ends there, with
    // solution telling how (holed at once, or nowhere to play from).
    static std::optional<Triple> firstPlace(StrokePool& pool, const Triple& start, const Triple& startVelocity,
                                            Solution& solution);
    // Where the next stroke starts after outcome, when play can go on from a fresh club.
    static std::optional<Triple> followable(const StrokeOutcome& outcome, const CourseRules& rules);
    // The places of found (by the position positionOf gives each) that a
    // round takes, nearest the cup first.
    static std::vector<int> chooseRound(std::vector<int> found, const std::function<Triple(int)>& positionOf,
                                        const CourseRules& rules);
    // The pixels of drag and the key presses that set a fresh club for the stroke.
    static int effort(const Stroke& stroke);

private:
    static constexpr int kNoParent = -1;

    struct Place {
        Triple position;
        int parent;
        Stroke stroke;
    };

    Solution search(const Triple& start, const Triple& startVelocity);
    // Searches the places of one round and gathers those of the next in round;
    // the end of the search when it ends with this round.
    std::optional<SolveEnd> searchRound(int depth, std::vector<int>& round, PlaceGroups& groups, Solution& solution);
    bool explore(StrokeFan& fan);

    std::optional<Stroke> bestFinisher(StrokeFan& fan);
    void addPlacesFrom(int parent, const StrokeFan& fan, PlaceGroups& groups, std::vector<int>& next);
    Triple positionOf(int place) const;

    std::vector<Stroke> sequenceTo(int place, const Stroke& last) const;
    void finish(Solution& solution, const std::vector<Stroke>& strokes);
    int neighboursThatWork(const Triple& start, const std::vector<Stroke>& strokes, std::size_t which);

    StrokePool& m_pool;
    SolverLimits m_limits;
    StrokeGrid m_grid;
    ProgressBar* m_progress;
    std::vector<Place> m_places;
};
