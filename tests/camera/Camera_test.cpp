#include <cmath>

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "camera/Camera.h"
#include "play/CourseRules.h"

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

// Where a point shows in the window, as fractions of the half window from its
// middle (right and up positive), seen through the camera's perspective; the
// frame draws the scene half a unit lower.
struct ScreenSpot {
    double right;
    double up;
    double depth;
};

ScreenSpot onScreen(const Camera& camera, const Triple& world)
{
    const Triple forward = (camera.getCenter() - camera.getEye()).normalize();
    const Triple side = forward.cross(camera.getUp()).normalize();
    const Triple up = side.cross(forward);
    const Triple offset = world + Triple(0, -0.5f, 0) - camera.getEye();
    const double depth = offset.dot(forward);
    const double halfView = std::tan(Camera::kFieldOfView / 2 * 3.14159265358979 / 180);
    return {offset.dot(side) / depth / halfView, offset.dot(up) / depth / halfView, depth};
}

void expectInView(const Camera& camera, const Triple& world, const char* what)
{
    const ScreenSpot spot = onScreen(camera, world);
    EXPECT_GT(spot.depth, Camera::kNearPlane) << what;
    EXPECT_LT(spot.depth, Camera::kFarPlane) << what;
    EXPECT_LT(std::abs(spot.right), 0.95) << what;
    EXPECT_LT(std::abs(spot.up), 0.95) << what;
}

class CameraPresets : public CameraMoves, public testing::WithParamInterface<Triple> {};

TEST_P(CameraPresets, BehindTheBallLooksOverItTowardsTheCup)
{
    const Triple ball = GetParam();
    m_ball.setCenter(ball);
    m_camera.viewBehindBall();

    const Triple toCup = Triple(CourseRules::kHoleCenter.getX() - ball.getX(), 0,
                                CourseRules::kHoleCenter.getZ() - ball.getZ()).normalize();
    const Triple back = m_camera.getEye() - ball;
    EXPECT_LT(Triple(back.getX(), 0, back.getZ()).dot(toCup), -1.0f);
    EXPECT_NEAR(Triple(back.getX(), 0, back.getZ()).cross(toCup).length(), 0.0f, 1e-4f);
    EXPECT_GT(m_camera.getEye().getY(), ball.getY());
    expectNear(m_camera.getUp(), Triple(0, 1, 0));
    expectInView(m_camera, ball, "ball");
    expectInView(m_camera, CourseRules::kHoleCenter, "cup");
    // Straight ahead: the cup shows above the ball, on the same vertical line.
    const ScreenSpot ballSpot = onScreen(m_camera, ball);
    const ScreenSpot cupSpot = onScreen(m_camera, CourseRules::kHoleCenter);
    EXPECT_GT(cupSpot.up, ballSpot.up);
    EXPECT_NEAR(ballSpot.right, 0.0, 1e-4);
    EXPECT_NEAR(cupSpot.right, 0.0, 1e-4);
}

TEST_P(CameraPresets, FromAboveLooksStraightDownOnBallAndCup)
{
    const Triple ball = GetParam();
    m_ball.setCenter(ball);
    m_camera.viewFromAbove();

    expectNear((m_camera.getCenter() - m_camera.getEye()).normalize(), Triple(0, -1, 0));
    expectInView(m_camera, ball, "ball");
    expectInView(m_camera, CourseRules::kHoleCenter, "cup");
    EXPECT_GT(onScreen(m_camera, CourseRules::kHoleCenter).up, onScreen(m_camera, ball).up);
}

// The start of every course, the cup straight ahead in +z, behind it, beside
// it, far off and high up.
INSTANTIATE_TEST_SUITE_P(Balls, CameraPresets,
                         testing::Values(Triple(1, 0.07f, 1), Triple(7, 0.07f, 20), Triple(7, 0.07f, 30),
                                         Triple(4, 0.07f, 23.5f), Triple(-20, 0.07f, -30), Triple(12, 3, 10)));

// With the ball on the cup there is no way towards it: the view keeps its heading.
TEST_F(CameraMoves, BehindTheBallOnTheCupKeepsTheHeading)
{
    view(Triple(7, 3, 20), Triple(7, 0, 25));
    m_ball.setCenter(Triple(7, 0.07f, 23.5f));
    m_camera.viewBehindBall();
    const Triple eye = m_camera.getEye();
    EXPECT_NEAR(eye.getX(), 7.0f, 1e-4f);
    EXPECT_LT(eye.getZ(), 22.5f);
}

} // namespace
