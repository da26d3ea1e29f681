#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GreenGame.h"
#include "support/ChildProcess.h"
#include "support/PuttingGreen.h"
#include "support/TempDir.h"
#include "tools/command/DragText.h"
#include "tools/command/TraceJson.h"

namespace {

using nlohmann::json;

// Where a right drag starts.
constexpr WindowPoint kDragStart{200, 100};
constexpr const char* kCongratulation = "CONGRATULATIONS";

struct Replay {
    const char* name;
    const char* angle;
    const char* power;
    const char* ending;
};

std::ostream& operator<<(std::ostream& out, const Replay& replay)
{
    return out << replay.name;
}

// The right drag and the power keys as the trace tells, then the space bar.
void makeStroke(GreenGame& game, const json& traced)
{
    const int pixelsDown = DragText::pixelsDown(traced["howToMake"].get<std::string>());
    if (pixelsDown != 0) {
        std::vector<WindowPoint> path;
        for (const int row : DragText::rows(kDragStart.y, pixelsDown)) {
            path.push_back({kDragStart.x, row});
        }
        game.drag(GameProcess::kRightButton, path);
    }
    const int presses = traced["powerPresses"].get<int>();
    std::vector<std::string> keys(static_cast<std::size_t>(std::abs(presses)), presses > 0 ? "2" : "8");
    keys.push_back("space");
    game.pressKeys(keys);
}

class TracedStroke : public testing::TestWithParam<Replay> {};

TEST_P(TracedStroke, EndsInTheGameAsTraced)
{
    const Replay& replay = GetParam();
    // The course the program plays: the putting green with the fixture's start settings.
    const TempDir course;
    course.write("scene.txt", PuttingGreen::scene());
    course.write("input.txt", readFile(GreenGame::folder() / "input.txt"));
    const json traced = traceJson(course.path(), {"--angle", replay.angle, "--power", replay.power});
    ASSERT_EQ(traced["ending"], std::string(replay.ending));

    GreenGame game;
    game.startNewAttempt();
    const Picture newAttempt = game.settledPicture();
    makeStroke(game, traced);
    if (traced["ending"] == "holed") {
        // A ball in the hole is no longer drawn; the club's swing may hide it for a while before.
        game.waitUntilHoled();
    } else {
        // The turned and powered club shows until the stroke, so the new
        // attempt's picture can come back only through the reset after a fall.
        game.waitForPicture([&](const Picture& p) { return p == newAttempt; }, "the course reset after the fall");
    }
    game.pressKeys({"r"});
    const std::string output = game.waitForOutput("Attempt: 2 ");
    EXPECT_EQ(output.find(kCongratulation) != std::string::npos, traced["ending"] == "holed") << output;
    EXPECT_NE(output.find("Attempt: 2 Strokes: 1 "), std::string::npos) << output;
}

// Aimed a degree apart: one drops in, the other runs past the cup and off the green.
INSTANTIATE_TEST_SUITE_P(Strokes, TracedStroke,
                         testing::Values(Replay{"hole", "255", "1.8", "holed"}, Replay{"fall", "254", "1.8", "fell"}),
                         [](const testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

} // namespace
