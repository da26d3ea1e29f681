#include "play/Hole.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "play/CourseRules.h"

namespace {
constexpr double kInnerRadius = 0.0;
constexpr int kSlices = 20;
constexpr int kLoops = 4;
// The disk is built in the model x-y plane; this turn lays it flat in x-z.
constexpr float kLayFlatDegrees = 90.0f;
}

Hole::Hole(Triple position) : m_quadric(nullptr), m_position(position), m_displayList(0)
{
}

Hole::~Hole()
{
    if (m_displayList != 0) {
        glDeleteLists(m_displayList, 1);
    }
    // Only client memory, so it is safe whether or not a rendering context is current.
    if (m_quadric != nullptr) {
        gluDeleteQuadric(m_quadric);
    }
}

void Hole::buildGraphics()
{
    m_displayList = glGenLists(1);
    m_quadric = gluNewQuadric();
    gluQuadricDrawStyle(m_quadric, GLU_FILL);
    gluQuadricNormals(m_quadric, GLU_FLAT);
    glNewList(m_displayList, GL_COMPILE);
    gluDisk(m_quadric, kInnerRadius, CourseRules::kCupRadius, kSlices, kLoops);
    glEndList();
}

void Hole::draw()
{
    glPushMatrix();
    glTranslatef(m_position.getX(), m_position.getY(), m_position.getZ());
    glRotatef(kLayFlatDegrees, 1.0f, 0.0f, 0.0f);
    // Black stays the current colour afterwards.
    glColor3f(0.0f, 0.0f, 0.0f);
    glCallList(m_displayList);
    glPopMatrix();
}
