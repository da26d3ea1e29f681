#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "output/StrokeText.h"
#include "courses/CourseRound.h"
#include "support/BundledRound.h"
#include "support/BundledSolution.h"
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

// The fair par's strokes the solve tests pin, each with the motion steps it
// takes in a headless round of the course.
struct PlannedStroke {
    Stroke stroke;
    int steps;
};

// The right drag the solver's text names; false when it names none.
bool aim(GameProcess& game, const std::string& howToMake)
{
    const int pixelsDown = DragText::pixelsDown(howToMake);
    if (pixelsDown == 0) {
        return false;
    }
    std::vector<WindowPoint> path;
    for (const int row : DragText::rows(pixelsDown > 0 ? kDownDragTop : kUpDragBottom, pixelsDown)) {
        path.push_back({kDragX, row});
    }
    game.drag(GameProcess::kRightButton, path);
    return true;
}

// False when the stroke keeps the club's power.
bool power(GameProcess& game, int presses)
{
    if (presses == 0) {
        return false;
    }
    game.pressKeys(std::vector<std::string>(static_cast<std::size_t>(std::abs(presses)), presses > 0 ? "2" : "8"));
    return true;
}

Picture still(GameProcess& game, const std::string& what)
{
    return game.waitForStillPicture(
        kStillFrames, [](const Picture&) { return true; }, what);
}

// Sets the club for the stroke from a ball at rest, strikes, and waits until
// the ball has stopped again. Each wait is for what the game shows: the club
// turned or powered, the swing begun, then as many frames as the stroke takes
// motion steps and the swing (counted without photographing each), and the
// window standing still.
void play(GameProcess& game, const PlannedStroke& planned)
{
    const Picture resting = still(game, "the ball at rest before the stroke");
    const bool aimed = aim(game, StrokeText::howToMake(planned.stroke));
    const bool powered = power(game, planned.stroke.powerPresses);
    if (aimed || powered) {
        game.waitForPicture([&resting](const Picture& p) { return p != resting; }, "the club set for the stroke");
    }
    const Picture set = still(game, "the club set for the stroke");
    game.pressKeys({"space"});
    game.waitForPicture([&set](const Picture& p) { return p != set; }, "the swing begun");
    game.awaitFrames(planned.steps + kSwingFrames);
    still(game, "the ball at rest");
}

// Where text ends in output, searched from offset from.
std::size_t after(const std::string& output, const std::string& text, std::size_t from)
{
    const std::size_t at = output.find(text, from);
    return at == std::string::npos ? from : at + text.size();
}

std::vector<PlannedStroke> planOf(const fs::path& course, const BundledSolution& solution)
{
    CourseRound round((course / "scene.txt").string());
    std::vector<PlannedStroke> plan;
    for (const char* text : solution.fairStrokes) {
        const Stroke stroke = StrokeText::parse(text);
        plan.push_back({stroke, round.play(stroke).frames});
    }
    return plan;
}

// The courses of a round list played in one window: each course's pinned fair
// par played with the player's drags and keys, and "r" once the ball is in,
// which loads the next course and after the last ends the round with its
// scorecard.
void expectThePinnedStrokesHoleOut(const std::vector<BundledSolution>& pinned, const char* listFile)
{
    const fs::path courses = fs::path(MINIGOLF_SOURCE_DIR) / "courses";
    std::vector<std::string> names;
    std::vector<std::vector<PlannedStroke>> plans;
    std::vector<std::string> arguments{"--round"};
    for (const BundledSolution& solution : pinned) {
        names.push_back(solution.course);
        plans.push_back(planOf(courses / solution.course, solution));
        arguments.push_back((courses / solution.course).string());
    }
    ASSERT_EQ(names, BundledRound::courses(courses, listFile));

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
            play(game, planned);
        }
        // After the last course the round ends on the key's press: its release
        // may find the window gone.
        try {
            game.pressKeys({"r"});
        } catch (const std::runtime_error&) {
            EXPECT_EQ(course + 1, names.size());
        }
        const std::string holed =
            "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\nAttempt: 2 Strokes: " +
            std::to_string(plans[course].size()) + " ";
        seen = after(game.waitForOutput(holed, seen), holed, seen);
    }
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();

    // Each course holed in the fair par's strokes, against the par of its card.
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

TEST(SolvedRound, TheFairStrokesHoleOutEveryCourseOfTheBundledRound)
{
    expectThePinnedStrokesHoleOut(BundledSolution::pinned(), BundledRound::kFileName);
}

TEST(SolvedRound, TheFairStrokesHoleOutEveryCourseOfTheBackNine)
{
    expectThePinnedStrokesHoleOut(BundledSolution::backNine(), BundledRound::kBackNineFileName);
}

} // namespace
