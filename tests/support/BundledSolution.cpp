#include "support/BundledSolution.h"

const std::vector<BundledSolution>& BundledSolution::pinned()
{
    // The search's fewest strokes, not a par a person can make: a lone stroke
    // is a lucky ace that few of its neighbours repeat.
    static const std::vector<BundledSolution> solutions{
        {"valley", {"256:4.45", "252:0.50"}, {"256:4.45", "253:0.25"}},
        {"funnel", {"253:5.40", "228:1.40"}, {"253:5.40", "247:1.05"}},
        {"ridge", {"293:5.75"}, {"293:5.50", "270:0.25"}},
        {"bank", {"260:2.60"}, {"297:5.60", "235:0.25"}},
        {"bridge", {"264:2.00"}, {"264:1.50", "270:0.25"}},
        {"classic", {"263:3.15"}, {"97:3.80", "270:1.05"}},
        {"shortcut", {"282:4.55", "222:0.50"}, {"282:4.55", "223:0.45"}},
        {"mesa", {"286:5.30", "174:0.50"}, {"286:5.30", "175:0.25"}},
        {"island", {"290:5.60", "168:0.50"}, {"290:5.60", "169:0.25"}},
    };
    return solutions;
}

const std::vector<BundledSolution>& BundledSolution::backNine()
{
    // Bank shots round several corners, a crossing and a kick onto an island,
    // that few of their neighbours repeat; horseshoe's lone stroke banks round
    // both corners, and fork's fewest start down its rail-less strip.
    static const std::vector<BundledSolution> solutions{
        {"zigzag", {"318:5.90", "276:1.40"}, {"317:5.90", "103:3.55", "234:1.35"}},
        {"terrace", {"264:5.90", "24:5.30"}, {"264:5.90", "136:3.00", "269:0.25"}},
        {"meander", {"234:5.90", "216:1.10"}, {"234:5.90", "10:2.25", "271:0.75"}},
        {"causeway", {"276:1.40", "204:2.60"}, {"276:2.00", "273:4.45", "271:0.25"}},
        {"lagoon", {"30:2.30", "264:3.05"}, {"30:2.30", "264:3.00", "270:0.25"}},
        {"horseshoe", {"270:2.90"}, {"259:4.65", "193:0.25"}},
        {"ledge", {"318:5.90", "318:2.30"}, {"318:5.90", "309:1.55", "319:0.25"}},
        {"summit", {"264:5.30", "222:5.90", "24:3.20"}, {"264:5.90", "126:4.70", "248:4.40", "222:1.15"}},
        {"fork", {"282:1.40", "300:5.30", "276:1.10"}, {"318:5.90", "234:5.60", "281:4.20", "258:0.80"}},
    };
    return solutions;
}
