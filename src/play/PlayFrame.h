#pragma once

#include <functional>

#include "play/FrameEvent.h"

class Ball;
class CourseRules;
class Physics;
class Triple;

// The rules of one frame of play, in their order, for the window's frame, the
// headless stroke and the stroke watcher alike: a ball whose centre is below
// the fall height has fallen; one within the capture distance of the cup is
// holed; one without speed is at rest; any other takes one motion step. Only
// the tests, without any change: Fell, Captured, AtRest, or Stepped for a ball
// that would take its step.
FrameEvent judgeFrame(const Triple& center, const Triple& velocity, const CourseRules& rules);

// Advances the play by one frame by these rules and tells what happened. A
// captured ball is set on the cup's centre, with no step in that frame (a step
// could carry a fast ball back out of the cup). mayStep, when given, runs just
// before the motion step (the window draws the ball there) and withholds it by
// answering false (Held).
FrameEvent playFrame(Ball& ball, Physics& physics, const CourseRules& rules,
                     const std::function<bool()>& mayStep = nullptr);
