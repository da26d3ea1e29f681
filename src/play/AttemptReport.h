#pragma once

#include <ostream>

// 10 per stroke, 1 per whole minute and 20 per attempt so far.
int attemptScore(int strokes, double minutes, int attempts);

// The report's text: the congratulation when the ball lies in the hole, then
// the score line. Leaves the stream's precision at 4.
void writeAttemptReport(std::ostream& out, int attempts, int strokes, double minutes, bool inHole);
