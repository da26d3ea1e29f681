#pragma once

#include <string>

#include "play/Stroke.h"

// Strokes as course makers write them and players make them: "A:P" on the
// command line, the power shown with two decimals, and the drag and key
// presses that make a stroke from a club freshly placed at the ball.
namespace StrokeText {

// The strokes the command takes: an aim within a full turn either way and a
// power within this much either way (a few thousand presses at the most).
constexpr int kAngleLimit = 360;
constexpr double kPowerLimit = 100.0;

// Whether the command takes angle and power (finite, within the limits).
bool isWithinLimits(int angle, double power);
// "angle from -360 to 360, power from -100 to 100"
std::string describeLimits();
// The stroke with aim angle whose power is the ladder's value nearest to power.
Stroke fromAnglePower(int angle, double power);
// Whether power is a value of the ladder itself, as the club accumulates it
// (give or take the rounding of a decimal text such as "2.55").
bool isOnLadder(double power);
// "A:P", e.g. "255:2.55"; throws std::invalid_argument naming the text.
Stroke parse(const std::string& text);
// "255:2.55"
std::string format(const Stroke& stroke);
// "2.55"
std::string formatPower(const Stroke& stroke);
// "right-drag 16 pixels down, then 47 × '2'": from a fresh club, whose first
// drag turns it a degree a pixel from the drag's second pixel on.
std::string howToMake(const Stroke& stroke);
// The degrees a right drag turns the club from its start aim (one a pixel, up positive).
int turn(const Stroke& stroke);

} // namespace StrokeText
