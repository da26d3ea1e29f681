/*
 * Runs two searches on one course and reports both: the shortest sequence of strokes into the
 * hole, then a sequence whose strokes each tolerate small errors. addTo binds the command line to
 * the members and run reads them, so the options must be parsed before run. Both solvers play
 * their strokes through one pool, and the second starts only when the first has found a way in.
 * The two solutions travel together in an Answer, which goes either to the JSON builders or to the
 * text printers. Results go to standard output and progress to standard error, so piped output
 * stays free of the progress bar.
 */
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
#include "solve/FairParSolver.h"
#include "output/OutputFile.h"
#include "output/ProgressBar.h"
#include "output/StrokeText.h"
#include "club/Club.h"
#include "play/StrokeSimulator.h"
#include "platform/ExitStatus.h"
#include "solve/SolutionRecording.h"
#include "record/StrokeEndingName.h"

namespace {

// The help texts in addTo write this number out as 8, so they have to change along with it.
constexpr int kNeighbours = FairParSolver::kNeighbours;
// Upper bound of --max-strokes, enforced while the command line is parsed.
constexpr int kMostStrokes = 100;

std::string twoDecimals(const Triple& position)
{
    // snprintf never writes past the array: a text that is too long is cut and still ends in a
    // null character.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.getX(), position.getY(), position.getZ());
    return text;
}

const char* endName(SolveEnd end)
{
    // The switch has no default, so a compiler can warn when a new SolveEnd is not handled. The
    // last case leaves through the return below, which also gives every path a value. The names
    // appear as "end" in the JSON, where scripts may compare them.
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
    // No position is printed here, unlike for a ball at rest, because the next stroke does not
    // start where the ball fell.
    case StrokeEnding::Fell:
        return "falls off, back to the reset position";
    case StrokeEnding::Moving:
        break;
    }
    return "still moving";
}

// The fewest strokes, and the fair par when a way in was found at all.
struct Answer {
    Solution fewest;
    // Empty when the fair search was not run at all; set with found false when it ran and found
    // nothing. The printers tell these two cases apart.
    std::optional<Solution> fair;
    // The number of working neighbours that was asked for, kept here so that the output can state
    // what the fair par was measured against.
    int forgiveness;
};

// Per second of processor time: what one core plays, whatever else the machine runs.
double strokesPerCoreSecond(const Solution& solution)
{
    // A solution without measured playing time gives 0 instead of a division by zero. With 6000
    // strokes in 2 seconds of processor time the result is 3000, however many threads shared the
    // work.
    return solution.cpuSecondsPlaying > 0.0 ? static_cast<double>(solution.strokesPlayed) / solution.cpuSecondsPlaying
                                            : 0.0;
}

nlohmann::json strokesJson(const Solution& solution)
{
    nlohmann::json strokes = nlohmann::json::array();
    for (const SolvedStroke& solved : solution.strokes) {
        // A stroke stores its power as key presses, so the power itself is worked out by
        // StrokeSimulator. The entries keep the order of play, and "from" is where the ball lay
        // before the stroke, "at" where it ended.
        strokes.push_back({{"angle", solved.stroke.angle},
                           {"power", StrokeSimulator::power(solved.stroke)},
                           {"text", StrokeText::format(solved.stroke)},
                           {"howToMake", StrokeText::howToMake(solved.stroke)},
                           {"from", JsonText::point(solved.from)},
                           {"ending", StrokeEndingName::of(solved.result.ending)},
                           {"frames", solved.result.frames},
                           {"at", JsonText::point(solved.result.position)},
                           {"neighboursThatWork", solved.neighboursThatWork}});
    }
    return strokes;
}

nlohmann::json searchJson(const Solution& solution, const SolverLimits& limits)
{
    // "timeLimit" is null when no limit was set, which keeps it distinct from a number of seconds.
    // The limits are repeated beside the figures so that a result can be read without its command
    // line.
    return {{"end", endName(solution.end)},
            {"maxStrokes", limits.maxStrokes},
            {"maxPower", limits.maxPower},
            {"timeLimit", limits.timeLimitSeconds ? nlohmann::json(*limits.timeLimitSeconds) : nlohmann::json(nullptr)},
            {"angleStep", limits.angleStep},
            {"powerStep", limits.powerStep},
            {"strokesPlayed", solution.strokesPlayed},
            {"placesSearched", solution.placesSearched},
            {"placesFound", solution.placesFound},
            {"seconds", solution.seconds},
            {"cpuSeconds", solution.cpuSecondsPlaying},
            {"threads", StrokePool::threads()},
            {"strokesPerCoreSecond", strokesPerCoreSecond(solution)}};
}

nlohmann::json countJson(const Solution& solution)
{
    // Null rather than 0 stands for "not found", so a reader cannot take a failed search for a
    // course that needs no strokes.
    return solution.found ? nlohmann::json(solution.strokes.size()) : nlohmann::json(nullptr);
}

nlohmann::json answerJson(const Answer& answer, const SolverLimits& limits, const std::string& scene)
{
    // The three fair entries start out as null or an empty list, so the object has the same keys
    // whether or not the fair search ran.
    nlohmann::json out = {{"course", scene},
                          {"fewest", countJson(answer.fewest)},
                          {"strokes", strokesJson(answer.fewest)},
                          {"search", searchJson(answer.fewest, limits)},
                          {"forgiveness", answer.forgiveness},
                          {"fairPar", nullptr},
                          {"fairStrokes", nlohmann::json::array()},
                          {"fairSearch", nullptr}};
    // After a fair search that found nothing, "fairPar" stays null but "fairSearch" is filled in,
    // which shows that the search took place and how it ended.
    if (answer.fair) {
        out["fairPar"] = countJson(*answer.fair);
        out["fairStrokes"] = strokesJson(*answer.fair);
        out["fairSearch"] = searchJson(*answer.fair, limits);
    }
    return out;
}

// "stroke 1: 263:3.15 (right-drag ...) from (1.00, 0.07, 1.00), into the hole"
std::string strokeLine(const Solution& solution, std::size_t i)
{
    const SolvedStroke& solved = solution.strokes[i];
    // Strokes are counted from 1 for the reader, so index 0 prints as "stroke 1". The caller must
    // pass an index below the number of strokes.
    return "stroke " + std::to_string(i + 1) + ": " + StrokeText::format(solved.stroke) + " (" +
           StrokeText::howToMake(solved.stroke) + ") from " + twoDecimals(solved.from) + ", " + whereItEnded(solved);
}

std::string notFound(const Solution& solution, const SolverLimits& limits)
{
    // With a limit of 5 strokes and the time used up, this gives "none found within 5 strokes
    // before the time limit". The other ways of ending add nothing.
    return "none found within " + std::to_string(limits.maxStrokes) + " strokes" +
           (solution.end == SolveEnd::TimeLimit ? " before the time limit" : "");
}

void printFigures(const char* search, const Solution& solution)
{
    char figures[200];
    // The arguments are matched to the format by position and type only, so a changed field type
    // needs its specifier changed too; %lld, for instance, takes a long long.
    std::snprintf(figures, sizeof figures,
                  "%s: searched %lld strokes from %d of %d places in %.1f s on %d threads (%.0f strokes a second per "
                  "core)\n",
                  search, solution.strokesPlayed, solution.placesSearched, solution.placesFound, solution.seconds,
                  StrokePool::threads(), strokesPerCoreSecond(solution));
    std::cout << figures;
}

void printText(const Answer& answer, const SolverLimits& limits)
{
    const Solution& fewest = answer.fewest;
    std::cout << "fewest strokes: " << (fewest.found ? std::to_string(fewest.strokes.size()) : notFound(fewest, limits))
              << "\n";
    for (std::size_t i = 0; i < fewest.strokes.size(); ++i) {
        std::cout << strokeLine(fewest, i) << "; " << fewest.strokes[i].neighboursThatWork << " of " << kNeighbours
                  << " neighbours work\n";
    }
    // Skipped without a word when the fair search was not run; a search that ran in vain still
    // prints its line, with the text of notFound in place of the count.
    if (answer.fair) {
        const Solution& fair = *answer.fair;
        std::cout << "fair par: " << (fair.found ? std::to_string(fair.strokes.size()) : notFound(fair, limits))
                  << " (every stroke with at least " << answer.forgiveness << " of " << kNeighbours
                  << " neighbours that work)\n";
        for (std::size_t i = 0; i < fair.strokes.size(); ++i) {
            std::cout << strokeLine(fair, i) << "; forgiveness " << fair.strokes[i].neighboursThatWork << "/"
                      << kNeighbours << "\n";
        }
    }
    // The search figures come last, after both sequences, so the answers stay together at the top.
    printFigures("fewest strokes", fewest);
    if (answer.fair) {
        printFigures("fair par", *answer.fair);
    }
}
} // namespace

CLI::App* SolveVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand(
        "solve", "Finds the fewest strokes into the hole and the fair par, a sequence for each, and how forgiving "
                 "each stroke is");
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
    // No default is shown because leaving the option out means no limit. The pointer is kept so
    // that run can ask whether the option was given.
    m_timeLimitOption = verb->add_option("--time-limit", m_timeLimit, "stop searching after SECONDS")
                            ->check(NumberRange::positiveUpTo(SolverLimits::kLongestTimeLimitSeconds));
    verb->add_option("--angle-step", m_limits.angleStep, "degrees between the strokes of the first look")
        ->check(CLI::Range(1, StrokeGrid::kAngles))
        ->capture_default_str();
    // Presses count from 0, so the top press count plus one is the number of rungs: a top of 10
    // would make 11 rungs, and a step of 11 would leave only the first. The bound uses the highest
    // power allowed, since the chosen --max-power is not known yet when the options are declared.
    verb->add_option("--power-step", m_limits.powerStep, "presses between the strokes of the first look")
        ->check(CLI::Range(1, StrokeGrid::upTo(SolverLimits::kHighestMaxPower).getTopPresses() + 1))
        ->capture_default_str();
    verb->add_option("--forgiveness", m_forgiveness,
                     "neighbours of each stroke of the fair par (of 8, one degree and/or one press away) that "
                     "must work too")
        ->check(CLI::Range(0, FairParSolver::kNeighbours))
        ->capture_default_str();
    // Without the option m_threads keeps its 0, which run takes as no cap.
    verb->add_option("--threads", m_threads, "threads that play strokes (default: one per core)")
        ->check(CLI::PositiveNumber);
    verb->add_flag("--json", m_json, "print one JSON object");
    verb->add_option("--save", m_save,
                     "also write the fair par's strokes (the fewest when no fair par is found) to FILE as a recording "
                     "(minigolf --replay FILE)")
        ->type_name("FILE");
    return verb;
}

int SolveVerb::run()
{
    // The limit is set only when the option was given; copying m_timeLimit regardless would turn
    // its initial 0 into a limit of zero seconds.
    if (m_timeLimitOption->count() > 0) {
        m_limits.timeLimitSeconds = m_timeLimit;
    }
    // The cap on TBB's parallelism holds only while this object lives. It is therefore declared
    // outside the if, and before the pool, so that it outlasts both searches.
    std::optional<tbb::global_control> threads;
    if (m_threads > 0) {
        threads.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(m_threads));
    }
    CourseInput course(m_course);
    // Tested before the searches, so that a path that cannot be written shows up before the long
    // work and not after it.
    if (!m_save.empty()) {
        OutputFile::checkWritable(m_save);
    }
    StrokePool pool(course.getFaces(), course.getRadius(), course.getRules());
    ProgressBar progress(std::cerr, ProgressBar::onTerminal());
    Answer answer{CourseSolver(pool, m_limits, &progress).solve(course.getStart(), course.getStartVelocity()),
                  std::nullopt, m_forgiveness};
    // The fair par is also a way into the hole, so looking for one makes sense only once some way
    // in is known. It starts from the same position and velocity as the first search.
    if (answer.fewest.found) {
        answer.fair =
            FairParSolver(pool, m_limits, m_forgiveness, &progress).solve(course.getStart(), course.getStartVelocity());
    }
    if (m_json) {
        JsonText::print(answerJson(answer, m_limits, course.getSceneFile().string()));
    } else {
        printText(answer, m_limits);
    }
    if (!m_save.empty()) {
        // The fair par's sequence is preferred; the fewest strokes take its place both when the
        // fair search was not run and when it found nothing.
        SolutionRecording::save(answer.fair && answer.fair->found ? *answer.fair : answer.fewest, course, m_save);
    }
    // Only the first search decides the status: a course with a way in but no fair par still
    // counts as a success.
    return answer.fewest.found ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
