/*
 * Decides what a frame of play does to the ball, then does it: judgeFrame only looks, and
 * playFrame acts on its answer. The order of the tests settles overlaps, so a ball without speed
 * inside the cup counts as Captured, not AtRest.
 */
#include "play/PlayFrame.h"

#include "ball/Ball.h"
#include "ball/Physics.h"
#include "play/CourseRules.h"

FrameEvent judgeFrame(const Triple& center, const Triple& velocity, const CourseRules& rules)
{
    if (CourseRules::hasFallen(center)) {
        return FrameEvent::Fell;
    }
    if (rules.isCaptured(center)) {
        return FrameEvent::Captured;
    }
    if (velocity.length() == 0.0f) {
        return FrameEvent::AtRest;
    }
    return FrameEvent::Stepped;
}

FrameEvent playFrame(Ball& ball, Physics& physics, const CourseRules& rules, const std::function<bool()>& mayStep)
{
    const FrameEvent judged = judgeFrame(ball.getCenter(), ball.getVelocity(), rules);
    if (judged == FrameEvent::Captured) {
        ball.setCenter(rules.getHoleCenter());
    }
    if (judged != FrameEvent::Stepped) {
        return judged;
    }
    if (mayStep && !mayStep()) {
        return FrameEvent::Held;
    }
    // A true answer from step means that it brought the ball to rest.
    return physics.step() ? FrameEvent::Stopped : FrameEvent::Stepped;
}
