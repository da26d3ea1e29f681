#pragma once

#include <string>

#include "solve/CourseSolver.h"
#include "solve/FairParSolver.h"
#include "command/CourseVerb.h"

namespace CLI {
class Option;
}

// `solve COURSE`: the fewest strokes from the start into the hole that the
// search finds, one sequence that makes them and how forgiving each stroke
// is; then the fair par, the fewest strokes of a sequence whose every stroke
// is forgiving, with its sequence. Exits 1 when no way in is found within the limits.
class SolveVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    std::string m_course;
    SolverLimits m_limits;
    double m_timeLimit = 0.0;
    CLI::Option* m_timeLimitOption = nullptr;
    int m_forgiveness = FairParSolver::kDefaultForgiveness;
    int m_threads = 0;
    bool m_json = false;
    // Where the sequence is written as a recording that the game plays back; empty for nowhere.
    std::string m_save;
};
