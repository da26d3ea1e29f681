#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ball/Ball.h"
#include "ball/Physics.h"
#include "play/CourseRules.h"
#include "play/Stroke.h"
#include "play/StrokeResult.h"

class Club;
class FaceGrid;
class Polygon;

// One stroke played without a window, by the game's rules: the club placed at
// the resting ball and set as the stroke says, the stroke vector taken from its
// head, then frame by frame the game's frame of play (playFrame), as the
// window's frame runs it. Its answers are the game's: the course command's
// trace and solver and the aim line all use it.
// Holds its own ball, so one simulator serves one thread.
class StrokeSimulator {
public:
    // Called after every motion step with the frame number (from 1) and the
    // ball's centre and velocity after it.
    using FrameObserver = std::function<void(int frame, const Triple& position, const Triple& velocity)>;

    static constexpr int kDefaultMaxFrames = 5000;

    // faces must outlive the simulator; radius is the ball's; rules hold the
    // course's cup. index, when given, is a grid of these faces shared with
    // other simulators (one per thread, say); without it the simulator builds
    // its own at the first step.
    StrokeSimulator(std::vector<Polygon*>* faces, double radius, const CourseRules& rules,
                    std::shared_ptr<const FaceGrid> index = nullptr);

    // Plays stroke from a ball resting with its centre at from.
    StrokeResult play(const Triple& from, const Stroke& stroke, int maxFrames = kDefaultMaxFrames,
                      const FrameObserver& observe = nullptr);
    // Plays from a ball at from that already moves with velocity.
    StrokeResult roll(const Triple& from, const Triple& velocity, int maxFrames = kDefaultMaxFrames,
                      const FrameObserver& observe = nullptr);

    // The club, reset at ballCenter, turned and powered as the stroke says.
    static void setClub(Club& club, const Triple& ballCenter, const Stroke& stroke);
    // The velocity that stroke gives a ball resting at ballCenter.
    static Triple strokeVelocity(const Triple& ballCenter, const Stroke& stroke);
    // The velocity that the club as it stands gives a ball whose centre is at
    // ballCenter: twice the way from the club head through the ball.
    static Triple clubStroke(const Club& club, const Triple& ballCenter);
    // The club's power after stroke.powerPresses presses from the starting power.
    static double power(const Stroke& stroke);

    const CourseRules& getRules() const { return m_rules; }

private:
    Ball m_ball;
    Physics m_physics;
    CourseRules m_rules;
};
