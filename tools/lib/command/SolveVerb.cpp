#include "command/SolveVerb.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>
#include <tbb/global_control.h>
#include <nlohmann/json.hpp>

#include "input/CourseInput.h"
#include "command/NumberRange.h"
#include "output/JsonText.h"
#include "output/OutputFile.h"
#include "output/ProgressBar.h"
#include "output/StrokeText.h"
#include "club/Club.h"
#include "play/StrokeSimulator.h"
#include "platform/ExitStatus.h"
#include "solve/SolutionRecording.h"

namespace {

constexpr int kNeighbours = 8;
constexpr int kMostStrokes = 100;

std::string twoDecimals(const Triple& position)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.getX(), position.getY(), position.getZ());
    return text;
}

const char* endName(SolveEnd end)
{
    switch (end) {
    case SolveEnd::Found:
        return "found";
    case SolveEnd::MaxStrokes:
        return "max-strokes";
    case SolveEnd::TimeLimit:
        return "time-limit";
    case SolveEnd::NowhereToGo:
        break;
    }
    return "nowhere-to-go";
}

std::string whereItEnded(const SolvedStroke& solved)
{
    switch (solved.result.ending) {
    case StrokeEnding::Holed:
        return "into the hole";
    case StrokeEnding::Rest:
        return "rests at " + twoDecimals(solved.result.position);
    case StrokeEnding::Fell:
        return "falls off, back to the reset position";
    case StrokeEnding::Moving:
        break;
    }
    return "still moving";
}

// Per second of processor time: what one core plays, whatever else the machine runs.
double strokesPerCoreSecond(const Solution& solution)
{
    return solution.cpuSecondsPlaying > 0.0 ? static_cast<double>(solution.strokesPlayed) / solution.cpuSecondsPlaying
                                            : 0.0;
}

nlohmann::json solutionJson(const Solution& solution, const SolverLimits& limits, const std::string& scene)
{
    nlohmann::json strokes = nlohmann::json::array();
    for (const SolvedStroke& solved : solution.strokes) {
        strokes.push_back({{"angle", solved.stroke.angle},
                           {"power", StrokeSimulator::power(solved.stroke)},
                           {"text", StrokeText::format(solved.stroke)},
                           {"howToMake", StrokeText::howToMake(solved.stroke)},
                           {"from", JsonText::point(solved.from)},
                           {"ending", StrokeText::describe(solved.result.ending)},
                           {"frames", solved.result.frames},
                           {"at", JsonText::point(solved.result.position)},
                           {"neighboursThatWork", solved.neighboursThatWork}});
    }
    nlohmann::json search = {{"end", endName(solution.end)},
                             {"maxStrokes", limits.maxStrokes},
                             {"maxPower", limits.maxPower},
                             {"timeLimit", limits.timeLimitSeconds ? nlohmann::json(*limits.timeLimitSeconds)
                                                                   : nlohmann::json(nullptr)},
                             {"angleStep", limits.angleStep},
                             {"powerStep", limits.powerStep},
                             {"strokesPlayed", solution.strokesPlayed},
                             {"placesSearched", solution.placesSearched},
                             {"placesFound", solution.placesFound},
                             {"seconds", solution.seconds},
                             {"cpuSeconds", solution.cpuSecondsPlaying},
                             {"threads", StrokePool::threads()},
                             {"strokesPerCoreSecond", strokesPerCoreSecond(solution)}};
    return {{"course", scene},
            {"par", solution.found ? nlohmann::json(solution.strokes.size()) : nlohmann::json(nullptr)},
            {"strokes", strokes},
            {"search", search}};
}

void printText(const Solution& solution, const SolverLimits& limits)
{
    if (solution.found) {
        std::cout << "par " << solution.strokes.size() << "\n";
    } else {
        std::cout << "no way into the hole found within " << limits.maxStrokes << " strokes"
                  << (solution.end == SolveEnd::TimeLimit ? " before the time limit" : "") << "\n";
    }
    for (std::size_t i = 0; i < solution.strokes.size(); ++i) {
        const SolvedStroke& solved = solution.strokes[i];
        std::cout << "stroke " << i + 1 << ": " << StrokeText::format(solved.stroke) << " ("
                  << StrokeText::howToMake(solved.stroke) << ") from " << twoDecimals(solved.from) << ", "
                  << whereItEnded(solved) << "; " << solved.neighboursThatWork << " of " << kNeighbours
                  << " neighbours work\n";
    }
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  "searched %lld strokes from %d of %d places in %.1f s on %d threads (%.0f strokes a second per core)\n",
                  solution.strokesPlayed, solution.placesSearched, solution.placesFound, solution.seconds,
                  StrokePool::threads(), strokesPerCoreSecond(solution));
    std::cout << figures;
}

}

CLI::App* SolveVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand(
        "solve", "Finds the fewest strokes into the hole: the par, one sequence, how forgiving each stroke is");
    verb->footer("Each stroke's 8 neighbours are one degree and/or one press away; those that still hole out with "
                 "the rest of the sequence as written \"work\". Exits 1 when no sequence is found within the "
                 "limits.");
    verb->add_option("COURSE", m_course, "course folder or scene.txt")->required();
    verb->add_option("--max-strokes", m_limits.maxStrokes, "longest sequence to look for")
        ->check(CLI::Range(1, kMostStrokes))
        ->capture_default_str();
    verb->add_option("--max-power", m_limits.maxPower, "highest power on the ladder to try")
        ->check(NumberRange::between(Club::kStartPower, SolverLimits::kHighestMaxPower))
        ->capture_default_str();
    m_timeLimitOption = verb->add_option("--time-limit", m_timeLimit, "stop searching after SECONDS")
                            ->check(NumberRange::positiveUpTo(SolverLimits::kLongestTimeLimitSeconds));
    verb->add_option("--angle-step", m_limits.angleStep, "degrees between the strokes of the first look")
        ->check(CLI::Range(1, StrokeGrid::kAngles))
        ->capture_default_str();
    verb->add_option("--power-step", m_limits.powerStep, "presses between the strokes of the first look")
        ->check(CLI::Range(1, StrokeGrid::upTo(SolverLimits::kHighestMaxPower).getTopPresses() + 1))
        ->capture_default_str();
    verb->add_option("--threads", m_threads, "threads that play strokes (default: one per core)")
        ->check(CLI::PositiveNumber);
    verb->add_flag("--json", m_json, "print one JSON object");
    verb->add_option("--save", m_save, "also write the sequence to FILE as a recording (minigolf --replay FILE)")
        ->type_name("FILE");
    return verb;
}

int SolveVerb::run()
{
    if (m_timeLimitOption->count() > 0) {
        m_limits.timeLimitSeconds = m_timeLimit;
    }
    std::optional<tbb::global_control> threads;
    if (m_threads > 0) {
        threads.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(m_threads));
    }
    CourseInput course(m_course);
    if (!m_save.empty()) {
        OutputFile::checkWritable(m_save);
    }
    StrokePool pool(course.getFaces(), course.getRadius(), course.getRules());
    ProgressBar progress(std::cerr, ProgressBar::onTerminal());
    CourseSolver solver(pool, m_limits, &progress);
    const Solution solution = solver.solve(course.getStart(), course.getStartVelocity());
    if (m_json) {
        JsonText::print(solutionJson(solution, m_limits, course.getSceneFile().string()));
    } else {
        printText(solution, m_limits);
    }
    if (!m_save.empty()) {
        SolutionRecording::save(solution, course, m_save);
    }
    return solution.found ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
