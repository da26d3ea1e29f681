#pragma once

#include "solve/StrokePool.h"

class ProgressBar;
struct SolverLimits;
struct Solution;

// The bookkeeping of one search over a pool: it sets the pool's deadline from
// the time limit, its stroke limit and its progress bar when made, and on
// finish writes the strokes played, the processor time and the wall time into
// the solution.
class SearchClock {
public:
    SearchClock(StrokePool& pool, const SolverLimits& limits, ProgressBar* progress);

    void finish(Solution& solution) const;

private:
    StrokePool& m_pool;
    ProgressBar* m_progress;
    StrokePool::Clock::time_point m_began;
    long long m_playedBefore;
    double m_playingBefore;
};
