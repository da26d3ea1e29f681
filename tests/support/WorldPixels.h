#pragma once

#include <array>

#include <GL/gl.h>
#include <GL/glu.h>

#include "geometry/Triple.h"
#include "support/GlTest.h"
#include "support/WindowPoint.h"

// Links between world points and window pixels under the current matrices,
// so drawing tests can name what they look for in world units. Window points
// here count from the bottom left, as OpenGL does.

// The matrices and viewport in force, as the GLU projection helpers take them.
struct CurrentTransform {
    std::array<double, 16> modelView{};
    std::array<double, 16> projection{};
    std::array<GLint, 4> viewport{};

    CurrentTransform()
    {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glGetIntegerv(GL_VIEWPORT, viewport.data());
    }
};

inline WindowPoint windowPointOf(const Triple& world)
{
    const CurrentTransform t;
    double x = 0;
    double y = 0;
    double z = 0;
    gluProject(world.getX(), world.getY(), world.getZ(), t.modelView.data(), t.projection.data(), t.viewport.data(), &x,
               &y, &z);
    return WindowPoint{static_cast<int>(x), static_cast<int>(y)};
}

// The colour drawn where the world point appears in the window.
inline Rgb pixelAt(const Triple& world)
{
    const WindowPoint point = windowPointOf(world);
    return readPixel(point.x, point.y);
}

// The world point of the nearest surface drawn at a pixel, from the depth buffer.
inline Triple surfaceAt(WindowPoint point)
{
    glFinish();
    float depth = 0;
    glReadPixels(point.x, point.y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    const CurrentTransform t;
    double x = 0;
    double y = 0;
    double z = 0;
    gluUnProject(point.x + 0.5, point.y + 0.5, depth, t.modelView.data(), t.projection.data(), t.viewport.data(), &x,
                 &y, &z);
    return Triple(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

inline bool isLit(const Rgb& pixel)
{
    return pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
}
