/*
 * Plays a list of strokes in parallel with TBB and records how near each came to the cup. play
 * splits the list into ranges; the thread that takes a range fetches its own simulator and asks
 * for permission before each stroke. Threads share the faces, the rules and the face grid, and
 * count through atomics, while each outcome has a slot of its own.
 */
#include "solve/StrokePool.h"

#include <ctime>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/global_control.h>

#include "output/ProgressBar.h"
#include "course/FaceGrid.h"
#include "course/Polygon.h"

namespace {

// Strokes handed to a thread at a time: each takes a few hundred motion steps,
// so small batches keep both cores busy to the end of a fan.
constexpr std::size_t kGrainSize = 4;

} // namespace

StrokePool::StrokePool(std::vector<Polygon*>* faces, double radius, const CourseRules& rules)
    : m_faces(faces), m_radius(radius), m_rules(rules), m_grid(std::make_shared<const FaceGrid>(*faces))
{
}

StrokeSimulator& StrokePool::simulator()
{
    // Created on the thread's first request and reused afterwards, so no lock is needed around a
    // simulator.
    std::unique_ptr<StrokeSimulator>& mine = m_simulators.local();
    if (!mine) {
        mine = std::make_unique<StrokeSimulator>(m_faces, m_radius, m_rules, m_grid);
    }
    return *mine;
}

int StrokePool::threads()
{
    return static_cast<int>(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
}

bool StrokePool::pastDeadline() const
{
    // Reaching the stroke limit counts as being late too, so a caller needs to ask only this one
    // question.
    return (m_deadline && Clock::now() >= *m_deadline) || (m_strokeLimit && m_begun >= *m_strokeLimit);
}

bool StrokePool::begin()
{
    // fetch_add returns the count before the increment: with a limit of 3, the callers that get 0,
    // 1 and 2 may play and the next is refused, even when threads ask at the same moment.
    return !m_strokeLimit || m_begun.fetch_add(1) < *m_strokeLimit;
}

bool StrokePool::play(const Triple& from, const std::vector<Stroke>& strokes, std::vector<StrokeOutcome>& outcomes)
{
    const std::clock_t started = std::clock();
    // Sized before the threads start, so they write to separate elements and the vector never
    // reallocates under them.
    outcomes.assign(strokes.size(), StrokeOutcome());
    std::atomic<bool> cut{false};
    const float startDistance = m_rules.distanceToHole(from);
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, strokes.size(), kGrainSize),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                          StrokeSimulator& mine = simulator();
                          long long played = 0;
                          for (std::size_t i = range.begin(); i != range.end(); ++i) {
                              // Checked only between strokes, so one already under way is played
                              // out. The break leaves this range alone; the other ranges find the
                              // limit for themselves, and their unplayed slots keep the default
                              // outcome.
                              if (pastDeadline() || !begin()) {
                                  cut = true;
                                  break;
                              }
                              StrokeOutcome& outcome = outcomes[i];
                              // Starting from the resting ball's distance lets a stroke that only
                              // moves away report the start, with 0 travelled.
                              outcome.closestToHole = startDistance;
                              Triple last = from;
                              float travelled = 0.0f;
                              const auto approach = [&](int, const Triple& position, const Triple&) {
                                  travelled += position.distance(last);
                                  last = position;
                                  const float distance = m_rules.distanceToHole(position);
                                  if (distance < outcome.closestToHole) {
                                      outcome.closestToHole = distance;
                                      outcome.travelledToClosest = travelled;
                                  }
                              };
                              outcome.result =
                                  mine.play(from, strokes[i], StrokeSimulator::kDefaultMaxFrames, approach);
                              ++played;
                          }
                          // Added once per range rather than per stroke, which keeps threads from
                          // contending for the counter.
                          m_played += played;
                          if (m_progress) {
                              m_progress->advance(static_cast<std::size_t>(played));
                          }
                      });
    // The process's clock counts the processor time of all its threads.
    m_cpuSecondsPlaying += static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    return !cut;
}
