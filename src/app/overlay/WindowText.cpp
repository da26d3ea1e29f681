/*
 * Writes bitmap text and shaded panels in window pixels. The constructor sets up the projection
 * that the drawing methods rely on, so an object must be made first, with a GL context current. It
 * replaces both matrices and does not restore them; a caller that needs them back must keep them,
 * as SavedGlState does.
 */
#include "app/overlay/WindowText.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

namespace {
constexpr int kShadowOffset = 1;
constexpr float kShadowGrey = 0.0f;
constexpr float kPanelGrey = 0.0f;
constexpr float kPanelOpacity = 0.7f;
} // namespace

WindowText::WindowText()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_width = viewport[2];
    m_height = viewport[3];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Multiplies the current matrix, hence the identity before it. One unit becomes one pixel.
    gluOrtho2D(0.0, m_width, 0.0, m_height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
}

// Raster positions count from the viewport's bottom left corner.
void WindowText::write(const std::string& text, void* font, int x, int y, const Colour& colour) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    // The colour must be set before the raster position, which captures it for the bitmaps that
    // follow.
    glColor3f(kShadowGrey, kShadowGrey, kShadowGrey);
    glRasterPos2i(x + kShadowOffset, y - kShadowOffset);
    glutBitmapString(font, bytes);
    glColor3f(colour.red, colour.green, colour.blue);
    glRasterPos2i(x, y);
    glutBitmapString(font, bytes);
}

// Gives back the last baseline, so more text can follow: three lines of 15 from 100 stand at 85,
// 70 and 55, and 55 is returned. No lines return top.
int WindowText::writeLines(const std::vector<std::string>& lines, void* font, int x, int top, int lineHeight,
                           const Colour& colour) const
{
    int y = top;
    for (const std::string& line : lines) {
        y -= lineHeight;
        write(line, font, x, y, colour);
    }
    return y;
}

void WindowText::shade(int left, int bottom, int width, int height) const
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(kPanelGrey, kPanelGrey, kPanelGrey, kPanelOpacity);
    glRecti(left, bottom, left + width, bottom + height);
    glDisable(GL_BLEND);
}

int WindowText::textWidth(const std::string& text, void* font)
{
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str()));
}
