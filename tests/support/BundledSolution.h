#pragma once

#include <ostream>
#include <vector>

// Each bundled course's answers from today's searches, written once: the solve
// tests expect the command to find them, and the whole round in the game plays
// the fair par's strokes. They depend on nothing but the strokes' outcomes, so
// a faster physics that changes none of them leaves them as they are.
struct BundledSolution {
    const char* course;
    // The fewest strokes and the fair par's strokes, as "ANGLE:POWER".
    std::vector<const char*> strokes;
    std::vector<const char*> fairStrokes;

    // In the bundled round's order.
    static const std::vector<BundledSolution>& pinned();
    // The back nine's, in its order.
    static const std::vector<BundledSolution>& backNine();
};

// A test's parameter shows as its course.
inline void PrintTo(const BundledSolution& solution, std::ostream* out)
{
    *out << solution.course;
}
