#pragma once

#include <vector>

#include "ball/Physics.h"
#include "course/FaceBatch.h"
#include "play/CourseRules.h"
#include "play/Hole.h"
#include "geometry/Triple.h"

class Ball;
class Club;
class Polygon;

// The play state: draws the course every frame and advances the game by one
// motion step, noticing capture in the hole and a ball that came to rest.
class Course {
public:
    // rules are the course's: its cup, where a reset puts the ball.
    Course(Ball* ball, std::vector<Polygon*>* polygons, Club* club, const CourseRules& rules = CourseRules());
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    void draw();

    Triple getBallCenter() const;
    void setBallCenter(Triple center);
    void setBallVelocity(Triple velocity);
    bool isBallStopped() const;
    bool isBallInHole() const;
    bool isComplete() const { return m_complete; }
    // While held, draw shows the course as it stands: no capture, no motion step.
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
    FaceBatch m_faceBatch;
};
