#pragma once

#include <ostream>

// The score of an attempt and the report's text that gives it, shared by the
// game's console report and the recordings that the tools write.
class AttemptScore {
public:
    // 10 per stroke, 1 per whole minute and 20 per attempt so far.
    static int of(int strokes, double minutes, int attempts);

    // The report's text: the congratulation when the ball lies in the hole, then
    // the score line. Leaves the stream's precision at 4.
    static void writeReport(std::ostream& out, int attempts, int strokes, double minutes, bool inHole);
};
