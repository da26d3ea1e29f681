/*
 * Checks the state a ball keeps in its two parts, a Sphere for centre and radius and a Movement
 * for velocity. The Movement is tested alone first, then through a Ball that shares it with the
 * fixture. The last test builds a ball with no Movement, where setting the state must end the
 * process.
 */
#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "support/Checks.h"

namespace {

TEST(Movement, HoldsItsVelocityAndNoKind)
{
    Movement movement(Triple(1, 2, 3), Triple());
    EXPECT_THAT(movement.getVelocity(), TripleEq(Triple(1, 2, 3)));
    EXPECT_THAT(movement.getAuxVector(), TripleEq(Triple()));
    EXPECT_EQ(movement.getKind().getCode(), MotionKind::kNone);

    // Writing to the returned Triple must not reach the stored velocity.
    Triple copy = movement.getVelocity();
    copy[0] = 9;
    EXPECT_THAT(movement.getVelocity(), TripleEq(Triple(1, 2, 3)));

    // Setting the velocity from its own getter must leave it unchanged.
    movement.setVelocity(movement.getVelocity());
    EXPECT_THAT(movement.getVelocity(), TripleEq(Triple(1, 2, 3)));
    movement.setVelocity(Triple(-4, 0, 0.5f));
    EXPECT_THAT(movement.getVelocity(), TripleEq(Triple(-4, 0, 0.5f)));
}

class BallState : public testing::Test {
protected:
    BallState()
        : m_movement(new Movement(Triple(1, 0, 0), Triple())),
          m_ball(Sphere(Triple(1, 0, 2), 0.5, Color(1, 1, 1)), m_movement)
    {
    }

    // Declared before m_ball, whose constructor takes it: members are initialised in order of
    // declaration. The fixture keeps the pointer to look at the record directly and does not
    // delete it.
    Movement* m_movement;
    Ball m_ball;
};

TEST_F(BallState, CentreRadiusAndVelocityComeFromItsParts)
{
    EXPECT_THAT(m_ball.getCenter(), TripleEq(Triple(1, 0, 2)));
    EXPECT_EQ(m_ball.getRadius(), 0.5);
    EXPECT_THAT(m_ball.getVelocity(), TripleEq(Triple(1, 0, 0)));

    Triple copy = m_ball.getCenter();
    copy[1] = 7;
    EXPECT_THAT(m_ball.getCenter(), TripleEq(Triple(1, 0, 2)));
}

TEST_F(BallState, SetStateMovesTheBallAndItsRecord)
{
    m_ball.setState(Triple(1, 2, 3), Triple(0, 0, -1));
    EXPECT_THAT(m_ball.getCenter(), TripleEq(Triple(1, 2, 3)));
    EXPECT_THAT(m_ball.getVelocity(), TripleEq(Triple(0, 0, -1)));
    // Read past the ball, to show that it writes to the record it was given and not to a copy.
    EXPECT_THAT(m_movement->getVelocity(), TripleEq(Triple(0, 0, -1)));
}

TEST_F(BallState, ZeroVelocityHasLengthExactlyZero)
{
    m_ball.setVelocity(Triple(0, 0, 0));
    EXPECT_EQ(m_ball.getVelocity().length(), 0.0f);
    m_ball.setCenter(Triple(4, 5, 6));
    EXPECT_THAT(m_ball.getCenter(), TripleEq(Triple(4, 5, 6)));
}

TEST(BallStateDeathTest, SetStateWithoutAMovementRecordDies)
{
    // EXPECT_DEATH runs the statement in a child process and looks for the text in its standard
    // error.
    Ball ball(Sphere(Triple(), 0.05, Color(1, 1, 1)), nullptr);
    EXPECT_DEATH(ball.setState(Triple(1, 2, 3), Triple()), "m_movement != NULL");
}

} // namespace
