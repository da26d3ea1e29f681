#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GreenGame.h"
#include "app/PlayerTexts.h"
#include "app/player/PlayerMode.h"
#include "app/round/Scorecard.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using PlayerTexts::kWindowSide;

// The read-out's line that names whose turn it is, beneath the course's name.
constexpr int kTurnLine = 1;
constexpr const char* kAnnsReport = "Attempt: 1 Strokes: 1 ";

bool isWhite(const Rgb& pixel)
{
    return resembles(pixel, Rgb{255, 255, 255});
}

// The game ends on the key's press: its release may find the window gone.
void pressLastKey(GameProcess& game, const std::string& key)
{
    try {
        game.pressKeys({key});
    } catch (const std::runtime_error&) {
    }
}

Picture ballAtTheTee(GameProcess& game, const std::string& what)
{
    return game.waitForStillPicture(GameProcess::kStillFrames, GreenGame::ballPixels, what);
}

// Ann holes in one; the ball comes back to the tee for Bob, who turns the club
// off the line (3 presses of "6"), strikes and, the ball at rest, gives up.
// Returns the view of Bob's turn at the tee.
Picture playAnnThenBob(GreenGame& game)
{
    game.strikeIntoTheCup();
    game.pressKeys({"r"});
    game.waitForOutput(kAnnsReport);
    const Picture bobsTurn = ballAtTheTee(game, "the ball back at the tee for Bob");
    game.pressKeys({"6", "6", "6", "space"});
    game.waitForPicture([&](const Picture& p) { return p != bobsTurn; }, "Bob's stroke under way");
    ballAtTheTee(game, "Bob's ball at rest");
    game.pressKeys({"g"});
    game.waitForOutput(kAnnsReport, game.output().find(kAnnsReport) + 1);
    return bobsTurn;
}

// The card the round leaves: Ann in one, Bob's pick-up of par 2.
Scorecard expectedCard(const std::string& course)
{
    Scorecard card({"Ann", "Bob"});
    card.add({course, 2, 1, true}, 0);
    card.add({course, 2, 5, false, true}, 1);
    card.setLeaders({0});
    return card;
}

// The columns of the window's middle band (below the read-out, above the
// message) that hold white text: the scorecard's panel.
std::pair<int, int> panelColumns(const Picture& picture)
{
    const PixelArea band{0, kWindowSide / 3, kWindowSide, kWindowSide / 3};
    int left = kWindowSide;
    int right = -1;
    for (int y = band.top; y < band.top + band.height; ++y) {
        for (int x = 0; x < kWindowSide; ++x) {
            if (isWhite(picture.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// Two players on the putting green (par 2), as a round of one course: the
// scorecard in the window is as wide as the card with a column each, and the
// one printed names both and the winner. The recording holds both players'
// strokes, and plays back to the same card.
TEST(Turns, TwoPlayersRoundHasAColumnEachNamesTheWinnerAndPlaysBack)
{
    GreenGame game;
    game.writeFile("course.txt", "par 2\n");
    const fs::path file = game.scratch() / "round.json";
    game.startAfterFlight({"--players", "Ann,Bob", "--record", file.string()});
    playAnnThenBob(game);
    const Picture card = game.waitForStillPicture(
        GameProcess::kStillFrames, [](const Picture& p) { return panelColumns(p).second >= 0; },
        "the scorecard in the window");
    const std::string course = game.courseCopy().filename().string();
    const TextBox expected = TextLayout(kWindowSide, kWindowSide, {}, {},
                                        TextLayout::Block::of(PlayerMode::scorecardLines(expectedCard(course))))
                                 .panel()
                                 .box;
    const auto [left, right] = panelColumns(card);
    EXPECT_GE(left, expected.left);
    EXPECT_LT(right, expected.right());
    EXPECT_GT(right - left, expected.width * 3 / 4) << "the panel's text spans the card's width";
    EXPECT_TRUE(game.running()) << "the card stays until Escape";
    pressLastKey(game, "Escape");
    ASSERT_EQ(game.waitForExit(), 0) << game.errors();
    const std::string printed = game.output().substr(game.output().find("Scorecard"));
    std::ostringstream table;
    expectedCard(course).writeTable(table);
    EXPECT_EQ(printed.substr(0, table.str().size()), table.str()) << printed;
    EXPECT_NE(printed.find("Winner: Ann, 1 stroke\n"), std::string::npos) << printed;

    // Bests are each player's own: Ann's hole in one, and her round; Bob gave up.
    const nlohmann::json best = nlohmann::json::parse(readFile(game.scratch() / "data" / "minigolf" / "best.json"));
    for (const char* kind : {"courses", "rounds"}) {
        ASSERT_EQ(best[kind].size(), 1u) << best.dump();
        const std::string key = best[kind].begin().key();
        EXPECT_EQ(key.substr(key.size() - 4), "@Ann") << key;
        EXPECT_EQ(best[kind].begin().value(), 1);
    }

    const nlohmann::json recorded = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(recorded["version"], 2);
    EXPECT_EQ(recorded["players"], nlohmann::json::array({"Ann", "Bob"}));
    ASSERT_EQ(recorded["courses"][0]["strokes"].size(), 2u);
    EXPECT_EQ(recorded["courses"][0]["strokes"][1]["player"], 1);

    // The players come from the recording, and the course of the working directory is the round.
    GreenGame replay;
    replay.writeFile("course.txt", "par 2\n");
    replay.start({"--replay", file.string()});
    replay.waitForWindow();
    const std::string output = replay.waitForOutput("Replay of");
    EXPECT_NE(output.find("2 of 2 strokes played, 2 ended as recorded"), std::string::npos) << output;
    replay.closeWindow();
    EXPECT_EQ(replay.waitForExit(), 0) << replay.errors();
    EXPECT_NE(replay.output().find("Winner: Ann, 1 stroke"), std::string::npos) << replay.output();
}

// The read-out names the player to play: Ann first; once she has holed, Bob,
// written as a game that Bob begins writes it.
TEST(Turns, TheReadOutNamesWhoseTurnItIs)
{
    GreenGame annFirst;
    const Picture annToPlay = annFirst.startAfterFlight({"--players", "Ann,Bob"});
    GreenGame bobFirst;
    const Picture bobToPlay = bobFirst.startAfterFlight({"--players", "Bob,Ann"});
    const PixelArea turnLine = PlayerTexts::readOutLine(kTurnLine);
    ASSERT_GT(annToPlay.count(turnLine, isWhite), 50) << "a line of text";
    EXPECT_FALSE(PlayerTexts::sameTextIn(annToPlay, bobToPlay, turnLine));
    EXPECT_TRUE(PlayerTexts::sameTextIn(annToPlay, bobToPlay, PlayerTexts::readOutLine(kTurnLine - 1)));

    annFirst.strikeIntoTheCup();
    annFirst.pressKeys({"r"});
    annFirst.waitForOutput(kAnnsReport);
    const Picture bobsTurn = ballAtTheTee(annFirst, "the ball back at the tee for Bob");
    EXPECT_TRUE(PlayerTexts::sameTextIn(bobsTurn, bobToPlay, turnLine));
    EXPECT_GT(GreenGame::ballPixels(bobsTurn), 0);
}

// Names that will not do end the game before its window opens.
TEST(Turns, NamesThatWillNotDoEndTheGameWithOneLine)
{
    GreenGame game;
    game.start({"--players", "Ann"});
    EXPECT_EQ(game.waitForExit(), 1);
    EXPECT_EQ(game.errors(), "--players: 2 to 4 names, not 1\n");
}

} // namespace
