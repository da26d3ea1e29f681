#pragma once

// An RGB colour with components from 0 to 1, as the graphics library takes
// them: the faces', and every colour the game and the tools draw with.
class Color {
public:
    constexpr Color(double red, double green, double blue) : m_red(red), m_green(green), m_blue(blue) {}

    constexpr double getRed() const { return m_red; }
    constexpr double getGreen() const { return m_green; }
    constexpr double getBlue() const { return m_blue; }

private:
    double m_red;
    double m_green;
    double m_blue;
};
