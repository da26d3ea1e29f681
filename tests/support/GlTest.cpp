/*
 * Opens the GLUT window for drawing tests and gives them helpers to reset, aim and read back its
 * context. The helpers act on whichever context is current, so SetUp() has to run before them.
 */
#include "support/GlTest.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

namespace {
constexpr double kFieldOfView = 45.0;
constexpr double kNearPlane = 1.0;
constexpr double kFarPlane = 100.0;
} // namespace

void GlWindowEnvironment::SetUp()
{
    int argc = 1;
    char name[] = "gltest";
    char* argv[] = {name, nullptr};
    glutInitWindowSize(kGlWindowSize, kGlWindowSize);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Creating the window makes its context current; the gl calls below need one.
    glutCreateWindow("gltest");
    glutDisplayFunc([] {});
    glViewport(0, 0, kGlWindowSize, kGlWindowSize);
    glEnable(GL_DEPTH_TEST);
    glReadBuffer(GL_BACK);
    // Keeps rows free of padding, so that pixels lie exactly three bytes apart at any width: 401
    // pixels would take 1203 bytes, not 1204.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void resetGlState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
}

Rgb readPixel(int x, int y)
{
    glFinish();
    Rgb pixel{};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

float readDepth(int x, int y)
{
    glFinish();
    float depth = 0.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

int countLitPixels()
{
    glFinish();
    std::array<unsigned char, kGlWindowSize * kGlWindowSize * 3> pixels{};
    glReadPixels(0, 0, kGlWindowSize, kGlWindowSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    // Each step is one pixel of three bytes, 480000 bytes in all for 400 by 400.
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0) {
            ++lit;
        }
    }
    return lit;
}

// OpenGL returns the matrix column by column, so a translation is found in elements 12 to 14.
Matrix currentModelView()
{
    Matrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

std::array<float, 4> currentColor()
{
    std::array<float, 4> color{};
    glGetFloatv(GL_CURRENT_COLOR, color.data());
    return color;
}

// Up is +y, so the line of sight must not be vertical; geometry nearer than 1 or farther than 100
// is clipped.
void lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfView, 1.0, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, 0, 1, 0);
}
