#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "courses/CourseRound.h"
#include "output/StrokeText.h"
#include "support/BackNineSolution.h"
#include "support/BundledRound.h"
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

// Where text ends in output, searched from offset from.
std::size_t after(const std::string& output, const std::string& text, std::size_t from)
{
    const std::size_t at = output.find(text, from);
    return at == std::string::npos ? from : at + text.size();
}

// A stroke to play in the window, with the motion steps it takes.
struct PlannedStroke {
    Stroke stroke;
    int steps;
};

// The courses played as a round in one window: each course's planned strokes
// with the player's drags and keys, and "r" once the ball is in, which loads
// the next course and after the last ends the round with its scorecard, on
// which each course is holed in its planned strokes.
void expectTheRoundHoledOut(const fs::path& courses, const std::vector<std::string>& names,
                            const std::vector<std::vector<PlannedStroke>>& plans)
{
    std::vector<std::string> arguments{"--round"};
    for (const std::string& name : names) {
        arguments.push_back((courses / name).string());
    }
    GameProcess game(MINIGOLF_BINARY, courses / names.front());
    const fs::path csv = game.scratch() / "card.csv";
    arguments.insert(arguments.end(), {"--scorecard", csv.string()});
    game.start(arguments);
    game.waitForWindow();
    std::size_t seen = 0;
    for (std::size_t course = 0; course < names.size(); ++course) {
        SCOPED_TRACE(names[course]);
        game.pressKeys({"r"});
        seen = after(game.waitForOutput("Attempt: 1 ", seen), "Attempt: 1 ", seen);
        for (const PlannedStroke& planned : plans[course]) {
            aim(game, StrokeText::howToMake(planned.stroke));
            power(game, planned.stroke.powerPresses);
            strike(game, planned.steps);
        }
        // After the last course the round ends on the key's press: its release
        // may find the window gone.
        try {
            game.pressKeys({"r"});
        } catch (const std::runtime_error&) {
            EXPECT_EQ(course + 1, names.size());
        }
        const std::string holed = "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: 2 Strokes: " +
                                  std::to_string(plans[course].size()) + " ";
        seen = after(game.waitForOutput(holed, seen), holed, seen);
    }
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();

    std::istringstream card(readFile(csv));
    std::string line;
    std::getline(card, line);
    EXPECT_EQ(line, "course,par,strokes,to_par,holed");
    for (std::size_t course = 0; course < names.size(); ++course) {
        ASSERT_TRUE(std::getline(card, line));
        std::istringstream fields(line);
        std::string name, par, strokes, toPar, holed;
        std::getline(fields, name, ',');
        std::getline(fields, par, ',');
        std::getline(fields, strokes, ',');
        std::getline(fields, toPar, ',');
        std::getline(fields, holed, ',');
        EXPECT_EQ(name, names[course]);
        EXPECT_EQ(strokes, std::to_string(plans[course].size())) << line;
        EXPECT_EQ(holed, "yes") << line;
    }
}

// The whole bundled round: each course solved, and its fair par's strokes,
// which a player can repeat, played in the window.
TEST(SolvedRound, TheSolversStrokesHoleOutEveryCourseOfTheBundledRound)
{
    const fs::path courses = fs::path(MINIGOLF_SOURCE_DIR) / "courses";
    const std::vector<std::string> names = BundledRound::courses(courses);
    std::vector<std::vector<PlannedStroke>> plans;
    for (const std::string& name : names) {
        const CommandRun solved = CommandRun::of({MINIGOLF_COURSE_BINARY, "solve", (courses / name).string(), "--json"});
        ASSERT_EQ(solved.status, 0) << name << "\n" << solved.output << solved.errors;
        const nlohmann::json answer = nlohmann::json::parse(solved.output);
        std::vector<PlannedStroke> plan;
        for (const nlohmann::json& item : answer.at("fairStrokes")) {
            plan.push_back({StrokeText::fromAnglePower(item.at("angle").get<int>(), item.at("power").get<double>()),
                            item.at("frames").get<int>()});
        }
        ASSERT_FALSE(plan.empty()) << name;
        plans.push_back(plan);
    }
    expectTheRoundHoledOut(courses, names, plans);
}

// The back nine: each course's pinned fair par, with the motion steps each
// stroke takes in a headless round of the course, played in the window
// without a search.
TEST(SolvedRound, ThePinnedFairStrokesHoleOutEveryCourseOfTheBackNine)
{
    const fs::path courses = fs::path(MINIGOLF_SOURCE_DIR) / "courses";
    std::vector<std::string> names;
    std::vector<std::vector<PlannedStroke>> plans;
    for (const BackNineSolution& solution : BackNineSolution::pinned()) {
        names.push_back(solution.course);
        CourseRound round((courses / solution.course / "scene.txt").string());
        std::vector<PlannedStroke> plan;
        for (const char* text : solution.fairStrokes) {
            const Stroke stroke = StrokeText::parse(text);
            plan.push_back({stroke, round.play(stroke).frames});
        }
        plans.push_back(plan);
    }
    ASSERT_EQ(names, BundledRound::courses(courses, BundledRound::kBackNineFileName));
    expectTheRoundHoledOut(courses, names, plans);
}

}  // namespace
