/*
 * Drives a Course frame by frame on a flat green, with a GL context because draw both moves the
 * game on and paints it. The fixtures own the ball, faces and club and hand the course pointers to
 * them, so a test can change the ball through either side and the course sees it. Most tests place
 * the ball, draw some frames and then ask about capture, rest and the club. A second fixture
 * repeats the reset and capture checks with a cup and tee that are not the defaults.
 */
#include <gtest/gtest.h>

#include "play/Course.h"
#include "play/CourseRules.h"
#include "support/Checks.h"
#include "support/FlatGreen.h"
#include "support/GlTest.h"

namespace {

const Triple kHole = CourseRules::kDefaultHoleCenter;
const Triple kRest = CourseRules::kDefaultResetPosition;
// Triple is built from floats here, so the capture distance is narrowed once and the cases at and
// near the edge share the same value.
const float kReach = static_cast<float>(CourseRules::kCaptureDistance);

class CourseFrame : public testing::Test {
protected:
    // The course works on the objects inside m_green, so m_green must be declared before m_course:
    // it is then built first and destroyed last.
    CourseFrame() : m_course(&m_green.ball, &m_green.faces, &m_green.club)
    {
        resetGlState();
        m_course.buildHole();
    }

    // One draw is one frame of play, so this also moves a rolling ball count steps on.
    void drawFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_course.draw();
        }
    }

    FlatGreen m_green;
    Course m_course;
};

// Holds right after construction, without a call to reset.
TEST_F(CourseFrame, StartsWithTheClubAtTheBall)
{
    EXPECT_THAT(m_green.club.getBallPosition(), TripleFloatEq(kRest));
    EXPECT_EQ(m_green.club.getAngle(), 270);
    EXPECT_TRUE(m_course.isBallStopped());
    EXPECT_FALSE(m_course.isComplete());
}

struct CaptureCase {
    const char* name;
    Triple offset;
    bool captured;
};

// CourseFrame is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HoleCapture : public CourseFrame, public testing::WithParamInterface<CaptureCase> {};

TEST_P(HoleCapture, OnlyStrictlyWithinReach)
{
    // The question is asked before the frame and completion after it: isBallInHole only looks at
    // the position, while draw is what ends the attempt.
    m_course.setBallCenter(kHole + GetParam().offset);
    EXPECT_EQ(m_course.isBallInHole(), GetParam().captured);
    m_course.draw();
    EXPECT_EQ(m_course.isComplete(), GetParam().captured);
}

// The distance counts height as well as ground distance. A ball straight above the hole is
// captured just under the reach and not at 0.5, and a ball exactly at the reach stays out.
INSTANTIATE_TEST_SUITE_P(Distances, HoleCapture,
                         testing::Values(CaptureCase{"inside", Triple(kReach - 0.001f, 0, 0), true},
                                         CaptureCase{"atTheEdge", Triple(0, 0, kReach), false},
                                         CaptureCase{"hangingAbove", Triple(0, kReach - 0.01f, 0), true},
                                         CaptureCase{"farAbove", Triple(0, 0.5f, 0), false}),
                         CaseName());

struct CaptureSpeedCase {
    const char* name;
    float speed;
};

class CaptureAtSpeed : public CourseFrame, public testing::WithParamInterface<CaptureSpeedCase> {};

// A ball captured at any speed lies exactly on the hole centre from the capture
// frame on: one more step would carry a fast ball (more than 0.12 per step, 2.4
// per unit of time) back out of the capture distance, and the report would not
// see it holed.
TEST_P(CaptureAtSpeed, BallStaysExactlyOnTheHoleCentre)
{
    // About 0.086 from the centre (the root of 0.05² + 0.07²), so within reach but clearly off the
    // centre that the capture must put it on.
    m_course.setBallCenter(kHole + Triple(0.05f, 0.07f, 0));
    m_course.setBallVelocity(Triple(0, 0, GetParam().speed));
    m_course.draw();
    ASSERT_TRUE(m_course.isComplete());
    // An exact match rather than the tolerant TripleFloatEq: even a small move after the capture
    // has to fail.
    EXPECT_THAT(m_course.getBallCenter(), TripleEq(kHole));
    drawFrames(5);
    EXPECT_THAT(m_course.getBallCenter(), TripleEq(kHole));
    EXPECT_TRUE(m_course.isBallInHole());
    EXPECT_FALSE(m_course.isBallStopped()) << "the velocity keeps its value until a reset";
}

INSTANTIATE_TEST_SUITE_P(Speeds, CaptureAtSpeed,
                         testing::Values(CaptureSpeedCase{"slow", 0.4f}, CaptureSpeedCase{"fast", 4.0f}), CaseName());

TEST_F(CourseFrame, ResetStartsAFreshAttempt)
{
    // Completion, angle and power are all moved off their starting values first, so that each
    // check after the reset can fail.
    m_course.setBallCenter(kHole);
    m_course.draw();
    m_green.club.rotate(40);
    m_green.club.increasePower();
    m_course.reset();
    EXPECT_FALSE(m_course.isComplete());
    EXPECT_THAT(m_course.getBallCenter(), TripleFloatEq(kRest));
    EXPECT_TRUE(m_course.isBallStopped());
    EXPECT_EQ(m_green.club.getAngle(), 270);
    EXPECT_DOUBLE_EQ(m_green.club.getPower(), 0.2);
}

// Rest is no matter of a generous threshold: a millionth still counts as moving.
TEST_F(CourseFrame, TinySpeedIsNotRest)
{
    m_course.setBallVelocity(Triple(0, 0, 1e-6f));
    EXPECT_FALSE(m_course.isBallStopped());
}

TEST_F(CourseFrame, ClubReturnsToABallThatRolledToRest)
{
    m_course.setBallVelocity(Triple(0, 0, 0.5f));
    int frames = 0;
    // The limit turns a ball that does not stop into a failed assertion instead of an endless
    // loop.
    while (!m_course.isBallStopped() && frames < 200) {
        m_course.draw();
        ++frames;
    }
    ASSERT_TRUE(m_course.isBallStopped());
    // The ball must really have left the tee, or the club could match it without having been
    // moved.
    EXPECT_GT(m_course.getBallCenter().getZ(), kRest.getZ());
    EXPECT_THAT(m_green.club.getBallPosition(), TripleFloatEq(m_course.getBallCenter()));
}

TEST_F(CourseFrame, BallStoppingOnTheFirstStepLeavesTheClub)
{
    // Turns the club from 270 by 90 to 360, which reads as 0. A return of the club would set 270
    // again, so the angle tells whether one happened.
    m_green.club.rotate(90);
    m_course.setBallVelocity(Triple(0, 0, 0.2f));
    m_course.draw();
    EXPECT_TRUE(m_course.isBallStopped());
    EXPECT_EQ(m_green.club.getAngle(), 0) << "the club was not reset";
}

TEST_F(CourseFrame, DrawsTheGreenAndTheBallOnIt)
{
    // The eye is 0.01 off in z so that the view is not exactly vertical, a direction that a
    // vertical up vector could not orient.
    lookAt(1, 1.5f, 1.01f, 1, 0, 1);
    const Matrix before = currentModelView();
    m_course.draw();
    EXPECT_EQ(currentModelView(), before);
    EXPECT_EQ(readPixel(20, 20), (Rgb{0, 153, 0})) << "green around the ball";
    // A smaller depth is nearer to the eye, so the middle of the window shows something standing
    // above the green.
    EXPECT_LT(readDepth(kGlWindowSize / 2, kGlWindowSize / 2), readDepth(20, 20)) << "the ball stands on the green";
}

// A course of its own: its cup and tee from its course.txt.
class OwnCourseFrame : public testing::Test {
protected:
    static inline const Triple kCup{-1.0f, 0.0f, 5.0f};
    static inline const Triple kTee{9.0f, 0.07f, 20.0f};

    // The same set-up as CourseFrame plus explicit rules; without that last argument the course
    // plays by the default cup and tee.
    OwnCourseFrame() : m_course(&m_green.ball, &m_green.faces, &m_green.club, CourseRules(kCup, kTee))
    {
        resetGlState();
        m_course.buildHole();
    }

    FlatGreen m_green;
    Course m_course;
};

TEST_F(OwnCourseFrame, ResetPutsTheBallAtTheTee)
{
    // Changes the ball behind the course's back, which works because both use the same Ball
    // object.
    m_green.ball.setCenter(Triple(3, 0.07f, 3));
    m_green.ball.setVelocity(Triple(1, 0, 0));
    m_course.reset();
    EXPECT_THAT(m_course.getBallCenter(), TripleFloatEq(kTee));
    EXPECT_TRUE(m_course.isBallStopped());
    EXPECT_THAT(m_green.club.getBallPosition(), TripleFloatEq(kTee));
}

TEST_F(OwnCourseFrame, HolesAtItsCupAndNotAtTheDefaultOne)
{
    // The default hole centre is an ordinary spot on this course, so a hit here would mean that
    // the rules passed in are ignored.
    m_green.ball.setCenter(kHole);
    EXPECT_FALSE(m_course.isBallInHole());
    m_green.ball.setCenter(kCup + Triple(kReach * 0.9f, 0, 0));
    EXPECT_TRUE(m_course.isBallInHole());
    m_course.draw();
    EXPECT_TRUE(m_course.isComplete());
    EXPECT_THAT(m_course.getBallCenter(), TripleFloatEq(kCup));
}

} // namespace
