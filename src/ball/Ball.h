#pragma once

#include <memory>

#include "ball/Movement.h"
#include "geometry/Graphics.h"
#include "geometry/Sphere.h"

// The golf ball: where it is and how big it is for the physics (its sphere),
// how fast it moves (its movement record, which it owns) and how it looks.
class Ball {
public:
    Ball(Sphere sphere, Movement* movement);
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    ~Ball();

    Triple getCenter() const { return m_sphere.getCenter(); }
    void setCenter(Triple center) { m_sphere.setCenter(center); }
    double getRadius() const { return m_sphere.getRadius(); }
    Triple getVelocity() const { return m_movement->getVelocity(); }
    void setVelocity(Triple velocity) { m_movement->setVelocity(velocity); }
    void setState(const Triple& position, const Triple& velocity);

    // Loads "ball.bmp" from the working directory and compiles the textured sphere
    // (draw/BallGraphics); needs the rendering context and the front end's maker.
    void buildGraphics();
    // Draws a sphere of radius 0.05 resting on the centre point, whatever the
    // physics radius; a ball whose graphics were never built draws nothing.
    void draw();

private:
    Sphere m_sphere;
    Movement* m_movement;
    std::unique_ptr<Graphics> m_graphics;
};
