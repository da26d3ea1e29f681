#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "play/LevelRoll.h"
#include "play/StrokeSimulator.h"
#include "support/FlatGreen.h"

namespace {

constexpr double kRadius = 0.05;

TEST(LevelRoll, AStrongerStrokeRollsFarther)
{
    LevelRoll roll(kRadius);
    double last = roll.distance(0.0);
    EXPECT_NEAR(last, 0.0, 1e-6);
    for (double power = 0.25; power <= LevelRoll::kHighestPower; power += 0.25) {
        const double distance = roll.distance(power);
        EXPECT_GT(distance, last) << power;
        last = distance;
    }
}

// The cue's roll is the game's: on the tests' level green a stroke straight
// down it ends where the cue says, measured from the same start.
TEST(LevelRoll, RollsAsTheGameRollsOnALevelGreen)
{
    // Aim 0 drives the ball towards -x.
    FlatGreen green(-40, -2, 2, 4);
    const CourseRules rules(Triple(100.0f, 0.0f, 100.0f), Triple(1.0f, 0.07f, 1.0f));
    StrokeSimulator simulator(&green.faces, kRadius, rules);
    LevelRoll roll(kRadius);
    for (const double power : {0.2, 0.5, 1.0, 1.5}) {
        const Triple from(0.0f, FlatGreen::kHeight + static_cast<float>(kRadius), 0.0f);
        Club club;
        club.reset(from);
        club.hold(0, power);
        const StrokeResult result = simulator.roll(from, StrokeSimulator::clubStroke(club, from));
        ASSERT_EQ(result.ending, StrokeEnding::Rest) << power;
        EXPECT_NEAR(roll.distance(power), (result.position - from).length(), 1e-3) << power;
    }
}

TEST(LevelRoll, TheMeterFillsWithThePowerWithinItsRange)
{
    EXPECT_DOUBLE_EQ(LevelRoll::meterFill(-1.0), 0.0);
    EXPECT_DOUBLE_EQ(LevelRoll::meterFill(LevelRoll::kHighestPower / 2), 0.5);
    EXPECT_DOUBLE_EQ(LevelRoll::meterFill(LevelRoll::kHighestPower * 2), 1.0);
}

} // namespace
