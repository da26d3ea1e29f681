/*
 * Builds a course file from vertices and triangles kept in the order added. green(), ceiling() and
 * wall() differ only in the order of their corners and go through rectangle(), which uses vertex()
 * and triangle(). The shape builders return the course itself, so calls can be chained.
 */
#include "support/TestCourse.h"

#include <sstream>

namespace {
// The vertex count's line and the face count's line come before the faces.
constexpr int kCountLines = 2;
} // namespace

TestCourse& TestCourse::rectangle(const Triple& a, const Triple& b, const Triple& c, const Triple& d)
{
    // Separate statements fix the numbering; as arguments of one call the corners could be added
    // in any order.
    const int first = vertex(a);
    const int second = vertex(b);
    const int third = vertex(c);
    const int fourth = vertex(d);
    return triangle(first, second, third).triangle(first, third, fourth);
}

TestCourse& TestCourse::green(float x0, float z0, float x1, float z1, float y)
{
    return rectangle(Triple(x0, y, z0), Triple(x0, y, z1), Triple(x1, y, z1), Triple(x1, y, z0));
}

TestCourse& TestCourse::ceiling(float x0, float z0, float x1, float z1, float y)
{
    return rectangle(Triple(x0, y, z0), Triple(x1, y, z0), Triple(x1, y, z1), Triple(x0, y, z1));
}

TestCourse& TestCourse::wall(float x0, float z0, float x1, float z1, float height)
{
    return rectangle(Triple(x0, 0.0f, z0), Triple(x0, height, z0), Triple(x1, height, z1), Triple(x1, 0.0f, z1));
}

int TestCourse::lineOf(int face) const
{
    return static_cast<int>(m_vertices.size()) + kCountLines + 1 + face;
}

std::string TestCourse::text() const
{
    std::ostringstream out;
    out << m_vertices.size() << '\n';
    for (const Triple& v : m_vertices) {
        out << v.getX() << ' ' << v.getY() << ' ' << v.getZ() << '\n';
    }
    out << m_faces.size() << '\n';
    for (const Face& face : m_faces) {
        out << face.corners[0] << ' ' << face.corners[1] << ' ' << face.corners[2] << ' ' << face.colour << '\n';
    }
    return out.str();
}

int TestCourse::vertex(const Triple& corner)
{
    m_vertices.push_back(corner);
    return static_cast<int>(m_vertices.size()) - 1;
}

TestCourse& TestCourse::triangle(int a, int b, int c, const char* colour)
{
    // Only the pointer to colour is kept, so the string must outlive the last call of text().
    m_faces.push_back({{a, b, c}, colour});
    return *this;
}
