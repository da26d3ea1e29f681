/*
 * Compiles the ball's textured sphere into a display list once, in the constructor, and replays it
 * in draw at the ball's current centre. Constructor, draw and destructor all call OpenGL, so each
 * needs a current rendering context.
 */
#include "draw/BallGraphics.h"

#include <cstdlib>

#include <GL/gl.h>
#include <GL/glu.h>

#include "ball/Ball.h"
#include "draw/BitmapTexture.h"
#include "play/CourseFolder.h"

namespace {
// The list's sphere has radius 3 and sits on the origin; the draw scale brings it to 0.05.
constexpr double kModelRadius = 3.0;
constexpr float kModelLift = 3.0f;
constexpr int kSlices = 16;
constexpr int kStacks = 16;
constexpr float kDrawScale = 1.0f / 60.0f;
} // namespace

BallGraphics::BallGraphics(const Ball& ball) : m_ball(ball)
{
    BitmapInfoHeader header{};
    m_texturePixels = readBitmapImage(CourseFolder::kBallBitmap, &header);
    m_quadric = gluNewQuadric();
    gluQuadricTexture(m_quadric, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    m_texture = createBitmapTexture(m_texturePixels, header, GL_REPEAT);

    m_displayList = glGenLists(1);
    glNewList(m_displayList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The list does not undo this move; the push and pop in draw contain it. Scaled by 1/60 it
    // becomes 0.05, so a centre at y = 1 gives a sphere from 1.0 to 1.1.
    glTranslatef(0.0f, kModelLift, 0.0f);
    gluSphere(m_quadric, kModelRadius, kSlices, kStacks);
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

BallGraphics::~BallGraphics()
{
    glDeleteTextures(1, &m_texture);
    gluDeleteQuadric(m_quadric);
    glDeleteLists(m_displayList, 1);
    std::free(m_texturePixels);
}

void BallGraphics::draw()
{
    const Triple center = m_ball.getCenter();
    glPushMatrix();
    glTranslatef(center.getX(), center.getY(), center.getZ());
    glScalef(kDrawScale, kDrawScale, kDrawScale);
    glCallList(m_displayList);
    glPopMatrix();
}
