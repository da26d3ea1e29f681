/*
 * Turns the strokes, aim and power into text and writes it in the window's top left corner with
 * OpenGL and GLUT bitmap fonts. Drawing first sets a projection of one unit per pixel, then steps
 * a height downwards from the top edge, line by line. A holed ball adds a larger coloured line
 * below the others.
 */
#include "app/ReadOut.h"

#include <iomanip>
#include <sstream>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "app/SavedGlState.h"
#include "geometry/Angles.h"

namespace {
constexpr int kPowerDecimals = 2;
// A power that rounds to zero is shown without a sign.
constexpr const char* kNegativeZero = "-0.00";
constexpr const char* kZero = "0.00";

// Pixels from the window's left and top edges; one line below the other.
constexpr int kLeft = 8;
constexpr int kTop = 6;
constexpr int kLineHeight = 16;
constexpr int kHoledLineHeight = 22;
// A dark copy one pixel down and right keeps light text readable on any course.
constexpr int kShadowOffset = 1;
void* const kFont = GLUT_BITMAP_9_BY_15;
void* const kHoledFont = GLUT_BITMAP_HELVETICA_18;
constexpr float kTextGrey = 1.0f;
constexpr float kShadowGrey = 0.0f;
constexpr float kHoledRed = 1.0f;
constexpr float kHoledGreen = 0.9f;
constexpr float kHoledBlue = 0.1f;

std::string formatPower(double power)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(kPowerDecimals) << power;
    // The check is on the rounded text: -0.004 prints as "-0.00" and becomes "0.00", while -0.006
    // keeps its sign as "-0.01".
    return text.str() == kNegativeZero ? kZero : text.str();
}

// Raster positions count from the window's bottom left corner.
void writeLine(const std::string& text, void* font, int x, int y, float red, float green, float blue)
{
    glColor3f(kShadowGrey, kShadowGrey, kShadowGrey);
    // OpenGL stores the current colour with the raster position, so the colour must be set before
    // glRasterPos2i. The shadow goes first so that the light text covers it.
    glRasterPos2i(x + kShadowOffset, y - kShadowOffset);
    glutBitmapString(font, reinterpret_cast<const unsigned char*>(text.c_str()));
    glColor3f(red, green, blue);
    glRasterPos2i(x, y);
    glutBitmapString(font, reinterpret_cast<const unsigned char*>(text.c_str()));
}
} // namespace

std::vector<std::string> ReadOut::describe(int strokes, int angle, double power)
{
    // In C++ the remainder of a negative number is negative or zero, hence the added turn: -90
    // stays -90, becomes 270 and remains 270, while 725 gives 5, then 365, then 5.
    const int aim = (angle % Angles::kFullTurnDegrees + Angles::kFullTurnDegrees) % Angles::kFullTurnDegrees;
    return {"Strokes " + std::to_string(strokes), "Aim " + std::to_string(aim) + " deg", "Power " + formatPower(power)};
}

std::string ReadOut::holed(int strokes)
{
    return "HOLED in " + std::to_string(strokes);
}

void ReadOut::draw(int strokes, int angle, double power, bool holed)
{
    const SavedGlState saved;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, width, 0.0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);

    // Heights count up from the bottom, so the lines go down by subtraction: the first baseline is
    // at height - 22, the next two at height - 38 and height - 54.
    int y = height - kTop;
    for (const std::string& line : describe(strokes, angle, power)) {
        y -= kLineHeight;
        writeLine(line, kFont, kLeft, y, kTextGrey, kTextGrey, kTextGrey);
    }
    if (holed) {
        y -= kHoledLineHeight;
        writeLine(ReadOut::holed(strokes), kHoledFont, kLeft, y, kHoledRed, kHoledGreen, kHoledBlue);
    }
}
