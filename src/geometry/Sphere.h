#pragma once

#include "geometry/DrawHook.h"
#include "geometry/Shape.h"
#include "geometry/Triple.h"

// A centre and a radius: the ball's extent and each face's bounding sphere.
class Sphere : public Shape {
public:
    Sphere(Triple center, double radius, Color color) : Shape(color), m_center(center), m_radius(radius) {}
    Sphere(const Sphere& other) = default;
    Sphere& operator=(const Sphere& other) = default;
    ~Sphere() override = default;

    // A solid sphere in the sphere's colour; the colour stays current afterwards.
    // Drawn by the front end's hook (draw/Drawing.h).
    void draw() override { DrawHook<Sphere>::draw(*this); }

    Triple getCenter() const { return m_center; }
    double getRadius() const { return m_radius; }
    void setCenter(Triple center) { m_center = center; }
    void setRadius(double radius) { m_radius = radius; }

private:
    Triple m_center;
    double m_radius;
};
