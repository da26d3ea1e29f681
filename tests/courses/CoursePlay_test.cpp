#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "courses/CourseRound.h"

namespace {

struct Stroke {
    int angle;
    double power;
};

struct CoursePlan {
    const char* course;
    int par;
    std::vector<Stroke> holeOut;  // every stroke but the last comes to rest; the last drops in
    std::vector<Stroke> fallOff;  // the last of these falls off an open edge
};

std::ostream& operator<<(std::ostream& out, const CoursePlan& plan) { return out << plan.course; }

std::string sceneOf(const CoursePlan& plan)
{
    return std::string(MINIGOLF_SOURCE_DIR) + "/courses/" + plan.course + "/scene.txt";
}

const char* describe(CourseRound::Outcome outcome)
{
    switch (outcome) {
    case CourseRound::Outcome::Holed:
        return "holed";
    case CourseRound::Outcome::AtRest:
        return "at rest";
    case CourseRound::Outcome::Fell:
        return "fell";
    case CourseRound::Outcome::StillMoving:
        return "still moving";
    }
    return "?";
}

// Plays the strokes; each one but the last must end with the ball at rest.
CourseRound::Outcome playAll(CourseRound& round, const std::vector<Stroke>& strokes)
{
    CourseRound::Outcome outcome = CourseRound::Outcome::AtRest;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        outcome = round.stroke(strokes[i].angle, strokes[i].power);
        if (i + 1 < strokes.size()) {
            EXPECT_STREQ(describe(outcome), describe(CourseRound::Outcome::AtRest))
                << "stroke " << i + 1 << " at " << round.ball().getCenter();
        }
    }
    return outcome;
}

class CoursePlay : public testing::TestWithParam<CoursePlan> {};

TEST_P(CoursePlay, TheBallStartsAtRestOnTheGreen)
{
    CourseRound round(sceneOf(GetParam()));
    EXPECT_TRUE(round.physics().step()) << "the ball is not supported at the start";
    EXPECT_EQ(round.ball().getCenter().getY(), CourseRound::kStartY);
    EXPECT_EQ((round.ball().getCenter() - CourseRound::start()).length(), 0.0f);
}

TEST_P(CoursePlay, TheStrokesHoleOutWithinPar)
{
    const CoursePlan& plan = GetParam();
    CourseRound round(sceneOf(plan));
    EXPECT_LE(plan.holeOut.size(), static_cast<std::size_t>(plan.par));
    const CourseRound::Outcome last = playAll(round, plan.holeOut);
    EXPECT_STREQ(describe(last), describe(CourseRound::Outcome::Holed)) << "at " << round.ball().getCenter();
}

TEST_P(CoursePlay, AWideShotFallsOffTheOpenEdgeAndRestarts)
{
    const CoursePlan& plan = GetParam();
    CourseRound round(sceneOf(plan));
    const CourseRound::Outcome last = playAll(round, plan.fallOff);
    EXPECT_STREQ(describe(last), describe(CourseRound::Outcome::Fell)) << "at " << round.ball().getCenter();
}

INSTANTIATE_TEST_SUITE_P(BundledCourses, CoursePlay,
                         testing::Values(
                             // Up the fairway to rest short of the banked corner, then along the green.
                             CoursePlan{"classic", 3, {{270, 1.5}, {181, 0.9}}, {{270, 1.5}, {160, 1.2}}},
                             // Over the kicker onto the mesa, over the cliff to near the cup, a putt.
                             CoursePlan{"mesa", 3, {{270, 2.0}, {244, 2.6}, {267, 0.5}}, {{270, 2.0}, {210, 1.5}}}),
                         [](const testing::TestParamInfo<CoursePlan>& info) { return std::string(info.param.course); });

}  // namespace
