#pragma once

#include "geometry/Color.h"

// Base of the drawable course objects: a colour and a virtual draw.
class Shape {
public:
    explicit Shape(Color color) : m_color(color) {}
    Shape(const Shape& other) = default;
    Shape& operator=(const Shape& other) = default;
    virtual ~Shape() = default;

    // A plain shape has nothing to draw.
    virtual void draw() {}
    virtual Color getColor() const { return m_color; }
    virtual void setColor(Color color) { m_color = color; }

private:
    Color m_color;
};
