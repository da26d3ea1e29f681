/*
 * Supplies the OpenGL side of the simulation's objects: spheres and faces are drawn directly by
 * functions, while ball, hole and club get graphics objects from a template. installDrawing
 * registers both kinds by type.
 */
#include "draw/Drawing.h"

#include <memory>

#include <GL/freeglut.h>

#include "ball/Ball.h"
#include "club/Club.h"
#include "course/Polygon.h"
#include "draw/BallGraphics.h"
#include "draw/ClubGraphics.h"
#include "draw/HoleGraphics.h"
#include "geometry/DrawHook.h"
#include "geometry/GraphicsMaker.h"
#include "geometry/Sphere.h"
#include "play/Hole.h"

namespace {
constexpr double kUnitRadius = 1.0;
constexpr int kSlices = 20;
constexpr int kStacks = 20;

void setColor(const Color& color)
{
    glColor3f(static_cast<float>(color.getRed()), static_cast<float>(color.getGreen()),
              static_cast<float>(color.getBlue()));
}

void drawSphere(const Sphere& sphere)
{
    setColor(sphere.getColor());
    glPushMatrix();
    const Triple center = sphere.getCenter();
    glTranslatef(center.getX(), center.getY(), center.getZ());
    const float scale = static_cast<float>(sphere.getRadius());
    // Scaling follows the move, so the centre itself is not scaled: radius 0.5 at x = 2 spans 1.5
    // to 2.5.
    glScalef(scale, scale, scale);
    glutSolidSphere(kUnitRadius, kSlices, kStacks);
    glPopMatrix();
}

void drawFace(const Polygon& face)
{
    setColor(face.getColor());
    glPolygonMode(GL_FRONT, GL_FILL);
    // Both modes stay set after the call, so later drawing inherits them.
    glPolygonMode(GL_BACK, GL_LINE);
    glBegin(GL_TRIANGLES);
    const Polygon::Corners& corners = face.getVertices();
    for (int i = 0; i < Polygon::kCorners; ++i) {
        glVertex3f(corners[i].getX(), corners[i].getY(), corners[i].getZ());
    }
    glEnd();
}

// Made's constructor compiles a display list, so a rendering context must be current when a maker
// runs.
template <typename Drawn, typename Made>
std::unique_ptr<Graphics> make(const Drawn& object)
{
    return std::make_unique<Made>(object);
}
} // namespace

void installDrawing()
{
    DrawHook<Sphere>::install(drawSphere);
    DrawHook<Polygon>::install(drawFace);
    GraphicsMaker<Ball>::install(make<Ball, BallGraphics>);
    GraphicsMaker<Hole>::install(make<Hole, HoleGraphics>);
    GraphicsMaker<Club>::install(make<Club, ClubGraphics>);
}
