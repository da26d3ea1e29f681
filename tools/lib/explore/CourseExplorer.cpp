#include "explore/CourseExplorer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include "explore/FaceSupport.h"
#include "input/CourseInput.h"
#include "output/ProgressBar.h"
#include "output/StrokeText.h"
#include "course/FaceGrid.h"
#include "geometry/Angles.h"
#include "play/StrokeSimulator.h"

namespace {

// The fan from the start: every tenth degree, and the ladder sampled closely
// where balls roll and more widely where they begin to pass rails.
constexpr int kStartFanStep = 10;
const std::vector<double> kStartFanPowers = {0.2, 0.4, 0.6, 0.8, 1.0, 1.3, 1.6, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
// The fans from the places where those came to rest: fewer and coarser.
constexpr int kPlaceFanStep = 15;
const std::vector<double> kPlaceFanPowers = {0.3, 0.6, 1.0, 1.6, 2.5, 4.0};
constexpr std::size_t kMaxPlaces = 12;
// Rests within one cell of this size (world units) make one place for a fan ...
constexpr float kPlaceCell = 0.5f;
// ... and one spot to try for being stuck.
constexpr float kSpotCell = 0.2f;
// The strokes that try to move the ball from a spot, likeliest first.
const std::vector<int> kEscapeAngles = {0, 90, 180, 270, 45, 135, 225, 315};
const std::vector<double> kEscapePowers = {1.0, 0.4, 2.5, 6.0};
// How many steps down the ladder the weakest pass through a face is looked for.
constexpr int kMaxRefineSteps = 20;

using Spot = CourseFindings::StuckSpot;

// A stroke and the first face its ball went through, if any: after that the
// ball is off the course as it was meant to be played.
struct Watched {
    PlacedStroke played;
    StrokeResult result;
    std::optional<FaceCrossing> pass;

    bool leftTheCourse() const { return pass.has_value(); }

    bool passesFromFront(int face) const { return pass && !pass->fromBehind && pass->face == face; }
};

// Strokes played on every core and watched for the faces they go through: one
// simulator for each thread, all on the course's faces and one shared grid.
class WatchedStrokes {
public:
    WatchedStrokes(CourseInput& course, const FaceCrossings& crossings, ProgressBar* progress)
        : m_simulators(course.getFaces(), course.getRadius(), course.getRules(),
                       std::make_shared<const FaceGrid>(*course.getFaces())),
          m_crossings(crossings), m_progress(progress)
    {
    }

    Watched watch(const PlacedStroke& played)
    {
        ++m_strokes;
        Watched watched{played, {}, std::nullopt};
        Triple previous = played.from;
        const auto observe = [&](int frame, const Triple& position, const Triple&) {
            if (!watched.pass) {
                watched.pass = m_crossings.first(previous, position, frame);
            }
            previous = position;
        };
        watched.result =
            m_simulators.local().play(played.from, played.stroke, StrokeSimulator::kDefaultMaxFrames, observe);
        return watched;
    }

    // work(i) for i from 0 to count, spread over the cores, as the stage
    // named by label; the results in order.
    template <typename Result, typename Work>
    std::vector<Result> map(const std::string& label, std::size_t count, const Work& work)
    {
        if (m_progress) {
            m_progress->begin(label, count, std::nullopt);
        }
        std::vector<Result> results(count);
        tbb::parallel_for(std::size_t(0), count, [&](std::size_t i) {
            results[i] = work(i);
            if (m_progress) {
                m_progress->advance(1);
            }
        });
        return results;
    }

    std::vector<Watched> watchAll(const std::string& label, const std::vector<PlacedStroke>& strokes)
    {
        return map<Watched>(label, strokes.size(), [&](std::size_t i) { return watch(strokes[i]); });
    }

    StrokeResult roll(const Triple& from, const Triple& velocity, int frames)
    {
        return m_simulators.local().roll(from, velocity, frames);
    }

    int getStrokes() const { return m_strokes; }

private:
    tbb::enumerable_thread_specific<StrokeSimulator> m_simulators;
    const FaceCrossings& m_crossings;
    ProgressBar* m_progress;
    std::atomic<int> m_strokes{0};
};

std::vector<PlacedStroke> fan(const Triple& from, int angleStep, const std::vector<double>& powers)
{
    std::vector<PlacedStroke> strokes;
    for (int angle = 0; angle < Angles::kFullTurnDegrees; angle += angleStep) {
        for (const double power : powers) {
            strokes.push_back({from, StrokeText::fromAnglePower(angle, power)});
        }
    }
    return strokes;
}

// Where the strokes that stayed on the course came to rest.
std::vector<Spot> restsOf(const std::vector<Watched>& strokes)
{
    std::vector<Spot> rests;
    for (const Watched& watched : strokes) {
        if (watched.result.ending == StrokeEnding::Rest && !watched.leftTheCourse()) {
            rests.push_back({watched.result.position, watched.played});
        }
    }
    return rests;
}

// The first spot in each cell of the given size.
std::vector<Spot> onePerCell(const std::vector<Spot>& spots, float cell)
{
    std::set<std::tuple<int, int, int>> taken;
    std::vector<Spot> kept;
    for (const Spot& spot : spots) {
        const Triple p = spot.where;
        const auto key = std::make_tuple(static_cast<int>(std::floor(p.getX() / cell)),
                                         static_cast<int>(std::floor(p.getY() / cell)),
                                         static_cast<int>(std::floor(p.getZ() / cell)));
        if (taken.insert(key).second) {
            kept.push_back(spot);
        }
    }
    return kept;
}

// Up to count of the candidates, each in turn the one farthest from the start
// and from those chosen before it.
std::vector<Triple> spread(const std::vector<Spot>& candidates, const Triple& start, std::size_t count)
{
    std::vector<float> nearest;
    for (const Spot& candidate : candidates) {
        nearest.push_back(candidate.where.distance(start));
    }
    std::vector<Triple> chosen;
    while (chosen.size() < std::min(count, candidates.size())) {
        const std::size_t farthest = std::max_element(nearest.begin(), nearest.end()) - nearest.begin();
        if (nearest[farthest] == 0.0f) {
            break;
        }
        chosen.push_back(candidates[farthest].where);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            nearest[i] = std::min(nearest[i], candidates[i].where.distance(chosen.back()));
        }
    }
    return chosen;
}

// Whether a stroke from spot, staying on the course, ends further than the
// stuck distance from it (or in the hole, or off the course by a fall).
bool canLeave(WatchedStrokes& pool, const Triple& spot)
{
    for (const double power : kEscapePowers) {
        for (const int angle : kEscapeAngles) {
            const Watched watched = pool.watch({spot, StrokeText::fromAnglePower(angle, power)});
            const bool away = watched.result.ending == StrokeEnding::Holed ||
                              watched.result.ending == StrokeEnding::Fell ||
                              watched.result.position.distance(spot) > CourseExplorer::kStuckDistance;
            if (away && !watched.leftTheCourse()) {
                return true;
            }
        }
    }
    return false;
}

// The weakest stroke down the ladder from found, aimed the same way from the
// same place, that still goes through face from the front.
Watched weakestPass(WatchedStrokes& pool, const Watched& found, int face)
{
    Watched weakest = found;
    for (int step = 0; step < kMaxRefineSteps && weakest.played.stroke.powerPresses > 0; ++step) {
        PlacedStroke weaker = weakest.played;
        --weaker.stroke.powerPresses;
        Watched watched = pool.watch(weaker);
        if (!watched.passesFromFront(face)) {
            break;
        }
        weakest = std::move(watched);
    }
    return weakest;
}

using Pass = CourseFindings::Pass;

// Counts the stroke for the face it went through, if any; keeps the first
// stroke found for a face, or the weakest when weakest is set.
void tally(std::map<int, Pass>& passes, const Watched& watched, bool fromBehind, bool weakest)
{
    if (!watched.pass || watched.pass->fromBehind != fromBehind) {
        return;
    }
    Pass& pass = passes[watched.pass->face];
    if (pass.strokes++ == 0 || (weakest && watched.played.stroke.powerPresses < pass.stroke.stroke.powerPresses)) {
        pass.crossing = *watched.pass;
        pass.stroke = watched.played;
    }
}

std::vector<Pass> listOf(const std::map<int, Pass>& passes)
{
    std::vector<Pass> list;
    for (const auto& [face, pass] : passes) {
        list.push_back(pass);
    }
    return list;
}

// The fan from the start and those from the places its strokes rest at, in that order.
std::vector<Watched> playFans(WatchedStrokes& pool, const Triple& start, int& places)
{
    std::vector<Watched> played = pool.watchAll("strokes from the start", fan(start, kStartFanStep, kStartFanPowers));
    const std::vector<Triple> restPlaces = spread(onePerCell(restsOf(played), kPlaceCell), start, kMaxPlaces);
    for (std::size_t i = 0; i < restPlaces.size(); ++i) {
        const std::string label =
            "strokes from place " + std::to_string(i + 1) + " of " + std::to_string(restPlaces.size());
        std::vector<Watched> more = pool.watchAll(label, fan(restPlaces[i], kPlaceFanStep, kPlaceFanPowers));
        played.insert(played.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    places = static_cast<int>(restPlaces.size()) + 1;
    return played;
}

std::vector<Spot> findStuckSpots(WatchedStrokes& pool, const Triple& start, const std::vector<Watched>& played)
{
    std::vector<Spot> spots = {Spot{start, std::nullopt}};
    const std::vector<Spot> rests = restsOf(played);
    spots.insert(spots.end(), rests.begin(), rests.end());
    spots = onePerCell(spots, kSpotCell);
    const std::vector<char> free = pool.map<char>("spots that may hold the ball", spots.size(),
                                                  [&](std::size_t i) { return canLeave(pool, spots[i].where); });
    std::vector<Spot> stuck;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (!free[i]) {
            stuck.push_back(spots[i]);
        }
    }
    return stuck;
}

// The places where strokes that stayed on the course came to rest with no face
// under the ball's centre, one for each face holding the ball.
std::vector<CourseFindings::RestInAir> restsInAir(const std::vector<Watched>& played, const CourseInput& course)
{
    const FaceSupport support(course.getFaces());
    std::vector<CourseFindings::RestInAir> found;
    std::set<int> faces;
    for (const Spot& rest : restsOf(played)) {
        if (support.isUnder(rest.where, course.getRadius())) {
            continue;
        }
        const int face = support.footing(rest.where, course.getRadius()).value_or(-1);
        if (faces.insert(face).second) {
            found.push_back({rest.where, *rest.reachedBy, face});
        }
    }
    return found;
}

// The ball at the start let go: the slightest downward speed makes the game
// step it, so that a ball above a face drops onto it.
CourseFindings::StartSettling settle(WatchedStrokes& pool, const CourseInput& course)
{
    constexpr float kLetGo = 1e-6f;
    const StrokeResult result =
        pool.roll(course.getStart(), Triple(0.0f, -kLetGo, 0.0f), CourseExplorer::kSettleFrames);
    CourseFindings::StartSettling settling{result.ending, result.frames, result.position, -1};
    if (result.ending == StrokeEnding::Rest) {
        settling.face = FaceSupport(course.getFaces()).footing(result.position, course.getRadius()).value_or(-1);
    }
    return settling;
}

// Each pass with the weakest stroke down the ladder from the one found.
std::vector<Pass> weakestPasses(WatchedStrokes& pool, std::vector<Pass> passes)
{
    const std::vector<Watched> weakest =
        pool.map<Watched>("weakest strokes through faces", passes.size(), [&](std::size_t i) {
            const Watched found{passes[i].stroke, {}, passes[i].crossing};
            return weakestPass(pool, found, passes[i].crossing.face);
        });
    for (std::size_t i = 0; i < passes.size(); ++i) {
        passes[i].stroke = weakest[i].played;
        passes[i].crossing = *weakest[i].pass;
    }
    return passes;
}

} // namespace

CourseExplorer::CourseExplorer(CourseInput& course, ProgressBar* progress)
    : m_course(course), m_crossings(*course.getFaces()), m_progress(progress)
{
}

CourseFindings CourseExplorer::explore()
{
    WatchedStrokes pool(m_course, m_crossings, m_progress);
    CourseFindings findings;
    const std::vector<Watched> played = playFans(pool, m_course.getStart(), findings.places);
    findings.stuckSpots = findStuckSpots(pool, m_course.getStart(), played);
    std::map<int, Pass> behind;
    std::map<int, Pass> front;
    for (const Watched& watched : played) {
        tally(behind, watched, true, false);
        tally(front, watched, false, true);
    }
    findings.passedFromBehind = listOf(behind);
    findings.passedFromFront = weakestPasses(pool, listOf(front));
    findings.restsInAir = restsInAir(played, m_course);
    findings.start = settle(pool, m_course);
    findings.strokes = pool.getStrokes();
    if (m_progress) {
        m_progress->end();
    }
    return findings;
}
