#include "app/shell/Report.h"

#include <iostream>
#include <sstream>
#include <string>

#include "app/shell/Globals.h"
#include "play/AttemptScore.h"
#include "play/Course.h"
#include "play/CourseFolder.h"
#include "platform/ElapsedTime.h"
#include "text/TextFile.h"

namespace {
constexpr long long kMillisecondsPerSecond = 1000;
constexpr double kSecondsPerMinute = 60.0;
}

void printUserGuide()
{
    std::string text;
    FileError ignored;
    if (!TextFile(CourseFolder::kUserGuideFile).read(text, ignored)) {
        return;
    }
    std::istringstream guide(text);
    std::string line;
    while (std::getline(guide, line)) {
        std::cout << line << std::endl;
    }
}

double presentSeconds()
{
    return static_cast<double>(elapsedMilliseconds() / kMillisecondsPerSecond);
}

double attemptMinutes()
{
    return (presentSeconds() - g_startTime) / kSecondsPerMinute;
}

void reportAttempt()
{
    ++g_attempts;
    const double minutes = attemptMinutes();
    AttemptScore::writeReport(std::cout, g_attempts, g_strokes, minutes, g_course->isBallInHole());
    g_startTime = presentSeconds();
    g_strokes = 0;
}
