#pragma once

#include <functional>
#include <sstream>
#include <string>

// The report line of an attempt as the program prints it: the minutes are the
// whole seconds it took, and the score is 10 a stroke, 20 an attempt and a
// point for every whole minute.
inline std::string reportLine(int attempt, int strokes, int seconds)
{
    constexpr int kSecondsPerMinute = 60;
    constexpr int kMinutesPrecision = 4;
    constexpr int kPointsPerStroke = 10;
    constexpr int kPointsPerAttempt = 20;
    std::ostringstream line;
    line.precision(kMinutesPrecision);
    line << "Attempt: " << attempt << " Strokes: " << strokes
         << " Time to Complete (min): " << static_cast<double>(seconds) / kSecondsPerMinute
         << " Score: " << strokes * kPointsPerStroke + attempt * kPointsPerAttempt + seconds / kSecondsPerMinute
         << "\n";
    return line.str();
}

// Whether the test holds for the report line of an attempt of any whole number
// of seconds within an hour, however long a loaded machine took over it.
inline bool anyReportLine(int attempt, int strokes, const std::function<bool(const std::string&)>& test)
{
    constexpr int kSecondsPerHour = 3600;
    for (int seconds = 0; seconds < kSecondsPerHour; ++seconds) {
        if (test(reportLine(attempt, strokes, seconds))) {
            return true;
        }
    }
    return false;
}
