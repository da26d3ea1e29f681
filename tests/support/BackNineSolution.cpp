#include "support/BackNineSolution.h"

const std::vector<BackNineSolution>& BackNineSolution::pinned()
{
    // The search's fewest strokes, not a par a person can make: bank shots
    // round several corners that few of their neighbours repeat.
    static const std::vector<BackNineSolution> solutions{
        {"zigzag", {"318:5.90", "276:1.40"}, {"317:5.90", "103:3.55", "234:1.35"}},
        {"terrace", {"264:5.90", "24:5.30"}, {"264:5.90", "136:3.00", "269:0.25"}},
        {"meander", {"234:5.90", "216:1.10"}, {"234:5.90", "10:2.25", "271:0.75"}},
    };
    return solutions;
}
