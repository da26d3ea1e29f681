#pragma once

#include "geometry/Color.h"
#include "geometry/Triple.h"

// A face's bounding sphere as the face keeps it: only the centre and the
// radius, 16 bytes where a Sphere with its table and colour takes 56, which a
// course of a million faces feels. It reads as a Sphere does, always black,
// and the radius widens to the same double that a Sphere made from the float
// would hold, so every test on it has the same result.
class BoundingSphere {
public:
    static constexpr Color kColor{0.0, 0.0, 0.0};

    BoundingSphere(Triple center, float radius) : m_center(center), m_radius(radius) {}

    Triple getCenter() const { return m_center; }
    double getRadius() const { return m_radius; }
    Color getColor() const { return kColor; }

private:
    Triple m_center;
    float m_radius;
};
