#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "output/StrokeText.h"
#include "club/Club.h"
#include "support/CommandRun.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// A right drag turns the aim a degree per pixel; its first movement only
// records where it starts. Down drags start high in the window and up drags
// low, so that a turn of up to 270 degrees stays inside it.
constexpr int kDragX = 200;
constexpr int kDownDragTop = 60;
constexpr int kUpDragBottom = 340;
// The game takes one motion step per frame drawn, after the frames of the
// club's swing (fewer than this many). Once the stroke's steps are done the
// picture stays the same for as long as the ball rests.
constexpr int kSwingFrames = 200;
constexpr int kStillFrames = 5;

void aim(GameProcess& game, int angle)
{
    const int turn = angle - Club::kStartAngle;
    if (turn == 0) {
        return;
    }
    // Dragging down lowers the angle.
    const int start = turn < 0 ? kDownDragTop : kUpDragBottom;
    const int direction = turn < 0 ? 1 : -1;
    const int first = start + direction;
    game.drag(GameProcess::kRightButton, {{kDragX, start}, {kDragX, first}, {kDragX, first + direction * std::abs(turn)}});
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
        aim(game, stroke.angle);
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
