#include "draw/FaceBatch.h"

#include <GL/gl.h>

#include "course/Polygon.h"

FaceBatch::FaceBatch(const std::vector<Polygon*>* faces) : m_faces(faces), m_displayList(0), m_compiledFaces(0)
{
}

FaceBatch::~FaceBatch()
{
    if (m_displayList != 0) {
        glDeleteLists(m_displayList, 1);
    }
}

void FaceBatch::draw()
{
    // With no faces nothing is drawn and no state is touched, as with no face drawing itself.
    if (m_faces->empty()) {
        return;
    }
    if (m_displayList == 0 || m_compiledFaces != m_faces->size()) {
        compile();
    }
    glCallList(m_displayList);
}

// The same calls as each face's draw, in the same order, less the polygon
// modes repeated and the batch broken for every face.
void FaceBatch::compile()
{
    if (m_displayList == 0) {
        m_displayList = glGenLists(1);
    }
    glNewList(m_displayList, GL_COMPILE);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
    glBegin(GL_TRIANGLES);
    for (const Polygon* face : *m_faces) {
        const Color color = face->getColor();
        glColor3f(static_cast<float>(color.getRed()), static_cast<float>(color.getGreen()),
                  static_cast<float>(color.getBlue()));
        const auto& corners = face->getVertices();
        for (int i = 0; i < Polygon::kCorners; ++i) {
            glVertex3f(corners[i].getX(), corners[i].getY(), corners[i].getZ());
        }
    }
    glEnd();
    glEndList();
    m_compiledFaces = m_faces->size();
}
