#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GreenGame.h"
#include "app/overlay/TextLayout.h"

namespace fs = std::filesystem;

namespace {

// The read-out's corner of the player's 720 x 720 window, and its second line, the par, from the window's top.
constexpr int kWindowSide = 720;
const PixelArea kReadOut{0, 0, 360, 300};
const int kParTop = static_cast<int>(std::ceil(TextLayout::baseLineHeight(kWindowSide, kWindowSide) * 1.5));
const int kParBottom = static_cast<int>(std::ceil(TextLayout::baseLineHeight(kWindowSide, kWindowSide) * 2.5));

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPathColour{0, 255, 255};
constexpr Rgb kHoledMark{255, 255, 0};

bool is(const Rgb& pixel, const Rgb& colour)
{
    return pixel == colour;
}

struct Box {
    int width = 0;
    int height = 0;
};

Box boxOf(const Picture& picture, const std::function<bool(const Rgb&)>& test)
{
    int left = picture.width();
    int right = -1;
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (test(picture.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Box{} : Box{right - left + 1, bottom - top + 1};
}

bool inParLine(int x, int y)
{
    return y >= kParTop && y < kParBottom && x < kReadOut.width;
}

// Pixels where two pictures differ, each required to lie in the par's line of the read-out.
int parLineChanges(const Picture& before, const Picture& after)
{
    int different = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.at(x, y) != after.at(x, y)) {
                ++different;
                EXPECT_TRUE(inParLine(x, y)) << "at " << x << "," << y;
            }
        }
    }
    return different;
}

// Whether after differs from before in more than least pixels, all in the par's line.
bool onlyTheParLineChanged(const Picture& before, const Picture& after, int least)
{
    int different = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.at(x, y) != after.at(x, y)) {
                if (!inParLine(x, y)) {
                    return false;
                }
                ++different;
            }
        }
    }
    return different > least;
}

// Two pictures of one game that differ only where the read-out's par line is.
TEST(Player, ShowsTheReadOutWithTheParAndTheCupAfterTheFlight)
{
    std::vector<Picture> pictures;
    for (const char* card : {"par 2\n", "par 4\n"}) {
        GreenGame game;
        game.writeFile("course.txt", card);
        pictures.push_back(game.startAfterFlight({"--player"}));
    }
    const Picture& picture = pictures.front();
    EXPECT_GT(picture.count(picture.whole(), GreenGame::isCupFloor), 0) << "the cup after the flight";
    EXPECT_GT(picture.count(kReadOut, [](const Rgb& p) { return is(p, kWhite); }), 300) << "the read-out";
    EXPECT_GT(parLineChanges(picture, pictures.back()), 10);
}

// The short preview shows the roll's start but not where it ends; the full
// aim line marks the stroke that holes out with the yellow ring.
TEST(Player, PreviewShowsTheRollsStartOnly)
{
    const auto ring = [](const Rgb& p) { return is(p, kHoledMark); };
    const auto path = [](const Rgb& p) { return is(p, kPathColour); };
    GreenGame player;
    player.startAfterFlight({"--player"});
    player.aimIntoTheCup();
    // Every press of "2" changes the roll: a picture that stands still shows the last.
    const Picture preview = player.waitForStillPicture(
        GameProcess::kStillFrames, [&](const Picture& p) { return p.count(p.whole(), path) > 20; },
        "the roll's start for the stroke into the cup");
    EXPECT_EQ(preview.count(preview.whole(), ring), 0);

    GreenGame maker;
    maker.startAfterFlight({"--player", "--aim-line"});
    maker.aimIntoTheCup();
    const Picture whole = maker.waitForPicture([&](const Picture& p) { return p.count(p.whole(), ring) > 0; },
                                               "the ring where the stroke drops in");
    EXPECT_GT(whole.count(whole.whole(), path), preview.count(preview.whole(), path));
}

TEST(Player, HelpKeysShowAndHideTheKeyTable)
{
    GreenGame game;
    const Picture before = game.startAfterFlight({"--player"});
    game.pressKeys({"h"});
    const PixelArea middle{260, 260, 200, 200};
    const auto panelShown = [&](const Picture& p) {
        int changed = 0;
        for (int y = middle.top; y < middle.top + middle.height; ++y) {
            for (int x = middle.left; x < middle.left + middle.width; ++x) {
                changed += p.at(x, y) == before.at(x, y) ? 0 : 1;
            }
        }
        return changed > middle.width * middle.height / 2;
    };
    const Picture table = game.waitForPicture(panelShown, "the table's panel in the middle");
    game.pressKeys({"F1"});
    game.waitForPicture([&](const Picture& p) { return p == before; }, "the view without the table");
    game.pressKeys({"H"});
    game.waitForPicture([&](const Picture& p) { return p == table; }, "the table again");
}

// The game ends on the key's press: its release may find the window gone.
void pressKey(GameProcess& game, const std::string& key)
{
    try {
        game.pressKeys({key});
    } catch (const std::runtime_error&) {
    }
}

void pressEscape(GameProcess& game)
{
    pressKey(game, "Escape");
}

fs::path secondGreen(const GameProcess& game)
{
    const fs::path folder = game.scratch() / "second";
    fs::copy(game.courseCopy(), folder, fs::copy_options::recursive);
    return folder;
}

// Escape asks first; "y" ends the round.
TEST(Player, EscapeEndsTheRoundWithTheScorecard)
{
    GreenGame game;
    game.startAfterFlight({"--player", "--round", game.courseCopy().string(), secondGreen(game).string()});
    game.pressKeys({"Escape"});
    game.settledPicture();
    pressKey(game, "y");
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_NE(game.output().find("Scorecard"), std::string::npos) << game.output();
}

// The last course holed: the scorecard shows in the window, which stays until Escape.
TEST(Player, TheRoundsEndShowsTheScorecardInTheWindow)
{
    GreenGame game;
    game.writeFile("course.txt", "par 2\n");
    game.startAfterFlight({"--player", "--round", game.courseCopy().string()});
    game.strikeIntoTheCup();
    const Picture holed = game.settledPicture();
    game.pressKeys({"r"});
    game.waitForOutput("Attempt: 1 Strokes: 1 ");
    game.waitForPicture([&](const Picture& p) { return p != holed; }, "the scorecard in the window");
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.output().find("Scorecard"), std::string::npos) << "printed when the game ends";
    pressEscape(game);
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_NE(game.output().find("Scorecard"), std::string::npos) << game.output();
}

// A watched course saved with another par shows it; the game keeps no
// recording of a course that changes under its strokes.
TEST(Player, AWatchedCourseShowsItsNewParAndIsNotRecorded)
{
    GreenGame game;
    game.writeFile("course.txt", "par 2\n");
    const Picture before = game.startAfterFlight({"--player", "--watch"});
    game.replaceFile("course.txt", "par 4\n");
    // The reload takes some frames, and the read-out changes last.
    const Picture newPar =
        game.waitForPicture([&before](const Picture& p) { return onlyTheParLineChanged(before, p, 10); },
                            "the read-out with the new par and nothing else changed");
    // The stroke played out: the window changes with it, then stands still with the ball at rest.
    game.pressKeys({"space"});
    game.waitForPicture([&newPar](const Picture& p) { return p != newPar; }, "the stroke begun");
    game.waitForStillPicture(
        GameProcess::kStillFrames, [](const Picture& p) { return GreenGame::ballPixels(p) > 0; }, "the ball at rest");
    const fs::path data = game.scratch() / "data" / "minigolf";
    EXPECT_TRUE(!fs::exists(data) || fs::is_empty(data)) << "a recording or a best in " << data;
    game.pressKeys({"Escape"});
    game.settledPicture();
    pressKey(game, "y");
    EXPECT_EQ(game.waitForExit(), 0);
}

struct Shapes {
    // The ball after the flight, and the cup's square floor seen from above.
    Box ball;
    Box cup;
};

Shapes measureShapes(const std::vector<std::string>& arguments)
{
    GreenGame game;
    Shapes shapes;
    shapes.ball = boxOf(game.startAfterFlight(arguments), GreenGame::isBall);
    game.pressKeys({"t"});
    shapes.cup = boxOf(game.waitForStillPicture(
                           GameProcess::kStillFrames,
                           [](const Picture& p) { return p.count(p.whole(), GreenGame::isCupFloor) > 0; },
                           "the cup's floor seen from above"),
                       GreenGame::isCupFloor);
    return shapes;
}

double ratio(const Box& box)
{
    return static_cast<double>(box.width) / box.height;
}

// A window twice as wide as high: the plain game stretches the picture, the
// player's keeps its proportions, so the ball is as round as in a square window.
TEST(Player, AResizedWindowKeepsTheBallRound)
{
    const Shapes square = measureShapes({"--player"});
    const Shapes wide = measureShapes({"--player", "-geometry", "600x300"});
    ASSERT_GT(square.ball.height, 4);
    ASSERT_GT(wide.ball.height, 4);
    EXPECT_NEAR(ratio(wide.ball), ratio(square.ball), 0.25);
    ASSERT_GT(wide.cup.height, 5);
    EXPECT_NEAR(wide.cup.width, wide.cup.height, 2);
    const Shapes stretched = measureShapes({"--camera-keys", "-geometry", "600x300"});
    ASSERT_GT(stretched.cup.height, 5);
    EXPECT_GT(ratio(stretched.cup), 1.5);
}

// A course holed in a round of one: the best of the course and of the round
// are kept in the data folder, and the next game's read-out shows them.
TEST(Player, KeepsTheBestRoundsAndShowsThemNextTime)
{
    const auto keptFile = [](const GameProcess& game) { return game.scratch() / "data" / "minigolf" / "best.json"; };
    GreenGame first;
    first.startAfterFlight({"--player", "--round", first.courseCopy().string()});
    first.strikeIntoTheCup();
    first.pressKeys({"r"});
    first.waitForOutput("Attempt: 1 Strokes: 1 ");
    first.settledPicture();
    pressEscape(first);
    EXPECT_EQ(first.waitForExit(), 0);
    const std::string kept = readFile(keptFile(first));
    const nlohmann::json best = nlohmann::json::parse(kept);
    ASSERT_EQ(best["courses"].size(), 1u) << kept;
    EXPECT_EQ(best["courses"].begin().value(), 1) << kept;
    ASSERT_EQ(best["rounds"].size(), 1u) << kept;
    EXPECT_EQ(best["rounds"].begin().value(), 1) << kept;

    std::vector<Picture> pictures;
    for (const bool withBest : {false, true}) {
        GreenGame game;
        if (withBest) {
            fs::create_directories(keptFile(game).parent_path());
            std::ofstream(keptFile(game)) << kept;
        }
        pictures.push_back(game.startAfterFlight({"--player", "--round", game.courseCopy().string()}));
    }
    int different = 0;
    for (int y = 0; y < pictures[0].height(); ++y) {
        for (int x = 0; x < pictures[0].width(); ++x) {
            if (pictures[0].at(x, y) != pictures[1].at(x, y)) {
                ++different;
                EXPECT_TRUE(x < kReadOut.width && y < kReadOut.height) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(different, 10) << "the best lines in the read-out";
}

} // namespace
