/*
 * Draws shapes under a camera above the origin and reads back pixels, colour and matrix, to pin
 * down what draw() shows and what state it leaves. The fixture shifts the model view before
 * storing it, so a draw that loses the caller's matrix is noticed. The last test reads no pixels:
 * it rebuilds a polygon's local frame with GL's own turns and compares the matrices.
 */
#include <GL/gl.h>

#include <gtest/gtest.h>

#include "course/Polygon.h"
#include "geometry/Sphere.h"
#include "support/GlTest.h"

namespace {

constexpr int kCentre = kGlWindowSize / 2;

class Drawing : public testing::Test {
protected:
    void SetUp() override
    {
        resetGlState();
        lookAt(0, 5, 0.001f, 0, 0, 0);
        glTranslatef(0.25f, 0.0f, 0.0f);
        m_before = currentModelView();
    }

    Matrix m_before{};
};

TEST_F(Drawing, SphereKeepsMatrixAndLeavesItsColour)
{
    // The centre at x = -0.25 and the fixture's shift of 0.25 cancel, so the sphere sits at the
    // origin, under the centre pixel.
    Sphere sphere(Triple(-0.25f, 0, 0), 0.5, Color(1, 0, 0));
    sphere.draw();
    EXPECT_EQ(currentModelView(), m_before);
    const auto color = currentColor();
    EXPECT_FLOAT_EQ(color[0], 1);
    EXPECT_FLOAT_EQ(color[1], 0);
    EXPECT_EQ(readPixel(kCentre, kCentre), (Rgb{255, 0, 0}));
    EXPECT_EQ(readPixel(5, 5), (Rgb{0, 0, 0}));
}

TEST_F(Drawing, PlainShapeDrawsNothing)
{
    Shape shape(Color(1, 1, 1));
    shape.draw();
    EXPECT_EQ(countLitPixels(), 0);
}

// A large level triangle under a camera looking straight down.
Polygon levelFace(bool frontUp)
{
    // (b - a) x (c - a) = (0, 0, 2) x (2, 0, 1) = (0, 4, 0) points up at the camera; swapping b
    // and c turns it down.
    const Triple a(-1.25f, 0, -1);
    const Triple b(-1.25f, 0, 1);
    const Triple c(0.75f, 0, 0);
    return frontUp ? Polygon(3, {a, b, c}, Color(0, 1, 0)) : Polygon(3, {a, c, b}, Color(0, 1, 0));
}

TEST_F(Drawing, FrontOfAFaceIsFilled)
{
    Polygon face = levelFace(true);
    face.draw();
    EXPECT_EQ(currentModelView(), m_before);
    EXPECT_EQ(readPixel(kCentre, kCentre), (Rgb{0, 255, 0}));
    EXPECT_FLOAT_EQ(currentColor()[1], 1);
    GLint modes[2] = {};
    // GL returns the front mode first, then the back mode.
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_LINE);
}

TEST_F(Drawing, BackOfAFaceIsOnlyOutlined)
{
    Polygon face = levelFace(false);
    face.draw();
    EXPECT_EQ(readPixel(kCentre, kCentre), (Rgb{0, 0, 0}));
    const int lit = countLitPixels();
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 2000) << "an outline, not a filled triangle";
}

// The local frame is computed without a context; it must agree with the
// matrices the graphics library itself builds from the same turns.
TEST(LocalFrameMatrices, AgreeWithTheLibrary)
{
    Polygon face(3, {Triple(2, 1, 3), Triple(2.5f, 1.4f, 4), Triple(3, 0.8f, 3.2f)}, Color(1, 1, 1));
    const Triple p0(2, 1, 3);
    const Triple edge = (Triple(3, 0.8f, 3.2f) - p0).normalize();
    // A positive turn about this axis carries the edge onto +X.
    const Triple axis = edge.cross(Triple(1, 0, 0)).normalize();
    const float angle =
        static_cast<float>(std::acos(static_cast<double>(edge.dot(Triple(1, 0, 0))))) * (180.0f / 3.14159f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(angle, axis.getX(), axis.getY(), axis.getZ());
    Matrix first = currentModelView();
    const Triple turned = (Triple(2.5f, 1.4f, 4) - p0).transformVector(first.data());
    const Triple side(0, turned.getY(), turned.getZ());
    const float second =
        static_cast<float>(std::acos(static_cast<double>(side.getZ() / side.length()))) * (180.0f / 3.14159f);
    // GL multiplies on the right, so the last call acts first on a point: p0 moves to the origin,
    // then come the two turns.
    glLoadIdentity();
    // acos gives no sign, so the axis flips with y; either way the middle corner lands at y = 0, z
    // > 0.
    glRotatef(second, side.getY() < 0 ? -1.0f : 1.0f, 0, 0);
    glRotatef(angle, axis.getX(), axis.getY(), axis.getZ());
    glTranslatef(-p0.getX(), -p0.getY(), -p0.getZ());
    const Matrix library = currentModelView();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(face.getToLocalMatrix()[i], library[i], 1e-5f) << "element " << i;
    }
}

} // namespace
