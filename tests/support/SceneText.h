#pragma once

#include <string>
#include <vector>

#include "geometry/Triple.h"

// A small course file written by a test: level squares and upright walls, two
// triangles each, listed so that their fronts look the way the test asks.
class SceneText {
public:
    // From (x0, z0) to (x1, z1) at height y; the front looks up, or down when asked.
    SceneText& square(float x0, float z0, float x1, float z1, float y, bool looksDown = false);
    // From (x0, z0) to (x1, z1) between the heights bottom and top. Its front
    // looks to (-dz, dx) for the way (dx, dz) from the first end to the
    // second: a wall running along +x looks towards +z.
    SceneText& wall(float x0, float z0, float x1, float z1, float bottom, float top);

    // The faces in the order added, each square's or wall's two together.
    int faceCount() const { return static_cast<int>(m_faces.size()); }
    std::string text() const;

private:
    struct Face {
        int corners[3];
        const char* colour;
    };

    void quad(const Triple (&corners)[4], const char* colour);

    std::vector<Triple> m_vertices;
    std::vector<Face> m_faces;
};
