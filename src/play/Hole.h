#pragma once

#include <memory>

#include "geometry/Graphics.h"
#include "geometry/Triple.h"

// The cup: a flat black disk of CourseRules::kCupRadius lying at its position.
class Hole {
public:
    explicit Hole(Triple position);
    Hole(const Hole&) = delete;
    Hole& operator=(const Hole&) = delete;
    ~Hole();

    // Needs the rendering context and the front end's maker (draw/HoleGraphics);
    // runs once before the first draw. A hole never built draws nothing.
    void buildGraphics();
    void draw();

    Triple getPosition() const { return m_position; }

private:
    Triple m_position;
    std::unique_ptr<Graphics> m_graphics;
};
