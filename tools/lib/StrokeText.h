#pragma once

#include <string>

#include "play/Stroke.h"
#include "play/StrokeResult.h"

// Strokes as course makers write them and players make them: "A:P" on the
// command line, the power shown with two decimals, and the drag and key
// presses that make a stroke from a club freshly placed at the ball.
namespace StrokeText {

// The stroke with aim angle whose power is the ladder's value nearest to power.
Stroke fromAnglePower(int angle, double power);
// "A:P", e.g. "255:2.55"; throws std::invalid_argument naming the text.
Stroke parse(const std::string& text);
// "255:2.55"
std::string format(const Stroke& stroke);
// "right-drag 15 pixels down, then 47 × '2'"
std::string howToMake(const Stroke& stroke);
// How a stroke ended in one word: "hole", "rest", "fell" or "moving".
const char* endingName(StrokeEnding ending);

}
