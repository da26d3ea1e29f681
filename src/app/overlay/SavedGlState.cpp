#include "app/overlay/SavedGlState.h"

#include <GL/gl.h>

// The attribute stack also keeps the matrix mode, so it is pushed first and popped last.
SavedGlState::SavedGlState()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

SavedGlState::~SavedGlState()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
