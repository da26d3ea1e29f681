/*
 * Gathers triangles in memory and prints them as a course file. A corner's written text is its
 * identity: addFace has vertexOf look that text up in m_index, which holds its position in
 * m_vertices, and a face keeps three such positions. keepsArea reads no stored state and addFace
 * does not call it, so a caller that cares about flattened faces asks first.
 */
#include "SceneWriter.h"

#include <cmath>
#include <cstdio>

namespace {

using Point = SceneWriter::Point;

constexpr int kDecimals = 6;

std::string key(const Point& p)
{
    return SceneWriter::formatNumber(p.x) + " " + SceneWriter::formatNumber(p.y) + " " +
           SceneWriter::formatNumber(p.z);
}

// The point the game reads back from the written text.
Point rounded(const Point& p)
{
    return {std::stod(SceneWriter::formatNumber(p.x)), std::stod(SceneWriter::formatNumber(p.y)),
            std::stod(SceneWriter::formatNumber(p.z))};
}

Point minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Point cross(const Point& a, const Point& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

std::string SceneWriter::formatNumber(double value)
{
    // Trailing zeros go first, then a bare point: 2.500000 becomes "2.5" and 100.000000 becomes
    // "100", since the point stops the erasing.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", kDecimals, value);
    std::string result(text);
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') {
        result.pop_back();
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and is cut to "-0"; without this it
    // would be a different vertex from "0".
    return result == "-0" ? "0" : result;
}

std::string SceneWriter::formatColour(double red, double green, double blue)
{
    return formatNumber(red) + " " + formatNumber(green) + " " + formatNumber(blue);
}

bool SceneWriter::keepsArea(const Point& a, const Point& b, const Point& c)
{
    const Point ra = rounded(a);
    const Point rb = rounded(b);
    // Same edge order as a face's front, taken from the rounded corners.
    const Point normal = cross(minus(rb, ra), minus(rounded(c), rb));
    return std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z) != 0.0;
}

void SceneWriter::addFace(const Point& a, const Point& b, const Point& c, const std::string& colour)
{
    m_faces.push_back({{vertexOf(a), vertexOf(b), vertexOf(c)}, colour});
}

int SceneWriter::vertexOf(const Point& point)
{
    // The size is read before anything is added, so a new corner gets the index it is about to
    // take in m_vertices.
    const auto [found, added] = m_index.try_emplace(key(point), static_cast<int>(m_vertices.size()));
    if (added) {
        m_vertices.push_back(found->first);
    }
    return found->second;
}

void SceneWriter::write(std::ostream& out) const
{
    out << m_vertices.size() << "\n";
    for (const std::string& vertex : m_vertices) {
        out << vertex << "\n";
    }
    out << m_faces.size() << "\n";
    for (const Face& face : m_faces) {
        out << face.corners[0] << " " << face.corners[1] << " " << face.corners[2] << " " << face.colour << "\n";
    }
}
