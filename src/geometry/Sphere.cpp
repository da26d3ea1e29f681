/*
 * Makes the sphere's colour current, then moves and scales a unit sphere to its centre and radius
 * inside a pushed matrix, so the caller's matrix comes back unchanged.
 */
#include "geometry/Sphere.h"

#include <GL/freeglut.h>

namespace {
constexpr double kUnitRadius = 1.0;
constexpr int kSlices = 20;
constexpr int kStacks = 20;
}

void Sphere::draw()
{
    const Color color = getColor();
    glColor3f(static_cast<float>(color.getRed()), static_cast<float>(color.getGreen()),
              static_cast<float>(color.getBlue()));
    glPushMatrix();
    glTranslatef(m_center.getX(), m_center.getY(), m_center.getZ());
    const float scale = static_cast<float>(m_radius);
    glScalef(scale, scale, scale);
    glutSolidSphere(kUnitRadius, kSlices, kStacks);
    glPopMatrix();
}
