/*
 * Plays strokes of a grid from one place, first a coarse lattice and then ever more strokes around
 * those that passed near the hole, and remembers their outcomes. Grid strokes live in two parallel
 * lists, m_played and m_outcomes, in the order they were played, and m_slotOf leads from a grid
 * index to its slot in both. Strokes outside the grid are kept apart in m_offGrid. Exploring and
 * filling gaps both go through playBatch, which keeps the lists in step.
 */
#include "solve/StrokeFan.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"
#include "output/ProgressBar.h"

namespace {

// The neighbours of a near pass are looked at one degree and one press away.
constexpr int kWideningReach = 1;
constexpr int kFineAngleStep = 1;
// Strokes aimed a step apart spread like rays: a near pass allows for half a
// step's spread over the way travelled, with this much to spare.
constexpr double kSpreadSafety = 1.5;
constexpr double kHalf = 0.5;

// How far apart, per unit travelled, strokes angleStep degrees apart may end
// up by the time they pass the cup.
float spreadPerUnit(int angleStep)
{
    // For a step of 2 degrees this is 1.5 * tan(1 degree), about 0.026, so a ball that travelled
    // 10 units may pass about 0.26 farther from the hole and still count as near.
    return static_cast<float>(kSpreadSafety * std::tan(kHalf * angleStep * Angles::kPi / Angles::kHalfTurnDegrees));
}

} // namespace

StrokeFan::StrokeFan(StrokePool& pool, const StrokeGrid& grid, const Triple& from)
    : m_pool(pool), m_grid(grid), m_from(from), m_slotOf(static_cast<std::size_t>(grid.size()), kNotPlayed)
{
}

// False means that a batch was not played whole. True covers both running out of near passes and
// being stopped by done, which is asked before each widening but not when no near pass is left.
bool StrokeFan::explore(int angleStep, int powerStep, ProgressBar* progress,
                        const std::function<bool(const StrokeFan&)>& done)
{
    if (!playBatch(m_grid.lattice(angleStep, powerStep))) {
        return false;
    }
    std::vector<int> nearer = nearPasses(0, angleStep);
    // One less than the step fills the gap up to the next lattice stroke: with a step of 4, the
    // strokes 1 to 3 away are added, and the one 4 away is on the lattice already.
    int angleReach = angleStep - 1;
    int powerReach = powerStep - 1;
    // This ends because each round plays only strokes not played before, and the grid is finite.
    // An empty batch adds no slots, so the next list of near passes is empty too.
    while (!nearer.empty() && !done(*this)) {
        const std::size_t firstNew = m_played.size();
        const std::vector<int> batch = unplayedAround(nearer, angleReach, powerReach);
        if (progress) {
            progress->grow(batch.size());
        }
        if (!playBatch(batch)) {
            return false;
        }
        // Only the slots of the latest batch are looked at, since the surroundings of earlier near
        // passes have been played.
        nearer = nearPasses(firstNew, kFineAngleStep);
        angleReach = kWideningReach;
        powerReach = kWideningReach;
    }
    return true;
}

bool StrokeFan::playBatch(const std::vector<int>& indices)
{
    std::vector<int> unplayed;
    for (const int index : indices) {
        // Strokes played earlier are skipped, but an index listed twice in one batch would take
        // two slots. That is why unplayedAround and playMissing remove repeats first.
        if (!outcomeOf(index)) {
            unplayed.push_back(index);
        }
    }
    std::vector<Stroke> strokes;
    strokes.reserve(unplayed.size());
    for (const int index : unplayed) {
        strokes.push_back(m_grid.strokeAt(index));
    }
    std::vector<StrokeOutcome> outcomes;
    // Nothing is stored unless the whole batch was played, so a grid stroke without an outcome
    // still counts as not played.
    if (!m_pool.play(m_from, strokes, outcomes)) {
        return false;
    }
    for (std::size_t i = 0; i < unplayed.size(); ++i) {
        m_slotOf[static_cast<std::size_t>(unplayed[i])] = static_cast<int>(m_played.size());
        m_played.push_back(unplayed[i]);
        m_outcomes.push_back(outcomes[i]);
    }
    return true;
}

bool StrokeFan::playMissing(const std::vector<Stroke>& strokes, ProgressBar* progress)
{
    std::vector<int> onGrid;
    std::vector<Stroke> offGrid;
    for (const Stroke& stroke : strokes) {
        if (outcomeOf(stroke)) {
            continue;
        }
        if (m_grid.contains(stroke)) {
            onGrid.push_back(m_grid.indexOf(stroke));
        } else if (std::find_if(offGrid.begin(), offGrid.end(), [&](const Stroke& other) {
                       return other.angle == stroke.angle && other.powerPresses == stroke.powerPresses;
                   }) == offGrid.end()) {
            offGrid.push_back(stroke);
        }
    }
    std::sort(onGrid.begin(), onGrid.end());
    onGrid.erase(std::unique(onGrid.begin(), onGrid.end()), onGrid.end());
    if (progress) {
        progress->grow(onGrid.size() + offGrid.size());
    }
    std::vector<StrokeOutcome> outcomes;
    const bool whole = m_pool.play(m_from, offGrid, outcomes);
    for (std::size_t i = 0; i < offGrid.size(); ++i) {
        m_offGrid[Key{offGrid[i].angle, offGrid[i].powerPresses}] = outcomes[i];
    }
    // playBatch stands left of the && so that the grid strokes are tried even when those off the
    // grid were not all played.
    return playBatch(onGrid) && whole;
}

std::vector<int> StrokeFan::nearPasses(std::size_t firstSlot, int angleStep) const
{
    const float spread = spreadPerUnit(angleStep);
    std::vector<int> indices;
    for (std::size_t slot = firstSlot; slot < m_played.size(); ++slot) {
        const StrokeOutcome& outcome = m_outcomes[slot];
        // A ball that never came closer than it started passed nothing.
        const bool cameCloser = outcome.travelledToClosest > 0.0f;
        if (cameCloser && outcome.closestToHole < kNearPass + spread * outcome.travelledToClosest) {
            indices.push_back(m_played[slot]);
        }
    }
    return indices;
}

std::vector<int> StrokeFan::unplayedAround(const std::vector<int>& indices, int angleReach, int powerReach) const
{
    std::vector<int> around;
    for (const int index : indices) {
        for (const int near : m_grid.around(index, angleReach, powerReach)) {
            if (!outcomeOf(near)) {
                around.push_back(near);
            }
        }
    }
    // The surroundings of neighbouring near passes overlap. Sorting brings repeats together for
    // unique to drop, and makes the batch's order independent of the order of indices.
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    return around;
}

const StrokeOutcome* StrokeFan::outcomeOf(int index) const
{
    // The index must lie in the grid, as it is not checked. The pointer returned goes into
    // m_outcomes, so do not hold it across another batch, which may move the list.
    const int slot = m_slotOf[static_cast<std::size_t>(index)];
    return slot == kNotPlayed ? nullptr : &m_outcomes[static_cast<std::size_t>(slot)];
}

const StrokeOutcome* StrokeFan::outcomeOf(const Stroke& stroke) const
{
    if (m_grid.contains(stroke)) {
        return outcomeOf(m_grid.indexOf(stroke));
    }
    const auto found = m_offGrid.find(Key{stroke.angle, stroke.powerPresses});
    return found == m_offGrid.end() ? nullptr : &found->second;
}

bool StrokeFan::holes() const
{
    // Looks at grid strokes only; one off the grid that went in does not count here or in holers.
    return std::any_of(m_outcomes.begin(), m_outcomes.end(),
                       [](const StrokeOutcome& outcome) { return outcome.result.ending == StrokeEnding::Holed; });
}

std::vector<int> StrokeFan::holers() const
{
    std::vector<int> indices;
    for (std::size_t slot = 0; slot < m_played.size(); ++slot) {
        if (m_outcomes[slot].result.ending == StrokeEnding::Holed) {
            indices.push_back(m_played[slot]);
        }
    }
    // Slots follow the order of play, so sorting gives the same list however the batches were
    // split.
    std::sort(indices.begin(), indices.end());
    return indices;
}
