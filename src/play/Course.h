#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ball/Physics.h"
#include "geometry/Graphics.h"
#include "geometry/Triple.h"
#include "play/CourseRules.h"
#include "play/FrameEvent.h"
#include "play/Hole.h"

class Ball;
class Club;
class Polygon;

// The play state: advances the game by one frame of play (playFrame), noticing
// capture in the hole and a ball that came to rest; in the window it also draws
// the course every frame.
class Course {
public:
    // rules are the course's: its cup, where a reset puts the ball.
    Course(Ball* ball, std::vector<Polygon*>* polygons, Club* club, const CourseRules& rules = CourseRules());
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;
    ~Course();

    // One frame in the window (draw/CourseDrawing.cpp): the hole, the faces and
    // the club drawn, then, unless the ball lies in the cup, advance with the
    // ball drawn before its step; "Complete.wav" sounds on the capture.
    void draw();
    // One frame of play without drawing: playFrame on the ball, the capture
    // making the course complete, and a ball that rolled and came to rest
    // bringing the club beside it. beforeStep, when given, runs just before
    // the motion step. Complete, with nothing done, once the ball is in the cup.
    FrameEvent advance(const std::function<void()>& beforeStep = nullptr);

    Triple getBallCenter() const;
    void setBallCenter(Triple center);
    void setBallVelocity(Triple velocity);
    Triple getBallVelocity() const;
    bool isBallStopped() const;
    bool isBallInHole() const;
    bool isComplete() const { return m_complete; }
    // While held, draw shows the course as it stands: no frame of play.
    void holdStill(bool held) { m_held = held; }
    const CourseRules& getRules() const { return m_rules; }
    void buildHole();
    void reset();

private:
    Ball* m_ball;
    std::vector<Polygon*>* m_polygons;
    Physics m_physics;
    Club* m_club;
    bool m_wasMoving;
    CourseRules m_rules;
    Hole m_hole;
    bool m_complete;
    bool m_held = false;
    // The faces' drawing, made at the first draw.
    std::unique_ptr<Graphics> m_faceGraphics;
};
