/*
 * Collects quads as vertices and triangles, then writes them as a course file: vertex count,
 * vertices, face count, faces. square() and wall() only choose the order of the corners, which
 * decides where the front looks, and pass them to quad(). Each quad brings four vertices of its
 * own.
 */
#include "support/SceneText.h"

#include <sstream>

namespace {

constexpr const char* kGreenColour = "0 0.6 0";
constexpr const char* kWallColour = "0.55 0.35 0.15";

}

void SceneText::quad(const Triple (&corners)[4], const char* colour)
{
    // Taken before the insert, so it is the index of the first new corner: a second quad starts at
    // 4 and gives faces 4 5 6 and 4 6 7.
    const int first = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    m_faces.push_back(Face{{first, first + 1, first + 2}, colour});
    m_faces.push_back(Face{{first, first + 2, first + 3}, colour});
}

SceneText& SceneText::square(float x0, float z0, float x1, float z1, float y, bool looksDown)
{
    const Triple up[4] = {Triple(x0, y, z0), Triple(x0, y, z1), Triple(x1, y, z1), Triple(x1, y, z0)};
    // The reversed order flips the winding, and with it the front.
    const Triple down[4] = {up[3], up[2], up[1], up[0]};
    quad(looksDown ? down : up, kGreenColour);
    return *this;
}

SceneText& SceneText::wall(float x0, float z0, float x1, float z1, float bottom, float top)
{
    quad({Triple(x0, bottom, z0), Triple(x1, bottom, z1), Triple(x1, top, z1), Triple(x0, top, z0)}, kWallColour);
    return *this;
}

std::string SceneText::text() const
{
    std::ostringstream out;
    out << m_vertices.size() << "\n";
    for (const Triple& v : m_vertices) {
        out << v.getX() << " " << v.getY() << " " << v.getZ() << "\n";
    }
    out << m_faces.size() << "\n";
    for (const Face& face : m_faces) {
        out << face.corners[0] << " " << face.corners[1] << " " << face.corners[2] << " " << face.colour << "\n";
    }
    return out.str();
}
