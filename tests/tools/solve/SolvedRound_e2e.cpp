#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "output/StrokeText.h"
#include "support/CommandRun.h"
#include "support/GameProcess.h"
#include "tools/command/DragText.h"

namespace fs = std::filesystem;

namespace {

// Down drags start high in the window and up drags low, so that a turn of up
// to 270 degrees stays inside it.
constexpr int kDragX = 200;
constexpr int kDownDragTop = 60;
constexpr int kUpDragBottom = 340;
// The game takes one motion step per frame drawn, after the frames of the
// club's swing (fewer than this many). Once the stroke's steps are done the
// picture stays the same for as long as the ball rests.
constexpr int kSwingFrames = 200;
constexpr int kStillFrames = 5;

// The right drag the solver's text names.
void aim(GameProcess& game, const std::string& howToMake)
{
    const int pixelsDown = DragText::pixelsDown(howToMake);
    if (pixelsDown == 0) {
        return;
    }
    std::vector<WindowPoint> path;
    for (const int row : DragText::rows(pixelsDown > 0 ? kDownDragTop : kUpDragBottom, pixelsDown)) {
        path.push_back({kDragX, row});
    }
    game.drag(GameProcess::kRightButton, path);
}

void power(GameProcess& game, int presses)
{
    if (presses != 0) {
        game.pressKeys(std::vector<std::string>(static_cast<std::size_t>(std::abs(presses)), presses > 0 ? "2" : "8"));
    }
}

// Strikes and waits until the ball has stopped: until as many frames have
// been drawn as the stroke takes motion steps, and the picture stands still.
void strike(GameProcess& game, int steps)
{
    game.pressKeys({"space"});
    int frames = 0;
    std::optional<Picture> last;
    int still = 0;
    game.waitForPicture(
        [&](const Picture& p) {
            ++frames;
            still = last && *last == p ? still + 1 : 0;
            last = p;
            return frames >= steps + kSwingFrames && still >= kStillFrames;
        },
        "the ball at rest");
}

class SolvedRound : public testing::TestWithParam<const char*> {};

TEST_P(SolvedRound, TheSolversStrokesPlayedInTheGameHoleOut)
{
    const fs::path course = fs::path(MINIGOLF_SOURCE_DIR) / "courses" / GetParam();
    const CommandRun solved =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "solve", course.string(), "--json"});
    ASSERT_EQ(solved.status, 0) << solved.output << solved.errors;
    const nlohmann::json strokes = nlohmann::json::parse(solved.output).at("strokes");
    ASSERT_FALSE(strokes.empty());

    GameProcess game(MINIGOLF_BINARY, course);
    game.start();
    game.waitForWindow();
    game.pressKeys({"r"});
    game.waitForOutput("Attempt: 1 ");
    for (const nlohmann::json& item : strokes) {
        const Stroke stroke =
            StrokeText::fromAnglePower(item.at("angle").get<int>(), item.at("power").get<double>());
        aim(game, item.at("howToMake").get<std::string>());
        power(game, stroke.powerPresses);
        strike(game, item.at("frames").get<int>());
    }
    game.pressKeys({"r"});
    const std::string output = game.waitForOutput("Attempt: 2 ");
    const std::string expected = "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: 2 Strokes: " +
                                 std::to_string(strokes.size()) + " ";
    EXPECT_NE(output.find(expected), std::string::npos) << solved.output << output;
}

INSTANTIATE_TEST_SUITE_P(BundledCourses, SolvedRound, testing::Values("classic", "mesa"));

}  // namespace
