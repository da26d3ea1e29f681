#pragma once

#include <cmath>

// A point of a course layout, or a corner of the faces built from it, in the
// doubles the builder computes with before the course file rounds them.
struct LayoutPoint {
    double x;
    double y;
    double z;
};

inline LayoutPoint operator+(LayoutPoint a, LayoutPoint b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline LayoutPoint operator-(LayoutPoint a, LayoutPoint b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline LayoutPoint operator*(LayoutPoint a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline LayoutPoint cross(LayoutPoint a, LayoutPoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double dot(LayoutPoint a, LayoutPoint b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double length(LayoutPoint a)
{
    return std::sqrt(dot(a, a));
}

// The front of a course face is where (b - a) x (c - b) points.
inline LayoutPoint normalOf(LayoutPoint a, LayoutPoint b, LayoutPoint c)
{
    return cross(b - a, c - b);
}

inline LayoutPoint lerp(LayoutPoint a, LayoutPoint b, double f)
{
    return a + (b - a) * f;
}

// Whether two points stand at the same place seen from above.
inline bool samePlace(LayoutPoint a, LayoutPoint b)
{
    return a.x == b.x && a.z == b.z;
}
