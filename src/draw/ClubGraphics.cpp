#include "draw/ClubGraphics.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "club/Club.h"
#include "draw/BitmapTexture.h"
#include "play/CourseFolder.h"

namespace {

// The head rises with the square of the power above a fixed lift.
constexpr double kLiftPerSquaredPower = 0.2;
constexpr double kPowerExponent = 2.0;
constexpr double kHeadLift = 0.1;
constexpr float kTiltDegrees = 15.0f;
constexpr float kModelScale = 0.05f;
constexpr float kHeadFlattening = 0.5f;

// Model units: x along the head, y up the shaft, z across the head.
constexpr float kShaftFootX = 1.0f;
constexpr float kShaftFootY = 4.0f;
constexpr float kShaftLeanDegrees = 10.0f;
constexpr float kShaftTop = 50.0f;
constexpr float kQuarterTurn = 90.0f;
constexpr double kShaftBaseRadius = 2.0;
constexpr double kShaftTopRadius = 1.0;
constexpr double kShaftLength = 49.5;
constexpr int kShaftSlices = 16;

// A polygon stipple of 32 x 32 bits, one pixel on and one off in every row and column.
constexpr std::size_t kStippleRows = 32;
constexpr std::size_t kStippleRowBytes = 4;
constexpr unsigned char kStippleEvenRow = 0xAA;
constexpr unsigned char kStippleOddRow = 0x55;

const std::array<GLubyte, kStippleRows * kStippleRowBytes>& checkerboard()
{
    static const std::array<GLubyte, kStippleRows * kStippleRowBytes> pattern = [] {
        std::array<GLubyte, kStippleRows * kStippleRowBytes> bits{};
        for (std::size_t i = 0; i < bits.size(); ++i) {
            bits[i] = (i / kStippleRowBytes) % 2 == 0 ? kStippleEvenRow : kStippleOddRow;
        }
        return bits;
    }();
    return pattern;
}
constexpr int kShaftStacks = 32;
constexpr float kFaceOffset = 1.0f;

struct Vertex {
    float x;
    float y;
    float z;
};

// A run of vertices sharing one grey.
struct Band {
    float grey;
    int count;
    Vertex vertices[4];
};

constexpr Band kFrontFace[] = {
    {0.9f, 4, {{1, 5, 0}, {9, 5, 0}, {0, 4, 0}, {10, 4, 0}}},
    {0.4f, 2, {{1, 0, -0.5f}, {9, 0, -0.5f}}},
};

constexpr Band kBackFace[] = {
    {0.9f, 4, {{1, 5, 0}, {9, 5, 0}, {0, 4, 0}, {10, 4, 0}}},
    {0.5f, 2, {{1, 0, 0.1f}, {9, 0, 0.1f}}},
};

// Closes on its first pair of vertices.
constexpr Band kRim[] = {
    {0.8f, 4, {{1, 5, -1}, {1, 5, 1}, {9, 5, -1}, {9, 5, 1}}},
    {0.9f, 2, {{10, 4, -1}, {10, 4, 1}}},
    {0.3f, 4, {{9, 0, -0.9f}, {9, 0, 0.5f}, {1, 0, -0.9f}, {1, 0, 0.5f}}},
    {0.9f, 2, {{0, 4, -1}, {0, 4, 1}}},
    {0.8f, 2, {{1, 5, -1}, {1, 5, 1}}},
};

template <std::size_t N>
void quadStrip(const Band (&bands)[N])
{
    glBegin(GL_QUAD_STRIP);
    for (const Band& band : bands) {
        glColor3f(band.grey, band.grey, band.grey);
        for (int i = 0; i < band.count; ++i) {
            glVertex3f(band.vertices[i].x, band.vertices[i].y, band.vertices[i].z);
        }
    }
    glEnd();
}

template <std::size_t N>
void headFace(float offset, const Band (&bands)[N])
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, offset);
    quadStrip(bands);
    glPopMatrix();
}

// The club outlives the window: at process exit the rendering context may be gone.
bool renderingContextCurrent()
{
    return glutGet(GLUT_INIT_STATE) != 0 && glutGetWindow() != 0;
}
}

ClubGraphics::ClubGraphics(const Club& club) : m_club(club)
{
    // Zeroed so that nothing is read from an unset record when the file is unusable.
    BitmapInfoHeader header{};
    m_texturePixels = readBitmapImage(CourseFolder::kClubBitmap, &header);
    m_quadric = gluNewQuadric();
    gluQuadricTexture(m_quadric, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    // Shared by every texture of the program, the ball's included.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<float>(GL_REPLACE));
    m_texture = createBitmapTexture(m_texturePixels, header, GL_CLAMP);

    m_displayList = glGenLists(1);
    glNewList(m_displayList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glColor3f(1.0f, 1.0f, 1.0f);
    compileShaft();
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    headFace(kFaceOffset, kFrontFace);
    headFace(-kFaceOffset, kBackFace);
    quadStrip(kRim);
    glPopMatrix();
    glEndList();
}

ClubGraphics::~ClubGraphics()
{
    if (m_displayList != 0 && renderingContextCurrent()) {
        glDeleteLists(m_displayList, 1);
        glDeleteTextures(1, &m_texture);
    }
    // Client memory only: safe with or without a context.
    if (m_quadric != nullptr) {
        gluDeleteQuadric(m_quadric);
    }
    std::free(m_texturePixels);
}

void ClubGraphics::compileShaft() const
{
    glPushMatrix();
    glTranslatef(kShaftFootX, kShaftFootY, 0.0f);
    glRotatef(kShaftLeanDegrees, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, kShaftTop, 0.0f);
    glRotatef(kQuarterTurn, 1.0f, 0.0f, 0.0f);
    gluCylinder(m_quadric, kShaftBaseRadius, kShaftTopRadius, kShaftLength, kShaftSlices, kShaftStacks);
    glPopMatrix();
}

void ClubGraphics::draw()
{
    if (m_club.isSeeThrough()) {
        glPushAttrib(GL_POLYGON_STIPPLE_BIT | GL_ENABLE_BIT);
        glEnable(GL_POLYGON_STIPPLE);
        glPolygonStipple(checkerboard().data());
    }
    const Triple head = m_club.getHeadPosition();
    const Triple ball = m_club.getBallPosition();
    const float headY = static_cast<float>(ball.getY() +
                                           kLiftPerSquaredPower * std::pow(m_club.getPower(), kPowerExponent) + kHeadLift);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_FILL);
    glPushMatrix();
    glTranslatef(head.getX(), headY, head.getZ());
    glRotatef(static_cast<float>(Club::kStartAngle - m_club.getAngle()), 0.0f, 1.0f, 0.0f);
    glRotatef(kTiltDegrees, 1.0f, 0.0f, 0.0f);
    glRotatef(kTiltDegrees, 0.0f, 0.0f, 1.0f);
    glScalef(kModelScale, kModelScale, kModelScale);
    glScalef(1.0f, kHeadFlattening, 1.0f);
    glCallList(m_displayList);
    glPopMatrix();
    if (m_club.isSeeThrough()) {
        glPopAttrib();
    }
}
