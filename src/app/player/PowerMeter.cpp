/*
 * Draws the bar in layers, track, then fill, then ticks, so that each covers the one before; the
 * caller must have set a pixel projection.
 */
#include "app/player/PowerMeter.h"

#include <cmath>

#include <GL/gl.h>

#include "play/LevelRoll.h"

namespace {
constexpr float kTrackGrey = 0.2f;
constexpr float kFillRed = 1.0f;
constexpr float kFillGreen = 0.75f;
constexpr float kFillBlue = 0.0f;
constexpr float kTickGrey = 1.0f;
// Ticks run a third of the bar's height up from its bottom.
constexpr int kTickHeightDivisor = 3;
} // namespace

int PowerMeter::fillWidth(const TextBox& box, double power)
{
    // Rounded to the nearest pixel: a share of 0.5 on a box 201 wide gives 101.
    return static_cast<int>(std::lround(LevelRoll::meterFill(power) * box.width));
}

void PowerMeter::draw(const TextBox& box, double power)
{
    glColor3f(kTrackGrey, kTrackGrey, kTrackGrey);
    glRecti(box.left, box.bottom, box.right(), box.top());
    glColor3f(kFillRed, kFillGreen, kFillBlue);
    glRecti(box.left, box.bottom, box.left + fillWidth(box, power), box.top());
    glColor3f(kTickGrey, kTickGrey, kTickGrey);
    glBegin(GL_LINES);
    const int whole = static_cast<int>(LevelRoll::kHighestPower - LevelRoll::kLowestPower);
    // Starts at 1 and stops before whole, so the bar's two ends get no tick; a range of 4 has
    // ticks at a quarter, a half and three quarters.
    for (int i = 1; i < whole; ++i) {
        const float x = static_cast<float>(box.left) + static_cast<float>(box.width * i) / static_cast<float>(whole);
        glVertex2f(x, static_cast<float>(box.bottom));
        glVertex2f(x, static_cast<float>(box.bottom + box.height / kTickHeightDivisor));
    }
    glEnd();
}
