/*
 * Checks the camera's moves, zoom and preset views with a ball and no course, so no drawing is
 * needed. Tables of cases set a view, run one move on the fixture's camera and ball, and compare
 * the values that the case names. The preset views are judged by what they show instead:
 * onScreen() projects the ball and the cup into the window, and expectInView() asks that they lie
 * well inside it. Many moves work from what update() last recorded, which is why cases call it
 * before the move under test.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "camera/Camera.h"
#include "play/CourseRules.h"
#include "support/Checks.h"

namespace {

constexpr float kTolerance = 1e-5f;
constexpr float kHalfPi = 1.5707963f;
const Triple kUp(0, 1, 0);

// The moves that need no course: a camera watching a ball that is never drawn.
class CameraMoves : public testing::Test {
protected:
    CameraMoves()
        : m_ball(Sphere(Triple(0, 0, 0), 0.05, Color(1, 0, 0)), new Movement(Triple(), Triple())),
          m_camera(&m_ball, nullptr)
    {
    }

    // Stands the camera upright, unlike its initial view, whose up is +z.
    void view(Triple eye, Triple center)
    {
        m_camera.setView(eye.getX(), eye.getY(), eye.getZ(), center.getX(), center.getY(), center.getZ(), kUp.getX(),
                         kUp.getY(), kUp.getZ());
    }

    Ball m_ball;
    Camera m_camera;
};

// The side axis is zero until update() works it out, so a strafe needs an update() first.
TEST_F(CameraMoves, StartsWithItsInitialView)
{
    EXPECT_THAT(m_camera.getEye(), TripleNear(Triple(0, 0, 0), kTolerance));
    EXPECT_THAT(m_camera.getCenter(), TripleNear(Triple(0, 1, 0.5f), kTolerance));
    EXPECT_THAT(m_camera.getUp(), TripleNear(Triple(0, 0, 1), kTolerance));
    EXPECT_THAT(m_camera.getRight(), TripleNear(Triple(0, 0, 0), kTolerance));
}

// A value a move must leave, and how closely.
struct Expected {
    Triple value;
    float tolerance;
};

// Where a move leaves the camera: only the values a case names are checked.
struct Outcome {
    // An empty field means that the case says nothing about that value, and the test skips it.
    std::optional<Expected> eye;
    std::optional<Expected> center;
    std::optional<Expected> up;
    std::optional<Expected> right;
    std::optional<Expected> ballPosition;

    Outcome withEye(Triple value, float tolerance = kTolerance) const { return with(&Outcome::eye, value, tolerance); }
    Outcome withCenter(Triple value, float tolerance = kTolerance) const
    {
        return with(&Outcome::center, value, tolerance);
    }
    Outcome withUp(Triple value, float tolerance = kTolerance) const { return with(&Outcome::up, value, tolerance); }
    Outcome withRight(Triple value, float tolerance = kTolerance) const
    {
        return with(&Outcome::right, value, tolerance);
    }
    Outcome withBallPosition(Triple value, float tolerance = kTolerance) const
    {
        return with(&Outcome::ballPosition, value, tolerance);
    }

private:
    // The pointer to member picks the field to fill. The change goes into a copy, so calls can be
    // chained: ends().withEye(a).withUp(b) holds an eye and an up and leaves the rest empty.
    Outcome with(std::optional<Expected> Outcome::*field, Triple value, float tolerance) const
    {
        Outcome o = *this;
        o.*field = Expected{value, tolerance};
        return o;
    }
};

// Start of a chain that reads as a sentence in the table; on its own it checks nothing.
Outcome ends()
{
    return Outcome();
}

// From a view of eye looking at center (up the world's vertical), the camera
// makes a move, with the ball that it watches where the move leaves it.
struct MoveCase {
    const char* name;
    Triple eye;
    Triple center;
    // Gets the fixture's own camera and ball, after the view has been set.
    std::function<void(Camera&, Ball&)> move;
    Outcome outcome;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

// The camera records the ball where it rests, the ball moves to there and the
// camera records it again: what it sees of a rolling ball in one frame.
void recordBallMovingTo(Camera& camera, Ball& ball, Triple there)
{
    // Without this first record there would be no known starting point, and the ball's
    // displacement in the second could not be told.
    camera.update();
    ball.setCenter(there);
    camera.update();
}

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CameraMove : public CameraMoves, public testing::WithParamInterface<MoveCase> {};

TEST_P(CameraMove, EndsWhereItShould)
{
    const MoveCase& c = GetParam();
    view(c.eye, c.center);
    c.move(m_camera, m_ball);
    const Outcome& o = c.outcome;
    // The expectations are references into the case, which outlives the test body; the camera's
    // values are copies read here, after the move.
    const std::pair<const std::optional<Expected>&, Triple> checks[] = {
        {o.eye, m_camera.getEye()},
        {o.center, m_camera.getCenter()},
        {o.up, m_camera.getUp()},
        {o.right, m_camera.getRight()},
        {o.ballPosition, m_camera.getBallPosition()},
    };
    for (const auto& [expected, actual] : checks) {
        if (expected) {
            EXPECT_THAT(actual, TripleNear(expected->value, expected->tolerance));
        }
    }
}

// Level, 5 away along +z from what it looks at.
const Triple kLevelEye(0, 1, 5);
const Triple kLevelCenter(0, 1, 0);
// In radians. Over the view's length of 5 it lifts the centre by 5 * sin(0.05) = 0.2499 and draws
// it 5 - 5 * cos(0.05) = 0.00625 nearer.
const float kTilt = 0.05f;

// A turn swings the centre about a fixed eye: in the first case the offset (0, 0, -5) becomes (-5,
// 0, 0), which puts the centre at (0, 1, 5) + (-5, 0, 0) = (-5, 1, 5).
INSTANTIATE_TEST_SUITE_P(
    Moves, CameraMove,
    testing::Values(
        MoveCase{"turnLeftAboutTheVertical", kLevelEye, kLevelCenter,
                 [](Camera& c, Ball&) { c.turn(kHalfPi, Camera::kVerticalAxis); },
                 ends().withCenter(Triple(-5, 1, 5), 1e-4f).withEye(kLevelEye).withUp(kUp)},
        MoveCase{"tiltUpAboutTheSideAxis", kLevelEye, kLevelCenter,
                 [](Camera& c, Ball&) { c.turn(kTilt, Camera::kSideAxis); },
                 ends().withCenter(Triple(0, 1 + 5 * std::sin(kTilt), 5 - 5 * std::cos(kTilt)))},
        // Looking straight down, the side axis is zero and a tilt only shortens the view.
        MoveCase{"tiltWithTheViewAlongUpScalesInsteadOfTurning", Triple(0, 5, 0), Triple(0, 0, 0),
                 [](Camera& c, Ball&) { c.turn(kTilt, Camera::kSideAxis); },
                 ends().withCenter(Triple(0, 5 - 5 * std::cos(kTilt), 0))},
        MoveCase{"updateFindsTheSideAxis", kLevelEye, kLevelCenter, [](Camera& c, Ball&) { c.update(); },
                 ends().withRight(Triple(1, 0, 0))},
        MoveCase{"strafeKeepsHeights", kLevelEye, kLevelCenter,
                 [](Camera& c, Ball&) {
                     // Finds the side axis (1, 0, 0), along which the strafe then shifts eye and
                     // centre alike.
                     c.update();
                     c.strafe(0.05f);
                 },
                 ends().withEye(Triple(0.05f, 1, 5)).withCenter(Triple(0.05f, 1, 0))},
        MoveCase{"moveForwardAfterAStrafeKeepsHeights", kLevelEye, kLevelCenter,
                 [](Camera& c, Ball&) {
                     c.update();
                     c.strafe(0.05f);
                     // The step follows the horizontal part of the unit view direction. Here that
                     // is (0, 0, -1), so z falls by the full 0.05. In the next case the direction
                     // is (0, -0.6, -0.8), so a step of 1 moves the eye by 0.8, from z = 4 to 3.2.
                     c.moveForward(0.05f);
                 },
                 ends().withEye(Triple(0.05f, 1, 4.95f)).withCenter(Triple(0.05f, 1, -0.05f))},
        MoveCase{"moveForwardUsesOnlyTheHorizontalPartOfATiltedView", Triple(0, 3, 4), Triple(0, 0, 0),
                 [](Camera& c, Ball&) { c.moveForward(1.0f); }, ends().withEye(Triple(0, 3, 3.2f))},
        MoveCase{"dollyMovesEyeAndCentreTogether", Triple(0, 0, 10), Triple(0, 0, 0),
                 [](Camera& c, Ball&) { c.dolly(10); }, ends().withEye(Triple(0, 0, 9)).withCenter(Triple(0, 0, -1))},
        MoveCase{"dollyBackUndoesIt", Triple(0, 0, 10), Triple(0, 0, 0),
                 [](Camera& c, Ball&) {
                     // Moves eye and centre by 1 each and leaves them 10 apart, so the opposite
                     // call takes back the same 1.
                     c.dolly(10);
                     c.dolly(-10);
                 },
                 ends().withEye(Triple(0, 0, 10))},
        MoveCase{"orbitYSwingsAboutTheBall", Triple(0, 2, 1), Triple(0, 0, 0),
                 [](Camera& c, Ball&) {
                     c.update();
                     // A quarter turn takes the eye's offset from the ball from (0, 2, 1) to (-1,
                     // 2, 0); the height stays.
                     c.orbitY(kHalfPi);
                 },
                 ends().withEye(Triple(-1, 2, 0)).withCenter(Triple(0, 0, 0))},
        MoveCase{"orbitZSwingsInTheUprightPlaneAndKeepsZ", Triple(1, 0, 4), Triple(0, 0, 0),
                 [](Camera& c, Ball&) {
                     c.update();
                     // Turns x and y alone: (1, 0) becomes (0, 1), and z stays 4.
                     c.orbitZ(kHalfPi);
                 },
                 ends().withEye(Triple(0, 1, 4))},
        MoveCase{"followKeepsTheEyesOffsetFromAMovingBall", Triple(-2, 3, 0), Triple(0, 0, 0),
                 [](Camera& c, Ball& b) {
                     // The eye starts at (-2, 3, 0) from the ball; with the ball at (1, 0, 0) the
                     // same offset gives (-1, 3, 0).
                     recordBallMovingTo(c, b, Triple(1, 0, 0));
                     c.follow();
                 },
                 ends().withEye(Triple(-1, 3, 0)).withCenter(Triple(1, 0, 0))},
        MoveCase{"orbitAddsTheBallsLastDisplacementToTheEye", Triple(0, 2, 1), Triple(0, 0, 0),
                 [](Camera& c, Ball& b) {
                     recordBallMovingTo(c, b, Triple(1, 0, 0));
                     // A zero angle turns nothing, so the eye's shift from x = 0 to x = 1 is the
                     // ball's displacement alone.
                     c.orbitY(0.0f);
                 },
                 ends().withEye(Triple(1, 2, 1))},
        MoveCase{"lookAtBallReadsTheBallAfresh", Triple(-2, 3, 0), Triple(0, 0, 0),
                 [](Camera& c, Ball& b) {
                     c.update();
                     // Moved after the last update(): the centre must go to the new place while
                     // the recorded position remains the old one, so lookAtBall() does not record.
                     b.setCenter(Triple(0, 0, 4));
                     c.lookAtBall();
                 },
                 ends().withCenter(Triple(0, 0, 4)).withBallPosition(Triple(0, 0, 0))},
        // Only a ball below the fall height has fallen: this one leaves the view alone.
        MoveCase{"ballExactlyAtTheFallHeightHasNotFallen", Triple(-2, 3, 0), Triple(0, 0, 0),
                 [](Camera& c, Ball& b) {
                     b.setCenter(Triple(0, static_cast<float>(CourseRules::kFallHeight), 0));
                     c.update();
                 },
                 ends().withEye(Triple(-2, 3, 0))}),
    CaseName());

// The eye starts 10 from the ball. A divisor of 10 brings it a tenth nearer, to 9; -10 takes it a
// tenth away, to 11.
struct ZoomCase {
    float divisor;
    float distance;
};

class CameraZoom : public CameraMoves, public testing::WithParamInterface<ZoomCase> {};

TEST_P(CameraZoom, MovesTheEyeAlongItsOffsetFromTheBall)
{
    // The eye is sqrt(6 * 6 + 8 * 8) = 10 from the ball at the origin, so its length is its
    // distance. The centre starts off the ball to show that it ends on it.
    view(Triple(0, 6, 8), Triple(3, 0, 0));
    m_camera.update();
    m_camera.zoom(GetParam().divisor);
    EXPECT_NEAR(m_camera.getEye().length(), GetParam().distance, kTolerance);
    EXPECT_THAT(m_camera.getCenter(), TripleNear(Triple(0, 0, 0), kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Divisors, CameraZoom, testing::Values(ZoomCase{10, 9}, ZoomCase{-10, 11}));

// Three behind the ball in x and three above it, looking at it.
TEST_F(CameraMoves, ResetViewStandsBehindAndAboveTheBall)
{
    const Triple rest = CourseRules::kDefaultResetPosition;
    m_ball.setCenter(rest);
    // No update() comes first, so the view has to be built from the ball's present place. The up
    // vector is still the initial +z and must be set as well.
    m_camera.resetView();
    EXPECT_THAT(m_camera.getEye(), TripleNear(rest + Triple(-3, 3, 0), kTolerance));
    EXPECT_THAT(m_camera.getCenter(), TripleNear(rest, kTolerance));
    EXPECT_THAT(m_camera.getUp(), TripleNear(kUp, kTolerance));
}

// Where a point shows in the window, as fractions of the half window from its
// middle (right and up positive), seen through the camera's perspective; the
// frame draws the scene half a unit lower.
struct ScreenSpot {
    double right;
    double up;
    double depth;
};

// Builds the camera's axes from its view and measures the point along them. The camera's up need
// not be square to the view, so it is used just to find the side, and a true up is derived from
// that. An up parallel to the view would give no side.
ScreenSpot onScreen(const Camera& camera, const Triple& world)
{
    const Triple forward = (camera.getCenter() - camera.getEye()).normalize();
    const Triple side = forward.cross(camera.getUp()).normalize();
    const Triple up = side.cross(forward);
    const Triple offset = world + Triple(0, -0.5f, 0) - camera.getEye();
    const double depth = offset.dot(forward);
    // Half the window's extent at depth 1, from the field of view in degrees. A point that lies
    // depth * halfView off the axis comes out as 1, the window's edge. The same value serves both
    // directions, as for a square window.
    const double halfView = std::tan(Camera::kFieldOfView / 2 * 3.14159265358979 / 180);
    return {offset.dot(side) / depth / halfView, offset.dot(up) / depth / halfView, depth};
}

void expectInView(const Camera& camera, const Triple& world, const char* what)
{
    const ScreenSpot spot = onScreen(camera, world);
    // The depth has to be checked too: a point behind the camera has a negative depth, yet its
    // quotients could still fall within the window.
    EXPECT_GT(spot.depth, Camera::kNearPlane) << what;
    EXPECT_LT(spot.depth, Camera::kFarPlane) << what;
    // Stops short of 1 to keep a margin of 5 % of the half window at the edges.
    EXPECT_LT(std::abs(spot.right), 0.95) << what;
    EXPECT_LT(std::abs(spot.up), 0.95) << what;
}

class CameraPresets : public CameraMoves, public testing::WithParamInterface<Triple> {};

TEST_P(CameraPresets, BehindTheBallLooksOverItTowardsTheCup)
{
    const Triple ball = GetParam();
    m_ball.setCenter(ball);
    m_camera.viewBehindBall();

    // Height is left out, so that a ball high up is judged by its way over the ground.
    const Triple toCup = Triple(CourseRules::kDefaultHoleCenter.getX() - ball.getX(), 0,
                                CourseRules::kDefaultHoleCenter.getZ() - ball.getZ())
                             .normalize();
    const Triple back = m_camera.getEye() - ball;
    // The eye must stand more than 1 behind the ball, and the next check keeps it on the line
    // through ball and cup. For the ball at (7, 0.07, 20) toCup is (0, 0, 1), so the eye needs z
    // below 19 and x = 7.
    EXPECT_LT(Triple(back.getX(), 0, back.getZ()).dot(toCup), -1.0f);
    EXPECT_NEAR(Triple(back.getX(), 0, back.getZ()).cross(toCup).length(), 0.0f, 1e-4f);
    EXPECT_GT(m_camera.getEye().getY(), ball.getY());
    EXPECT_THAT(m_camera.getUp(), TripleNear(Triple(0, 1, 0), kTolerance));
    expectInView(m_camera, ball, "ball");
    expectInView(m_camera, CourseRules::kDefaultHoleCenter, "cup");
    // Straight ahead: the cup shows above the ball, on the same vertical line.
    const ScreenSpot ballSpot = onScreen(m_camera, ball);
    const ScreenSpot cupSpot = onScreen(m_camera, CourseRules::kDefaultHoleCenter);
    EXPECT_GT(cupSpot.up, ballSpot.up);
    EXPECT_NEAR(ballSpot.right, 0.0, 1e-4);
    EXPECT_NEAR(cupSpot.right, 0.0, 1e-4);
}

TEST_P(CameraPresets, FromAboveLooksStraightDownOnBallAndCup)
{
    const Triple ball = GetParam();
    m_ball.setCenter(ball);
    m_camera.viewFromAbove();

    // Looking along the vertical, the camera needs an up that is not vertical itself, or
    // onScreen() would find no side axis.
    EXPECT_THAT((m_camera.getCenter() - m_camera.getEye()).normalize(), TripleNear(Triple(0, -1, 0), kTolerance));
    expectInView(m_camera, ball, "ball");
    // For the ball at (-20, 0.07, -30) the two are about 60 apart over the ground and must still
    // both fit.
    expectInView(m_camera, CourseRules::kDefaultHoleCenter, "cup");
    // Up in the window is towards the cup, on whichever side of the ball it lies.
    EXPECT_GT(onScreen(m_camera, CourseRules::kDefaultHoleCenter).up, onScreen(m_camera, ball).up);
}

// The start of every course, the cup straight ahead in +z, behind it, beside
// it, far off and high up.
INSTANTIATE_TEST_SUITE_P(Balls, CameraPresets,
                         testing::Values(Triple(1, 0.07f, 1), Triple(7, 0.07f, 20), Triple(7, 0.07f, 30),
                                         Triple(4, 0.07f, 23.5f), Triple(-20, 0.07f, -30), Triple(12, 3, 10)));

// With the ball on the cup there is no way towards it: the view keeps its heading.
TEST_F(CameraMoves, BehindTheBallOnTheCupKeepsTheHeading)
{
    // Heads along +z over the ground. The ball-to-cup direction is zero here and cannot be
    // normalized, so this heading has to serve: the eye keeps x = 7 and ends more than 1 behind
    // the ball, at z below 23.5 - 1 = 22.5.
    view(Triple(7, 3, 20), Triple(7, 0, 25));
    m_ball.setCenter(Triple(7, 0.07f, 23.5f));
    m_camera.viewBehindBall();
    const Triple eye = m_camera.getEye();
    EXPECT_NEAR(eye.getX(), 7.0f, 1e-4f);
    EXPECT_LT(eye.getZ(), 22.5f);
}

} // namespace
