/*
 * Grows a tree of resting places, round by round, until a stroke from one of them goes in. The
 * settled start is place 0; each round thins its places, plays a fan of strokes from each, and
 * either stops at a finisher or appends new places for the next round. Places name their parents
 * by index in m_places, which is only appended to while the rounds run, so a solution can be read
 * back from its last place to the root. It is then replayed from the start to fill in the reported
 * strokes.
 */
#include "solve/CourseSolver.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "solve/PlaceGroups.h"
#include "solve/SearchClock.h"
#include "output/ProgressBar.h"
#include "solve/SequencePlayer.h"
#include "club/Club.h"
#include "play/CourseRules.h"

namespace {

std::string roundLabel(int depth)
{
    return "solve: " + std::to_string(depth) + (depth == 1 ? " stroke" : " strokes");
}

} // namespace

CourseSolver::CourseSolver(StrokePool& pool, const SolverLimits& limits, ProgressBar* progress)
    : m_pool(pool), m_limits(limits), m_grid(StrokeGrid::upTo(limits.maxPower)), m_progress(progress)
{
}

Solution CourseSolver::solve(const Triple& start, const Triple& startVelocity)
{
    const SearchClock clock(m_pool, m_limits, m_progress);
    Solution solution = search(start, startVelocity);
    solution.placesFound = static_cast<int>(m_places.size());
    clock.finish(solution);
    return solution;
}

// A ball that rolls into the hole while settling gives a found solution with no strokes; with no
// place to play from, only the end is set. Otherwise solution is left untouched.
std::optional<Triple> CourseSolver::firstPlace(StrokePool& pool, const Triple& start, const Triple& startVelocity,
                                               Solution& solution)
{
    const StrokeResult settled = SequencePlayer(pool.simulator()).settle(start, startVelocity);
    if (settled.ending == StrokeEnding::Holed) {
        solution.found = true;
        solution.end = SolveEnd::Found;
        return std::nullopt;
    }
    const std::optional<Triple> first = SequencePlayer::nextPlace(settled, pool.getRules());
    if (!first) {
        solution.end = SolveEnd::NowhereToGo;
    }
    return first;
}

Solution CourseSolver::search(const Triple& start, const Triple& startVelocity)
{
    Solution solution;
    const std::optional<Triple> first = firstPlace(m_pool, start, startVelocity, solution);
    if (!first) {
        return solution;
    }
    // The root's index is also its id in groups. Its kNoParent ends the walk in sequenceTo, which
    // leaves out its filler stroke, and finish replays from its position.
    m_places = {Place{*first, kNoParent, Stroke()}};
    PlaceGroups groups(kGroupDistance);
    groups.add(*first, 0);
    std::vector<int> round{0};
    for (int depth = 1; depth <= m_limits.maxStrokes; ++depth) {
        const std::optional<SolveEnd> end = searchRound(depth, round, groups, solution);
        if (end) {
            solution.end = *end;
            return solution;
        }
    }
    solution.end = SolveEnd::MaxStrokes;
    return solution;
}

std::optional<SolveEnd> CourseSolver::searchRound(int depth, std::vector<int>& round, PlaceGroups& groups,
                                                  Solution& solution)
{
    round = chooseRound(
        std::move(round), [this](int place) { return positionOf(place); }, m_pool.getRules());
    if (m_progress) {
        const std::size_t latticeSize = m_grid.lattice(m_limits.angleStep, m_limits.powerStep).size();
        m_progress->begin(roundLabel(depth), round.size() * latticeSize, m_pool.getDeadline());
    }
    std::vector<int> next;
    for (const int place : round) {
        ++solution.placesSearched;
        StrokeFan fan(m_pool, m_grid, positionOf(place));
        if (!explore(fan)) {
            return SolveEnd::TimeLimit;
        }
        const std::optional<Stroke> finisher = bestFinisher(fan);
        if (finisher) {
            finish(solution, sequenceTo(place, *finisher));
            return SolveEnd::Found;
        }
        // Checked only after the finisher, so a stroke that goes in still counts when the deadline
        // passed while its neighbours were being played.
        if (m_pool.pastDeadline()) {
            return SolveEnd::TimeLimit;
        }
        // Places found in the last round would never be searched, so they are not gathered. The
        // check for an empty round below has the same condition, or a search out of strokes would
        // report NowhereToGo instead of MaxStrokes.
        if (depth < m_limits.maxStrokes) {
            addPlacesFrom(place, fan, groups, next);
        }
    }
    round = std::move(next);
    if (depth < m_limits.maxStrokes && round.empty()) {
        return SolveEnd::NowhereToGo;
    }
    return std::nullopt;
}

bool CourseSolver::explore(StrokeFan& fan)
{
    return fan.explore(m_limits.angleStep, m_limits.powerStep, m_progress,
                       [](const StrokeFan& played) { return played.holes(); });
}

// Scores each stroke that goes in by how many of its neighbours go in too. With counts 5, 7 and 7
// and efforts 10, 30 and 20, the third is chosen. The finishers are listed before the neighbours
// are played, so a neighbour that turns out to go in adds to a score but is no candidate itself.
std::optional<Stroke> CourseSolver::bestFinisher(StrokeFan& fan)
{
    const std::vector<int> finishers = fan.holers();
    if (finishers.empty()) {
        return std::nullopt;
    }
    std::vector<Stroke> around;
    for (const int finisher : finishers) {
        for (const Stroke& near : StrokeGrid::neighbours(m_grid.strokeAt(finisher))) {
            around.push_back(near);
        }
    }
    // Cut short by the deadline, the neighbours count for less: the strokes still go in.
    fan.playMissing(around, m_progress);
    // The most forgiving; of equals, the quickest to set up, then the first on the grid.
    Stroke best = m_grid.strokeAt(finishers.front());
    // Below any real count, so the first finisher is taken even when none of its neighbours goes
    // in.
    int bestCount = -1;
    for (const int finisher : finishers) {
        const Stroke stroke = m_grid.strokeAt(finisher);
        int count = 0;
        for (const Stroke& near : StrokeGrid::neighbours(stroke)) {
            const StrokeOutcome* outcome = fan.outcomeOf(near);
            count += outcome && outcome->result.ending == StrokeEnding::Holed ? 1 : 0;
        }
        if (count > bestCount || (count == bestCount && effort(stroke) < effort(best))) {
            best = stroke;
            bestCount = count;
        }
    }
    return best;
}

void CourseSolver::addPlacesFrom(int parent, const StrokeFan& fan, PlaceGroups& groups, std::vector<int>& next)
{
    // In grid order, so that which stroke represents a group does not depend
    // on the order the strokes were played in.
    std::vector<int> indices = fan.getPlayed();
    std::sort(indices.begin(), indices.end());
    for (const int index : indices) {
        const std::optional<Triple> place = followable(*fan.outcomeOf(index), m_pool.getRules());
        // The groups span all rounds, so a place already reached is dropped here. The one kept was
        // reached in no more strokes, because rounds run in order of depth.
        if (!place || groups.find(*place)) {
            continue;
        }
        // Taken before the push, so it is the index the new place gets; groups, next and later
        // parent links all rely on it.
        const int id = static_cast<int>(m_places.size());
        m_places.push_back(Place{*place, parent, m_grid.strokeAt(index)});
        groups.add(*place, id);
        next.push_back(id);
    }
}

std::optional<Triple> CourseSolver::followable(const StrokeOutcome& outcome, const CourseRules& rules)
{
    // The game puts the club back at the ball only after a roll of more than
    // one frame; after a shorter one the next stroke would not start from a
    // fresh club, so such a place is not followed.
    if (outcome.result.ending == StrokeEnding::Rest && outcome.result.frames <= 1) {
        return std::nullopt;
    }
    return SequencePlayer::nextPlace(outcome.result, rules);
}

std::vector<int> CourseSolver::chooseRound(std::vector<int> found, const std::function<Triple(int)>& positionOf,
                                           const CourseRules& rules)
{
    // The index settles equal distances; std::sort keeps no order among equals, and the round must
    // come out the same every time.
    const auto nearer = [&positionOf, &rules](int a, int b) {
        const float distanceA = rules.distanceToHole(positionOf(a));
        const float distanceB = rules.distanceToHole(positionOf(b));
        return distanceA < distanceB || (distanceA == distanceB && a < b);
    };
    std::sort(found.begin(), found.end(), nearer);
    std::vector<int> round;
    for (const int place : found) {
        const Triple position = positionOf(place);
        // The reach follows the distance of the place being judged: 20 units from the cup it is 2
        // units, while at 0.5 units kGroupDistance takes over, as 0.05 is less than 0.1. Only
        // places taken can cover others; those passed over do not.
        const float reach = std::max(kGroupDistance, kRoundSpread * rules.distanceToHole(position));
        const bool covered = std::any_of(round.begin(), round.end(),
                                         [&](int chosen) { return positionOf(chosen).distance(position) < reach; });
        if (!covered) {
            round.push_back(place);
        }
    }
    return round;
}

int CourseSolver::effort(const Stroke& stroke)
{
    return std::abs(stroke.angle - Club::kStartAngle) + std::abs(stroke.powerPresses);
}

Triple CourseSolver::positionOf(int place) const
{
    return m_places[static_cast<std::size_t>(place)].position;
}

// Collects strokes from the last back to the root, then turns them round: for place 7 with parent
// 2, whose parent is 0, the result is the stroke of 2, the stroke of 7, last.
std::vector<Stroke> CourseSolver::sequenceTo(int place, const Stroke& last) const
{
    std::vector<Stroke> strokes{last};
    for (int at = place; m_places[static_cast<std::size_t>(at)].parent != kNoParent;
         at = m_places[static_cast<std::size_t>(at)].parent) {
        strokes.push_back(m_places[static_cast<std::size_t>(at)].stroke);
    }
    std::reverse(strokes.begin(), strokes.end());
    return strokes;
}

// Plays the whole sequence again from the root, so each reported position and result, and found
// itself, come from one continuous play and not from the separate fans.
void CourseSolver::finish(Solution& solution, const std::vector<Stroke>& strokes)
{
    const Triple start = m_places.front().position;
    SequencePlayer player(m_pool.simulator());
    const std::vector<PlayedStroke> played = player.play(start, strokes);
    for (std::size_t i = 0; i < played.size(); ++i) {
        SolvedStroke solved;
        solved.stroke = played[i].stroke;
        solved.from = played[i].from;
        solved.result = played[i].result;
        solved.neighboursThatWork = neighboursThatWork(start, strokes, i);
        solution.strokes.push_back(solved);
    }
    solution.found = SequencePlayer::holesOut(played);
}

// Replays everything from start with one stroke swapped, so the strokes after it meet the ball
// wherever the change leaves it. With eight neighbours a three-stroke solution costs 24 replays.
int CourseSolver::neighboursThatWork(const Triple& start, const std::vector<Stroke>& strokes, std::size_t which)
{
    SequencePlayer player(m_pool.simulator());
    int working = 0;
    for (const Stroke& near : StrokeGrid::neighbours(strokes[which])) {
        std::vector<Stroke> changed = strokes;
        changed[which] = near;
        working += SequencePlayer::holesOut(player.play(start, changed)) ? 1 : 0;
    }
    return working;
}
