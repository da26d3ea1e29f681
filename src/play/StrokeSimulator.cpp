/*
 * Plays a stroke with no window by setting up a real Club and reading its head, then running
 * frames until one reports an outcome instead of a motion step. play() takes the velocity from
 * strokeVelocity() and hands over to roll(), which first gives the member ball its new position
 * and velocity. The velocity and the power both go through setClub(), so they describe the same
 * club.
 */
#include "play/StrokeSimulator.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "ball/Movement.h"
#include "club/Club.h"
#include "geometry/Color.h"
#include "play/PlayFrame.h"

namespace {
// The stroke vector is the ball centre minus the club head, this many times over.
constexpr float kStrokeFactor = 2.0f;
// Any height works: a right drag turns the club by the difference of two heights.
constexpr float kDragStartY = 200.0f;
// The ball's colour is never drawn.
const Color kUnusedColor(1.0, 1.0, 1.0);

// How a stroke ends in a frame that took no step.
StrokeEnding endingOf(FrameEvent event)
{
    switch (event) {
    case FrameEvent::Fell:
        return StrokeEnding::Fell;
    case FrameEvent::Captured:
    case FrameEvent::Complete:
        return StrokeEnding::Holed;
    case FrameEvent::AtRest:
        return StrokeEnding::Rest;
    case FrameEvent::Held:
    case FrameEvent::Stepped:
    case FrameEvent::Stopped:
        break;
    }
    return StrokeEnding::Moving;
}
} // namespace

StrokeSimulator::StrokeSimulator(std::vector<Polygon*>* faces, double radius, const CourseRules& rules,
                                 std::shared_ptr<const FaceGrid> index)
    : m_ball(Sphere(Triple(), radius, kUnusedColor), new Movement(Triple(), Triple())),
      m_physics(&m_ball, faces, std::move(index)), m_rules(rules)
{
}

void StrokeSimulator::setClub(Club& club, const Triple& ballCenter, const Stroke& stroke)
{
    club.reset(ballCenter);
    club.dragAngle(kDragStartY);
    // The second drag is off by just the angle still missing: for an aim of 30 with the club at
    // 10, the heights 200 and then 180 differ by 20.
    club.dragAngle(kDragStartY - static_cast<float>(stroke.angle - club.getAngle()));
    // A count of -3 presses the lowering key three times; 0 leaves the power as reset() set it.
    for (int i = 0; i < std::abs(stroke.powerPresses); ++i) {
        stroke.powerPresses > 0 ? club.increasePower() : club.decreasePower();
    }
}

Triple StrokeSimulator::strokeVelocity(const Triple& ballCenter, const Stroke& stroke)
{
    Club club;
    setClub(club, ballCenter, stroke);
    return clubStroke(club, ballCenter);
}

Triple StrokeSimulator::clubStroke(const Club& club, const Triple& ballCenter)
{
    return (ballCenter - club.getHeadPosition()) * kStrokeFactor;
}

double StrokeSimulator::power(const Stroke& stroke)
{
    Club club;
    setClub(club, Triple(), stroke);
    return club.getPower();
}

StrokeResult StrokeSimulator::play(const Triple& from, const Stroke& stroke, int maxFrames,
                                   const FrameObserver& observe)
{
    return roll(from, strokeVelocity(from, stroke), maxFrames, observe);
}

StrokeResult StrokeSimulator::roll(const Triple& from, const Triple& velocity, int maxFrames,
                                   const FrameObserver& observe)
{
    m_ball.setState(from, velocity);
    StrokeResult result;
    // Captured by reference, so each frame checks the count as it stands.
    const std::function<bool()> mayStep = [&result, maxFrames] { return result.frames != maxFrames; };
    for (result.frames = 0;; ++result.frames) {
        const FrameEvent event = playFrame(m_ball, m_physics, m_rules, mayStep);
        // Stopped is a motion step as well: it is counted and observed, and a later frame tells
        // how the stroke ended.
        if (event != FrameEvent::Stepped && event != FrameEvent::Stopped) {
            result.ending = endingOf(event);
            break;
        }
        // frames goes up only after the body, so the step just made is number frames + 1.
        if (observe) {
            observe(result.frames + 1, m_ball.getCenter(), m_ball.getVelocity());
        }
    }
    result.position = m_ball.getCenter();
    result.velocity = m_ball.getVelocity();
    return result;
}
