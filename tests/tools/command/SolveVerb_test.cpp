/*
 * Holds the solve verb to pinned strokes for the bundled courses and to exact text or JSON for
 * small courses in a temporary folder. solve() captures the output, while onTerminal() gives the
 * command a terminal, where it shows its progress bar. strokesOf() turns a JSON answer into
 * strokes, which expectHolesOut() plays again as a round and textsOf() writes out for comparison
 * with the pins. An answer is thus checked both for being the expected one and for really going
 * in.
 */
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "output/StrokeText.h"
#include "courses/CourseRound.h"
#include "play/StrokeSimulator.h"
#include "play/CourseFolder.h"
#include "support/BundledRound.h"
#include "support/BundledSolution.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// onTerminal() looks at this limit between its reads.
constexpr auto kTimeout = std::chrono::minutes(5);
constexpr int kFound = 0;
// Covers a search that ends without an answer, one cut short by its time limit, and a course that
// is missing or cannot be read.
constexpr int kNotFound = 1;
constexpr int kWrongArguments = 2;

CommandRun solve(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{MINIGOLF_COURSE_BINARY, "solve"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return CommandRun::of(all);
}

// Runs the command on a pseudo-terminal, as in a course maker's terminal
// window, and returns all it showed there.
std::string onTerminal(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{MINIGOLF_COURSE_BINARY, "solve"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of all, which must stay unchanged until execv() has
    // used them.
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    // execv() finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    int terminal = -1;
    // Returns in both processes: the child gets 0 and has the new terminal as its input, output
    // and errors, and the parent gets the other end in terminal.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        execv(argv[0], argv.data());
        // Reached when execv() fails. _exit() ends the child without the exit handlers and
        // buffered output it inherited from the test program; 127 is the shell's status for a
        // command not found.
        _exit(127);
    }
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    pollfd waiting{terminal, POLLIN, 0};
    char buffer[4096];
    // Reading fails once the child has closed its end of the terminal.
    while (std::chrono::steady_clock::now() < deadline && poll(&waiting, 1, 1000) >= 0) {
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        // The buffer has no closing zero, so the count from read() sets the length.
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    // Stops a child that is still running. One that has already ended keeps its process id until
    // waitpid() collects it, so the signal has to come before the wait.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(terminal);
    return shown;
}

fs::path bundled(const std::string& name)
{
    return fs::path(MINIGOLF_SOURCE_DIR) / "courses" / name;
}

// The strokes of a JSON answer (of the fewest, or those of the fair par),
// each power checked to be the ladder's own double.
std::vector<Stroke> strokesOf(const nlohmann::json& answer, const char* which = "strokes")
{
    std::vector<Stroke> strokes;
    for (const nlohmann::json& item : answer.at(which)) {
        const Stroke stroke = StrokeText::fromAnglePower(item.at("angle").get<int>(), item.at("power").get<double>());
        // Compared without a tolerance: the JSON must carry enough digits to be read back as the
        // very same double.
        EXPECT_EQ(item.at("power").get<double>(), StrokeSimulator::power(stroke)) << item;
        strokes.push_back(stroke);
    }
    return strokes;
}

// Played again as a round of the game: every stroke but the last rests, the last drops in.
void expectHolesOut(const fs::path& scene, const std::vector<Stroke>& strokes)
{
    // One round serves all the strokes, so each is played from where the one before it left the
    // ball.
    CourseRound round(scene.string());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeEnding outcome = round.stroke(strokes[i]);
        // For three strokes this expects Rest, Rest, Holed.
        const StrokeEnding expected = i + 1 < strokes.size() ? StrokeEnding::Rest : StrokeEnding::Holed;
        // Cast to int so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(outcome), static_cast<int>(expected)) << "stroke " << i + 1;
    }
}

std::vector<std::string> textsOf(const std::vector<Stroke>& strokes)
{
    std::vector<std::string> texts;
    for (const Stroke& stroke : strokes) {
        texts.push_back(StrokeText::format(stroke));
    }
    return texts;
}

// Either the card or its par may be absent. The failure is recorded and 0 returned, so the
// caller's comparison can go on without reading an empty value.
int parOfCard(const fs::path& course)
{
    std::string error;
    const std::optional<CourseCard> card = CourseFolder(course).readCard(error);
    EXPECT_TRUE(card && card->getPar()) << course << ": " << error;
    return card && card->getPar() ? *card->getPar() : 0;
}

TEST(BundledSolutions, PinEveryCourseOfTheRound)
{
    std::vector<std::string> pinned;
    for (const BundledSolution& solution : BundledSolution::pinned()) {
        pinned.push_back(solution.course);
    }
    // The lists are compared in order, so a course added to the round, dropped from it or moved
    // within it fails until the pins follow.
    EXPECT_EQ(pinned, BundledRound::courses(fs::path(MINIGOLF_SOURCE_DIR) / "courses"));
}

// The test below runs once for each solution in the two lists instantiated after it.
class BundledCourse : public testing::TestWithParam<BundledSolution> {};

// The fewest strokes, and the fair par that the course card holds.
TEST_P(BundledCourse, FindsItsPinnedFewestStrokesAndFairPar)
{
    const CommandRun run = solve({bundled(GetParam().course).string(), "--json"});
    ASSERT_EQ(run.status, kFound) << run.output << run.errors;
    // No progress bar when the output is not a terminal.
    EXPECT_EQ(run.errors, "");
    const nlohmann::json answer = nlohmann::json::parse(run.output);
    const std::vector<Stroke> strokes = strokesOf(answer);
    // The number reported and the list must agree; the list is then played, and last compared with
    // the pins.
    EXPECT_EQ(strokes.size(), answer.at("fewest").get<std::size_t>());
    expectHolesOut(bundled(GetParam().course) / "scene.txt", strokes);
    EXPECT_EQ(textsOf(strokes), std::vector<std::string>(GetParam().strokes.begin(), GetParam().strokes.end()));

    const std::vector<Stroke> fair = strokesOf(answer, "fairStrokes");
    ASSERT_TRUE(answer.at("fairPar").is_number()) << answer.at("fairPar");
    const int fairPar = answer.at("fairPar").get<int>();
    // A par a person can make, and a hole more than a lone stroke.
    EXPECT_GE(fairPar, 2);
    EXPECT_LE(fairPar, 5);
    // A fair par is the length of its own list of strokes.
    EXPECT_EQ(fair.size(), static_cast<std::size_t>(fairPar));
    expectHolesOut(bundled(GetParam().course) / "scene.txt", fair);
    EXPECT_EQ(textsOf(fair), std::vector<std::string>(GetParam().fairStrokes.begin(), GetParam().fairStrokes.end()));
    for (const nlohmann::json& stroke : answer.at("fairStrokes")) {
        // Each fair stroke must meet the forgiveness that the answer itself reports: with a
        // forgiveness of 6, a stroke with 5 working neighbours fails.
        EXPECT_GE(stroke.at("neighboursThatWork").get<int>(), answer.at("forgiveness").get<int>()) << stroke;
    }
    // Ties the card to the solver: a change to the scene that alters the fair par fails here until
    // the card says the same.
    EXPECT_EQ(parOfCard(bundled(GetParam().course)), fairPar);
}

INSTANTIATE_TEST_SUITE_P(Courses, BundledCourse, testing::ValuesIn(BundledSolution::pinned()),
                         [](const testing::TestParamInfo<BundledSolution>& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // and no duplicates, so course names have to keep to that.
                             return std::string(info.param.course);
                         });

// The same checks under a prefix of their own, so they can be run apart. PinEveryCourseOfTheRound
// compares just the pinned() list, not this one.
INSTANTIATE_TEST_SUITE_P(BackNine, BundledCourse, testing::ValuesIn(BundledSolution::backNine()),
                         [](const testing::TestParamInfo<BundledSolution>& info) {
                             return std::string(info.param.course);
                         });

class SolveCourse : public testing::Test {
protected:
    // There is one folder for each test, so a second call replaces the scene of the first.
    fs::path course(const std::string& scene) const
    {
        m_dir.write("scene.txt", scene);
        return m_dir.path();
    }

    TempDir m_dir;
};

TEST_F(SolveCourse, TellsThePlayerHowToMakeEachStroke)
{
    const CommandRun run = solve({course(PuttingGreen::scene()).string(), "--max-power", "2"});
    ASSERT_EQ(run.status, kFound) << run.output << run.errors;
    const std::string opening = "fewest strokes: 1\nstroke 1: ";
    // The answer must open the output, with nothing before it.
    ASSERT_EQ(run.output.rfind(opening, 0), 0u) << run.output;
    const std::size_t open = run.output.find(" (");
    const std::size_t close = run.output.find(") from (1.00, 0.07, 1.00), into the hole; ");
    ASSERT_NE(open, std::string::npos) << run.output;
    ASSERT_NE(close, std::string::npos) << run.output;
    // The stroke is the text between the opening and the first " (", and what stands in those
    // brackets must be the advice that StrokeText gives for that very stroke.
    const Stroke stroke = StrokeText::parse(run.output.substr(opening.size(), open - opening.size()));
    EXPECT_EQ(run.output.substr(open + 2, close - open - 2), StrokeText::howToMake(stroke));
    EXPECT_NE(run.output.find(" of 8 neighbours work\nfair par: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("; forgiveness "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nfewest strokes: searched "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nfair par: searched "), std::string::npos) << run.output;
    // The stroke parsed from the text is played, so the printed form has to be exact enough to
    // hole out.
    expectHolesOut(m_dir.path() / "scene.txt", {stroke});
}

TEST_F(SolveCourse, TheSameAnswerOnOneThreadAsOnAll)
{
    const fs::path green = course(PuttingGreen::scene());
    const CommandRun one = solve({green.string(), "--max-power", "2", "--threads", "1", "--json"});
    const CommandRun all = solve({green.string(), "--max-power", "2", "--json"});
    ASSERT_EQ(one.status, kFound) << one.errors;
    ASSERT_EQ(all.status, kFound) << all.errors;
    EXPECT_EQ(nlohmann::json::parse(one.output).at("strokes"), nlohmann::json::parse(all.output).at("strokes"));
    EXPECT_EQ(nlohmann::json::parse(one.output).at("fairStrokes"), nlohmann::json::parse(all.output).at("fairStrokes"));
    // Even the number of strokes tried for the fair par must not depend on the threads, so work
    // shared out among them may not be skipped or repeated.
    EXPECT_EQ(nlohmann::json::parse(one.output).at("fairSearch").at("strokesPlayed"),
              nlohmann::json::parse(all.output).at("fairSearch").at("strokesPlayed"));
}

TEST_F(SolveCourse, ShowsItsProgressOnATerminalAndClearsItAfterwards)
{
    const std::string shown = onTerminal({course(PuttingGreen::scene()).string(), "--max-power", "2"});
    const std::size_t bar = shown.find("solve: 1 stroke [");
    ASSERT_NE(bar, std::string::npos) << shown;
    EXPECT_NE(shown.find(" strokes/s, ", bar), std::string::npos) << shown;
    // The carriage return goes back to the start of the line and the escape sequence clears it, so
    // the answer takes the bar's place. The terminal turns each newline into a carriage return and
    // a newline. The search begins at the bar, which proves the order.
    EXPECT_NE(shown.find("\r\033[Kfewest strokes: 1\r\n", bar), std::string::npos) << shown;
}

// An island around the start, far from the cup: nothing goes in.
TEST_F(SolveCourse, NoWayInGivesParNullAndStatusOne)
{
    const fs::path island = course(TestCourse().green(0, 0, 2, 2, 0.02f).text());
    // The low limits on strokes and power keep a search that has to fail short.
    const CommandRun json = solve({island.string(), "--max-strokes", "2", "--max-power", "1", "--json"});
    EXPECT_EQ(json.status, kNotFound);
    const nlohmann::json answer = nlohmann::json::parse(json.output);
    EXPECT_TRUE(answer.at("fewest").is_null());
    EXPECT_EQ(answer.at("strokes"), nlohmann::json::array());
    // Tells that the search came to its limit of strokes and was not cut off by time.
    EXPECT_EQ(answer.at("search").at("end"), "max-strokes");
    EXPECT_TRUE(answer.at("fairPar").is_null());

    const CommandRun text = solve({island.string(), "--max-strokes", "2", "--max-power", "1"});
    EXPECT_EQ(text.status, kNotFound);
    EXPECT_EQ(text.output.rfind("fewest strokes: none found within 2 strokes\nfewest strokes: searched ", 0), 0u)
        << text.output;
}

TEST_F(SolveCourse, ATimeLimitThatCutsInIsSaid)
{
    // The limit is so small that the search is cut off before it finds a stroke, on a course that
    // the other tests solve.
    const CommandRun run = solve({course(PuttingGreen::scene()).string(), "--time-limit", "0.000001", "--json"});
    EXPECT_EQ(run.status, kNotFound);
    const nlohmann::json answer = nlohmann::json::parse(run.output);
    EXPECT_TRUE(answer.at("fewest").is_null());
    // The status is the same as when nothing goes in; this field tells the two apart.
    EXPECT_EQ(answer.at("search").at("end"), "time-limit");
}

TEST_F(SolveCourse, BadArgumentsAndCoursesAreRefused)
{
    const std::string green = course(PuttingGreen::scene()).string();
    m_dir.write("broken.txt", "3\n0 0 0\n1 0 0\n");
    const std::string broken = (m_dir.path() / "broken.txt").string();
    const std::string missing = (m_dir.path() / "missing").string();
    // The limits are tried from outside: a forgiveness of 9 is one more than the 8 neighbours a
    // stroke has. The last two cases have good arguments but a bad course, hence the other status.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {{}, kWrongArguments, "COURSE is required"},
        {{green, "--max-strokes", "0"}, kWrongArguments, "--max-strokes"},
        {{green, "--max-power", "0.1"}, kWrongArguments, "--max-power"},
        {{green, "--angle-step", "0"}, kWrongArguments, "--angle-step"},
        {{green, "--time-limit", "-1"}, kWrongArguments, "--time-limit"},
        {{green, "--forgiveness", "-1"}, kWrongArguments, "--forgiveness"},
        {{green, "--forgiveness", "9"}, kWrongArguments, "--forgiveness"},
        {{green, "--forgiveness", "six"}, kWrongArguments, "--forgiveness"},
        {{green, "--bogus"}, kWrongArguments, "--bogus"},
        {{missing}, kNotFound, missing + ": no such course folder or scene file\n"},
        {{broken}, kNotFound, broken + ":"},
    };
    for (const auto& c : cases) {
        const CommandRun run = solve(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // A refusal goes to the errors alone, so a reader of the output does not take it for an
        // answer.
        EXPECT_EQ(run.output, "");
    }
}

} // namespace
