#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"

namespace fs = std::filesystem;

namespace {

// Two courses beside the game's folder, both the putting green: the first with
// par 2 and a guide of its own, the second without a course card.
struct TwoGreens {
    fs::path first;
    fs::path second;
};

TwoGreens makeGreens(const GameProcess& game)
{
    TwoGreens greens{game.scratch() / "first", game.scratch() / "second"};
    for (const fs::path& folder : {greens.first, greens.second}) {
        fs::copy(game.courseCopy(), folder, fs::copy_options::recursive);
    }
    std::ofstream(greens.first / "course.txt") << "par 2\n";
    std::ofstream(greens.first / "userguide.txt") << "The first green.\n";
    std::ofstream(greens.second / "userguide.txt") << "The second green.\n";
    return greens;
}

std::size_t after(const std::string& text, const std::string& part, std::size_t from)
{
    const std::size_t at = text.find(part, from);
    EXPECT_NE(at, std::string::npos) << "\"" << part << "\" missing after " << from << " in\n" << text;
    return at == std::string::npos ? from : at + part.size();
}

TEST(Round, TwoCoursesPlayedInTurnEndWithTheScorecard)
{
    GreenGame game;
    const TwoGreens greens = makeGreens(game);
    const fs::path csv = game.scratch() / "card.csv";
    game.startNewAttempt({"--round", greens.first.string(), greens.second.string(), "--scorecard", csv.string()});
    game.strikeIntoTheCup();
    // The report as always, then the next course with its own guide.
    game.pressKeys({"r"});
    game.waitForOutput("The second green.");

    // An attempt given up: a new attempt on the same course.
    game.pressKeys({"space", "r"});
    game.waitForOutput("Attempt: 1 Strokes: 1 ");
    game.strikeIntoTheCup();
    // The round ends on the key's press: its release may find the window gone.
    try {
        game.pressKeys({"r"});
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.errors(), "");

    const std::string output = game.output();
    std::size_t at = after(output, "The first green.\n", 0);
    at = after(output, "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: 2 Strokes: 1 ", at);
    at = after(output, "The second green.\n", at);
    at = after(output, "Attempt: 1 Strokes: 1 ", at);
    at = after(output, "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: 2 Strokes: 1 ", at);
    const std::string scorecard = "Scorecard\n"
                                  "Course   Par  Strokes     To par\n"
                                  "first      2        1         -1\n"
                                  "second     -        2          -\n"
                                  "Total      2        3         -1\n";
    after(output, scorecard, at);
    EXPECT_EQ(output.substr(output.size() - std::min(output.size(), scorecard.size())), scorecard);
    EXPECT_EQ(readFile(csv), "course,par,strokes,to_par,holed\n"
                             "first,2,1,-1,yes\n"
                             "second,,2,,yes\n"
                             "Total,2,3,-1,\n");
}

// A window closed on the first course: the scorecard shows it unfinished.
// Strikes once the opening flight is over and waits until the window shows
// the stroke begun, so that the game has counted it.
void strikeAfterTheFlight(GreenGame& game, const std::vector<std::string>& arguments)
{
    const Picture still = game.startAfterFlight(arguments);
    game.pressKeys({"space"});
    game.waitForPicture([&still](const Picture& p) { return p != still; }, "the stroke begun");
}

TEST(Round, ClosedHalfwayShowsTheScorecardSoFar)
{
    GreenGame game;
    const TwoGreens greens = makeGreens(game);
    strikeAfterTheFlight(game, {"--round", greens.first.string(), greens.second.string()});
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    const std::string output = game.output();
    EXPECT_NE(output.find("Scorecard\n"
                          "Course   Par  Strokes     To par\n"
                          "first      2        1  not holed\n"
                          "Total      2        1          -\n"),
              std::string::npos)
        << output;
}

// A hole in one, then space pressed twice on the holed ball: the report counts
// every press, as always, and the scorecard the one stroke that holed it.
TEST(Round, StrokesOnAHoledBallStayOffTheScorecard)
{
    GreenGame game;
    const TwoGreens greens = makeGreens(game);
    const fs::path csv = game.scratch() / "card.csv";
    game.startNewAttempt({"--round", greens.first.string(), "--scorecard", csv.string()});
    game.strikeIntoTheCup();
    game.pressKeys({"space", "space"});
    try {
        game.pressKeys({"r"});
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    const std::string output = game.output();
    std::size_t at = after(output, "You've completed the course!\nAttempt: 2 Strokes: 3 ", 0);
    after(output, "first      2        1         -1\n", at);
    EXPECT_EQ(readFile(csv), "course,par,strokes,to_par,holed\n"
                             "first,2,1,-1,yes\n"
                             "Total,2,1,-1,\n");
}

// With a paced frame loop the pacer's timer may be due just as the window
// goes: closing still ends the round with its scorecard, as without the timer.
class ClosedPaced : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ClosedPaced, EndsTheRoundWithItsScorecard)
{
    GreenGame game;
    const TwoGreens greens = makeGreens(game);
    const fs::path csv = game.scratch() / "card.csv";
    std::vector<std::string> arguments = GetParam();
    arguments.insert(arguments.end(), {"--round", greens.first.string(), "--scorecard", csv.string()});
    strikeAfterTheFlight(game, arguments);
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.errors(), "");
    EXPECT_NE(game.output().find("first      2        1  not holed\n"), std::string::npos) << game.output();
    EXPECT_EQ(readFile(csv), "course,par,strokes,to_par,holed\n"
                             "first,2,1,,no\n"
                             "Total,2,1,,\n");
}

INSTANTIATE_TEST_SUITE_P(Options, ClosedPaced,
                         testing::Values(std::vector<std::string>{"--fps", "1000"},
                                         std::vector<std::string>{"--assist"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                             return info.param.front() == "--assist" ? "Assist" : "ThousandFramesASecond";
                         });

} // namespace
