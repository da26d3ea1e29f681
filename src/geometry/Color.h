#pragma once

// An RGB colour with components from 0 to 1, as the graphics library takes them.
class Color {
public:
    Color(double red, double green, double blue) : m_red(red), m_green(green), m_blue(blue) {}

    double getRed() const { return m_red; }
    double getGreen() const { return m_green; }
    double getBlue() const { return m_blue; }

private:
    double m_red;
    double m_green;
    double m_blue;
};
