#include "solve/CourseSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "solve/PlaceGroups.h"
#include "output/ProgressBar.h"
#include "solve/SequencePlayer.h"
#include "club/Club.h"
#include "geometry/Angles.h"

namespace {

using Clock = StrokePool::Clock;

// The neighbours of a near pass are looked at one degree and one press away.
constexpr int kWideningReach = 1;
constexpr int kFineAngleStep = 1;
// Strokes aimed a step apart spread like rays: a near pass allows for half a
// step's spread over the way travelled, with this much to spare.
constexpr double kSpreadSafety = 1.5;
constexpr double kHalf = 0.5;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// How far apart, per unit travelled, strokes angleStep degrees apart may end
// up by the time they pass the cup.
float spreadPerUnit(int angleStep)
{
    return static_cast<float>(kSpreadSafety * std::tan(kHalf * angleStep * Angles::kPi / Angles::kHalfTurnDegrees));
}

// The pixels of drag and the key presses that set a fresh club for the stroke.
int effort(const Stroke& stroke)
{
    return std::abs(stroke.angle - Club::kStartAngle) + std::abs(stroke.powerPresses);
}

std::string roundLabel(int depth)
{
    return "solve: " + std::to_string(depth) + (depth == 1 ? " stroke" : " strokes");
}

}

CourseSolver::CourseSolver(StrokePool& pool, const SolverLimits& limits, ProgressBar* progress)
    : m_pool(pool), m_limits(limits), m_grid(StrokeGrid::upTo(limits.maxPower)), m_progress(progress)
{
}

Solution CourseSolver::solve(const Triple& start, const Triple& startVelocity)
{
    const Clock::time_point began = Clock::now();
    std::optional<Clock::time_point> deadline;
    if (m_limits.timeLimitSeconds) {
        deadline = began + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(*m_limits.timeLimitSeconds));
    }
    m_pool.setDeadline(deadline);
    m_pool.setProgress(m_progress);
    const long long playedBefore = m_pool.getPlayed();
    const double playingBefore = m_pool.getCpuSecondsPlaying();
    Solution solution = search(start, startVelocity);
    solution.strokesPlayed = m_pool.getPlayed() - playedBefore;
    solution.cpuSecondsPlaying = m_pool.getCpuSecondsPlaying() - playingBefore;
    solution.placesFound = static_cast<int>(m_places.size());
    solution.seconds = secondsSince(began);
    if (m_progress) {
        m_progress->end();
    }
    return solution;
}

Solution CourseSolver::search(const Triple& start, const Triple& startVelocity)
{
    Solution solution;
    const StrokeResult settled = SequencePlayer(m_pool.simulator()).settle(start, startVelocity);
    if (settled.ending == StrokeEnding::Holed) {
        solution.found = true;
        solution.end = SolveEnd::Found;
        return solution;
    }
    const std::optional<Triple> first = SequencePlayer::nextPlace(settled, m_pool.getRules());
    if (!first) {
        solution.end = SolveEnd::NowhereToGo;
        return solution;
    }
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
    round = chooseRound(std::move(round));
    if (m_progress) {
        const std::size_t latticeSize = m_grid.lattice(m_limits.angleStep, m_limits.powerStep).size();
        m_progress->begin(roundLabel(depth), round.size() * latticeSize, m_pool.getDeadline());
    }
    std::vector<int> next;
    for (const int place : round) {
        ++solution.placesSearched;
        Fan fan;
        const Triple from = positionOf(place);
        if (!explore(from, fan)) {
            return SolveEnd::TimeLimit;
        }
        const std::optional<Stroke> finisher = bestFinisher(from, fan);
        if (finisher) {
            finish(solution, sequenceTo(place, *finisher));
            return SolveEnd::Found;
        }
        if (m_pool.pastDeadline()) {
            return SolveEnd::TimeLimit;
        }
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

bool CourseSolver::explore(const Triple& from, Fan& fan)
{
    fan.slotOf.assign(static_cast<std::size_t>(m_grid.size()), kNotPlayed);
    if (!playBatch(from, m_grid.lattice(m_limits.angleStep, m_limits.powerStep), fan)) {
        return false;
    }
    // First every stroke of the lattice cells around the near passes, then
    // outwards one step at a time while new near passes turn up, until a
    // stroke goes in.
    std::vector<int> nearer = nearPasses(fan, 0, m_limits.angleStep);
    int angleReach = m_limits.angleStep - 1;
    int powerReach = m_limits.powerStep - 1;
    while (!nearer.empty() && !holes(fan)) {
        const std::size_t firstNew = fan.played.size();
        const std::vector<int> batch = unplayedAround(fan, nearer, angleReach, powerReach);
        if (m_progress) {
            m_progress->grow(batch.size());
        }
        if (!playBatch(from, batch, fan)) {
            return false;
        }
        nearer = nearPasses(fan, firstNew, kFineAngleStep);
        angleReach = kWideningReach;
        powerReach = kWideningReach;
    }
    return true;
}

bool CourseSolver::playBatch(const Triple& from, const std::vector<int>& indices, Fan& fan)
{
    std::vector<Stroke> strokes;
    strokes.reserve(indices.size());
    for (const int index : indices) {
        strokes.push_back(m_grid.strokeAt(index));
    }
    std::vector<StrokeOutcome> outcomes;
    if (!m_pool.play(from, strokes, outcomes)) {
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        fan.slotOf[static_cast<std::size_t>(indices[i])] = static_cast<int>(fan.played.size());
        fan.played.push_back(indices[i]);
        fan.outcomes.push_back(outcomes[i]);
    }
    return true;
}

std::vector<int> CourseSolver::nearPasses(const Fan& fan, std::size_t firstSlot, int angleStep) const
{
    const float spread = spreadPerUnit(angleStep);
    std::vector<int> indices;
    for (std::size_t slot = firstSlot; slot < fan.played.size(); ++slot) {
        const StrokeOutcome& outcome = fan.outcomes[slot];
        // A ball that never came closer than it started passed nothing.
        const bool cameCloser = outcome.travelledToClosest > 0.0f;
        if (cameCloser && outcome.closestToHole < kNearPass + spread * outcome.travelledToClosest) {
            indices.push_back(fan.played[slot]);
        }
    }
    return indices;
}

std::vector<int> CourseSolver::unplayedAround(const Fan& fan, const std::vector<int>& indices, int angleReach,
                                              int powerReach) const
{
    std::vector<int> around;
    for (const int index : indices) {
        for (const int near : m_grid.around(index, angleReach, powerReach)) {
            if (!outcomeOf(fan, near)) {
                around.push_back(near);
            }
        }
    }
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    return around;
}

bool CourseSolver::holes(const Fan& fan) const
{
    return std::any_of(fan.outcomes.begin(), fan.outcomes.end(),
                       [](const StrokeOutcome& outcome) { return outcome.result.ending == StrokeEnding::Holed; });
}

std::optional<Stroke> CourseSolver::bestFinisher(const Triple& from, const Fan& fan)
{
    std::vector<int> finishers;
    for (std::size_t slot = 0; slot < fan.played.size(); ++slot) {
        if (fan.outcomes[slot].result.ending == StrokeEnding::Holed) {
            finishers.push_back(fan.played[slot]);
        }
    }
    if (finishers.empty()) {
        return std::nullopt;
    }
    std::sort(finishers.begin(), finishers.end());
    const Endings endings = neighbourEndings(from, fan, finishers);
    // The most forgiving; of equals, the quickest to set up, then the first on the grid.
    Stroke best = m_grid.strokeAt(finishers.front());
    int bestCount = -1;
    for (const int finisher : finishers) {
        const Stroke stroke = m_grid.strokeAt(finisher);
        int count = 0;
        for (const Stroke& near : StrokeGrid::neighbours(stroke)) {
            count += endings.at(keyOf(near)) == StrokeEnding::Holed ? 1 : 0;
        }
        if (count > bestCount || (count == bestCount && effort(stroke) < effort(best))) {
            best = stroke;
            bestCount = count;
        }
    }
    return best;
}

CourseSolver::Endings CourseSolver::neighbourEndings(const Triple& from, const Fan& fan,
                                                     const std::vector<int>& strokes)
{
    Endings endings;
    // Those not played yet, some of them off the grid, are played in one batch.
    std::vector<Stroke> unplayed;
    for (const int index : strokes) {
        for (const Stroke& near : StrokeGrid::neighbours(m_grid.strokeAt(index))) {
            if (endings.count(keyOf(near)) != 0) {
                continue;
            }
            const StrokeOutcome* played = m_grid.contains(near) ? outcomeOf(fan, m_grid.indexOf(near)) : nullptr;
            endings[keyOf(near)] = played ? played->result.ending : StrokeEnding::Moving;
            if (!played) {
                unplayed.push_back(near);
            }
        }
    }
    if (m_progress) {
        m_progress->grow(unplayed.size());
    }
    std::vector<StrokeOutcome> outcomes;
    // Cut short by the deadline, the neighbours count for less: the strokes still go in.
    m_pool.play(from, unplayed, outcomes);
    for (std::size_t i = 0; i < unplayed.size(); ++i) {
        endings[keyOf(unplayed[i])] = outcomes[i].result.ending;
    }
    return endings;
}

const StrokeOutcome* CourseSolver::outcomeOf(const Fan& fan, int index)
{
    const int slot = fan.slotOf[static_cast<std::size_t>(index)];
    return slot == kNotPlayed ? nullptr : &fan.outcomes[static_cast<std::size_t>(slot)];
}

std::pair<int, int> CourseSolver::keyOf(const Stroke& stroke)
{
    return {stroke.angle, stroke.powerPresses};
}

void CourseSolver::addPlacesFrom(int parent, const Fan& fan, PlaceGroups& groups, std::vector<int>& next)
{
    // In grid order, so that which stroke represents a group does not depend
    // on the order the strokes were played in.
    std::vector<int> indices = fan.played;
    std::sort(indices.begin(), indices.end());
    for (const int index : indices) {
        const std::optional<Triple> place = followable(*outcomeOf(fan, index));
        if (!place || groups.find(*place)) {
            continue;
        }
        const int id = static_cast<int>(m_places.size());
        m_places.push_back(Place{*place, parent, m_grid.strokeAt(index)});
        groups.add(*place, id);
        next.push_back(id);
    }
}

std::optional<Triple> CourseSolver::followable(const StrokeOutcome& outcome) const
{
    // The game puts the club back at the ball only after a roll of more than
    // one frame; after a shorter one the next stroke would not start from a
    // fresh club, so such a place is not followed.
    if (outcome.result.ending == StrokeEnding::Rest && outcome.result.frames <= 1) {
        return std::nullopt;
    }
    return SequencePlayer::nextPlace(outcome.result, m_pool.getRules());
}

std::vector<int> CourseSolver::chooseRound(std::vector<int> found) const
{
    const auto nearer = [this](int a, int b) {
        const float distanceA = m_pool.getRules().distanceToHole(positionOf(a));
        const float distanceB = m_pool.getRules().distanceToHole(positionOf(b));
        return distanceA < distanceB || (distanceA == distanceB && a < b);
    };
    std::sort(found.begin(), found.end(), nearer);
    std::vector<int> round;
    for (const int place : found) {
        const Triple position = positionOf(place);
        const float reach = std::max(kGroupDistance, kRoundSpread * m_pool.getRules().distanceToHole(position));
        const bool covered = std::any_of(round.begin(), round.end(), [&](int chosen) {
            return positionOf(chosen).distance(position) < reach;
        });
        if (!covered) {
            round.push_back(place);
        }
    }
    return round;
}

Triple CourseSolver::positionOf(int place) const
{
    return m_places[static_cast<std::size_t>(place)].position;
}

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
