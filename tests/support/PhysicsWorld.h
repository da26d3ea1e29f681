#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "ball/Physics.h"
#include "course/Polygon.h"
#include "play/CourseRules.h"
#include "play/StartSettings.h"
#include "support/Checks.h"
#include "support/OwnedFaces.h"

// A ball, a face list built in the test and the motion step over them: the
// same parts the course wires together, without any window. One of the family
// of test courses described with OwnedFaces.
class PhysicsWorld {
public:
    static constexpr double kBallRadius = StartSettings::kDefaultRadius;

    PhysicsWorld(Triple center, Triple velocity, double radius = kBallRadius)
        : m_ball(Sphere(center, radius, Color(1, 1, 1)), new Movement(velocity, Triple())),
          m_physics(&m_ball, &m_faces.list())
    {
    }
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A triangle whose front is the side from which a, b, c appear counter-clockwise.
    Polygon* addTriangle(Triple a, Triple b, Triple c) { return m_faces.addTriangle(a, b, c); }

    // Two triangles; the front is the side from which a, b, c, d run counter-clockwise.
    void addQuad(Triple a, Triple b, Triple c, Triple d) { m_faces.addQuad(a, b, c, d); }

    // OwnedFaces::addLevelTriangle and addGreen.
    Polygon* addLevelTriangle(float x, float y, float z, float size) { return m_faces.addLevelTriangle(x, y, z, size); }
    void addGreen(float x0, float z0, int columns, int rows, float y, float tile)
    {
        m_faces.addGreen(x0, z0, columns, rows, y, tile);
    }

    // Steps until the ball comes to rest, falls below fallHeight or maxFrames
    // have passed; returns the number of frames run.
    int runUntilRest(int maxFrames, float fallHeight = static_cast<float>(CourseRules::kFallHeight))
    {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            if (m_physics.step()) {
                m_cameToRest = true;
                return frame;
            }
            if (m_ball.getCenter().getY() < fallHeight) {
                return frame;
            }
        }
        return maxFrames;
    }

    Ball& ball() { return m_ball; }
    Physics& physics() { return m_physics; }
    std::vector<Polygon*>& faces() { return m_faces.list(); }
    bool cameToRest() const { return m_cameToRest; }

private:
    OwnedFaces m_faces;
    Ball m_ball;
    Physics m_physics;
    bool m_cameToRest = false;
};
