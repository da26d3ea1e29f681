#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "app/shell/ReportLine.h"

namespace {

// The row through the middle of the ball, or -1 when no ball shows.
int ballRow(const Picture& picture)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.count({0, y, picture.width(), 1}, GreenGame::isBall) > 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return first < 0 ? -1 : (first + last) / 2;
}

// Where the green begins on a row, from the left.
int greenStart(const Picture& picture, int row)
{
    for (int x = 0; x < picture.width(); ++x) {
        if (GreenGame::isGreen(picture.at(x, row))) {
            return x;
        }
    }
    return picture.width();
}

std::vector<std::string> repeated(const std::string& key, int times)
{
    return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

// Turns the club from its starting 270 degrees to 255. A right drag turns the
// aim by one degree per pixel, down lowers it; the first movement only records
// where the drag starts.
void aimAt255Degrees(const GreenGame& game)
{
    game.drag(GameProcess::kRightButton, {{200, 100}, {200, 101}, {200, 116}});
}

// Raises the power by presses of "2", strikes, waits for the ball to vanish into
// the hole (a holed ball is no longer drawn) and returns the report of attempt.
std::string strikeIntoTheHole(GreenGame& game, int powerPresses, int attempt)
{
    std::vector<std::string> keys = repeated("2", powerPresses);
    keys.push_back("space");
    game.pressKeys(keys);
    game.waitUntilHoled();
    game.pressKeys({"r"});
    return game.waitForOutput("Attempt: " + std::to_string(attempt) + " ");
}

std::string congratulatedFirstStroke(int attempt)
{
    return "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: " + std::to_string(attempt) +
           " Strokes: 1 ";
}

TEST(Stroke, MovesTheBallAlongTheAimAndCounts)
{
    GreenGame game;
    game.startNewAttempt();
    const Picture before = game.settledPicture();
    const int row = ballRow(before);
    ASSERT_GE(row, 0) << "no ball in sight";
    const int edgeBefore = greenStart(before, row);

    game.pressKeys({"space"});

    // The untouched club sends the ball on in z at speed 0.4 until it rests below
    // 0.3, about 0.19 units. The camera keeps the rolling ball in the same place on
    // the screen, so the green's left edge (z = 0) moves left, some 17 pixels.
    constexpr int kEdgeShift = 10;
    game.waitForPicture([&](const Picture& p) { return greenStart(p, row) <= edgeBefore - kEdgeShift; },
                        "the ball rolling away from the green's left edge");
    game.pressKeys({"r"});
    const std::string output = game.waitForOutput("Attempt: 2 ");
    EXPECT_NE(output.find("Attempt: 2 Strokes: 1 "), std::string::npos) << output;
}

// Aim 255 degrees sends the ball at 75 degrees, from (1, 1) through the hole at
// (7, 23.5); power 1.6 gives the speed 3.2 that rolls it about 25.6 units, past
// the hole with enough speed to cross the capture circle in steps well below its size.
TEST(Round, ScriptedStrokeDropsTheBallInTheHole)
{
    GreenGame game;
    game.startNewAttempt();

    aimAt255Degrees(game);
    // A left drag adds 1/20 of power per pixel to the left, counted from the press.
    game.drag(GameProcess::kLeftButton, {{300, 300}, {280, 300}});
    const std::string output = strikeIntoTheHole(game, 8, 2);
    EXPECT_NE(output.find(congratulatedFirstStroke(2)), std::string::npos) << output;
    // 10 for the stroke and 40 for the two attempts, and a point a minute.
    EXPECT_TRUE(anyReportLine(2, 1, [&output](const std::string& line) {
        return output.find(line) != std::string::npos;
    })) << output;
}

// A level green at height 0, wider and longer than the way from the start to
// the hole, with no cup: a ball is holed only by coming within reach of the centre.
std::string levelGreen()
{
    return "4\n"
           "-1 0 -1\n"
           "-1 0 27\n"
           "10 0 27\n"
           "10 0 -1\n"
           "2\n"
           "0 2 3 0 0.6 0\n"
           "0 1 2 0 0.6 0\n";
}

// The ball resting on that green, its centre one radius above it.
constexpr const char* kRestingOnTheLevelGreen = "start 1.0 0.05 1.0\n"
                                                "radius 0.05\n"
                                                "velocity 0 0 0\n"
                                                "cornerA 0 0 0\n"
                                                "cornerB 1 0 0\n"
                                                "cornerC 0 0 1\n";

// Aim 255 degrees and power 2.55 send the ball over the hole centre at about 4
// units per unit of time, 0.2 per frame: the frame that captures it must not
// also step it, or it would leave the capture distance of 0.12 and the report
// would not see it holed.
TEST(Round, FastRollIntoTheHoleIsCongratulated)
{
    GreenGame game;
    game.writeFile("scene.txt", levelGreen());
    game.writeFile("input.txt", kRestingOnTheLevelGreen);
    // Not a new attempt first: a reset would put the ball at the reset height,
    // 0.02 above this green.
    game.start();
    game.waitForWindow();
    game.waitForStillPicture(
        GameProcess::kStillFrames, [](const Picture& p) { return GreenGame::ballPixels(p) > 0; },
        "the opening flight over");

    aimAt255Degrees(game);
    // From the starting power 0.2, each "2" adds 0.05.
    const std::string output = strikeIntoTheHole(game, 47, 1);
    EXPECT_NE(output.find(congratulatedFirstStroke(1)), std::string::npos) << output;
}

TEST(Fall, BallOffTheEdgeResetsTheCourse)
{
    GreenGame game;
    game.startNewAttempt();
    const Picture newAttempt = game.settledPicture();

    // Aim 0 degrees strikes towards -x: the green's edge is 1.5 away, and power
    // 0.5 rolls the ball about 2.5.
    std::vector<std::string> keys = repeated("4", 9);
    const std::vector<std::string> power = repeated("2", 6);
    keys.insert(keys.end(), power.begin(), power.end());
    game.pressKeys(keys);
    // The turned club shows until the stroke, so the new attempt's picture can
    // come back only through the reset after the fall.
    game.waitForPicture([&](const Picture& p) { return p != newAttempt; }, "the club turned");
    game.pressKeys({"space"});
    game.waitForPicture([&](const Picture& p) { return p == newAttempt; }, "the course reset after the fall");

    game.pressKeys({"r"});
    const std::string output = game.waitForOutput("Attempt: 2 ");
    EXPECT_EQ(output.find("CONGRATULATIONS"), std::string::npos) << output;
    EXPECT_NE(output.find("Attempt: 2 Strokes: 1 "), std::string::npos) << output;
}

} // namespace
