#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"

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

    // A right drag turns the aim by one degree per pixel, down lowers it; the
    // first movement only records where the drag starts.
    game.drag(GameProcess::kRightButton, {{200, 100}, {200, 101}, {200, 116}});
    // A left drag adds 1/20 of power per pixel to the left, counted from the press.
    game.drag(GameProcess::kLeftButton, {{300, 300}, {280, 300}});
    std::vector<std::string> keys = repeated("2", 8);
    keys.push_back("space");
    game.pressKeys(keys);

    // A ball in the hole is no longer drawn.
    game.waitForPicture([](const Picture& p) { return GreenGame::ballPixels(p) == 0; },
                        "the ball gone into the hole");
    game.pressKeys({"r"});
    const std::string output = game.waitForOutput("Attempt: 2 ");
    const std::string expected =
        "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: 2 Strokes: 1 ";
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    EXPECT_NE(output.find(" Score: 50\n"), std::string::npos) << output;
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
