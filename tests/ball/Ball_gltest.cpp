/*
 * Draws a ball and reads pixels back to check its place, size and colour with good, missing and
 * damaged texture files. Each case builds the ball in a temporary folder, points the camera at the
 * drawn centre and samples points inside and outside the outline. This is done for two physics
 * radii, and the picture must be the same size for both.
 */
#include <optional>
#include <string>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "support/BitmapFile.h"
#include "support/Checks.h"
#include "support/GlTest.h"
#include "support/TempDir.h"
#include "support/WorldPixels.h"

namespace {

const Triple kRestingPoint(1.0f, 0.0f, 2.0f);
constexpr float kDrawnRadius = 0.05f;
constexpr float kEyeDistance = 1.5f;
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};

// A file the ball may find as "ball.bmp", and the colour its centre is then drawn in
// (none when only a drawn ball, whatever its colour, is required).
struct TextureCase {
    const char* name;
    std::optional<std::string> file;
    // Left unset for bitmaps cut short or with too few pixels, where the colour is not fixed but
    // the ball must still be lit.
    std::optional<Rgb> centre;
};

void PrintTo(const TextureCase& textureCase, std::ostream* out)
{
    *out << textureCase.name;
}

class BallDrawing : public testing::TestWithParam<TextureCase> {
protected:
    void buildIn(Ball& ball)
    {
        // The ball looks for "ball.bmp" in the working directory, so this object has to live, and
        // the file be written, before buildGraphics() runs.
        const WorkingDirectory inside(m_dir.path());
        if (GetParam().file) {
            m_dir.write("ball.bmp", *GetParam().file);
        }
        ball.buildGraphics();
    }

    // Looking level at the drawn centre from the side.
    void look()
    {
        resetGlState();
        // The resting point is the ball's lowest point, so the drawn centre lies one drawn radius
        // above it, at (1, 0.05, 2), and the eye at (1, 0.05, 3.5).
        const Triple centre = kRestingPoint + Triple(0, kDrawnRadius, 0);
        lookAt(centre.getX(), centre.getY(), centre.getZ() + kEyeDistance, centre.getX(), centre.getY(), centre.getZ());
    }

    TempDir m_dir;
};

TEST_P(BallDrawing, RestsOnItsCentrePointWithRadiusPointZeroFive)
{
    // The drawn size does not follow the radius the physics uses.
    for (double physicsRadius : {0.05, 0.5}) {
        SCOPED_TRACE(testing::Message() << "physics radius " << physicsRadius);
        // The sphere is blue, yet an untextured ball is expected in white: the drawing does not
        // take this colour.
        Ball ball(Sphere(kRestingPoint, physicsRadius, Color(0, 0, 1)), new Movement(Triple(), Triple()));
        buildIn(ball);
        look();
        const Matrix before = currentModelView();
        ball.draw();
        // Drawing must leave the model-view matrix as it was, or whatever is drawn next would be
        // shifted.
        EXPECT_EQ(currentModelView(), before);
        EXPECT_EQ(ball.getRadius(), physicsRadius);

        const Triple centre = kRestingPoint + Triple(0, kDrawnRadius, 0);
        const Rgb drawn = pixelAt(centre);
        EXPECT_TRUE(isLit(drawn));
        if (GetParam().centre) {
            EXPECT_EQ(drawn, *GetParam().centre);
        }
        // Only sideways and up or down, as the camera looks along z and sees no outline in that
        // direction.
        const Triple directions[] = {Triple(1, 0, 0), Triple(-1, 0, 0), Triple(0, 1, 0), Triple(0, -1, 0)};
        for (const Triple& direction : directions) {
            SCOPED_TRACE(testing::Message() << "direction " << direction);
            // The samples lie 0.015 inside and outside the drawn radius of 0.05, which leaves room
            // for the uneven edge of a ball drawn in pixels. With a physics radius of 0.5, a ball
            // drawn to that size would light the outer ones.
            EXPECT_TRUE(isLit(pixelAt(centre + direction * 0.035f)));
            EXPECT_FALSE(isLit(pixelAt(centre + direction * 0.065f)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Textures, BallDrawing,
    testing::Values(TextureCase{"Textured", solidBitmap(4, 4, kRed), kRed},
                    TextureCase{"MissingFileLeavesItUntextured", std::nullopt, kWhite},
                    TextureCase{"EmptyFile", std::string(), kWhite},
                    TextureCase{"NotABitmap", std::string("GIF89a not a bitmap at all"), kWhite},
                    TextureCase{"TruncatedHeaders", solidBitmap(4, 4, kRed).substr(0, 30), std::nullopt},
                    TextureCase{"SizesBeyondItsPixels", bitmapLargerThanItsPixels(kRed), std::nullopt}),
    CaseName());

} // namespace
