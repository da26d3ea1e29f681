#pragma once

#include "ball/MotionKind.h"
#include "geometry/Triple.h"

// The ball's motion record: its velocity, and a second vector that is carried
// along unchanged.
class Movement {
public:
    Movement(const Triple& velocity, const Triple& auxVector) : m_velocity(velocity), m_auxVector(auxVector) {}
    Movement(const Movement&) = delete;
    Movement& operator=(const Movement&) = delete;

    Triple getVelocity() const { return m_velocity; }
    void setVelocity(const Triple& velocity) { m_velocity = velocity; }
    MotionKind getKind() const { return m_kind; }
    Triple getAuxVector() const { return m_auxVector; }

private:
    MotionKind m_kind;
    Triple m_velocity;
    Triple m_auxVector;
};
