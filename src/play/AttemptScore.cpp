/*
 * Works out an attempt's score in whole points and prints it with the attempt's figures; the
 * report calls the same formula, so the two cannot differ.
 */
#include "play/AttemptScore.h"

namespace {
constexpr int kPointsPerStroke = 10;
constexpr int kPointsPerAttempt = 20;
constexpr std::streamsize kMinutesPrecision = 4;
} // namespace

int AttemptScore::of(int strokes, double minutes, int attempts)
{
    // The cast drops the part minute: 3 strokes, 2.9 minutes and 1 attempt give 30 + 2 + 20 = 52.
    return strokes * kPointsPerStroke + static_cast<int>(minutes) + attempts * kPointsPerAttempt;
}

void AttemptScore::writeReport(std::ostream& out, int attempts, int strokes, double minutes, bool inHole)
{
    if (inHole) {
        out << std::endl;
        out << "!!!!! CONGRATULATIONS !!!!!!!!!" << std::endl;
        out << "You've completed the course!" << std::endl;
    }
    out.precision(kMinutesPrecision);
    out << "Attempt: " << attempts << " Strokes: " << strokes << " Time to Complete (min): " << minutes
        << " Score: " << of(strokes, minutes, attempts) << std::endl;
}
