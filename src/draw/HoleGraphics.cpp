#include "draw/HoleGraphics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "play/CourseRules.h"
#include "play/Hole.h"

namespace {
constexpr double kInnerRadius = 0.0;
constexpr int kSlices = 20;
constexpr int kLoops = 4;
// The disk is built in the model x-y plane; this turn lays it flat in x-z.
constexpr float kLayFlatDegrees = 90.0f;
} // namespace

HoleGraphics::HoleGraphics(const Hole& hole) : m_hole(hole)
{
    m_displayList = glGenLists(1);
    m_quadric = gluNewQuadric();
    gluQuadricDrawStyle(m_quadric, GLU_FILL);
    gluQuadricNormals(m_quadric, GLU_FLAT);
    glNewList(m_displayList, GL_COMPILE);
    gluDisk(m_quadric, kInnerRadius, CourseRules::kCupRadius, kSlices, kLoops);
    glEndList();
}

HoleGraphics::~HoleGraphics()
{
    glDeleteLists(m_displayList, 1);
    // Only client memory, so it is safe whether or not a rendering context is current.
    gluDeleteQuadric(m_quadric);
}

void HoleGraphics::draw()
{
    const Triple position = m_hole.getPosition();
    glPushMatrix();
    glTranslatef(position.getX(), position.getY(), position.getZ());
    glRotatef(kLayFlatDegrees, 1.0f, 0.0f, 0.0f);
    // Black stays the current colour afterwards.
    glColor3f(0.0f, 0.0f, 0.0f);
    glCallList(m_displayList);
    glPopMatrix();
}
