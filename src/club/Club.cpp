/*
 * Keeps the aim and power that keys, drags and held strokes set, and derives the head's position
 * from them on demand. Drags work on differences from the last recorded mouse coordinate, so the
 * first call only records. The swing animation uses up the same power, so a stroke's strength has
 * to be read before the first step.
 */
#include "club/Club.h"

#include <cmath>

#include "geometry/Angles.h"
#include "geometry/GraphicsMaker.h"

namespace {
constexpr float kDragPixelsPerPower = 20.0f;
// A recorded mouse coordinate of 0 means none has been recorded.
constexpr int kNoMouse = 0;

constexpr double kSwingRest = 0.05;
constexpr double kSwingStep = 0.06;

float toRadians(int degrees)
{
    return static_cast<float>(degrees * Angles::kGamePi / Angles::kHalfTurnDegrees);
}
}

Club::Club()
    : m_power(kStartPower), m_ballPosition(), m_angle(0), m_lastMouseX(kNoMouse), m_lastMouseY(kNoMouse)
{
}

Club::~Club() = default;

// Built again for every course of a round, each with its own "club.bmp".
void Club::buildGraphics()
{
    m_graphics.reset();
    m_graphics = GraphicsMaker<Club>::make(*this);
}

void Club::draw()
{
    if (m_graphics) {
        m_graphics->draw();
    }
}

void Club::reset(Triple ballPosition)
{
    m_ballPosition = ballPosition;
    m_power = kStartPower;
    m_angle = kStartAngle;
    m_lastMouseX = kNoMouse;
    m_lastMouseY = kNoMouse;
}

void Club::rotate(int degrees)
{
    // C++'s remainder takes the sign of the dividend: results lie from -359 to 359.
    m_angle = (m_angle + degrees) % Angles::kFullTurnDegrees;
}

void Club::increasePower()
{
    m_power += kPowerStep;
}

void Club::decreasePower()
{
    m_power -= kPowerStep;
}

void Club::dragPower(float x)
{
    if (m_lastMouseX != kNoMouse) {
        // Moving from 100 to 120 lowers the power by 20 / 20 = 1; nothing here stops it from going
        // negative.
        m_power -= (x - m_lastMouseX) / kDragPixelsPerPower;
    }
    m_lastMouseX = static_cast<int>(x);
}

void Club::dragAngle(float y)
{
    if (m_lastMouseY != kNoMouse) {
        m_angle = static_cast<int>(m_angle - (y - m_lastMouseY));
    }
    m_lastMouseY = static_cast<int>(y);
}

void Club::forgetDrag()
{
    m_lastMouseX = kNoMouse;
    m_lastMouseY = kNoMouse;
}

void Club::hold(int angle, double power)
{
    m_angle = angle;
    m_power = power;
}

Triple Club::getHeadPosition() const
{
    // At 270 degrees the cosine is about 0 and the sine about -1, so the head lies one power's
    // length towards -z; a negative power puts it on the opposite side.
    const double a = toRadians(m_angle);
    return Triple(static_cast<float>(m_ballPosition.getX() + std::cos(a) * m_power), m_ballPosition.getY(),
                  static_cast<float>(m_ballPosition.getZ() + std::sin(a) * m_power));
}

bool Club::swingStep()
{
    // From 0.2 the power runs 0.14, 0.08, 0.02 and the third call returns false. Stop there:
    // another call would lift 0.02 to 0.08 and return true again.
    if (m_power > kSwingRest) {
        m_power -= kSwingStep;
    } else if (m_power < kSwingRest) {
        m_power += kSwingStep;
    }
    return m_power > kSwingRest || m_power < -kSwingRest;
}
