/*
 * Looks for the fewest strokes that reach the hole when each stroke must also work for at least
 * m_forgiveness of its neighbours. fairStroke answers this for a place and a number of strokes,
 * trying a smaller number first, then strokes that served nearby places, then a full fan.
 * Candidates are judged by isForgiving and works, which calls fairStroke again with one stroke
 * less, so the recursion ends at strokes that must go in directly. Fans, answers and hints are
 * kept between calls, so deeper tries and writeSequence build on what is already known.
 */
#include "solve/FairParSolver.h"

#include <algorithm>

#include "output/ProgressBar.h"
#include "solve/PlaceGroups.h"
#include "solve/SearchClock.h"

namespace {

std::string depthLabel(int depth)
{
    return "fair par: " + std::to_string(depth) + (depth == 1 ? " stroke" : " strokes");
}

} // namespace

FairParSolver::FairParSolver(StrokePool& pool, const SolverLimits& limits, int forgiveness, ProgressBar* progress)
    : m_pool(pool), m_limits(limits), m_forgiveness(forgiveness), m_grid(StrokeGrid::upTo(limits.maxPower)),
      m_progress(progress)
{
}

// placesFound counts the positions a fan was made for, even if only a few strokes were tried
// there; placesSearched counts those whose fan was explored from the lattice.
Solution FairParSolver::solve(const Triple& start, const Triple& startVelocity)
{
    const SearchClock clock(m_pool, m_limits, m_progress);
    Solution solution = search(start, startVelocity);
    solution.placesSearched = m_placesSearched;
    solution.placesFound = static_cast<int>(m_fans.size());
    clock.finish(solution);
    return solution;
}

Solution FairParSolver::search(const Triple& start, const Triple& startVelocity)
{
    Solution solution;
    const std::optional<Triple> first = CourseSolver::firstPlace(m_pool, start, startVelocity, solution);
    if (!first) {
        return solution;
    }
    for (int depth = 1; depth <= m_limits.maxStrokes; ++depth) {
        if (m_progress) {
            // The work is not known in advance, so the bar starts at 0 and exploredFanAt adds a
            // lattice for each place it explores.
            m_progress->begin(depthLabel(depth), 0, m_pool.getDeadline());
        }
        const std::optional<Stroke> stroke = fairStroke(*first, depth);
        // Comes before the look at stroke: an empty answer after the deadline may only mean that
        // time ran out, not that this depth has no fair stroke.
        if (m_pool.pastDeadline()) {
            solution.end = SolveEnd::TimeLimit;
            return solution;
        }
        if (stroke) {
            writeSequence(*first, depth, solution);
            solution.found = true;
            solution.end = SolveEnd::Found;
            return solution;
        }
    }
    solution.end = SolveEnd::MaxStrokes;
    return solution;
}

// Walks the answers forward: for a depth of 3 it asks for 3 strokes at the start, 2 at the next
// place and 1 at the last. A place may have a shorter fair sequence than it is allowed, so a holed
// ball ends the walk early.
void FairParSolver::writeSequence(const Triple& start, int depth, Solution& solution)
{
    Triple from = start;
    for (int strokes = depth; strokes > 0; --strokes) {
        const std::optional<Stroke> stroke = fairStroke(from, strokes);
        if (!stroke) {
            return;
        }
        const StrokeOutcome* outcome = outcomeOf(from, *stroke);
        if (!outcome) {
            return;
        }
        SolvedStroke solved;
        solved.stroke = *stroke;
        solved.from = from;
        solved.result = outcome->result;
        solved.neighboursThatWork = neighboursThatWork(from, *stroke, strokes);
        solution.strokes.push_back(solved);
        const std::optional<Triple> next = CourseSolver::followable(*outcome, m_pool.getRules());
        if (solved.result.ending == StrokeEnding::Holed || !next) {
            return;
        }
        from = *next;
    }
}

// Empty answers are remembered as well, so a place without a fair stroke is not searched twice for
// the same number. An answer taken over from strokes - 1 is stored under this key too, but adds no
// new hint.
std::optional<Stroke> FairParSolver::fairStroke(const Triple& from, int strokes)
{
    const std::pair<PointKey, int> key{keyOf(from), strokes};
    const auto known = m_known.find(key);
    if (known != m_known.end()) {
        return known->second;
    }
    // A shorter fair sequence is the better one.
    std::optional<Stroke> found = strokes > 1 ? fairStroke(from, strokes - 1) : std::nullopt;
    if (!found) {
        found = fromHints(from, strokes);
        if (!found) {
            found = fromFan(from, strokes);
        }
        if (found) {
            m_hints.push_back(Hint{from, *found, strokes});
        }
    }
    m_known[key] = found;
    return found;
}

// Tries what was fair close by before paying for a fan. Each hint is still judged in full from
// this exact position, so a poor one costs plays but cannot give a wrong answer.
std::optional<Stroke> FairParSolver::fromHints(const Triple& from, int strokes)
{
    std::vector<const Hint*> near;
    for (const Hint& hint : m_hints) {
        if (hint.strokes == strokes && hint.place.distance(from) < kHintReach) {
            near.push_back(&hint);
        }
    }
    // Nearest first; of equals, the one found first.
    std::stable_sort(near.begin(), near.end(), [&from](const Hint* a, const Hint* b) {
        return a->place.distance(from) < b->place.distance(from);
    });
    // The strokes are copied out first because firstForgiving can lead back to fairStroke, which
    // adds to m_hints while near still points into it.
    std::vector<Stroke> candidates;
    for (std::size_t i = 0; i < near.size() && i < kMostHints; ++i) {
        candidates.push_back(near[i]->stroke);
    }
    return firstForgiving(from, candidates, strokes);
}

std::optional<Stroke> FairParSolver::fromFan(const Triple& from, int strokes)
{
    StrokeFan& fan = exploredFanAt(from);
    if (strokes > 1) {
        return throughPlaces(fan, strokes);
    }
    std::vector<int> holers = fan.holers();
    std::vector<Stroke> around;
    for (const int holer : holers) {
        const std::vector<Stroke> neighbours = StrokeGrid::neighbours(m_grid.strokeAt(holer));
        around.insert(around.end(), neighbours.begin(), neighbours.end());
    }
    fan.playMissing(around, m_progress);
    // Pairs of the number of neighbours that go in and the grid index.
    std::vector<std::pair<int, int>> ranked;
    for (const int holer : holers) {
        ranked.emplace_back(holingNeighbours(fan, m_grid.strokeAt(holer)), holer);
    }
    // The most forgiving first; of equals, the quickest to set up, then the first on the grid.
    std::sort(ranked.begin(), ranked.end(), [this](const auto& a, const auto& b) {
        const int effortA = CourseSolver::effort(m_grid.strokeAt(a.second));
        const int effortB = CourseSolver::effort(m_grid.strokeAt(b.second));
        // The counts are swapped between the sides so that larger ones come first, while effort
        // and index rise: (7, effort 20), (5, effort 3), (7, effort 12) sort as third, first,
        // second.
        return std::tie(b.first, effortA, a.second) < std::tie(a.first, effortB, b.second);
    });
    std::vector<Stroke> finishers;
    for (std::size_t i = 0; i < ranked.size() && i < kMostCandidates; ++i) {
        finishers.push_back(m_grid.strokeAt(ranked[i].second));
    }
    return firstForgiving(from, finishers, strokes);
}

// Asks first whether the place reached has a fair stroke for the rest, and only then tests the
// strokes leading there. That answer holds for the group's first ball; works asks again for the
// spot where each candidate really stops.
std::optional<Stroke> FairParSolver::throughPlaces(StrokeFan& fan, int strokes)
{
    const Triple from = fan.getFrom();
    std::vector<std::vector<int>> strokesTo;
    std::vector<Triple> positions;
    for (const int place : placesReached(fan, strokesTo, positions)) {
        if (!fairStroke(positions[static_cast<std::size_t>(place)], strokes - 1)) {
            continue;
        }
        std::vector<Stroke> candidates;
        for (const int index : strokesTo[static_cast<std::size_t>(place)]) {
            if (candidates.size() < kMostCandidates) {
                candidates.push_back(m_grid.strokeAt(index));
            }
        }
        const std::optional<Stroke> found = firstForgiving(from, candidates, strokes);
        if (found || m_pool.pastDeadline()) {
            return found;
        }
    }
    return std::nullopt;
}

// Both output lists must come in empty, because a group's id is its index in each of them. If
// strokes 12, 40 and 41 stop at A, B and A, positions becomes A, B and strokesTo becomes {12, 41},
// {40}. The result holds such ids, nearest the cup first, so the cut to kMostPlaces drops the
// farthest.
std::vector<int> FairParSolver::placesReached(const StrokeFan& fan, std::vector<std::vector<int>>& strokesTo,
                                              std::vector<Triple>& positions) const
{
    // In grid order, so that which stroke represents a place does not depend
    // on the order the strokes were played in.
    std::vector<int> indices = fan.getPlayed();
    std::sort(indices.begin(), indices.end());
    PlaceGroups groups(CourseSolver::kGroupDistance);
    for (const int index : indices) {
        const std::optional<Triple> place = CourseSolver::followable(*fan.outcomeOf(index), m_pool.getRules());
        if (!place) {
            continue;
        }
        const std::optional<int> group = groups.find(*place);
        if (group) {
            strokesTo[static_cast<std::size_t>(*group)].push_back(index);
            continue;
        }
        const int id = static_cast<int>(positions.size());
        groups.add(*place, id);
        positions.push_back(*place);
        strokesTo.push_back({index});
    }
    std::vector<int> all(positions.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    std::vector<int> chosen = CourseSolver::chooseRound(
        std::move(all), [&positions](int place) { return positions[static_cast<std::size_t>(place)]; },
        m_pool.getRules());
    if (chosen.size() > kMostPlaces) {
        chosen.resize(kMostPlaces);
    }
    return chosen;
}

std::optional<Stroke> FairParSolver::firstForgiving(const Triple& from, const std::vector<Stroke>& candidates,
                                                    int strokes)
{
    std::vector<Stroke> needed = candidates;
    for (const Stroke& candidate : candidates) {
        const std::vector<Stroke> neighbours = StrokeGrid::neighbours(candidate);
        needed.insert(needed.end(), neighbours.begin(), neighbours.end());
    }
    // Asks for the candidates and all their neighbours in one batch; outcomeOf would otherwise
    // play each missing one by itself.
    fanAt(from).playMissing(needed, m_progress);
    for (const Stroke& candidate : candidates) {
        const StrokeOutcome* outcome = outcomeOf(from, candidate);
        if (!outcome) {
            break;
        }
        // Of a sequence of more strokes than one, the first stroke comes to rest.
        if ((strokes == 1 || !holes(outcome)) && isForgiving(from, candidate, strokes)) {
            return candidate;
        }
        if (m_pool.pastDeadline()) {
            break;
        }
    }
    return std::nullopt;
}

bool FairParSolver::isForgiving(const Triple& from, const Stroke& stroke, int strokes)
{
    if (!works(from, stroke, strokes)) {
        return false;
    }
    // Those that go in first: they need nothing more played.
    int working = 0;
    std::vector<Stroke> others;
    for (const Stroke& near : StrokeGrid::neighbours(stroke)) {
        if (holes(outcomeOf(from, near))) {
            ++working;
        } else {
            others.push_back(near);
        }
    }
    int failing = 0;
    for (const Stroke& near : others) {
        // Stops once the answer is settled, since each further neighbour may open a whole search.
        // With eight neighbours and a forgiveness of 6, the third failure decides, as 3 > 8 - 6.
        if (working >= m_forgiveness || failing > kNeighbours - m_forgiveness) {
            break;
        }
        (works(from, near, strokes) ? working : failing) += 1;
    }
    return working >= m_forgiveness;
}

// A stroke works when it goes in, or when it stops where a fair stroke exists with one stroke
// less. Testing strokes > 1 first keeps fairStroke from being asked for 0 strokes.
bool FairParSolver::works(const Triple& from, const Stroke& stroke, int strokes)
{
    const StrokeOutcome* outcome = outcomeOf(from, stroke);
    if (!outcome) {
        return false;
    }
    if (holes(outcome)) {
        return true;
    }
    const std::optional<Triple> next = CourseSolver::followable(*outcome, m_pool.getRules());
    return strokes > 1 && next && fairStroke(*next, strokes - 1).has_value();
}

// Unlike isForgiving it does not stop early, as the full count is reported. After a neighbour the
// rest may be any fair strokes from where the ball stops, not the written ones as in CourseSolver.
int FairParSolver::neighboursThatWork(const Triple& from, const Stroke& stroke, int strokes)
{
    int working = 0;
    for (const Stroke& near : StrokeGrid::neighbours(stroke)) {
        working += works(from, near, strokes) ? 1 : 0;
    }
    return working;
}

// Only looks outcomes up, and a neighbour not yet played counts as a miss, so callers run
// playMissing on the neighbours first.
int FairParSolver::holingNeighbours(const StrokeFan& fan, const Stroke& stroke) const
{
    int holing = 0;
    for (const Stroke& near : StrokeGrid::neighbours(stroke)) {
        holing += holes(fan.outcomeOf(near)) ? 1 : 0;
    }
    return holing;
}

// Plays the stroke on first demand; the result is still null when it could not be played, and
// callers must check for that.
const StrokeOutcome* FairParSolver::outcomeOf(const Triple& from, const Stroke& stroke)
{
    StrokeFan& fan = fanAt(from);
    if (!fan.outcomeOf(stroke)) {
        fan.playMissing({stroke}, m_progress);
    }
    return fan.outcomeOf(stroke);
}

bool FairParSolver::holes(const StrokeOutcome* outcome)
{
    return outcome && outcome->result.ending == StrokeEnding::Holed;
}

// The map holds pointers, so a fan stays where it is, and references to it stay good, while the
// recursion adds fans for other places.
StrokeFan& FairParSolver::fanAt(const Triple& from)
{
    std::unique_ptr<StrokeFan>& fan = m_fans[keyOf(from)];
    if (!fan) {
        fan = std::make_unique<StrokeFan>(m_pool, m_grid, from);
    }
    return *fan;
}

StrokeFan& FairParSolver::exploredFanAt(const Triple& from)
{
    StrokeFan& fan = fanAt(from);
    bool& explored = m_explored[keyOf(from)];
    // A fan may already exist with only the strokes firstForgiving asked for, so having one does
    // not mean it was explored.
    if (!explored) {
        explored = true;
        ++m_placesSearched;
        if (m_progress) {
            m_progress->grow(m_grid.lattice(m_limits.angleStep, m_limits.powerStep).size());
        }
        // Wider only until a stroke goes in with enough of its neighbours:
        // near the cup many strokes go in, and most of them are forgiving.
        fan.explore(m_limits.angleStep, m_limits.powerStep, m_progress,
                    [this, &fan](const StrokeFan&) { return hasForgivingHoler(fan); });
    }
    return fan;
}

// The stop test for exploring a fan. It plays strokes itself, because a holer can only be judged
// once its neighbours have outcomes; with no holers the answer is false.
bool FairParSolver::hasForgivingHoler(StrokeFan& fan)
{
    const std::vector<int> holers = fan.holers();
    std::vector<Stroke> around;
    for (const int holer : holers) {
        const std::vector<Stroke> neighbours = StrokeGrid::neighbours(m_grid.strokeAt(holer));
        around.insert(around.end(), neighbours.begin(), neighbours.end());
    }
    fan.playMissing(around, m_progress);
    return std::any_of(holers.begin(), holers.end(),
                       [&](int holer) { return holingNeighbours(fan, m_grid.strokeAt(holer)) >= m_forgiveness; });
}

// Uses the exact coordinates: places a hair apart get their own fans and answers, unlike in
// PlaceGroups, where close places count as one.
FairParSolver::PointKey FairParSolver::keyOf(const Triple& point)
{
    return PointKey{point.getX(), point.getY(), point.getZ()};
}
