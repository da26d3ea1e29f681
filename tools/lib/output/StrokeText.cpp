#include "output/StrokeText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "club/Club.h"
#include "play/StrokeSimulator.h"

namespace {

// Each press changes the power by one step, each pixel of a right drag the aim by a degree.
constexpr const char* kRaiseKey = "'2'";
// A fresh club's first drag turns it only from its second pixel on: the first
// movement records where the mouse is.
constexpr int kTakeHoldPixels = 1;
constexpr const char* kLowerKey = "'8'";
// Enough for any power within the limits with two decimals.
constexpr std::size_t kPowerTextSize = 32;
// Far below a power step, far above the rounding of a decimal text of a ladder value.
constexpr double kLadderTolerance = 1e-9;

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

namespace StrokeText {

bool isWithinLimits(int angle, double power)
{
    return std::abs(angle) <= kAngleLimit && std::fabs(power) <= kPowerLimit;
}

std::string describeLimits()
{
    std::ostringstream text;
    text << "angle from " << -kAngleLimit << " to " << kAngleLimit << ", power from " << -kPowerLimit << " to "
         << kPowerLimit;
    return text.str();
}

Stroke fromAnglePower(int angle, double power)
{
    return Stroke{angle, static_cast<int>(std::lround((power - Club::kStartPower) / Club::kPowerStep))};
}

bool isOnLadder(double power)
{
    return std::fabs(power - StrokeSimulator::power(fromAnglePower(0, power))) < kLadderTolerance;
}

Stroke parse(const std::string& text)
{
    const std::size_t colon = text.find(':');
    std::size_t angleEnd = 0;
    std::size_t powerEnd = 0;
    try {
        const int angle = std::stoi(text.substr(0, colon), &angleEnd);
        const double power = std::stod(text.substr(colon + 1), &powerEnd);
        if (colon != std::string::npos && angleEnd == colon && powerEnd == text.size() - colon - 1 &&
            isWithinLimits(angle, power)) {
            return fromAnglePower(angle, power);
        }
    } catch (const std::logic_error&) {
    }
    throw std::invalid_argument("\"" + text + "\" is not a stroke ANGLE:POWER such as 255:2.55 (" + describeLimits() +
                                ")");
}

std::string formatPower(const Stroke& stroke)
{
    char power[kPowerTextSize];
    std::snprintf(power, sizeof power, "%.2f", StrokeSimulator::power(stroke));
    return power;
}

std::string format(const Stroke& stroke)
{
    return std::to_string(stroke.angle) + ":" + formatPower(stroke);
}

int turn(const Stroke& stroke)
{
    return stroke.angle - Club::kStartAngle;
}

std::string howToMake(const Stroke& stroke)
{
    const int degrees = turn(stroke);
    std::string text;
    if (degrees != 0) {
        text = "right-drag " + plural(std::abs(degrees) + kTakeHoldPixels, "pixel", "pixels") +
               (degrees < 0 ? " down" : " up");
    }
    if (stroke.powerPresses != 0) {
        text += (text.empty() ? "" : ", then ") + std::to_string(std::abs(stroke.powerPresses)) + " × " +
                (stroke.powerPresses > 0 ? kRaiseKey : kLowerKey);
    }
    return text.empty() ? "strike as the club comes" : text;
}

} // namespace StrokeText
