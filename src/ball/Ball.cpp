/*
 * Joins the ball's sphere, movement record and optional graphics, so that physics can set position
 * and velocity in one call.
 */
#include "ball/Ball.h"

#include <cassert>

#include "geometry/GraphicsMaker.h"

Ball::Ball(Sphere sphere, Movement* movement) : m_sphere(sphere), m_movement(movement) {}

Ball::~Ball()
{
    // Copying is deleted, so no second Ball frees this record.
    delete m_movement;
}

void Ball::setState(const Triple& position, const Triple& velocity)
{
    assert(m_movement != NULL);
    setCenter(position);
    m_movement->setVelocity(velocity);
}

void Ball::buildGraphics()
{
    m_graphics = GraphicsMaker<Ball>::make(*this);
}

void Ball::draw()
{
    if (m_graphics) {
        m_graphics->draw();
    }
}
