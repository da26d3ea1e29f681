/*
 * Turns the strokes, aim and power into lines of text and passes them to the window text helper
 * for the top left corner. The general drawing routine takes any lines, so the game's read-out is
 * just one use of it, with the holed message as its highlight.
 */
#include "app/assist/ReadOut.h"

#include <iomanip>
#include <sstream>

#include <GL/freeglut.h>

#include "app/overlay/WindowText.h"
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
void* const kFont = GLUT_BITMAP_9_BY_15;
void* const kHoledFont = GLUT_BITMAP_HELVETICA_18;
constexpr WindowText::Colour kTextColour{1.0f, 1.0f, 1.0f};
constexpr WindowText::Colour kHoledColour{1.0f, 0.9f, 0.1f};

std::string formatPower(double power)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(kPowerDecimals) << power;
    // The rounded text is compared, not the number: -0.004 becomes "0.00", but -0.006 stays
    // "-0.01".
    return text.str() == kNegativeZero ? kZero : text.str();
}
} // namespace

std::vector<std::string> ReadOut::describe(int strokes, int angle, double power)
{
    // Adding a turn brings negative remainders into range: -90 becomes 270, and 725 becomes 5.
    const int aim = (angle % Angles::kFullTurnDegrees + Angles::kFullTurnDegrees) % Angles::kFullTurnDegrees;
    return {"Strokes " + std::to_string(strokes), "Aim " + std::to_string(aim) + " deg", "Power " + formatPower(power)};
}

std::string ReadOut::holed(int strokes)
{
    return "HOLED in " + std::to_string(strokes);
}

void ReadOut::draw(int strokes, int angle, double power, bool holed)
{
    // The parameter holed hides the function of that name, hence the qualified call. An empty
    // string means no highlight.
    drawLines(describe(strokes, angle, power), holed ? ReadOut::holed(strokes) : std::string());
}

void ReadOut::drawLines(const std::vector<std::string>& lines, const std::string& highlight)
{
    const WindowText text;
    // The returned height is where the highlight's own, larger step down starts, so it follows
    // however many lines were written.
    int y = text.writeLines(lines, kFont, kLeft, text.height() - kTop, kLineHeight, kTextColour);
    if (!highlight.empty()) {
        y -= kHoledLineHeight;
        text.write(highlight, kHoledFont, kLeft, y, kHoledColour);
    }
}
