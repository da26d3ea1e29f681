/*
 * Draws a Hole over a green square and reads the window back to check its shape, colour and
 * height. SetUp does the drawing in a fixed order, camera, square, buildGraphics, draw, so the
 * tests themselves only look at pixels, depth and GL state. The last test leaves the graphics
 * unbuilt and checks that such a hole can still be used and destroyed.
 */
#include <cmath>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "play/CourseRules.h"
#include "play/Hole.h"
#include "support/GlTest.h"
#include "support/WorldPixels.h"

namespace {

const Triple kHoleCentre = CourseRules::kDefaultHoleCenter;
constexpr float kEyeHeight = 2.0f;
// The gap puts the hole nearer to the eye than the square, and it is wide enough for the height
// check to tell the two apart.
constexpr float kGreenBelow = 0.01f;
constexpr float kGreenHalfSize = 0.5f;
const Rgb kGreen{0, 200, 0};

// A light green square just under the hole, seen from straight above.
class HoleDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        resetGlState();
        // The small z offset keeps the line of sight from being exactly vertical, where an upright
        // up vector gives no orientation.
        lookAt(kHoleCentre.getX(), kEyeHeight, kHoleCentre.getZ() + 0.001f, kHoleCentre.getX(), kHoleCentre.getY(),
               kHoleCentre.getZ());
        glColor3ub(kGreen[0], kGreen[1], kGreen[2]);
        const float y = kHoleCentre.getY() - kGreenBelow;
        // The corners run counter-clockwise as seen from above, which is a front face by GL's
        // default.
        glBegin(GL_QUADS);
        glVertex3f(kHoleCentre.getX() - kGreenHalfSize, y, kHoleCentre.getZ() - kGreenHalfSize);
        glVertex3f(kHoleCentre.getX() - kGreenHalfSize, y, kHoleCentre.getZ() + kGreenHalfSize);
        glVertex3f(kHoleCentre.getX() + kGreenHalfSize, y, kHoleCentre.getZ() + kGreenHalfSize);
        glVertex3f(kHoleCentre.getX() + kGreenHalfSize, y, kHoleCentre.getZ() - kGreenHalfSize);
        glEnd();
        m_hole.buildGraphics();
        // Taken after the build and right before draw, so a difference can only come from draw.
        m_before = currentModelView();
        m_hole.draw();
    }

    Hole m_hole{kHoleCentre};
    Matrix m_before{};
};

// The black that draw leaves behind means that whatever is drawn next must set its own colour.
TEST_F(HoleDrawing, KeepsTheMatrixAndLeavesBlackCurrent)
{
    EXPECT_EQ(currentModelView(), m_before);
    const auto color = currentColor();
    EXPECT_EQ(color[0], 0.0f);
    EXPECT_EQ(color[1], 0.0f);
    EXPECT_EQ(color[2], 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Twenty slices make a polygon whose edges lie at 0.1185 from the centre, so the
// disk covers 0.105 in every direction and never reaches 0.135.
TEST_F(HoleDrawing, IsABlackDiskOfRadiusPointTwelveInTheGround)
{
    constexpr int kDirections = 16;
    const struct {
        float distance;
        bool black;
    } rings[] = {{0.0f, true}, {0.06f, true}, {0.105f, true}, {0.135f, false}, {0.2f, false}};
    for (const auto& ring : rings) {
        for (int i = 0; i < kDirections; ++i) {
            // Sixteen directions are 22.5 degrees apart while the twenty corners are 18 apart, so
            // the samples fall at different places along the polygon's edges.
            const double turn = 2.0 * M_PI * i / kDirections;
            const Triple point = kHoleCentre + Triple(static_cast<float>(ring.distance * std::cos(turn)), 0.0f,
                                                      static_cast<float>(ring.distance * std::sin(turn)));
            SCOPED_TRACE(testing::Message() << "distance " << ring.distance << " direction " << i);
            EXPECT_EQ(pixelAt(point), ring.black ? (Rgb{0, 0, 0}) : kGreen);
            if (ring.black) {
                // The tolerance of 0.001 is a tenth of the gap to the square, so the square's own
                // height could not pass for the hole's.
                EXPECT_NEAR(surfaceAt(windowPointOf(point)).getY(), kHoleCentre.getY(), 1e-3f);
            }
        }
    }
}

// Only the constructor runs, so the destructor meets a hole that has no graphics to give back.
TEST(Hole, NeverBuiltIsDestroyedQuietly)
{
    Hole hole(kHoleCentre);
    EXPECT_EQ(hole.getPosition().getZ(), kHoleCentre.getZ());
}

} // namespace
