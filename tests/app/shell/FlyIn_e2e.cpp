#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "geometry/Triple.h"
#include "play/CourseRules.h"
#include "support/PuttingGreen.h"

namespace {

// The ball starts 3 in front of the hole, so that the flight ends looking over
// the ball at the cup.
const Triple kBall(4.0f, 0.07f, 23.5f);
const Triple kHole = CourseRules::kDefaultHoleCenter;
const char* const kStartSettings = "start 4 0.07 23.5 radius 0.05 velocity 0 0 0 a 0 0 0 b 1 0 0 c 0 0 1";

// The flight ends with the eye about 2.6 behind the ball in x and 2 above the
// ground, level with it in z, looking at it; the scene is drawn 0.5 lower.
const Triple kEye(kBall.getX() - 2.6f, 2.0f, kBall.getZ());
const Triple kSceneShift(0.0f, -0.5f, 0.0f);
const Triple kUp(0.0f, 1.0f, 0.0f);
constexpr double kHalfFieldOfView = 22.5 * 3.14159265358979 / 180.0;
constexpr int kHalfWindow = 200;

struct ScreenPoint {
    int x;
    int y;
};

// Where the camera puts a world point in the window, as the program's
// perspective (45 degrees, aspect 1) shows it.
ScreenPoint project(const Triple& world)
{
    const Triple forward = (kBall - kEye).normalize();
    const Triple side = forward.cross(kUp).normalize();
    const Triple up = side.cross(forward);
    const Triple offset = world + kSceneShift - kEye;
    const double depth = offset.dot(forward);
    const double scale = kHalfWindow / std::tan(kHalfFieldOfView) / depth;
    return {kHalfWindow + static_cast<int>(std::lround(offset.dot(side) * scale)),
            kHalfWindow - static_cast<int>(std::lround(offset.dot(up) * scale))};
}

PixelArea around(const ScreenPoint& point, int left, int up, int right, int down)
{
    return {point.x - left, point.y - up, left + right + 1, up + down + 1};
}

bool isBlack(const Rgb& pixel)
{
    return pixel == Rgb{0, 0, 0};
}

// The club's head is drawn in greys from 0.3 to 0.9.
bool isGrey(const Rgb& pixel)
{
    constexpr int kDarkest = 60;
    constexpr int kLightest = 240;
    constexpr int kTint = 8;
    return pixel[0] > kDarkest && pixel[0] < kLightest && std::abs(pixel[0] - pixel[1]) < kTint &&
           std::abs(pixel[1] - pixel[2]) < kTint;
}

TEST(FlyIn, EndsShowingBallClubAndHoleWhereTheCameraSeesThem)
{
    GreenGame game;
    game.writeFile("input.txt", kStartSettings);
    game.start();
    game.waitForWindow();

    const Picture picture = game.waitForStillPicture(
        GameProcess::kStillFrames, [](const Picture& p) { return p.count(p.whole(), GreenGame::isBall) > 0; },
        "the camera at rest behind the ball");

    const PixelArea whole = picture.whole();

    // The ball, 7 pixels in radius, at the point looked at, drawn 0.5 lower.
    const PixelArea ball = around(project(kBall), 15, 15, 15, 15);
    EXPECT_GE(picture.count(ball, GreenGame::isBall), 100);
    EXPECT_EQ(picture.count(ball, GreenGame::isBall), picture.count(whole, GreenGame::isBall));

    // The hole's black disk, seen flat, in the cup's floor beyond the ball.
    const ScreenPoint hole = project(kHole);
    EXPECT_GE(picture.count(around(hole, 12, 6, 12, 6), isBlack), 60);
    EXPECT_GE(picture.count(around(hole, 40, 20, 40, 20), GreenGame::isCupFloor), 1000);

    // The club's head lies 0.2 to the ball's left (-z), 0.108 above its centre,
    // pointing along the aim; the blue shaft rises from it.
    const ScreenPoint head = project(kBall + Triple(0.0f, 0.108f, -0.2f));
    const PixelArea clubHead = around(head, 15, 70, 25, 10);
    EXPECT_GE(picture.count(clubHead, isGrey), 200);
    EXPECT_EQ(picture.count(clubHead, isGrey), picture.count(whole, isGrey));
    const PixelArea shaft = around(head, 20, 110, 80, 10);
    EXPECT_GE(picture.count(shaft, GreenGame::isShaft), 1000);
    EXPECT_EQ(picture.count(shaft, GreenGame::isShaft), picture.count(whole, GreenGame::isShaft));
}

// A course whose frames are slow to draw: the putting green above many large
// grey layers, each drawn over the one before, that fill most of every view of
// the flight. Its flight of some 850 frames takes minutes.
std::string slowCourse()
{
    constexpr int kLayers = 100;
    constexpr float kReach = 300.0f;
    constexpr float kLowest = -10.0f;
    constexpr float kHighest = -0.5f;
    constexpr const char* kLayerColour = " 0.5 0.5 0.5\n";
    // The green's vertex count and vertices, its face count and faces.
    std::istringstream green(PuttingGreen::scene());
    int greenVertices = 0;
    green >> greenVertices;
    std::ostringstream vertices;
    std::string number;
    for (int i = 0; i < 3 * greenVertices && green >> number; ++i) {
        vertices << number << (i % 3 == 2 ? '\n' : ' ');
    }
    int greenFaces = 0;
    green >> greenFaces;
    const std::string greenFaceLines(std::istreambuf_iterator<char>(green), {});

    std::ostringstream faces;
    for (int layer = 0; layer < kLayers; ++layer) {
        const float y = kLowest + (kHighest - kLowest) * static_cast<float>(layer) / kLayers;
        for (const auto& [x, z] :
             {std::pair{-kReach, -kReach}, {-kReach, kReach}, {kReach, kReach}, {kReach, -kReach}}) {
            vertices << x << ' ' << y << ' ' << z << '\n';
        }
        const int a = greenVertices + 4 * layer;
        faces << a << ' ' << a + 1 << ' ' << a + 2 << kLayerColour << a << ' ' << a + 2 << ' ' << a + 3 << kLayerColour;
    }
    return std::to_string(greenVertices + 4 * kLayers) + "\n" + vertices.str() +
           std::to_string(greenFaces + 2 * kLayers) + "\n" + faces.str() + greenFaceLines;
}

struct Closing {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const Closing& closing, std::ostream* out)
{
    *out << closing.name;
}

class ClosingInFlight : public testing::TestWithParam<Closing> {};

// The flight runs inside one callback; a close of the window during it ends
// the game after the frame being drawn, cleanly, and a round with its scorecard.
TEST_P(ClosingInFlight, EndsTheGameAtOnce)
{
    const Closing& closing = GetParam();
    GreenGame game;
    game.writeFile("scene.txt", slowCourse());
    game.start(closing.arguments);
    game.waitForWindow();
    const Picture early = game.settledPicture();
    ASSERT_NE(game.settledPicture(), early) << "the flight should still be going on";

    // Without the close looked for, the rest of the flight would still be drawn.
    constexpr int kFramesAfterTheClose = 10;
    EXPECT_LE(game.closeWindowCountingFrames(), kFramesAfterTheClose);
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.errors(), "");
    const bool round = closing.arguments.size() > 2;
    EXPECT_EQ(game.output().find("Scorecard\n") != std::string::npos, round) << game.output();
    EXPECT_EQ(std::filesystem::exists(game.scratch() / "card.csv"), round);
}

INSTANTIATE_TEST_SUITE_P(Games, ClosingInFlight,
                         testing::Values(Closing{"Plain", {}},
                                         Closing{"PacedRound",
                                                 {"--fps", "1000", "--round", ".", "--scorecard", "../card.csv"}}),
                         [](const testing::TestParamInfo<Closing>& info) { return info.param.name; });

} // namespace
