#pragma once

#include "geometry/Triple.h"

class GLUquadric;

// The cup: a flat black disk of CourseRules::kCupRadius lying at its position.
class Hole {
public:
    explicit Hole(Triple position);
    Hole(const Hole&) = delete;
    Hole& operator=(const Hole&) = delete;
    ~Hole();

    // Needs the rendering context; runs once before the first draw.
    void buildGraphics();
    void draw();

    Triple getPosition() const { return m_position; }

private:
    GLUquadric* m_quadric;
    Triple m_position;
    unsigned int m_displayList;
};
