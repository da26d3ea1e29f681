/*
 * Measures a search by differences: the pool's counters are read when the clock is made and again
 * on finish, so strokes played earlier on the same pool are not counted. The pool therefore has to
 * outlive the clock.
 */
#include "solve/SearchClock.h"

#include "output/ProgressBar.h"
#include "solve/CourseSolver.h"

SearchClock::SearchClock(StrokePool& pool, const SolverLimits& limits, ProgressBar* progress)
    : m_pool(pool), m_progress(progress), m_began(StrokePool::Clock::now()), m_playedBefore(pool.getPlayed()),
      m_playingBefore(pool.getCpuSecondsPlaying())
{
    std::optional<StrokePool::Clock::time_point> deadline;
    if (limits.timeLimitSeconds) {
        deadline = m_began + std::chrono::duration_cast<StrokePool::Clock::duration>(
                                 std::chrono::duration<double>(*limits.timeLimitSeconds));
    }
    // Set even when empty, so that a search without a time limit does not run on with an earlier
    // search's deadline.
    m_pool.setDeadline(deadline);
    m_pool.setStrokeLimit(limits.strokeLimit);
    m_pool.setProgress(m_progress);
}

void SearchClock::finish(Solution& solution) const
{
    solution.strokesPlayed = m_pool.getPlayed() - m_playedBefore;
    solution.cpuSecondsPlaying = m_pool.getCpuSecondsPlaying() - m_playingBefore;
    solution.seconds = std::chrono::duration<double>(StrokePool::Clock::now() - m_began).count();
    if (m_progress) {
        m_progress->end();
    }
}
