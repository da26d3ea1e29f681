// The fair par of each bundled course, searched as `minigolf-course solve`
// searches it after the fewest strokes, on every core: wall time per search
// (the goal is 10 s on two cores), with the strokes played and the fair par
// found as counters.
#include <string>

#include <benchmark/benchmark.h>

#include "input/CourseInput.h"
#include "support/BundledRound.h"
#include "solve/FairParSolver.h"
#include "solve/StrokePool.h"

namespace {

void BM_FairPar(benchmark::State& state, const std::string& course)
{
    CourseInput input(std::string(MINIGOLF_SOURCE_DIR) + "/courses/" + course);
    Solution solution;
    for (auto _ : state) {
        StrokePool pool(input.getFaces(), input.getRadius(), input.getRules());
        solution = FairParSolver(pool, SolverLimits(), FairParSolver::kDefaultForgiveness, nullptr)
                       .solve(input.getStart(), input.getStartVelocity());
    }
    state.counters["fairPar"] = solution.found ? static_cast<double>(solution.strokes.size()) : 0.0;
    state.counters["strokes"] = static_cast<double>(solution.strokesPlayed);
    state.counters["threads"] = StrokePool::threads();
}

// One benchmark a course of the bundled round, in its order.
const bool kRegistered = [] {
    for (const std::string& course : BundledRound::courses(std::string(MINIGOLF_SOURCE_DIR) + "/courses")) {
        benchmark::RegisterBenchmark(("BM_FairPar/" + course).c_str(), BM_FairPar, course)
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return true;
}();

} // namespace
