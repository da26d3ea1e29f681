#pragma once

#include <string>
#include <vector>

#include "geometry/Triple.h"
#include "support/OwnedFaces.h"

// A course file made by a test, face by face, in the loader's format: the
// vertices one a line, then the faces one a line, each in the order added,
// so that a test knows each face's index and line. Rectangles become two
// triangles (the first corner with the second and third, then with the third
// and fourth) on corners of their own, whose front is the side from which the
// corners run counter-clockwise; vertex and triangle build faces on shared
// corners. One of the family of test courses described with OwnedFaces.
class TestCourse {
public:
    static constexpr float kGreenHeight = OwnedFaces::kGreenHeight;
    // OwnedFaces::kGreen as the file gives it.
    static constexpr const char* kGreenText = "0 0.6 0";

    // Four corners counter-clockwise as seen from the front.
    TestCourse& rectangle(const Triple& a, const Triple& b, const Triple& c, const Triple& d);
    // A level rectangle at height y, front up.
    TestCourse& green(float x0, float z0, float x1, float z1, float y = kGreenHeight);
    // The same, front down.
    TestCourse& ceiling(float x0, float z0, float x1, float z1, float y);
    // An upright rectangle from height 0 to height standing on the line from
    // (x0, z0) to (x1, z1); its front looks to the left of someone walking
    // from the first point to the second, as a course layout's walls do.
    TestCourse& wall(float x0, float z0, float x1, float z1, float height);

    // A corner for triangle; its index in the file, from 0.
    int vertex(const Triple& corner);
    // A face on corners already added; colour is three components as the file gives them.
    TestCourse& triangle(int a, int b, int c, const char* colour = kGreenText);

    int getFaceCount() const { return static_cast<int>(m_faces.size()); }
    // The line of the file that holds face (from 0).
    int lineOf(int face) const;
    std::string text() const;

private:
    struct Face {
        int corners[Polygon::kCorners];
        const char* colour;
    };

    std::vector<Triple> m_vertices;
    std::vector<Face> m_faces;
};
