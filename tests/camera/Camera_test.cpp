#include <cmath>

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "camera/Camera.h"

namespace {

constexpr float kTolerance = 1e-5f;
constexpr float kHalfPi = 1.5707963f;

void expectNear(const Triple& actual, const Triple& expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.getX(), expected.getX(), tolerance) << actual;
    EXPECT_NEAR(actual.getY(), expected.getY(), tolerance) << actual;
    EXPECT_NEAR(actual.getZ(), expected.getZ(), tolerance) << actual;
}

// The moves that need no course: a camera watching a ball that is never drawn.
class CameraMoves : public testing::Test {
protected:
    CameraMoves()
        : m_ball(Sphere(Triple(0, 0, 0), 0.05, Color(1, 0, 0)), new Movement(Triple(), Triple())),
          m_camera(&m_ball, nullptr)
    {
    }

    void view(Triple eye, Triple center) { m_camera.setView(eye.getX(), eye.getY(), eye.getZ(), center.getX(), center.getY(), center.getZ(), 0, 1, 0); }

    Ball m_ball;
    Camera m_camera;
};

TEST_F(CameraMoves, StartsWithItsInitialView)
{
    expectNear(m_camera.getEye(), Triple(0, 0, 0));
    expectNear(m_camera.getCenter(), Triple(0, 1, 0.5f));
    expectNear(m_camera.getUp(), Triple(0, 0, 1));
    expectNear(m_camera.getRight(), Triple(0, 0, 0));
}

TEST_F(CameraMoves, TurnLeftAboutTheVertical)
{
    view(Triple(0, 1, 5), Triple(0, 1, 0));
    m_camera.turn(kHalfPi, 0, 1, 0);
    expectNear(m_camera.getCenter(), Triple(-5, 1, 5), 1e-4f);
    expectNear(m_camera.getEye(), Triple(0, 1, 5));
    expectNear(m_camera.getUp(), Triple(0, 1, 0));
}

TEST_F(CameraMoves, TiltUpAboutTheSideAxis)
{
    view(Triple(0, 1, 5), Triple(0, 1, 0));
    m_camera.turn(0.05f, 1, 0, 0);
    expectNear(m_camera.getCenter(), Triple(0, 1 + 5 * std::sin(0.05f), 5 - 5 * std::cos(0.05f)));
}

// Looking straight down, the side axis is zero and a tilt only shortens the view.
TEST_F(CameraMoves, TiltWithTheViewAlongUpScalesInsteadOfTurning)
{
    view(Triple(0, 5, 0), Triple(0, 0, 0));
    m_camera.turn(0.05f, 1, 0, 0);
    expectNear(m_camera.getCenter(), Triple(0, 5 - 5 * std::cos(0.05f), 0));
}

TEST_F(CameraMoves, StrafeAndMoveForwardKeepHeights)
{
    view(Triple(0, 1, 5), Triple(0, 1, 0));
    m_camera.update();
    expectNear(m_camera.getRight(), Triple(1, 0, 0));
    m_camera.strafe(0.05f);
    expectNear(m_camera.getEye(), Triple(0.05f, 1, 5));
    expectNear(m_camera.getCenter(), Triple(0.05f, 1, 0));
    m_camera.moveForward(0.05f);
    expectNear(m_camera.getEye(), Triple(0.05f, 1, 4.95f));
    expectNear(m_camera.getCenter(), Triple(0.05f, 1, -0.05f));
}

TEST_F(CameraMoves, MoveForwardUsesOnlyTheHorizontalPartOfATiltedView)
{
    view(Triple(0, 3, 4), Triple(0, 0, 0));
    m_camera.moveForward(1.0f);
    expectNear(m_camera.getEye(), Triple(0, 3, 3.2f));
}

struct ZoomCase {
    float divisor;
    float distance;
};

class CameraZoom : public CameraMoves, public testing::WithParamInterface<ZoomCase> {};

TEST_P(CameraZoom, MovesTheEyeAlongItsOffsetFromTheBall)
{
    view(Triple(0, 6, 8), Triple(3, 0, 0));
    m_camera.update();
    m_camera.zoom(GetParam().divisor);
    EXPECT_NEAR(m_camera.getEye().length(), GetParam().distance, kTolerance);
    expectNear(m_camera.getCenter(), Triple(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Divisors, CameraZoom, testing::Values(ZoomCase{10, 9}, ZoomCase{-10, 11}));

TEST_F(CameraMoves, DollyMovesEyeAndCentreTogether)
{
    view(Triple(0, 0, 10), Triple(0, 0, 0));
    m_camera.dolly(10);
    expectNear(m_camera.getEye(), Triple(0, 0, 9));
    expectNear(m_camera.getCenter(), Triple(0, 0, -1));
    m_camera.dolly(-10);
    expectNear(m_camera.getEye(), Triple(0, 0, 10));
}

TEST_F(CameraMoves, OrbitYSwingsAboutTheBall)
{
    view(Triple(0, 2, 1), Triple(0, 0, 0));
    m_camera.update();
    m_camera.orbitY(kHalfPi);
    expectNear(m_camera.getEye(), Triple(-1, 2, 0));
    expectNear(m_camera.getCenter(), Triple(0, 0, 0));
}

TEST_F(CameraMoves, OrbitZSwingsInTheUprightPlaneAndKeepsZ)
{
    view(Triple(1, 0, 4), Triple(0, 0, 0));
    m_camera.update();
    m_camera.orbitZ(kHalfPi);
    expectNear(m_camera.getEye(), Triple(0, 1, 4));
}

TEST_F(CameraMoves, FollowKeepsTheEyesOffsetFromAMovingBall)
{
    view(Triple(-2, 3, 0), Triple(0, 0, 0));
    m_camera.update();
    m_ball.setCenter(Triple(1, 0, 0));
    m_camera.update();
    m_camera.follow();
    expectNear(m_camera.getEye(), Triple(-1, 3, 0));
    expectNear(m_camera.getCenter(), Triple(1, 0, 0));
}

TEST_F(CameraMoves, OrbitAddsTheBallsLastDisplacementToTheEye)
{
    view(Triple(0, 2, 1), Triple(0, 0, 0));
    m_camera.update();
    m_ball.setCenter(Triple(1, 0, 0));
    m_camera.update();
    m_camera.orbitY(0.0f);
    expectNear(m_camera.getEye(), Triple(1, 2, 1));
}

TEST_F(CameraMoves, LookAtBallReadsTheBallAfresh)
{
    view(Triple(-2, 3, 0), Triple(0, 0, 0));
    m_camera.update();
    m_ball.setCenter(Triple(0, 0, 4));
    m_camera.lookAtBall();
    expectNear(m_camera.getCenter(), Triple(0, 0, 4));
    expectNear(m_camera.getBallPosition(), Triple(0, 0, 0));
}

TEST_F(CameraMoves, ResetViewStandsBehindAndAboveTheBall)
{
    m_ball.setCenter(Triple(1, 0.07f, 1));
    m_camera.resetView();
    expectNear(m_camera.getEye(), Triple(-2, 3.07f, 1));
    expectNear(m_camera.getCenter(), Triple(1, 0.07f, 1));
    expectNear(m_camera.getUp(), Triple(0, 1, 0));
}

TEST_F(CameraMoves, BallExactlyAtTheFallHeightHasNotFallen)
{
    m_ball.setCenter(Triple(0, -5, 0));
    view(Triple(-2, 3, 0), Triple(0, 0, 0));
    m_camera.update();
    expectNear(m_camera.getEye(), Triple(-2, 3, 0));
}

} // namespace
