#pragma once

#include <cassert>
#include <cmath>
#include <ostream>

// The one vector value type: every point, direction and rate of the game.
// Single precision throughout; the operations are inline because the motion
// step calls them many times per frame.
class Triple {
public:
    Triple() : m_x(0.0f), m_y(0.0f), m_z(0.0f) {}
    Triple(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {}
    Triple(const Triple& other) = default;

    Triple& operator=(const Triple& other)
    {
        if (this != &other) {
            m_x = other.m_x;
            m_y = other.m_y;
            m_z = other.m_z;
        }
        return *this;
    }

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    float getZ() const { return m_z; }

    // Index 0 is x, 1 is y and anything else z, so even without the assertion
    // no index reaches outside the object.
    float& operator[](const int& index)
    {
        assert(index < 3 && index > -1);
        if (index == 0) {
            return m_x;
        }
        if (index == 1) {
            return m_y;
        }
        return m_z;
    }

    // Component by component as floats compare: 0 equals -0, and NaN equals nothing.
    bool operator==(const Triple& o) const { return m_x == o.m_x && m_y == o.m_y && m_z == o.m_z; }
    bool operator!=(const Triple& o) const { return !(*this == o); }

    Triple operator-(const Triple& o) const { return Triple(m_x - o.m_x, m_y - o.m_y, m_z - o.m_z); }
    Triple operator+(const Triple& o) const { return Triple(m_x + o.m_x, m_y + o.m_y, m_z + o.m_z); }
    Triple operator*(const float& s) const { return Triple(m_x * s, m_y * s, m_z * s); }
    Triple operator/(const float& s) const { return Triple(m_x / s, m_y / s, m_z / s); }

    Triple cross(const Triple& o) const
    {
        return Triple(m_y * o.m_z - m_z * o.m_y, m_z * o.m_x - m_x * o.m_z, m_x * o.m_y - m_y * o.m_x);
    }

    float dot(const Triple& o) const { return m_x * o.m_x + m_y * o.m_y + m_z * o.m_z; }

    // The sum of squares is formed in single precision; only the root is taken in double.
    float length() const
    {
        return static_cast<float>(std::sqrt(static_cast<double>(m_x * m_x + m_y * m_y + m_z * m_z)));
    }

    // The zero vector stays zero instead of becoming NaN.
    Triple normalize() const
    {
        const float len = length();
        if (len == 0.0f) {
            return *this;
        }
        return *this / len;
    }

    float distance(const Triple& o) const { return (*this - o).length(); }

    // m is a column-major 4x4 matrix as the graphics library stores it; the bottom
    // row is never read. Each component is accumulated in double and rounded once.
    Triple transformPoint(const float* m) const
    {
        return Triple(narrow(row(m, 0) + m[12]), narrow(row(m, 1) + m[13]), narrow(row(m, 2) + m[14]));
    }

    Triple transformVector(const float* m) const
    {
        return Triple(narrow(row(m, 0)), narrow(row(m, 1)), narrow(row(m, 2)));
    }

private:
    static float narrow(double value) { return static_cast<float>(value); }

    double row(const float* m, int i) const
    {
        return static_cast<double>(m_x) * m[i] + static_cast<double>(m_y) * m[4 + i] +
               static_cast<double>(m_z) * m[8 + i];
    }

    float m_x;
    float m_y;
    float m_z;
};

inline std::ostream& operator<<(std::ostream& out, const Triple& t)
{
    return out << "x: " << t.getX() << " y: " << t.getY() << " z: " << t.getZ();
}
