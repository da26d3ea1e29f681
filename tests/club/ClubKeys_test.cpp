/*
 * Checks the keys that steer the club: each of the four in the table must make ClubKeys::run
 * return true and set the listed angle and power on a freshly reset club, while the others tried
 * must return false and leave the aim alone.
 */
#include "club/ClubKeys.h"

#include <gtest/gtest.h>

#include "club/Club.h"

namespace {
struct ClubKey {
    unsigned char key;
    int angle;
    double power;
};

// From a club placed at the ball (270 degrees, power 0.2).
const ClubKey kClubKeys[] = {
    {'4', 280, 0.2},
    {'6', 260, 0.2},
    {'2', 270, 0.2 + 0.05},
    {'8', 270, 0.2 - 0.05},
};

class ClubKeyTable : public testing::TestWithParam<ClubKey> {};
} // namespace

TEST_P(ClubKeyTable, SetsTheClubAsTheGameDoes)
{
    Club club;
    club.reset(Triple(1.0f, 0.07f, 1.0f));
    EXPECT_TRUE(ClubKeys::run(club, GetParam().key));
    EXPECT_EQ(club.getAngle(), GetParam().angle);
    // Compared exactly, so the table spells out one step as 0.2 + 0.05.
    EXPECT_EQ(club.getPower(), GetParam().power);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClubKeyTable, testing::ValuesIn(kClubKeys));

TEST(ClubKeys, LeaveTheClubAloneOnAnyOtherKey)
{
    Club club;
    club.reset(Triple());
    for (const unsigned char key : {'r', ' ', 'z', '5', 'A'}) {
        EXPECT_FALSE(ClubKeys::run(club, key)) << key;
    }
    EXPECT_EQ(club.getAngle(), Club::kStartAngle);
    EXPECT_EQ(club.getPower(), Club::kStartPower);
}
