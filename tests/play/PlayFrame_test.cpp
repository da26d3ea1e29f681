/*
 * Checks what one frame of play reports and does to the ball. Each case puts a ball on a flat
 * green and asks twice: judgeFrame looks at position, speed and rules alone, then playFrame acts
 * on the same state and may move the ball through Physics. A last test runs frames until the ball
 * stops, to tell the frame that ends the motion from the frames after it.
 */
#include <gtest/gtest.h>

#include "ball/Physics.h"
#include "play/CourseRules.h"
#include "play/PlayFrame.h"
#include "support/Checks.h"
#include "support/FlatGreen.h"

namespace {

const Triple kCup = CourseRules::kDefaultHoleCenter;
const Triple kTee = CourseRules::kDefaultResetPosition;
const Triple kRoll(0.0f, 0.0f, 1.0f);
const Triple kNoSpeed;
// Below the fall height and also within the capture distance of a cup there.
const Triple kFallenIntoLowCup(3.0f, -6.0f, 3.0f);

// The start of one frame and what must come of it. The event is the one playFrame gives, and moves
// says whether the ball's centre changes by a step.
struct FrameCase {
    const char* name;
    Triple center;
    Triple velocity;
    CourseRules rules;
    bool mayStep;
    FrameEvent event;
    bool moves;
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrameRules : public testing::TestWithParam<FrameCase> {};

// The tests come in their order, each before the next: a fallen ball is not
// captured, a captured one is not merely at rest, and only a ball that passes
// all three takes its step, and only when the caller lets it.
TEST_P(FrameRules, TellWhatTheFrameDidInTheirOrder)
{
    const FrameCase& c = GetParam();
    FlatGreen green;
    Physics physics(&green.ball, &green.faces);
    green.ball.setState(c.center, c.velocity);
    // judgeFrame is not told whether a step is allowed, so a ball that playFrame would hold is
    // still judged as Stepped.
    EXPECT_EQ(judgeFrame(c.center, c.velocity, c.rules), c.event == FrameEvent::Held ? FrameEvent::Stepped : c.event);
    // Counts the calls of the permission callback, which must run once before a possible step and
    // not at all when the frame ends earlier.
    int asked = 0;
    const FrameEvent event = playFrame(green.ball, physics, c.rules, [&] {
        ++asked;
        return c.mayStep;
    });
    EXPECT_EQ(event, c.event);
    const bool stepping = c.event == FrameEvent::Held || c.event == FrameEvent::Stepped;
    EXPECT_EQ(asked, stepping ? 1 : 0) << "asked only before a step";
    if (c.event == FrameEvent::Captured) {
        // A capture moves the ball without a step: it is put on the hole centre and its velocity
        // stays as it was.
        EXPECT_THAT(green.ball.getCenter(), TripleFloatEq(c.rules.getHoleCenter()));
        EXPECT_THAT(green.ball.getVelocity(), TripleFloatEq(c.velocity)) << "no step in the capture frame";
    } else if (c.moves) {
        // Only the fact of a move is checked, since how far a step carries the ball is a matter
        // for Physics.
        EXPECT_NE(green.ball.getCenter(), c.center);
    } else {
        EXPECT_THAT(green.ball.getCenter(), TripleFloatEq(c.center));
    }
}

// FellBeforeCaptured puts the cup at the ball's own position, so both tests would hold and only
// their order decides. CapturedAtRest does the same for capture and rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRules,
    testing::Values(FrameCase{"Fell", Triple(3.0f, -5.01f, 3.0f), kRoll, CourseRules(), true, FrameEvent::Fell, false},
                    FrameCase{"FellBeforeCaptured", kFallenIntoLowCup, kRoll, CourseRules(kFallenIntoLowCup, kTee),
                              true, FrameEvent::Fell, false},
                    FrameCase{"CapturedWhileMoving", kCup + Triple(0.05f, 0.07f, 0.0f), kRoll, CourseRules(), true,
                              FrameEvent::Captured, false},
                    FrameCase{"CapturedAtRest", kCup + Triple(0.0f, 0.07f, 0.0f), kNoSpeed, CourseRules(), true,
                              FrameEvent::Captured, false},
                    FrameCase{"AtRest", kTee, kNoSpeed, CourseRules(), true, FrameEvent::AtRest, false},
                    FrameCase{"Held", kTee, kRoll, CourseRules(), false, FrameEvent::Held, false},
                    FrameCase{"Stepped", kTee, kRoll, CourseRules(), true, FrameEvent::Stepped, true}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The parameterized suite is registered as Cases/FrameRules, so this plain test can use the name
// FrameRules without mixing two fixtures in one suite.
TEST(FrameRules, AStepThatBringsTheBallToRestSaysSo)
{
    FlatGreen green;
    Physics physics(&green.ball, &green.faces);
    green.ball.setState(kTee, Triple(0.0f, 0.0f, 0.005f));
    // Starts as Stepped only to let the loop begin. If the ball is still rolling after 1000
    // frames, the value stays Stepped and the check below fails.
    FrameEvent event = FrameEvent::Stepped;
    int frames = 0;
    for (; event == FrameEvent::Stepped && frames < 1000; ++frames) {
        event = playFrame(green.ball, physics, CourseRules());
    }
    EXPECT_EQ(event, FrameEvent::Stopped);
    // Stopped is told once, by the frame whose step ended the motion; the next frame finds a ball
    // already at rest.
    EXPECT_EQ(playFrame(green.ball, physics, CourseRules()), FrameEvent::AtRest);
}

} // namespace
