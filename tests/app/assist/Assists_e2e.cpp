#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "ball/Ball.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "course/SceneParser.h"
#include "play/CourseRules.h"
#include "play/StrokeSimulator.h"

namespace {

// The window after the opening flight, taken from the program as it was before
// it had any options (the putting green, its start settings and its bitmaps).
const char* const kReferencePicture = "app/assist/fixtures/reference/putting_green_after_flight.png";
constexpr int kWindow = 400;
constexpr int kHalfWindow = kWindow / 2;

// The read-out's corner: three lines and "HOLED" below them, from the top left.
const PixelArea kReadOut{0, 0, 150, 90};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPathColour{0, 255, 255};
constexpr Rgb kRestMark{255, 0, 255};
constexpr Rgb kHoledMark{255, 255, 0};

// A picture still for this many frames in a row, with the ball in it, is the
// view at the end of the flight (a stretch of the flight along the green's
// straight edge may look still without the ball).
constexpr int kStillFrames = 10;

Picture readPng(const std::filesystem::path& file)
{
    ChildOptions options;
    const std::optional<std::string> bytes =
        runToCompletion({"convert", "png:" + file.string(), "-depth", "8", "rgb:-"}, options, std::chrono::seconds(30));
    if (!bytes || bytes->size() != static_cast<std::size_t>(kWindow * kWindow * 3)) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::vector<Rgb> pixels(static_cast<std::size_t>(kWindow * kWindow));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            pixels[i][c] = static_cast<unsigned char>((*bytes)[3 * i + c]);
        }
    }
    return Picture(kWindow, kWindow, std::move(pixels));
}

Picture stillPicture(GameProcess& game, const std::string& what)
{
    std::optional<Picture> previous;
    int still = 0;
    return game.waitForPicture(
        [&](const Picture& p) {
            still = previous && p == *previous ? still + 1 : 0;
            previous = p;
            return still >= kStillFrames && p.count(p.whole(), GreenGame::isBall) > 0;
        },
        what);
}

bool inside(const PixelArea& area, int x, int y)
{
    return x >= area.left && x < area.left + area.width && y >= area.top && y < area.top + area.height;
}

struct Centre {
    double x;
    double y;
    int pixels;
};

Centre centreOf(const Picture& picture, const std::function<bool(const Rgb&)>& test)
{
    Centre centre{0, 0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (test(picture.at(x, y))) {
                centre.x += x;
                centre.y += y;
                ++centre.pixels;
            }
        }
    }
    if (centre.pixels > 0) {
        centre.x /= centre.pixels;
        centre.y /= centre.pixels;
    }
    return centre;
}

bool is(const Rgb& pixel, const Rgb& colour)
{
    return pixel == colour;
}

// The program run without options shows what it always showed.
TEST(NoOptions, PictureAfterTheFlightIsUnchanged)
{
    GreenGame game;
    game.start();
    game.waitForWindow();
    const Picture picture = stillPicture(game, "the camera at rest behind the ball");
    const Picture reference = readPng(std::filesystem::path(MINIGOLF_TESTS_DIR) / kReferencePicture);
    int different = 0;
    for (int y = 0; y < kWindow; ++y) {
        for (int x = 0; x < kWindow; ++x) {
            different += picture.at(x, y) == reference.at(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(different, 0);
}

// The camera keys are bound only with their option: without it "b" and "t" do nothing.
TEST(NoOptions, CameraKeysDoNothing)
{
    GreenGame game;
    game.startNewAttempt();
    const Picture before = game.settledPicture();
    game.pressKeys({"b", "t", "B", "T"});
    EXPECT_EQ(game.settledPicture(), before);
}

// The assists add the read-out in its corner and thin lines elsewhere: every
// other pixel is as without them, and around each changed pixel most of the
// course still shows.
TEST(Assist, AddsOnlyTheReadOutAndThinLines)
{
    GreenGame game;
    game.start({"--assist"});
    game.waitForWindow();
    const Picture picture = stillPicture(game, "the camera at rest behind the ball");
    const Picture reference = readPng(std::filesystem::path(MINIGOLF_TESTS_DIR) / kReferencePicture);

    constexpr int kAround = 4;
    int inReadOut = 0;
    int onCourse = 0;
    for (int y = 0; y < kWindow; ++y) {
        for (int x = 0; x < kWindow; ++x) {
            if (picture.at(x, y) == reference.at(x, y)) {
                continue;
            }
            if (inside(kReadOut, x, y)) {
                ++inReadOut;
                continue;
            }
            ++onCourse;
            const Rgb pixel = picture.at(x, y);
            EXPECT_TRUE(is(pixel, kWhite) || is(pixel, kPathColour) || is(pixel, kRestMark)) << "at " << x << "," << y;
            const PixelArea near{x - kAround, y - kAround, 2 * kAround + 1, 2 * kAround + 1};
            int changed = 0;
            int seen = 0;
            for (int ny = near.top; ny < near.top + near.height; ++ny) {
                for (int nx = near.left; nx < near.left + near.width; ++nx) {
                    if (nx >= 0 && ny >= 0 && nx < kWindow && ny < kWindow) {
                        ++seen;
                        changed += picture.at(nx, ny) == reference.at(nx, ny) ? 0 : 1;
                    }
                }
            }
            EXPECT_LT(2 * changed, seen) << "the course hidden around " << x << "," << y;
        }
    }
    EXPECT_GT(inReadOut, 200);
    EXPECT_GT(onCourse, 40);
    // The ball still shows whole.
    EXPECT_EQ(picture.count(picture.whole(), GreenGame::isBall), reference.count(reference.whole(), GreenGame::isBall));
}

// "b": behind the ball, the cup straight ahead above it; "t": straight down,
// the ball below the cup on the window's middle line.
TEST(CameraKeys, PutTheBallAndTheCupInView)
{
    GreenGame game;
    game.startNewAttempt({"--camera-keys"});
    const Picture start = game.settledPicture();
    EXPECT_EQ(start.count(start.whole(), GreenGame::isCupFloor), 0) << "the cup shows before the key";

    const auto ballBelowTheCup = [](const Picture& view) {
        const Centre ball = centreOf(view, GreenGame::isBall);
        const Centre cup = centreOf(view, GreenGame::isCupFloor);
        return ball.pixels > 0 && cup.pixels > 0 && std::abs(ball.x - kHalfWindow) <= 3 &&
               std::abs(cup.x - kHalfWindow) <= 3 && cup.y < ball.y - 50 && ball.y > kHalfWindow;
    };
    // Each view differs from the one before it, so that the picture waited for
    // is the key's own.
    Picture before = start;
    for (const char* key : {"b", "t"}) {
        game.pressKeys({key});
        before = game.waitForPicture([&](const Picture& p) { return p != before && ballBelowTheCup(p); },
                                     std::string("the ball below the cup on the middle line after \"") + key + "\"");
    }
    // Straight down the cup's floor is seen whole: a square, not a flattened band.
    const Picture above = before;
    const int floor = above.count(above.whole(), GreenGame::isCupFloor);
    game.pressKeys({"b"});
    game.waitForPicture(
        [&](const Picture& p) {
            return p != above && ballBelowTheCup(p) && floor > p.count(p.whole(), GreenGame::isCupFloor);
        },
        "the cup's floor seen flatter from behind the ball");
}

bool isHoledText(const Rgb& pixel)
{
    return resembles(pixel, Rgb{255, 230, 26});
}

// Once the ball has dropped in, "HOLED in 1" shows below the read-out until the report.
TEST(ReadOut, ShowsHoledUntilTheReport)
{
    GreenGame game;
    game.startNewAttempt({"--readout"});
    const Picture aiming = game.settledPicture();
    EXPECT_EQ(aiming.count(kReadOut, isHoledText), 0);
    game.strikeIntoTheCup();
    const Picture holed = game.waitForPicture([](const Picture& p) { return p.count(kReadOut, isHoledText) > 30; },
                                              "HOLED below the read-out");
    EXPECT_EQ(holed.count({0, kReadOut.height, kWindow, kWindow - kReadOut.height}, isHoledText), 0);
    game.pressKeys({"r"});
    game.waitForOutput("CONGRATULATIONS");
    game.waitForPicture([](const Picture& p) { return p.count(kReadOut, isHoledText) == 0; },
                        "the read-out without HOLED after the report");
}

// --fps paces the frames with the game's real timer: however fast the machine,
// they come no faster than the rate (unpaced the green shows hundreds a
// second). A busy machine can only make them later, so the time they take has
// a lower bound and no upper one; the rate itself is the pacer's test's and
// the frame rate benchmark's.
TEST(Pacing, FramesComeNoFasterThanTheRate)
{
    GreenGame game;
    game.start({"--fps", "5"});
    game.waitForWindow();
    stillPicture(game, "the end of the opening flight");
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 11;
    game.awaitFrames(kFrames);
    // At most the first frame counted was due before the start. The ticks of
    // the other ten keep to the pacer's timeline of a fifth of a second a frame,
    // one gap perhaps shorter after a late tick and each wait rounded down to
    // the millisecond: the last comes at least 1.599 s after the second.
    constexpr auto kLeast = std::chrono::milliseconds(1500);
    EXPECT_GE(std::chrono::steady_clock::now() - start, kLeast);
}

// Where the window shows a world point, looking as the camera looks; the
// frame draws the scene half a unit lower.
std::optional<Centre> project(const Camera& camera, const Triple& world)
{
    const Triple forward = (camera.getCenter() - camera.getEye()).normalize();
    const Triple side = forward.cross(camera.getUp()).normalize();
    const Triple up = side.cross(forward);
    const Triple offset = world + Triple(0.0f, -0.5f, 0.0f) - camera.getEye();
    const double depth = offset.dot(forward);
    const double scale = kHalfWindow / std::tan(Camera::kFieldOfView / 2 * 3.14159265358979 / 180) / depth;
    return Centre{kHalfWindow + offset.dot(side) * scale, kHalfWindow - offset.dot(up) * scale, 1};
}

struct PredictedStroke {
    const char* name;
    int dragDown;     // right drag: lowers the aim from 270 degrees by a degree a pixel
    int powerPresses; // presses of "2" after a left drag of 20 pixels (+1.0)
    Rgb mark;
};

void PrintTo(const PredictedStroke& stroke, std::ostream* out)
{
    *out << stroke.name;
}

class Prediction : public testing::TestWithParam<PredictedStroke> {};

// The mark is a ring of more pixels than this, its centre within this many
// pixels of where the window shows the end of the headless roll.
constexpr int kLeastMarkPixels = 10;
constexpr double kMarkTolerance = 2.0;

// The aim line's mark, seen from above, is where the game's stroke simulation
// puts the end of the stroke; played, the stroke ends as the mark says.
TEST_P(Prediction, MarkShowsWhereAndHowTheStrokeEnds)
{
    const PredictedStroke& stroke = GetParam();
    GreenGame game;
    game.startNewAttempt({"--aim-line", "--camera-keys"});
    game.drag(GameProcess::kRightButton, {{200, 100}, {200, 101}, {200, 101 + stroke.dragDown}});
    game.drag(GameProcess::kLeftButton, {{300, 300}, {280, 300}});
    std::vector<std::string> keys(static_cast<std::size_t>(stroke.powerPresses), "2");
    keys.push_back("t");
    game.pressKeys(keys);

    // The same stroke played headless on the same course.
    std::istringstream scene(PuttingGreen::scene());
    std::vector<std::unique_ptr<Polygon>> owned;
    SceneParser parser(scene, "scene.txt");
    ASSERT_TRUE(parser.parse(owned));
    std::vector<Polygon*> faces;
    for (const auto& face : owned) {
        faces.push_back(face.get());
    }
    Club club;
    club.reset(CourseRules::kDefaultResetPosition);
    club.dragAngle(101.0f);
    club.dragAngle(static_cast<float>(101 + stroke.dragDown));
    club.dragPower(300.0f);
    club.dragPower(280.0f);
    for (int i = 0; i < stroke.powerPresses; ++i) {
        club.increasePower();
    }
    StrokeSimulator simulator(&faces, 0.05, CourseRules());
    const StrokeResult predicted = simulator.roll(
        CourseRules::kDefaultResetPosition, StrokeSimulator::clubStroke(club, CourseRules::kDefaultResetPosition));
    Ball ball(Sphere(CourseRules::kDefaultResetPosition, 0.05, Color(1, 0, 0)), new Movement(Triple(), Triple()));
    Camera camera(&ball, nullptr);
    camera.viewFromAbove();
    const Triple ground = predicted.position - Triple(0.0f, 0.05f, 0.0f);
    const std::optional<Centre> expected = project(camera, ground);

    // The keys are handled and the mark drawn some frames after they were sent.
    const Picture above = game.waitForPicture(
        [&](const Picture& p) {
            const Centre mark = centreOf(p, [&](const Rgb& pixel) { return is(pixel, stroke.mark); });
            return mark.pixels > kLeastMarkPixels && std::abs(mark.x - expected->x) <= kMarkTolerance &&
                   std::abs(mark.y - expected->y) <= kMarkTolerance;
        },
        "the mark, seen from above, where the stroke ends");

    // From above the ball is smaller than a pixel; from behind it shows.
    game.pressKeys({"b"});
    game.waitForPicture([](const Picture& p) { return p.count(p.whole(), GreenGame::isBall) > 0; },
                        "the ball seen from behind");
    game.pressKeys({"space"});
    if (stroke.mark == kHoledMark) {
        game.waitUntilHoled();
    } else {
        // The ball rolls, the camera follows; at rest the club returns and a new line is drawn.
        game.waitForPicture([&](const Picture& p) { return p.count(p.whole(), GreenGame::isBall) > 0 && p != above; },
                            "the ball on its way");
        stillPicture(game, "the ball at rest");
    }
    game.pressKeys({"r"});
    const std::string output = game.waitForOutput("Attempt: 2 ");
    EXPECT_EQ(output.find("CONGRATULATIONS") != std::string::npos, stroke.mark == kHoledMark) << output;
}

INSTANTIATE_TEST_SUITE_P(Strokes, Prediction,
                         testing::Values(PredictedStroke{"IntoTheCup", 15, 8, kHoledMark},
                                         PredictedStroke{"ShortOfIt", 25, 0, kRestMark}),
                         [](const testing::TestParamInfo<PredictedStroke>& info) { return info.param.name; });

} // namespace
