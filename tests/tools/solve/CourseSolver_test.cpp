#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include "input/CourseInput.h"
#include "solve/CourseSolver.h"
#include "solve/StrokeGrid.h"
#include "solve/StrokePool.h"
#include "courses/CourseRound.h"
#include "play/CourseRules.h"
#include "play/StrokeSimulator.h"
#include "support/PuttingGreen.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"

namespace {

// A course in a folder of its own, searched with the given limits.
class Search {
public:
    Search(const std::string& scene, const SolverLimits& limits)
        : m_scene(m_dir.write("scene.txt", scene)), m_course(m_dir.path()), m_limits(limits)
    {
    }

    Solution solve()
    {
        StrokePool pool(m_course.getFaces(), m_course.getRadius(), m_course.getRules());
        return CourseSolver(pool, m_limits, nullptr).solve(m_course.getStart(), m_course.getStartVelocity());
    }

    // The sequence played again as a round of the game, apart from the
    // solver: the stroke and then the rest from where it leaves the ball.
    StrokeEnding replay(const std::vector<Stroke>& strokes) const
    {
        CourseRound round(m_scene.string());
        StrokeEnding outcome = StrokeEnding::Rest;
        for (const Stroke& stroke : strokes) {
            outcome = round.stroke(stroke);
            if (outcome == StrokeEnding::Holed) {
                break;
            }
        }
        return outcome;
    }

private:
    TempDir m_dir;
    std::filesystem::path m_scene;
    CourseInput m_course;
    SolverLimits m_limits;
};

std::vector<Stroke> strokesOf(const Solution& solution)
{
    std::vector<Stroke> strokes;
    for (const SolvedStroke& solved : solution.strokes) {
        strokes.push_back(solved.stroke);
    }
    return strokes;
}

SolverLimits limits(int maxStrokes, double maxPower)
{
    SolverLimits limits;
    limits.maxStrokes = maxStrokes;
    limits.maxPower = maxPower;
    return limits;
}

// A level green with the cup: one stroke (255:1.60, for one) goes in from the start.
TEST(CourseSolver, FindsTheOneStrokeIntoTheCupOfAGreen)
{
    Search search(PuttingGreen::scene(), limits(3, 2.0));
    const Solution solution = search.solve();
    ASSERT_TRUE(solution.found);
    EXPECT_EQ(solution.end, SolveEnd::Found);
    ASSERT_EQ(solution.strokes.size(), 1u);
    const SolvedStroke& stroke = solution.strokes.front();
    EXPECT_EQ(stroke.result.ending, StrokeEnding::Holed);
    EXPECT_EQ(stroke.from.getX(), CourseRules::kDefaultResetPosition.getX());
    EXPECT_EQ(stroke.from.getZ(), CourseRules::kDefaultResetPosition.getZ());
    EXPECT_EQ(search.replay({stroke.stroke}), StrokeEnding::Holed);
    EXPECT_EQ(solution.placesSearched, 1);
    EXPECT_GT(solution.strokesPlayed, 0);

    // The neighbours that work are those that go in as well.
    int holing = 0;
    for (const Stroke& near : StrokeGrid::neighbours(stroke.stroke)) {
        holing += search.replay({near}) == StrokeEnding::Holed ? 1 : 0;
    }
    EXPECT_EQ(stroke.neighboursThatWork, holing);
}

// The green of the whole-program tests in four faces: without small faces
// along its edges a ball rolls a little past them, but the steps are quick.
// Capture goes by the distance to the cup's centre alone, so a ball rolling
// over it drops in without an opening.
std::string openGreen()
{
    return TestCourse()
        .green(PuttingGreen::kMinX, PuttingGreen::kMinZ, PuttingGreen::kMaxX, PuttingGreen::kMaxZ / 2,
               PuttingGreen::kGreenHeight)
        .green(PuttingGreen::kMinX, PuttingGreen::kMaxZ / 2, PuttingGreen::kMaxX, PuttingGreen::kMaxZ,
               PuttingGreen::kGreenHeight)
        .text();
}

// Power 1.0 rolls about 10 units, and the cup is 23 away.
TEST(CourseSolver, FindsTheFewestStrokesWhenOneIsNotEnough)
{
    Search search(openGreen(), limits(4, 1.0));
    const Solution solution = search.solve();
    ASSERT_TRUE(solution.found);
    ASSERT_GE(solution.strokes.size(), 3u);
    const std::vector<Stroke> strokes = strokesOf(solution);
    EXPECT_EQ(search.replay(strokes), StrokeEnding::Holed);
    for (std::size_t i = 0; i + 1 < solution.strokes.size(); ++i) {
        EXPECT_EQ(solution.strokes[i].result.ending, StrokeEnding::Rest) << "stroke " << i + 1;
        EXPECT_EQ(solution.strokes[i + 1].from.getX(), solution.strokes[i].result.position.getX());
        EXPECT_EQ(solution.strokes[i + 1].from.getZ(), solution.strokes[i].result.position.getZ());
        EXPECT_LE(solution.strokes[i].neighboursThatWork, 8);
    }
}

TEST(CourseSolver, TheAnswerDoesNotDependOnTheNumberOfThreads)
{
    std::vector<std::vector<Stroke>> answers;
    for (const std::size_t threads : {1u, 2u}) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        Search search(openGreen(), limits(4, 1.0));
        answers.push_back(strokesOf(search.solve()));
    }
    ASSERT_EQ(answers[0].size(), answers[1].size());
    for (std::size_t i = 0; i < answers[0].size(); ++i) {
        EXPECT_EQ(answers[0][i].angle, answers[1][i].angle) << i;
        EXPECT_EQ(answers[0][i].powerPresses, answers[1][i].powerPresses) << i;
    }
}

// An island around the start, far from the cup: every stroke rests on it or falls off.
TEST(CourseSolver, AnIslandFarFromTheCupHasNoWayIn)
{
    Search search(TestCourse().green(0, 0, 2, 2, 0.02f).text(), limits(2, 1.0));
    const Solution solution = search.solve();
    EXPECT_FALSE(solution.found);
    EXPECT_TRUE(solution.strokes.empty());
    EXPECT_EQ(solution.end, SolveEnd::MaxStrokes);
    EXPECT_GE(solution.placesSearched, 2);
}

TEST(CourseSolver, StopsAtTheTimeLimit)
{
    SolverLimits tight = limits(4, 6.0);
    tight.timeLimitSeconds = 1e-6;
    Search search(PuttingGreen::scene(), tight);
    const Solution solution = search.solve();
    EXPECT_FALSE(solution.found);
    EXPECT_EQ(solution.end, SolveEnd::TimeLimit);
}

} // namespace
