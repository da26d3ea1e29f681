/*
 * Drives a Club through its public controls and checks the power, angle and head position they
 * leave, with no drawing involved. The tests start from reset(), apart from two that look at a new
 * club, whose angle is 0 rather than 270. The drag tests feed a sequence of coordinates, because
 * each drag is measured against the one recorded before it. The swing tests call swingStep() until
 * it returns false and compare the whole run of answers.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "club/Club.h"
#include "play/CourseRules.h"
#include "support/Checks.h"

namespace {

// The ball where every attempt starts.
const Triple kBall = CourseRules::kDefaultResetPosition;

// A club placed at the ball and then brought, by the player's own controls, to a power of exactly 0.
void zeroPower(Club& club)
{
    // Power goes from 0.2 to 0.25 after one step. The press at 100 is only recorded, and the move
    // to 105 takes off 5 / 20 = 0.25. That value is exact in binary, so the result is 0 with no
    // rounding left over.
    club.reset(kBall);
    club.increasePower();
    club.dragPower(100);
    club.dragPower(105);
}

TEST(Club, StartsAndResetsToItsAim)
{
    Club club;
    EXPECT_EQ(club.getPower(), 0.2);
    EXPECT_EQ(club.getAngle(), 0);
    club.rotate(40);
    club.increasePower();
    club.reset(kBall);
    EXPECT_EQ(club.getPower(), 0.2);
    EXPECT_EQ(club.getAngle(), 270);
    EXPECT_EQ(club.getBallPosition().getZ(), kBall.getZ());
}

TEST(Club, FourPowerStepsReachPointFour)
{
    Club club;
    club.reset(kBall);
    for (int i = 0; i < 4; ++i) {
        club.increasePower();
    }
    // Adding 0.05 four times can gather rounding error, so these checks allow a few units in the
    // last place.
    EXPECT_DOUBLE_EQ(club.getPower(), 0.4);
    club.decreasePower();
    EXPECT_DOUBLE_EQ(club.getPower(), 0.35);
}

struct RotateCase {
    int start;
    int by;
    int expected;
};

void PrintTo(const RotateCase& c, std::ostream* out)
{
    *out << "from " << c.start << " by " << c.by << " degrees";
}

class ClubRotate : public testing::TestWithParam<RotateCase> {};

// The result has the sign that C++'s % gives: 355 + 10 = 365 becomes 5, while -355 + 10 = -345
// stays negative instead of turning into 15.
TEST_P(ClubRotate, KeepsTheSignOfTheSum)
{
    Club club;
    club.rotate(GetParam().start);
    ASSERT_EQ(club.getAngle(), GetParam().start);
    club.rotate(GetParam().by);
    EXPECT_EQ(club.getAngle(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Remainders, ClubRotate,
                         testing::Values(RotateCase{0, -10, -10}, RotateCase{355, 10, 5}, RotateCase{350, 10, 0},
                                         RotateCase{350, 20, 10}, RotateCase{-350, -20, -10},
                                         RotateCase{-355, 10, -345}, RotateCase{0, 725, 5}, RotateCase{0, -725, -5},
                                         RotateCase{0, 360, 0}));

// Each case starts from a reset club and feeds the coordinates in order.
struct DragCase {
    const char* name;
    std::vector<float> coordinates;
    double expected;
};

void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClubDragPower : public testing::TestWithParam<DragCase> {};

TEST_P(ClubDragPower, MovesByTwentyPixelsPerUnit)
{
    Club club;
    club.reset(kBall);
    for (float x : GetParam().coordinates) {
        club.dragPower(x);
    }
    EXPECT_DOUBLE_EQ(club.getPower(), GetParam().expected);
}

// Worked through: 120, 140, 60 moves by +20 and then -80 pixels, so power changes by -1 and then
// +4. A press at -30.9 is recorded as -30, making the move to -10 exactly 20 pixels. A press at
// 0.5 is recorded as 0, which counts as no record, so 40 is again a first press.
INSTANTIATE_TEST_SUITE_P(Memory, ClubDragPower,
                         testing::Values(DragCase{"FirstPressOnlyRecords", {120}, 0.2},
                                         DragCase{"RightwardLowersByExactlyOne", {120, 140}, 0.2 - 1.0},
                                         DragCase{"RecordSurvivesTheRelease", {120, 140, 60}, 0.2 - 1.0 + 4.0},
                                         DragCase{"RecordTruncatesTowardZero", {-30.9f, -10}, 0.2 - 1.0},
                                         DragCase{"PressAtZeroRecordsNothing", {0.5f, 40}, 0.2}),
                         CaseName());

class ClubDragAngle : public testing::TestWithParam<DragCase> {};

TEST_P(ClubDragAngle, MovesOneDegreePerPixel)
{
    Club club;
    club.reset(kBall);
    for (float y : GetParam().coordinates) {
        club.dragAngle(y);
    }
    EXPECT_EQ(club.getAngle(), static_cast<int>(GetParam().expected));
}

// Moving up raises the angle: 100 to 85.5 gives 270 + 14.5 = 284.5, cut to 284. From 10 to -200
// gives 270 + 210 = 480, which a drag leaves above 360.
INSTANTIATE_TEST_SUITE_P(Memory, ClubDragAngle,
                         testing::Values(DragCase{"FirstPressOnlyRecords", {100}, 270},
                                         DragCase{"DownwardLowers", {100, 115}, 255},
                                         DragCase{"UpwardRaises", {100, 90}, 280},
                                         DragCase{"SumTruncatesTowardZero", {100, 85.5f}, 284},
                                         DragCase{"RecordTruncatesTowardZero", {-20.7f, -5}, 255},
                                         DragCase{"NoRemainderIsTaken", {10, -200}, 480}),
                         CaseName());

TEST(Club, RotateBringsADraggedAngleBackWithinATurn)
{
    Club club;
    club.reset(kBall);
    club.dragAngle(10);
    club.dragAngle(-200);
    ASSERT_EQ(club.getAngle(), 480);
    club.rotate(10);
    EXPECT_EQ(club.getAngle(), 130);
}

TEST(Club, OnlyResetForgetsTheRecordedCoordinates)
{
    Club club;
    club.reset(kBall);
    club.dragPower(140);
    club.dragAngle(100);
    club.reset(kBall);
    // Were the old records still there, this would add (140 - 60) / 20 = 4 to the power, and the
    // next line would take 100 degrees off the angle.
    club.dragPower(60);
    club.dragAngle(200);
    EXPECT_EQ(club.getPower(), 0.2);
    EXPECT_EQ(club.getAngle(), 270);
}

struct SwingCase {
    const char* name;
    std::function<void(Club&)> setUp;
    double startPower;
    std::vector<bool> goesOn;
    double finalPower;
};

void PrintTo(const SwingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClubSwing : public testing::TestWithParam<SwingCase> {};

TEST_P(ClubSwing, StepsTowardTheBall)
{
    const SwingCase& swing = GetParam();
    Club club;
    swing.setUp(club);
    ASSERT_NEAR(club.getPower(), swing.startPower, 1e-12);
    std::vector<bool> goesOn;
    bool more = true;
    // One answer beyond the expected number is let in, so a swing that runs too long fails the
    // comparison instead of looping for ever.
    while (more && goesOn.size() < swing.goesOn.size() + 1) {
        more = club.swingStep();
        goesOn.push_back(more);
    }
    EXPECT_EQ(goesOn, swing.goesOn);
    EXPECT_NEAR(club.getPower(), swing.finalPower, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ClubSwing,
    testing::Values(SwingCase{"FromReset", [](Club& c) { c.reset(kBall); }, 0.2, {true, true, false}, 0.02},
                    SwingCase{"FromRest",
                              [](Club& c) {
                                  zeroPower(c);
                                  c.increasePower();
                              },
                              0.05,
                              {false},
                              0.05},
                    SwingCase{"FromZero", zeroPower, 0.0, {true, false}, 0.0},
                    SwingCase{"FromTheFarSide",
                              [](Club& c) {
                                  c.reset(kBall);
                                  for (int i = 0; i < 8; ++i) {
                                      c.decreasePower();
                                  }
                              },
                              -0.2,
                              {true, true, false},
                              -0.02}),
    CaseName());

TEST(Club, PowersReachedByTheControlsAreExact)
{
    Club club;
    zeroPower(club);
    EXPECT_EQ(club.getPower(), 0.0);
    club.increasePower();
    EXPECT_EQ(club.getPower(), 0.05);
}

struct HeadCase {
    int turn;
    float dragPixels;
    Triple offset;
    float tolerance;
};

void PrintTo(const HeadCase& c, std::ostream* out)
{
    *out << "turn " << c.turn << ", drag " << c.dragPixels << " pixels";
}

class ClubHead : public testing::TestWithParam<HeadCase> {};

TEST_P(ClubHead, StandsAlongTheAimAtPowerDistance)
{
    const HeadCase& head = GetParam();
    Club club;
    club.reset(kBall);
    club.rotate(head.turn);
    // The press is at 1 because a record of 0 would count as none. A drag of 8 pixels then gives
    // 0.2 - 0.4 = -0.2, which puts the head on the other side of the ball.
    club.dragPower(1);
    club.dragPower(1 + head.dragPixels);
    const Triple offset = club.getHeadPosition() - kBall;
    EXPECT_NEAR(offset.getX(), head.offset.getX(), head.tolerance);
    EXPECT_EQ(club.getHeadPosition().getY(), kBall.getY());
    EXPECT_NEAR(offset.getZ(), head.offset.getZ(), head.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Aims, ClubHead,
    testing::Values(HeadCase{0, 0, Triple(0, 0, -0.2f), 1e-6f}, HeadCase{90, 0, Triple(0.2f, 0, 0), 1e-6f},
                    HeadCase{180, 0, Triple(0, 0, 0.2f), 1e-6f}, HeadCase{-90, 0, Triple(-0.2f, 0, 0), 1e-6f},
                    HeadCase{0, 8, Triple(0, 0, 0.2f), 1e-6f},
                    // With pi taken as 3.14159 a long club at 270 degrees leans about 0.0038 toward -x.
                    HeadCase{0, -20000, Triple(-0.0038f, 0, -1000.2f), 1e-4f}));

TEST(Club, StrokeFromResetDrivesTheBallAwayFromTheHead)
{
    Club club;
    club.reset(kBall);
    const Triple stroke = (kBall - club.getHeadPosition()) * 2.0f;
    EXPECT_NEAR(stroke.getX(), 0.0f, 1e-5f);
    EXPECT_EQ(stroke.getY(), 0.0f);
    EXPECT_NEAR(stroke.getZ(), 0.4f, 1e-6f);
}

} // namespace
