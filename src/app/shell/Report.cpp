/*
 * Prints the help texts and score line to standard output and measures the attempt's duration. The
 * guide printers reread the guide file on each call, while their callers supply the key lists. The
 * attempt count, stroke count and start time are globals shared with the rest of the program;
 * reportAttempt reads them for the score line, then sets up the next attempt.
 */
#include "app/shell/Report.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/Globals.h"
#include "play/AttemptScore.h"
#include "play/Course.h"
#include "play/CourseFolder.h"
#include "platform/ElapsedTime.h"
#include "text/TextFile.h"

namespace {
// Where a course's guide turns from the course to the keys of the plain game.
constexpr const char* kGuideKeysHeading = "HOW TO PLAY";
constexpr const char* kPlayerKeysHeading = "KEYS (h in the window shows them too)";
constexpr const char* kMenuKeysHeading = "MENU KEYS (the window shows them too)";
constexpr const char* kKeyIndent = "  ";
constexpr long long kMillisecondsPerSecond = 1000;
constexpr double kSecondsPerMinute = 60.0;
} // namespace

namespace {
// The lines of "userguide.txt"; none when it cannot be read.
std::vector<std::string> guideLines()
{
    std::string text;
    FileError ignored;
    if (!TextFile(CourseFolder::kUserGuideFile).read(text, ignored)) {
        return {};
    }
    std::vector<std::string> lines;
    std::istringstream guide(text);
    std::string line;
    while (std::getline(guide, line)) {
        lines.push_back(line);
    }
    return lines;
}

void printKeys(const char* heading, const std::vector<std::string>& keys)
{
    std::cout << heading << std::endl;
    for (const std::string& key : keys) {
        std::cout << kKeyIndent << key << std::endl;
    }
}
} // namespace

void printUserGuide()
{
    for (const std::string& line : guideLines()) {
        std::cout << line << std::endl;
    }
}

void printPlayerGuide(const std::vector<std::string>& keys)
{
    for (const std::string& line : guideLines()) {
        // The whole line must equal the heading; a guide without such a line is printed to its
        // end.
        if (line == kGuideKeysHeading) {
            break;
        }
        std::cout << line << std::endl;
    }
    printKeys(kPlayerKeysHeading, keys);
}

void printMenuGuide(const std::vector<std::string>& keys)
{
    printKeys(kMenuKeysHeading, keys);
}

double presentSeconds()
{
    // The division comes before the cast, so a partial second is dropped: 1999 ms gives 1.0.
    return static_cast<double>(elapsedMilliseconds() / kMillisecondsPerSecond);
}

double attemptMinutes()
{
    // A start at 30 s read at 120 s gives 1.5 minutes.
    return (presentSeconds() - g_startTime) / kSecondsPerMinute;
}

void reportAttempt()
{
    ++g_attempts;
    // Taken before g_startTime moves on, or the report would show almost no time.
    const double minutes = attemptMinutes();
    AttemptScore::writeReport(std::cout, g_attempts, g_strokes, minutes, g_course->isBallInHole());
    g_startTime = presentSeconds();
    g_strokes = 0;
}
