#include <GL/gl.h>

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/GroundTurn.h"
#include "play/Course.h"
#include "play/CourseRules.h"
#include "support/FlatGreen.h"
#include "support/GlTest.h"

namespace {

const Triple kRest = CourseRules::kDefaultResetPosition;

class CameraOnACourse : public testing::Test {
protected:
    CameraOnACourse() : m_course(&m_green.ball, &m_green.faces, &m_green.club), m_camera(&m_green.ball, &m_course)
    {
        resetGlState();
        lookAt(0, 0, 1, 0, 0, 0);
        m_course.buildHole();
        const Triple eye = kRest + Triple(-2, 3, 0);
        m_camera.setView(eye.getX(), eye.getY(), eye.getZ(), kRest.getX(), kRest.getY(), kRest.getZ(), 0, 1, 0);
    }

    FlatGreen m_green;
    Course m_course;
    Camera m_camera;
};

TEST_F(CameraOnACourse, FallBelowFiveResetsCourseAndView)
{
    m_green.ball.setCenter(Triple(3, static_cast<float>(CourseRules::kFallHeight) - 0.001f, 4));
    m_green.ball.setVelocity(Triple(0, -2, 0));
    m_camera.update();
    EXPECT_FLOAT_EQ(m_course.getBallCenter().getY(), kRest.getY());
    EXPECT_TRUE(m_course.isBallStopped());
    // The view comes back three behind the ball in x and three above it.
    EXPECT_FLOAT_EQ(m_camera.getEye().getX(), kRest.getX() - 3);
    EXPECT_FLOAT_EQ(m_camera.getEye().getY(), kRest.getY() + 3);
    EXPECT_FLOAT_EQ(m_camera.getCenter().getZ(), kRest.getZ());
}

TEST_F(CameraOnACourse, FlyInEndsBehindTheBallLookingAtIt)
{
    m_camera.flyIn();
    const Triple eye = m_camera.getEye();
    EXPECT_NEAR(eye.getX(), -1.6f, 0.2f);
    EXPECT_NEAR(eye.getY(), 2.0f, 0.05f);
    EXPECT_NEAR(eye.getZ(), 1.0f, 0.2f);
    EXPECT_FLOAT_EQ(m_camera.getCenter().getX(), 1);
    EXPECT_GT(countLitPixels(), 0);
}

// The flight asks after every frame whether to go on; told to stop, it ends there.
TEST_F(CameraOnACourse, FlyInEndsWhereItIsCutShort)
{
    int frames = 0;
    m_camera.flyIn([&frames] {
        ++frames;
        return false;
    });
    const Triple end = m_camera.getEye();
    constexpr int kCutAt = 5;
    ASSERT_GT(frames, kCutAt);

    int cutFrames = 0;
    m_camera.flyIn([&cutFrames] { return ++cutFrames == kCutAt; });
    EXPECT_EQ(cutFrames, kCutAt);
    EXPECT_GT((m_camera.getEye() - end).length(), 1.0f);
}

// A ball resting higher than the flight can descend would keep a phase going for ever.
TEST_F(CameraOnACourse, FlyInEndsEvenWhenABallRestsHigh)
{
    m_green.ball.setCenter(Triple(1, 4, 1));
    m_camera.flyIn();
    EXPECT_GT(m_camera.getEye().getY(), 3);
}

TEST_F(CameraOnACourse, ApplyLoadsTheLookAtView)
{
    m_camera.setView(0, 0, 5, 0, 0, 0, 0, 1, 0);
    glLoadIdentity();
    m_camera.apply();
    const Matrix m = currentModelView();
    EXPECT_FLOAT_EQ(m[14], -5);
    EXPECT_FLOAT_EQ(m[0], 1);
}

// A course of its own: the tee and the cup where course.txt puts them, the
// ball resting at the tee on a green wide enough for any of them.
struct Placement {
    const char* name;
    Triple tee;
    Triple cup;
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

class FlightOverAPlacement : public testing::TestWithParam<Placement> {
protected:
    FlightOverAPlacement()
        : m_green(-40, -40, 40, 40),
          m_course(&m_green.ball, &m_green.faces, &m_green.club, CourseRules(GetParam().cup, GetParam().tee)),
          m_camera(&m_green.ball, &m_course)
    {
        resetGlState();
        lookAt(0, 0, 1, 0, 0, 0);
        m_course.buildHole();
        m_green.ball.setCenter(GetParam().tee);
    }

    FlatGreen m_green;
    Course m_course;
    Camera m_camera;
};

// The flight is the default one turned towards the tee: it ends as that one
// does, 2.6 behind the ball across the way from tee to cup and 2 above the
// ground, looking at the ball, rather than being cut short in some phase.
TEST_P(FlightOverAPlacement, EndsBesideTheBallAsOnTheDefaultPlacement)
{
    const Triple tee = GetParam().tee;
    const GroundTurn turn(CourseRules::kDefaultHoleCenter - CourseRules::kDefaultResetPosition, GetParam().cup - tee);
    m_camera.flyIn();
    const Triple expected = tee + turn.apply(Triple(-2.6f, 0.0f, 0.0f));
    const Triple eye = m_camera.getEye();
    EXPECT_NEAR(eye.getX(), expected.getX(), 0.2f);
    EXPECT_NEAR(eye.getY(), 2.0f, 0.05f);
    EXPECT_NEAR(eye.getZ(), expected.getZ(), 0.2f);
    EXPECT_NEAR(m_camera.getCenter().distance(tee), 0.0f, 0.01f);
    EXPECT_GT(countLitPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, FlightOverAPlacement,
                         testing::Values(Placement{"CupBeyondTheTee", CourseRules::kDefaultResetPosition,
                                                   CourseRules::kDefaultHoleCenter},
                                         Placement{"CupBehindTheTee", Triple(7, 0.07f, 23.5f), Triple(1, 0, 1)},
                                         Placement{"CupToPlusX", Triple(-10, 0.07f, 2), Triple(12, 0, 3)},
                                         Placement{"CupToMinusX", Triple(20, 0.07f, -3), Triple(-5, 0, -4)},
                                         Placement{"CupCloseAcross", Triple(0, 0.07f, 0), Triple(-3, 0, -1)},
                                         Placement{"CupRightBehind", Triple(0, 0.07f, 10), Triple(0, 0, -10)}),
                         [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

} // namespace
