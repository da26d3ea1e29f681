#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/GreenGame.h"

namespace {

// The green of the putting green's scene, and the purple it is saved with.
constexpr const char* kGreenText = "0 0.6 0";
constexpr const char* kPurpleText = "0.6 0 0.6";
constexpr Rgb kPurple{153, 0, 153};

// A scene.txt whose fourth line names a word for a number.
constexpr const char* kMalformedScene = "3\n0 0 0\n1 0 zero\n0 0 1\n1\n0 1 2 0 1 0\n";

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

// The game with --watch, its opening flight over.
void startWatching(GreenGame& game)
{
    game.start({"--watch"});
    game.waitForWindow();
    game.waitForStillPicture(GameProcess::kStillFrames, showsGreen, "the opening flight over");
}

TEST(Watch, ASceneSavedWholeShowsInTheWindowSeenFromWhereTheCameraWas)
{
    GreenGame game;
    startWatching(game);
    // Away from where any start or flight puts the camera.
    game.pressKeys({"a", "a", "a", "z"});
    const Picture before = game.settledPicture();

    game.replaceFile("scene.txt", purpleGreen());
    const Picture after = game.waitForPicture(showsPurple, "the green in purple");

    EXPECT_EQ(after.count(after.whole(), GreenGame::isGreen), 0);
    EXPECT_EQ(recolourMismatches(before, after), 0);
    EXPECT_EQ(recolourMismatches(before, game.settledPicture()), 0) << "a new opening flight";
    EXPECT_EQ(game.errors(), "");
}

TEST(Watch, AMalformedSceneIsToldOnceAndTheCourseStaysUntilTheNextSave)
{
    GreenGame game;
    startWatching(game);

    game.replaceFile("scene.txt", kMalformedScene);
    const std::string told = game.waitForErrors("\n");
    EXPECT_EQ(told.rfind("scene.txt:3: ", 0), 0u) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_TRUE(showsGreen(game.settledPicture()));

    // The reload takes polls after the one that told the problem, which none repeats.
    game.replaceFile("scene.txt", purpleGreen());
    game.waitForPicture(showsPurple, "the green in purple");
    EXPECT_EQ(game.errors(), told);
    EXPECT_TRUE(game.running());
}

} // namespace
