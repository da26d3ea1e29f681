#pragma once

#include <array>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

// Writes a course file (scene.txt) from faces given with corners in any
// precision: every number is written with at most six decimals, and corners
// that read the same once written share one vertex, numbered in the order they
// are first met. The course tools that make course files all write them here.
class SceneWriter {
public:
    struct Point {
        double x;
        double y;
        double z;
    };

    // A number as the course file shows it: at most six decimals, no trailing zeros.
    static std::string formatNumber(double value);
    // A colour as the course file shows it: "r g b".
    static std::string formatColour(double red, double green, double blue);
    // Whether the triangle a b c still has an area once its corners are written:
    // six decimals can bring the corners of a small or thin face onto one line.
    static bool keepsArea(const Point& a, const Point& b, const Point& c);

    // Adds the face a b c (its front is where (b - a) x (c - b) points) with a
    // colour as formatColour writes it.
    void addFace(const Point& a, const Point& b, const Point& c, const std::string& colour);

    int getFaceCount() const { return static_cast<int>(m_faces.size()); }
    int getVertexCount() const { return static_cast<int>(m_vertices.size()); }

    // The vertex count, the vertices, the face count and the faces, one a line.
    void write(std::ostream& out) const;

private:
    struct Face {
        std::array<int, 3> corners;
        std::string colour;
    };

    int vertexOf(const Point& point);

    std::unordered_map<std::string, int> m_index;
    std::vector<std::string> m_vertices;
    std::vector<Face> m_faces;
};
