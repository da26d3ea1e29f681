#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include "courses/CourseRound.h"
#include "input/CourseInput.h"
#include "solve/FairParSolver.h"
#include "solve/StrokeGrid.h"
#include "solve/StrokePool.h"
#include "support/PuttingGreen.h"
#include "support/TempDir.h"

namespace {

SolverLimits greenLimits()
{
    SolverLimits limits;
    limits.maxStrokes = 3;
    limits.maxPower = 2.0;
    return limits;
}

// The putting green in a folder of its own, searched for its fair par.
class FairGreen {
public:
    FairGreen() : m_scene(m_dir.write("scene.txt", PuttingGreen::scene())), m_course(m_dir.path()) {}

    Solution solve(int forgiveness, const SolverLimits& limits = greenLimits())
    {
        StrokePool pool(m_course.getFaces(), m_course.getRadius(), m_course.getRules());
        return FairParSolver(pool, limits, forgiveness, nullptr)
            .solve(m_course.getStart(), m_course.getStartVelocity());
    }

    // How each stroke of the sequence and then those after it end in a round of the game.
    std::vector<StrokeEnding> replay(const std::vector<Stroke>& strokes) const
    {
        CourseRound round(m_scene.string());
        std::vector<StrokeEnding> endings;
        for (const Stroke& stroke : strokes) {
            endings.push_back(round.stroke(stroke));
            if (endings.back() == StrokeEnding::Holed) {
                break;
            }
        }
        return endings;
    }

private:
    TempDir m_dir;
    std::filesystem::path m_scene;
    CourseInput m_course;
};

std::vector<Stroke> strokesOf(const Solution& solution)
{
    std::vector<Stroke> strokes;
    for (const SolvedStroke& solved : solution.strokes) {
        strokes.push_back(solved.stroke);
    }
    return strokes;
}

struct Forgiveness {
    int neighbours;
};

std::ostream& operator<<(std::ostream& out, const Forgiveness& forgiveness)
{
    return out << forgiveness.neighbours << " of 8 neighbours";
}

class FairParOnTheGreen : public testing::TestWithParam<Forgiveness> {};

// Every stroke of the sequence is forgiving, the sequence holes out in a round
// of the game, and its last stroke's forgiveness is the count of neighbours
// that go in when played in the game after the strokes before it.
TEST_P(FairParOnTheGreen, EveryStrokeHasEnoughNeighboursThatWork)
{
    FairGreen green;
    const int forgiveness = GetParam().neighbours;
    const Solution solution = green.solve(forgiveness);
    ASSERT_TRUE(solution.found);
    const std::vector<Stroke> strokes = strokesOf(solution);
    const std::vector<StrokeEnding> endings = green.replay(strokes);
    ASSERT_EQ(endings.size(), strokes.size());
    EXPECT_EQ(endings.back(), StrokeEnding::Holed);
    for (const SolvedStroke& solved : solution.strokes) {
        EXPECT_GE(solved.neighboursThatWork, forgiveness) << solved.stroke.angle << ":" << solved.stroke.powerPresses;
    }
    int holing = 0;
    for (const Stroke& near : StrokeGrid::neighbours(strokes.back())) {
        std::vector<Stroke> changed = strokes;
        changed.back() = near;
        holing += green.replay(changed).back() == StrokeEnding::Holed ? 1 : 0;
    }
    EXPECT_EQ(solution.strokes.back().neighboursThatWork, holing);
}

INSTANTIATE_TEST_SUITE_P(Forgiveness, FairParOnTheGreen,
                         testing::Values(Forgiveness{0}, Forgiveness{6}, Forgiveness{8}),
                         [](const testing::TestParamInfo<Forgiveness>& info) {
                             return "AtLeast" + std::to_string(info.param.neighbours);
                         });

// The more neighbours must work, the more strokes a person needs.
TEST(FairPar, GrowsWithTheForgivenessAskedFor)
{
    FairGreen green;
    std::size_t fewer = 0;
    for (const int forgiveness : {0, 6, 8}) {
        const Solution solution = green.solve(forgiveness);
        ASSERT_TRUE(solution.found) << forgiveness;
        EXPECT_GE(solution.strokes.size(), fewer) << forgiveness;
        fewer = solution.strokes.size();
    }
}

TEST(FairPar, TheAnswerDoesNotDependOnTheNumberOfThreads)
{
    std::vector<Solution> answers;
    for (const std::size_t threads : {1u, 2u, 3u}) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        answers.push_back(FairGreen().solve(FairParSolver::kDefaultForgiveness));
    }
    for (const Solution& answer : answers) {
        ASSERT_EQ(answer.strokes.size(), answers.front().strokes.size());
        EXPECT_EQ(answer.strokesPlayed, answers.front().strokesPlayed);
        for (std::size_t i = 0; i < answer.strokes.size(); ++i) {
            EXPECT_EQ(answer.strokes[i].stroke.angle, answers.front().strokes[i].stroke.angle) << i;
            EXPECT_EQ(answer.strokes[i].stroke.powerPresses, answers.front().strokes[i].stroke.powerPresses) << i;
            EXPECT_EQ(answer.strokes[i].neighboursThatWork, answers.front().strokes[i].neighboursThatWork) << i;
        }
    }
}

// Strokes that the limit kept from being played count as not working, so the
// search ends cleanly at whatever point the limit falls. A limit of strokes
// cuts at exact points, the same under any load.
TEST(FairPar, StopsCleanlyWhereverTheLimitFalls)
{
    FairGreen green;
    const Solution whole = green.solve(FairParSolver::kDefaultForgiveness);
    ASSERT_TRUE(whole.found);
    constexpr int kCuts = 40;
    for (int cut = 1; cut < kCuts; ++cut) {
        SolverLimits limits = greenLimits();
        limits.strokeLimit = whole.strokesPlayed * cut / kCuts;
        const Solution cutShort = green.solve(FairParSolver::kDefaultForgiveness, limits);
        EXPECT_EQ(cutShort.end, SolveEnd::TimeLimit) << cut;
        EXPECT_FALSE(cutShort.found) << cut;
        EXPECT_EQ(cutShort.strokesPlayed, *limits.strokeLimit) << cut;
    }
    SolverLimits enough = greenLimits();
    enough.strokeLimit = whole.strokesPlayed + 1;
    const Solution uncut = green.solve(FairParSolver::kDefaultForgiveness, enough);
    EXPECT_EQ(uncut.end, SolveEnd::Found);
    EXPECT_EQ(uncut.strokesPlayed, whole.strokesPlayed);
    EXPECT_EQ(uncut.strokes.size(), whole.strokes.size());
}

} // namespace
