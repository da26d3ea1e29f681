/*
 * Runs the real game in its player's window and judges it by screenshots, printed output and exit
 * code. Each test starts a GreenGame, waits for the opening flight, sends keys or drags and then
 * waits for a picture or a line of output before it looks. The helpers at the top turn the
 * layout's boxes into picture areas and count pixels by colour. Waiting between keys is part of
 * the checks, since a key sent too early would meet a window that is not ready for it.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "app/PlayerTexts.h"
#include "app/overlay/TextLayout.h"
#include "app/player/PowerMeter.h"
#include "club/Club.h"

namespace fs = std::filesystem;

using PlayerTexts::kWindowSide;
using PlayerTexts::readOutLine;
using PlayerTexts::sameTextIn;

namespace {

// The player's window's texts' colours as bytes.
constexpr Rgb kMeterFill{255, 191, 0};
constexpr Rgb kMessageColour{255, 217, 76};
constexpr Rgb kFlagColour{255, 77, 179};
constexpr const char* kFellOff = "Fell off: back to the tee";

// Layout boxes count from the bottom of the window and pictures from the top. In a window 720
// high, a box with bottom 10 and height 20 has its top at 30 and so covers picture rows 690 to
// 709.
PixelArea areaOf(const TextBox& box, int windowHeight)
{
    return {box.left, windowHeight - box.top(), box.width, box.height};
}

TextBox meterBox()
{
    // Laid out without any text, so this holds only as long as the meter's place does not depend
    // on the blocks.
    return TextLayout(kWindowSide, kWindowSide, {}, {}, {}).meter();
}

TextBox messageBox(const std::string& message)
{
    return TextLayout(kWindowSide, kWindowSide, {}, TextLayout::Block::of({message}), {}).message().box;
}

// Compares pixel by pixel without tolerance, so both pictures must be taken while nothing moves in
// the area.
bool sameIn(const Picture& a, const Picture& b, const PixelArea& area)
{
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (a.at(x, y) != b.at(x, y)) {
                return false;
            }
        }
    }
    return true;
}

int messagePixels(const Picture& picture, const PixelArea& area)
{
    return picture.count(area, [](const Rgb& pixel) { return resembles(pixel, kMessageColour); });
}

// The widest run of the meter's fill along its middle row.
int meterFill(const Picture& picture)
{
    const TextBox box = meterBox();
    // The middle of the box, turned from a height above the bottom into a picture row; the 1 is
    // there because rows count from 0.
    const int row = picture.height() - (box.bottom + box.height / 2) - 1;
    int filled = 0;
    for (int x = box.left; x < box.right(); ++x) {
        // Adds up every pixel of the fill's colour across the box, wherever it lies on the row.
        filled += resembles(picture.at(x, row), kMeterFill) ? 1 : 0;
    }
    return filled;
}

// This key can end the game, so an error from pressKeys() is dropped. A caller that expects the
// end has to check it with waitForExit().
void pressEscape(GameProcess& game)
{
    try {
        game.pressKeys({"Escape"});
    } catch (const std::runtime_error&) {
    }
}

// Drops errors as pressEscape() does: a yes to the question ends the game.
void pressYes(GameProcess& game)
{
    try {
        game.pressKeys({"y"});
    } catch (const std::runtime_error&) {
    }
}

std::vector<std::string> presses(const std::string& key, int count)
{
    return std::vector<std::string>(static_cast<std::size_t>(count), key);
}

TEST(PlayerWindow, TheMetersFillFollowsThePower)
{
    GreenGame game;
    game.startAfterFlight({"--player"});
    // The steps are totals from the start and the keys add up in one game: 20 presses reach 20,
    // and 40 more reach 60.
    for (const int steps : {0, 20, 60}) {
        if (steps > 0) {
            game.pressKeys(presses("2", 20 * (steps == 20 ? 1 : 2)));
        }
        const double power = Club::kStartPower + steps * Club::kPowerStep;
        const int expected = PowerMeter::fillWidth(meterBox(), power);
        // Waits for the right fill, with a pixel of slack for rounding, because the window may
        // still show the power before the last key.
        const Picture picture = game.waitForPicture(
            [expected](const Picture& p) { return std::abs(meterFill(p) - expected) <= 1; }, "the meter's fill");
        EXPECT_NEAR(meterFill(picture), expected, 1) << power;
    }
}

// From the start aim 0 drives the ball towards -x, off the green's near edge.
TEST(PlayerWindow, AFallSaysSoUntilTheNextAction)
{
    GreenGame game;
    game.startAfterFlight({"--player"});
    game.pressKeys(presses("4", 9));
    game.pressKeys(presses("2", 10));
    game.pressKeys({"space"});
    const PixelArea message = areaOf(messageBox(kFellOff), kWindowSide);
    // More than 100 pixels of the message's colour count as a message on show; a few chance
    // matches in the scene do not.
    const auto shown = [&message](const Picture& p) { return messagePixels(p, message) > 100; };
    const Picture fell = game.waitForPicture(shown, "the fall's message");
    // Equal counts in the whole picture and in the box mean that no pixel of the message's colour
    // lies outside it.
    EXPECT_EQ(messagePixels(fell, fell.whole()), messagePixels(fell, message)) << "the message in its box";
    game.pressKeys({"2"});
    game.waitForPicture([&shown](const Picture& p) { return !shown(p); }, "the message gone on the next key");
}

// The key table and a message leave the read-out and the meter as they were.
TEST(PlayerWindow, TheKeyTableAndAMessageCoverNoOtherText)
{
    GreenGame game;
    const Picture plain = game.startAfterFlight({"--player"});
    game.pressKeys({"h"});
    const Picture table = game.settledPicture();
    ASSERT_NE(table, plain);
    // The read-out loses its last line, "h: keys", while the table shows.
    for (int line = 0; line < 6; ++line) {
        EXPECT_TRUE(sameTextIn(plain, table, readOutLine(line))) << "read-out line " << line;
    }
    EXPECT_TRUE(sameIn(plain, table, areaOf(meterBox(), kWindowSide)));
    game.pressKeys({"p"});
    const Picture paused = game.settledPicture();
    // Without this a pause that drew nothing would pass the comparisons below.
    ASSERT_NE(paused, table);
    for (int line = 0; line < 6; ++line) {
        EXPECT_TRUE(sameTextIn(table, paused, readOutLine(line))) << "read-out line " << line;
    }
    EXPECT_TRUE(sameIn(table, paused, areaOf(meterBox(), kWindowSide)));
    const PixelArea message = areaOf(messageBox("Paused: p to play on"), kWindowSide);
    EXPECT_GT(messagePixels(paused, message), 100);
    for (int y = 0; y < paused.height(); ++y) {
        for (int x = 0; x < paused.width(); ++x) {
            const bool inside = x >= message.left && x < message.left + message.width && y >= message.top &&
                                y < message.top + message.height;
            EXPECT_TRUE(inside || !resembles(paused.at(x, y), kMessageColour)) << x << "," << y;
        }
    }
    game.pressKeys({"p"});
    // Exact equality with the picture before the pause: the message is gone and nothing else has
    // moved.
    EXPECT_EQ(game.settledPicture(), table);
}

TEST(PlayerWindow, EscapeAsksBeforeTheRoundEnds)
{
    GreenGame game;
    // The same course twice makes a round of two, so Escape comes while the round is still going.
    const Picture before =
        game.startAfterFlight({"--player", "--round", game.courseCopy().string(), game.courseCopy().string()});
    game.pressKeys({"Escape"});
    const Picture asking = game.settledPicture();
    EXPECT_TRUE(game.running());
    EXPECT_NE(asking, before) << "the question in the window";
    game.pressKeys({"n"});
    // Answering no must bring back the very picture from before the question.
    EXPECT_EQ(game.settledPicture(), before);
    EXPECT_TRUE(game.running());
    game.pressKeys({"Escape"});
    // Lets the question appear before it is answered.
    game.settledPicture();
    pressYes(game);
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_NE(game.output().find("Scorecard"), std::string::npos) << game.output();
}

TEST(PlayerWindow, TheCupHasAFlagSeenFromTheTee)
{
    GreenGame game;
    const Picture start = game.startAfterFlight({"--player"});
    // Wants a fair number of pixels, so a few stray ones of the flag's colour are not taken for a
    // flag.
    EXPECT_GT(start.count(start.whole(), [](const Rgb& p) { return resembles(p, kFlagColour); }), 20);
}

// A second drag starts from where it is pressed: a press far from where the
// first ended changes nothing.
TEST(PlayerWindow, ADragChangesThePowerByItsOwnMovementOnly)
{
    GreenGame game;
    game.startAfterFlight({"--player"});
    // Twenty pixels to the left add 1.0 to the power, as the last check of this test shows, which
    // makes 0.05 for each pixel.
    game.drag(GameProcess::kLeftButton, {{300, 300}, {280, 300}});
    const Picture first = game.settledPicture();
    // Pressed 180 pixels from where the first drag ended and moved one pixel down. Measured from
    // the old end, that jump would change the power; measured from its own press, it changes
    // nothing.
    game.drag(GameProcess::kLeftButton, {{100, 300}, {100, 301}});
    EXPECT_EQ(game.settledPicture(), first);
    EXPECT_NEAR(meterFill(first), PowerMeter::fillWidth(meterBox(), Club::kStartPower + 1.0), 1);
}

// The holed ball's strokes and the power it was struck with stay in the
// read-out, through the report of the round's last course.
TEST(PlayerWindow, TheReadOutKeepsTheStrokesAndThePowerStruck)
{
    GreenGame game;
    game.startAfterFlight({"--player", "--round", game.courseCopy().string()});
    game.aimIntoTheCup();
    const Picture aimed = game.settledPicture();
    game.pressKeys({"space"});
    const Picture holed = game.waitUntilHoled();
    const PixelArea power = readOutLine(4);
    EXPECT_TRUE(sameTextIn(aimed, holed, power)) << "the power struck";
    game.pressKeys({"r"});
    game.waitForOutput("Attempt: 1 Strokes: 1 ");
    const Picture card = game.settledPicture();
    EXPECT_TRUE(sameTextIn(holed, card, readOutLine(2))) << "Strokes 1";
    EXPECT_TRUE(sameTextIn(aimed, card, power));
    // With the last course reported the round is over, so Escape ends the game without a question
    // to answer.
    pressEscape(game);
    EXPECT_EQ(game.waitForExit(), 0);
}

TEST(PlayerWindow, ALaunchWithoutAStrokeWritesNoRoundFile)
{
    GreenGame game;
    game.startAfterFlight({"--player"});
    pressEscape(game);
    game.settledPicture();
    pressYes(game);
    EXPECT_EQ(game.waitForExit(), 0);
    const fs::path data = game.scratch() / "data" / "minigolf";
    // The folder may not exist at all, and a directory_iterator on a missing folder throws, so
    // exists() has to come first. The file best.json is not a round and does not count.
    const bool anyRound =
        fs::exists(data) &&
        std::any_of(fs::directory_iterator(data), fs::directory_iterator(), [](const fs::directory_entry& entry) {
            return entry.path().extension() == ".json" && entry.path().filename() != "best.json";
        });
    EXPECT_FALSE(anyRound) << data;
}

// "g" gives the first course up (par 2: it scores 5) and the round goes on;
// the recording holds it and plays back as the round was played.
TEST(PlayerWindow, AHoleGivenUpScoresParPlusThreeAndPlaysBack)
{
    GreenGame game;
    game.writeFile("course.txt", "par 2\n");
    const fs::path second = game.scratch() / "second";
    fs::copy(game.courseCopy(), second, fs::copy_options::recursive);
    // Takes the par out of the copy, so that only the first course has par 2.
    fs::remove(second / "course.txt");
    const fs::path file = game.scratch() / "round.json";
    const std::vector<std::string> round = {"--round", game.courseCopy().string(), second.string()};
    std::vector<std::string> arguments = {"--player", "--record", file.string()};
    arguments.insert(arguments.end(), round.begin(), round.end());
    game.startAfterFlight(arguments);
    // One stroke before giving up: the output then reports 1 stroke, while the scorecard has par 2
    // + 3 = 5.
    game.pressKeys({"space"});
    game.waitForStillPicture(GameProcess::kStillFrames, GreenGame::ballPixels, "the ball at rest");
    game.pressKeys({"g"});
    game.waitForOutput("Attempt: 1 Strokes: 1 ");
    game.waitForStillPicture(GameProcess::kStillFrames, GreenGame::ballPixels, "the second course after its flight");
    game.strikeIntoTheCup();
    game.pressKeys({"r"});
    // The second course reports the same words as the first. Searching from one character past the
    // first match keeps that one from being found again.
    game.waitForOutput("Attempt: 1 Strokes: 1 ", game.output().find("Attempt: 1 Strokes: 1 ") + 1);
    game.settledPicture();
    pressEscape(game);
    ASSERT_EQ(game.waitForExit(), 0);
    // Cuts off what was printed before the scorecard, so the marks below must come from the card
    // itself.
    const std::string card = game.output().substr(game.output().find("Scorecard"));
    EXPECT_NE(card.find("+3*"), std::string::npos) << card;
    EXPECT_NE(card.find("* given up: par + 3"), std::string::npos) << card;

    GreenGame replay;
    std::vector<std::string> replayArguments = {"--replay", file.string()};
    // The replay is given the same folders in the same order as the recorded round.
    replayArguments.insert(replayArguments.end(), round.begin(), round.end());
    replay.start(replayArguments);
    replay.waitForWindow();
    const std::string output = replay.waitForOutput("Replay of");
    // Two strokes were recorded, the one before giving up and the one into the cup, and both must
    // end where they did.
    EXPECT_NE(output.find("2 of 2 strokes played, 2 ended as recorded"), std::string::npos) << output;
    EXPECT_EQ(replay.errors(), "");
    replay.closeWindow();
    EXPECT_EQ(replay.waitForExit(), 0);
    EXPECT_NE(replay.output().find("+3*"), std::string::npos) << replay.output();
}

// Ball pixels in the view towards the cup at power 1.5, with the club at the
// start's aim, and turned by "6" to where it stands between the eye and the ball.
double ballSeenThroughTheClub(const std::vector<std::string>& arguments)
{
    std::vector<int> pixels;
    for (const int turns : {0, 1}) {
        // A new game for each view, so that the second starts from the same aim and power as the
        // first.
        GreenGame game;
        game.startAfterFlight(arguments);
        std::vector<std::string> keys = presses("6", turns);
        const std::vector<std::string> power = presses("2", 26);
        keys.insert(keys.end(), power.begin(), power.end());
        keys.push_back("b");
        game.pressKeys(keys);
        pixels.push_back(GreenGame::ballPixels(game.settledPicture()));
    }
    // Makes sure the ball is in view before its count is divided by. ASSERT cannot stand here, as
    // it needs a function that returns void.
    EXPECT_GT(pixels[0], 20) << "the ball with the club beside it";
    // The share of the ball still seen with the club in front: 100 pixels beside the club and 50
    // behind it give 0.5. The cast keeps the division from being one of integers.
    return static_cast<double>(pixels[1]) / pixels[0];
}

// The plain game's club hides half the ball in that view; the player's,
// drawn see-through, far less.
TEST(PlayerWindow, TheClubLeavesTheBallInSight)
{
    // The two bounds leave a gap between 0.6 and 0.7, so the two ways of drawing the club have to
    // differ clearly.
    EXPECT_LT(ballSeenThroughTheClub({"--camera-keys"}), 0.6);
    EXPECT_GT(ballSeenThroughTheClub({"--player"}), 0.7);
}

} // namespace
