#include "ball/Ball.h"

#include <cassert>
#include <cstdlib>

#include <GL/gl.h>
#include <GL/glu.h>

#include "texture/BitmapTexture.h"

namespace {
constexpr const char* kTextureFile = "ball.bmp";
// The list's sphere has radius 3 and sits on the origin; the draw scale brings it to 0.05.
constexpr double kModelRadius = 3.0;
constexpr float kModelLift = 3.0f;
constexpr int kSlices = 16;
constexpr int kStacks = 16;
constexpr float kDrawScale = 1.0f / 60.0f;
}

Ball::Ball(Sphere sphere, Movement* movement)
    : m_sphere(sphere), m_movement(movement), m_displayList(0), m_quadric(nullptr), m_texturePixels(nullptr),
      m_texture(0)
{
}

Ball::~Ball()
{
    delete m_movement;
    if (m_displayList != 0) {
        glDeleteTextures(1, &m_texture);
        gluDeleteQuadric(m_quadric);
        glDeleteLists(m_displayList, 1);
    }
    std::free(m_texturePixels);
}

void Ball::setState(const Triple& position, const Triple& velocity)
{
    assert(m_movement != NULL);
    setCenter(position);
    m_movement->setVelocity(velocity);
}

void Ball::buildGraphics()
{
    BitmapInfoHeader header{};
    m_texturePixels = readBitmapImage(kTextureFile, &header);
    m_quadric = gluNewQuadric();
    gluQuadricTexture(m_quadric, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    m_texture = createBitmapTexture(m_texturePixels, header, GL_REPEAT);

    m_displayList = glGenLists(1);
    glNewList(m_displayList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTranslatef(0.0f, kModelLift, 0.0f);
    gluSphere(m_quadric, kModelRadius, kSlices, kStacks);
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

void Ball::draw()
{
    const Triple center = getCenter();
    glPushMatrix();
    glTranslatef(center.getX(), center.getY(), center.getZ());
    glScalef(kDrawScale, kDrawScale, kDrawScale);
    glCallList(m_displayList);
    glPopMatrix();
}
