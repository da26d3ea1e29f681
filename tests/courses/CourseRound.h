#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "ball/Physics.h"
#include "club/Club.h"
#include "course/Polygon.h"
#include "course/Scene.h"

// One attempt at a course, played without a window the way the game plays it:
// the faces read from the course file by the game's loader, the ball resting
// at the start, each stroke aimed and powered through the club as a right drag
// and the power keys set it, and then one motion step per frame with the
// course's capture test and the camera's fall test.
class CourseRound {
public:
    enum class Outcome { Holed, AtRest, Fell, StillMoving };

    static constexpr float kStartX = 1.0f;
    static constexpr float kStartY = 0.07f;
    static constexpr float kStartZ = 1.0f;
    static constexpr double kBallRadius = 0.05;

    explicit CourseRound(const std::string& sceneFile)
        : m_scene(sceneFile.c_str()),
          m_faces(load(m_scene)),
          m_ball(Sphere(start(), kBallRadius, Color(1.0, 0.0, 0.0)), new Movement(Triple(), Triple())),
          m_physics(&m_ball, m_faces)
    {
    }
    CourseRound(const CourseRound&) = delete;
    CourseRound& operator=(const CourseRound&) = delete;

    // The game keeps its face list until the process ends; a test ends its life
    // here. The faces go with the scene.
    ~CourseRound() { delete m_faces; }

    // The club put back at the resting ball, turned to angle degrees by a right
    // drag, its power set from 0.2 by presses of the power keys (0.05 each), the
    // stroke made, and frames played until the ball rests, drops in or falls.
    Outcome stroke(int angle, double power)
    {
        Club club;
        club.reset(m_ball.getCenter());
        club.dragAngle(kDragStartY);
        club.dragAngle(kDragStartY - static_cast<float>(angle - club.getAngle()));
        const long presses = std::lround((power - club.getPower()) / kPowerStep);
        for (long i = 0; i < std::labs(presses); ++i) {
            presses > 0 ? club.increasePower() : club.decreasePower();
        }
        m_ball.setVelocity((m_ball.getCenter() - club.getHeadPosition()) * kStrokeFactor);
        return play();
    }

    Ball& ball() { return m_ball; }
    Physics& physics() { return m_physics; }
    int getFrames() const { return m_frames; }

    static Triple start() { return Triple(kStartX, kStartY, kStartZ); }

private:
    static constexpr float kDragStartY = 200.0f;
    static constexpr double kPowerStep = 0.05;
    static constexpr float kStrokeFactor = 2.0f;
    static constexpr float kFallHeight = -5.0f;
    static constexpr float kHoleX = 7.0f;
    static constexpr float kHoleY = 0.0f;
    static constexpr float kHoleZ = 23.5f;
    static constexpr double kCaptureDistance = 0.12;
    static constexpr int kMaxFrames = 5000;

    static std::vector<Polygon*>* load(Scene& scene)
    {
        scene.load();
        return scene.getPolygons();
    }

    // Each frame as the game runs it: the camera's fall test, then the course's
    // capture test, its rest test and one motion step.
    Outcome play()
    {
        const Triple hole(kHoleX, kHoleY, kHoleZ);
        for (m_frames = 0; m_frames < kMaxFrames; ++m_frames) {
            if (m_ball.getCenter().getY() < kFallHeight) {
                m_ball.setCenter(start());
                m_ball.setVelocity(Triple());
                return Outcome::Fell;
            }
            if ((m_ball.getCenter() - hole).length() < kCaptureDistance) {
                return Outcome::Holed;
            }
            if (m_ball.getVelocity().length() == 0.0f) {
                return Outcome::AtRest;
            }
            m_physics.step();
        }
        return Outcome::StillMoving;
    }

    Scene m_scene;
    std::vector<Polygon*>* m_faces;
    Ball m_ball;
    Physics m_physics;
    int m_frames = 0;
};
