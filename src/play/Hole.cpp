/*
 * Draws the cup with the graphics that buildGraphics makes; until then draw does nothing.
 */
#include "play/Hole.h"

#include "geometry/GraphicsMaker.h"

Hole::Hole(Triple position) : m_position(position) {}

Hole::~Hole() = default;

void Hole::buildGraphics()
{
    m_graphics = GraphicsMaker<Hole>::make(*this);
}

void Hole::draw()
{
    if (m_graphics) {
        m_graphics->draw();
    }
}
