/*
 * Converts strokes between the ANGLE:POWER text, the key and mouse actions that make them, and the
 * Stroke values the simulator takes. A stroke holds no power, only a signed number of presses from
 * Club::kStartPower, so parse hands its numbers to fromAnglePower and format asks StrokeSimulator
 * for the power again.
 */
#include "StrokeText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "club/Club.h"
#include "play/StrokeSimulator.h"

namespace {

// Each press changes the power by one step, each pixel of a right drag the aim by a degree.
constexpr const char* kRaiseKey = "'2'";
constexpr const char* kLowerKey = "'8'";

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}

namespace StrokeText {

Stroke fromAnglePower(int angle, double power)
{
    // Rounds to the nearest whole press; a power below the start gives a negative count.
    return Stroke{angle, static_cast<int>(std::lround((power - Club::kStartPower) / Club::kPowerStep))};
}

Stroke parse(const std::string& text)
{
    const std::size_t colon = text.find(':');
    std::size_t angleEnd = 0;
    std::size_t powerEnd = 0;
    try {
        // Without a colon both substr calls yield the whole text, as npos + 1 wraps to 0, and the
        // test below turns it down.
        const int angle = std::stoi(text.substr(0, colon), &angleEnd);
        const double power = std::stod(text.substr(colon + 1), &powerEnd);
        // Both numbers must use up their side entirely: "255:2.55" gives ends 3 and 4, while
        // "255x:2.55" stops short of the colon. stod also reads "inf" and "nan", hence isfinite.
        if (colon != std::string::npos && angleEnd == colon && powerEnd == text.size() - colon - 1 &&
            std::isfinite(power)) {
            return fromAnglePower(angle, power);
        }
    } catch (const std::logic_error&) {
    }
    throw std::invalid_argument("\"" + text + "\" is not a stroke ANGLE:POWER such as 255:2.55");
}

std::string format(const Stroke& stroke)
{
    char power[32];
    std::snprintf(power, sizeof power, "%.2f", StrokeSimulator::power(stroke));
    return std::to_string(stroke.angle) + ":" + power;
}

std::string howToMake(const Stroke& stroke)
{
    // Negative when the aim lies below the starting angle, which means dragging down.
    const int turn = stroke.angle - Club::kStartAngle;
    std::string text;
    if (turn != 0) {
        text = "right-drag " + plural(std::abs(turn), "pixel", "pixels") + (turn < 0 ? " down" : " up");
    }
    if (stroke.powerPresses != 0) {
        text += (text.empty() ? "" : ", then ") + std::to_string(std::abs(stroke.powerPresses)) + " × " +
                (stroke.powerPresses > 0 ? kRaiseKey : kLowerKey);
    }
    return text.empty() ? "strike as the club comes" : text;
}

const char* endingName(StrokeEnding ending)
{
    switch (ending) {
    case StrokeEnding::Holed:
        return "hole";
    case StrokeEnding::Rest:
        return "rest";
    case StrokeEnding::Fell:
        return "fell";
    case StrokeEnding::Moving:
        break;
    }
    return "moving";
}

}
