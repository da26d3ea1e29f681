#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "support/ChildProcess.h"

namespace {

// The green of the putting green's scene, and the purple it is saved with.
constexpr const char* kGreenText = "0 0.6 0";
constexpr const char* kPurpleText = "0.6 0 0.6";
constexpr Rgb kPurple{153, 0, 153};
// Half a unit across the view moves the ball by far more pixels than this.
constexpr double kBallMoved = 40.0;

std::string purpleGreen()
{
    std::string scene = PuttingGreen::scene();
    const std::string green = kGreenText;
    for (std::size_t at = scene.find(green); at != std::string::npos; at = scene.find(green, at)) {
        scene.replace(at, green.size(), kPurpleText);
    }
    return scene;
}

bool isPurple(const Rgb& pixel)
{
    return resembles(pixel, kPurple);
}

bool showsGreen(const Picture& picture)
{
    return picture.count(picture.whole(), GreenGame::isGreen) > 0;
}

bool showsPurple(const Picture& picture)
{
    return picture.count(picture.whole(), isPurple) > 0;
}

// The pixels where one picture shows the green and the other does not show
// purple, or the other way round: none when the same course is seen from the
// same place in another colour.
int recolourMismatches(const Picture& green, const Picture& purple)
{
    int mismatches = 0;
    for (int y = 0; y < green.height(); ++y) {
        for (int x = 0; x < green.width(); ++x) {
            mismatches += GreenGame::isGreen(green.at(x, y)) != isPurple(purple.at(x, y)) ? 1 : 0;
        }
    }
    return mismatches;
}

// The game with --watch, its opening flight over. The flight's early frames,
// over the cup, show the green too and can come out alike for a while, so the
// end of the flight is told by the ball in view.
void startWatching(GreenGame& game)
{
    game.startAfterFlight({"--watch"});
}

TEST(Watch, ASceneSavedWholeShowsInTheWindowSeenFromWhereTheCameraWas)
{
    GreenGame game;
    const Picture flown = game.startAfterFlight({"--watch"});
    // Away from where any start or flight puts the camera; the moved view
    // stands still once the game has handled every key.
    game.pressKeys({"a", "a", "a", "z"});
    const Picture before = game.waitForStillPicture(
        GameProcess::kStillFrames, [&flown](const Picture& p) { return p != flown; }, "the camera moved away");

    game.replaceFile("scene.txt", purpleGreen());
    const Picture after = game.waitForPicture(showsPurple, "the green in purple");

    EXPECT_EQ(after.count(after.whole(), GreenGame::isGreen), 0);
    EXPECT_EQ(recolourMismatches(before, after), 0);
    EXPECT_EQ(recolourMismatches(before, game.settledPicture()), 0) << "a new opening flight";
    EXPECT_EQ(game.errors(), "");
}

// A course file saved with a problem, and the line that tells it.
struct Malformed {
    const char* name;
    const char* file;
    const char* content;
    const char* told;
};

void PrintTo(const Malformed& malformed, std::ostream* out)
{
    *out << malformed.name;
}

class WatchMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(WatchMalformed, IsToldOnceAndTheCourseStaysUntilTheNextSave)
{
    const Malformed& malformed = GetParam();
    GreenGame game;
    // A course without course.txt is the same as one with an empty one.
    const std::filesystem::path file = game.courseCopy() / malformed.file;
    const std::string original = std::filesystem::exists(file) ? readFile(file) : "";
    startWatching(game);

    game.replaceFile(malformed.file, malformed.content);
    const std::string told = game.waitForErrors("\n");
    EXPECT_EQ(told.rfind(malformed.told, 0), 0u) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_TRUE(showsGreen(game.settledPicture()));

    // The reloads take polls after the one that told the problem, which none repeats.
    game.replaceFile(malformed.file, original);
    game.replaceFile("scene.txt", purpleGreen());
    game.waitForPicture(showsPurple, "the green in purple");
    EXPECT_EQ(game.errors(), told);
    EXPECT_TRUE(game.running());
}

const Malformed kMalformed[] = {
    {"SceneWordForNumber", "scene.txt", "3\n0 0 0\n1 0 zero\n0 0 1\n1\n0 1 2 0 1 0\n", "scene.txt:3: "},
    {"SceneCutShort", "scene.txt", "3\n0 0 0\n1 0 0\n0 0 1\n2\n0 1 2 0 1 0\n", "scene.txt:"},
    {"SettingsWordForNumber", "input.txt", "start 1 0.07 1\nradius wide\n", "input.txt:2: "},
    {"CourseParZero", "course.txt", "par 0\n", "course.txt:1: "},
};

INSTANTIATE_TEST_SUITE_P(Files, WatchMalformed, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// The ball's pixels' mean column, in pixels from the window's left.
double ballColumn(const Picture& picture)
{
    long sum = 0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (GreenGame::isBall(picture.at(x, y))) {
                sum += x;
                ++count;
            }
        }
    }
    return count == 0 ? -1.0 : static_cast<double>(sum) / count;
}

TEST(Watch, NewStartSettingsPutTheBallAtTheirStart)
{
    GreenGame game;
    startWatching(game);
    const Picture before = game.settledPicture();
    ASSERT_GT(GreenGame::ballPixels(before), 0);

    // Half a unit to the side of the old start, across the camera's view.
    game.replaceFile("input.txt", "start 1.0 0.07 1.5\nradius 0.05\nvelocity 0 0 0\n"
                                  "cornerA 0 0 0\ncornerB 1 0 0\ncornerC 0 0 1\n");
    const Picture after = game.waitForPicture(
        [&before](const Picture& p) {
            return GreenGame::ballPixels(p) > 0 && std::abs(ballColumn(p) - ballColumn(before)) > kBallMoved;
        },
        "the ball at the new start");
    EXPECT_EQ(game.errors(), "");
}

} // namespace
