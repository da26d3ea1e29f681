#include <GL/gl.h>

#include <gtest/gtest.h>

#include "camera/Camera.h"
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

} // namespace
