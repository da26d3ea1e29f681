#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include "club/Club.h"
#include "play/CourseRules.h"
#include "support/BitmapFile.h"
#include "support/Checks.h"
#include "support/GlTest.h"
#include "support/TempDir.h"
#include "support/WorldPixels.h"

namespace {

// The ball where every attempt starts.
const Triple kBall = CourseRules::kDefaultResetPosition;
const Triple kUp(0, 1, 0);
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
constexpr float kEyeDistance = 2.0f;
constexpr double kDegrees = M_PI / 180.0;

// Where the head should stand and how it is turned: along its length, and
// facing the ball across it.
struct HeadFrame {
    Triple head;
    Triple along;
    Triple facing;

    Triple at(float a, float up, float f) const { return head + along * a + kUp * up + facing * f; }
};

HeadFrame expectedFrame(const Club& club)
{
    const double angle = club.getAngle() * kDegrees;
    const double power = club.getPower();
    const Triple toHead(static_cast<float>(std::cos(angle)), 0, static_cast<float>(std::sin(angle)));
    const Triple lift(0, static_cast<float>(0.2 * power * power + 0.1), 0);
    const Triple facing = toHead * -1.0f;
    return HeadFrame{kBall + toHead * static_cast<float>(power) + lift, kUp.cross(facing), facing};
}

// Points in the head's frame, in world units: the middle of the face toward
// the ball, the middle of the shaft, and spots just clear of the head.
constexpr float kFaceAlong = 0.225f;
constexpr float kFaceUp = 0.11f;
constexpr float kFaceOut = 0.08f;

Triple faceCentre(const HeadFrame& frame)
{
    return frame.at(kFaceAlong, kFaceUp, kFaceOut);
}

Triple shaftMiddle(const HeadFrame& frame)
{
    return frame.at(-0.35f, 0.63f, 0.17f);
}

// Looking at the face of the head from the ball's side.
void lookAtFace(const HeadFrame& frame)
{
    resetGlState();
    const Triple target = faceCentre(frame) - frame.facing * kFaceOut;
    const Triple eye = target + frame.facing * kEyeDistance;
    lookAt(eye.getX(), eye.getY(), eye.getZ(), target.getX(), target.getY(), target.getZ());
}

bool isGrey(const Rgb& pixel)
{
    return isLit(pixel) && pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel != kWhite;
}

// Near its edges the clamped texture blends with its black border, so a shaft
// colour is compared by which channels are lit, not by their strength.
bool litInTheSameChannels(const Rgb& pixel, const Rgb& colour)
{
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        if ((pixel[i] != 0) != (colour[i] != 0)) {
            return false;
        }
    }
    return true;
}

class ClubDrawing : public testing::Test {
protected:
    void build(const std::optional<std::string>& bitmap)
    {
        const WorkingDirectory inside(m_dir.path());
        if (bitmap) {
            m_dir.write("club.bmp", *bitmap);
        }
        m_club.buildGraphics();
    }

    TempDir m_dir;
    Club m_club;
};

TEST_F(ClubDrawing, BuildingLeavesTexturingOnAndReplacing)
{
    glDisable(GL_TEXTURE_2D);
    build(solidBitmap(4, 4, kRed));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ClubDrawing, FillsBothSidesAndKeepsTheMatrix)
{
    build(std::nullopt);
    m_club.reset(kBall);
    lookAtFace(expectedFrame(m_club));
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const Matrix before = currentModelView();
    m_club.draw();
    EXPECT_EQ(currentModelView(), before);
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Aims set with the controls: a turn after the reset and a number of power steps.
struct Aim {
    const char* name;
    int turn;
    int powerSteps;
};

void PrintTo(const Aim& aim, std::ostream* out)
{
    *out << aim.name;
}

class ClubAim : public ClubDrawing, public testing::WithParamInterface<Aim> {};

TEST_P(ClubAim, HeadStandsBesideTheBallRaisedWithThePower)
{
    build(std::nullopt);
    m_club.reset(kBall);
    m_club.rotate(GetParam().turn);
    for (int i = 0; i < std::abs(GetParam().powerSteps); ++i) {
        GetParam().powerSteps > 0 ? m_club.increasePower() : m_club.decreasePower();
    }
    const HeadFrame frame = expectedFrame(m_club);
    lookAtFace(frame);
    m_club.draw();

    EXPECT_TRUE(isGrey(pixelAt(faceCentre(frame))));
    EXPECT_TRUE(isLit(pixelAt(shaftMiddle(frame))));
    const Triple clear[] = {frame.at(kFaceAlong, 0.01f, kFaceOut), frame.at(0.3f, 0.3f, kFaceOut),
                            frame.at(-0.1f, 0.05f, kFaceOut), frame.at(0.55f, 0.15f, kFaceOut)};
    for (const Triple& point : clear) {
        SCOPED_TRACE(testing::Message() << "clear of the head at " << point);
        EXPECT_FALSE(isLit(pixelAt(point)));
    }
}

INSTANTIATE_TEST_SUITE_P(Aims, ClubAim,
                         testing::Values(Aim{"AfterReset", 0, 0}, Aim{"FourPowerStepsRaiseIt", 0, 4},
                                         Aim{"TurnedToPlusX", 90, 0}, Aim{"TurnedHalfway", 180, 0},
                                         Aim{"TurnedSlightly", -30, 2}, Aim{"NegativePowerFarSide", 0, -8}),
                         CaseName());

// A file the club may find as "club.bmp", and the colour the shaft is then drawn
// in (none when only a drawn shaft, whatever its colour, is required).
struct ShaftCase {
    const char* name;
    std::optional<std::string> file;
    std::optional<Rgb> shaft;
};

void PrintTo(const ShaftCase& shaftCase, std::ostream* out)
{
    *out << shaftCase.name;
}

class ClubTexture : public ClubDrawing, public testing::WithParamInterface<ShaftCase> {};

TEST_P(ClubTexture, CoversTheShaftButNotTheHead)
{
    build(GetParam().file);
    m_club.reset(kBall);
    const HeadFrame frame = expectedFrame(m_club);
    lookAtFace(frame);
    m_club.draw();
    EXPECT_TRUE(isGrey(pixelAt(faceCentre(frame))));
    const Rgb shaft = pixelAt(shaftMiddle(frame));
    EXPECT_TRUE(isLit(shaft));
    if (GetParam().shaft) {
        EXPECT_TRUE(litInTheSameChannels(shaft, *GetParam().shaft))
            << "drawn " << int(shaft[0]) << ", " << int(shaft[1]) << ", " << int(shaft[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, ClubTexture,
    testing::Values(ShaftCase{"Textured", solidBitmap(4, 4, kRed), kRed},
                    ShaftCase{"MissingFileLeavesItUntextured", std::nullopt, kWhite},
                    ShaftCase{"EmptyFile", std::string(), kWhite},
                    ShaftCase{"NotABitmap", std::string("GIF89a not a bitmap at all"), kWhite},
                    ShaftCase{"TruncatedHeaders", solidBitmap(4, 4, kRed).substr(0, 30), std::nullopt},
                    ShaftCase{"SizesBeyondItsPixels", bitmapLargerThanItsPixels(kRed), std::nullopt}),
    CaseName());

// The one club of the program is a static object, destroyed at exit after the
// window system may already have released the rendering context.
TEST(ClubLifetime, OutlivingTheWindowSystemExitsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Club club;
            club.buildGraphics();
            glutExit();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
