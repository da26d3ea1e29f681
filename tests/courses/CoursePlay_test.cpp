#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "courses/CourseRound.h"
#include "support/StrokeEndingPrint.h"

namespace {

struct CoursePlan {
    const char* course;
    int par;
    std::vector<Stroke> holeOut; // every stroke but the last comes to rest; the last drops in
    std::vector<Stroke> fallOff; // the last of these falls off an open edge
};

std::ostream& operator<<(std::ostream& out, const CoursePlan& plan)
{
    return out << plan.course;
}

std::string sceneOf(const CoursePlan& plan)
{
    return std::string(MINIGOLF_SOURCE_DIR) + "/courses/" + plan.course + "/scene.txt";
}

// Plays the strokes; each one but the last must end with the ball at rest.
StrokeEnding playAll(CourseRound& round, const std::vector<Stroke>& strokes)
{
    StrokeEnding ending = StrokeEnding::Rest;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        ending = round.stroke(strokes[i]);
        if (i + 1 < strokes.size()) {
            EXPECT_EQ(ending, StrokeEnding::Rest) << "stroke " << i + 1 << " at " << round.getBallCenter();
        }
    }
    return ending;
}

class CoursePlay : public testing::TestWithParam<CoursePlan> {};

TEST_P(CoursePlay, TheBallStartsAtRestOnTheGreen)
{
    CourseRound round(sceneOf(GetParam()));
    Triple center;
    EXPECT_TRUE(round.stepAtTheStart(center)) << "the ball is not supported at the start";
    EXPECT_EQ(center.getY(), round.start().getY());
    EXPECT_EQ((center - round.start()).length(), 0.0f);
}

TEST_P(CoursePlay, TheStrokesHoleOutWithinPar)
{
    const CoursePlan& plan = GetParam();
    CourseRound round(sceneOf(plan));
    EXPECT_LE(plan.holeOut.size(), static_cast<std::size_t>(plan.par));
    const StrokeEnding last = playAll(round, plan.holeOut);
    EXPECT_EQ(last, StrokeEnding::Holed) << "at " << round.getBallCenter();
}

TEST_P(CoursePlay, AWideShotFallsOffTheOpenEdgeAndRestarts)
{
    const CoursePlan& plan = GetParam();
    CourseRound round(sceneOf(plan));
    const StrokeEnding last = playAll(round, plan.fallOff);
    EXPECT_EQ(last, StrokeEnding::Fell) << "at " << round.getBallCenter();
}

INSTANTIATE_TEST_SUITE_P(BundledCourses, CoursePlay,
                         testing::Values(
                             // Strokes are an aim in degrees and presses of "2" from the
                             // starting power 0.2, 0.05 each: 6 is power 0.5, 14 is 0.9,
                             // 20 is 1.2, 26 is 1.5, 36 is 2.0 and 48 is 2.6.
                             // Up the fairway to rest short of the banked corner, then along the green.
                             CoursePlan{"classic", 3, {{270, 26}, {181, 14}}, {{270, 26}, {160, 20}}},
                             // Over the kicker onto the mesa, over the cliff to near the cup, a putt.
                             CoursePlan{"mesa", 3, {{270, 36}, {244, 48}, {248, 6}}, {{270, 36}, {210, 26}}}),
                         [](const testing::TestParamInfo<CoursePlan>& info) { return std::string(info.param.course); });

} // namespace
